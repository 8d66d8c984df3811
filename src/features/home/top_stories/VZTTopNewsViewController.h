#pragma once

#include "features/home/VZTHomeScreenViewController.h"
#include "features/home/top_stories/VZTLiveBlogViewRenderer.h"
#include "features/video_index/VZTVideoPlayerItemCell.h"
#include "platform/foundation/Timer.h"

namespace vzt {

struct VZTDataProviderResponse;

/// The home page: the feed of the day part, below the live blog while an event runs.
class VZTTopNewsViewController : public VZTHomeScreenViewController,
                                 public VZTPresentCompleteLiveBlog,
                                 public VZTVideoPlayerItemCellDelegate {
public:
    using VZTHomeScreenViewController::VZTHomeScreenViewController;

    PrimaryNavSection primaryNavSection() const override { return PrimaryNavSection::TopStories; }
    void refresh() override;
    void finishedTransitioningToNextOrPreviousViewController() override;

    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int) override;
    /// Pauses the row that plays inline once it has scrolled out of view.
    void scrollViewDidScroll(ui::ScrollView& list) override;
    /// A new cell may be the playing row in a new place, which the next scroll finds.
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath indexPath) override;
    /// The row last seen playing inline, or null.
    const std::shared_ptr<VZTVideoPlayerItemCell>& playingVideo() const { return m_playingVideo; }

    void shareVideo(const std::shared_ptr<VZTVideo>& video) override { VZTHomeScreenViewController::shareVideo(video); }
    void followVideo(const std::shared_ptr<VZTVideo>& video) override
    {
        VZTHomeScreenViewController::followVideo(video);
    }
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override
    {
        return video && VZTHomeScreenViewController::videoIsFollowed(video);
    }

    void presentCompleteLiveBlog(const Url& url) override;
    void closeButtonWasTapped() override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;

    QString homeScreenTitle() const override { return QStringLiteral("Top Stories"); }
    QString getSectionUrl() override;
    void processDataProviderResponse(const VZTDataProviderResponse& response) override;
    void regenerateChannelViewRenderers() override;
    int sectionIndexForAd() override { return liveBlogRenderer() ? 2 : 1; }
    void reloadSharethroughAd() override;

private:
    /// Whether the section is the first whose renderer is of that kind.
    template <class Renderer>
    bool isFirstSectionOf(int section) const;
    std::shared_ptr<VZTBaseChannelViewRenderer> makeRenderer(
        const std::shared_ptr<VZTChannel>& channel, bool& needsAdRow);
    void openRadioIfDue();
    void stopAndCollapseExpandedCell();
    void followInlineVideo(ui::CollectionView& list);

    // LiveBlog.cpp
    void refetchLiveBlog();
    void liveBlogDidAnswer(const VZTDataProviderResponse& response);
    bool isLiveBlogValid() const;
    std::shared_ptr<VZTLiveBlogViewRenderer> liveBlogRenderer() const;
    bool isLiveBlogShownAsFetched() const;
    bool isLiveBlogAreaOnScreen() const;
    void updateUIForLiveBlog();
    void regenerateLiveBlogViewRendererForRenderers(VZTRendererList& renderers);
    void showLiveBlogChange();
    void handleAdAfterTableUpdates();
    void addLiveBlogUpdatedButton();
    void updateLiveBlogUpdatedButtonFrameAnimated(bool animated);

    std::shared_ptr<VZTVideoPlayerItemCell> m_playingVideo;
    /// The last one fetched. It waits here until the top of the list is in view.
    std::shared_ptr<VZTLiveBlog> m_liveBlog;
    Timer m_liveBlogPollingTimer;
    std::shared_ptr<ui::Button> m_liveBlogUpdatedButton;
    Subscription m_willResignActive;
    bool m_isUpdatingLiveBlog = false;
};

} // namespace vzt
