#pragma once

#include "features/home/VZTHomeScreenViewController.h"
#include "features/home/top_stories/VZTLiveBlogViewRenderer.h"
#include "platform/foundation/Timer.h"

namespace vzt {

struct VZTDataProviderResponse;

/// The home page: the feed of the day part, below the live blog while an event runs.
class VZTTopNewsViewController : public VZTHomeScreenViewController, public VZTPresentCompleteLiveBlog {
public:
    using VZTHomeScreenViewController::VZTHomeScreenViewController;

    PrimaryNavSection primaryNavSection() const override { return PrimaryNavSection::TopStories; }
    void refresh() override;
    void finishedTransitioningToNextOrPreviousViewController() override;

    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int section) override;
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int) override;
    void scrollViewDidScroll(ui::ScrollView& list) override;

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

    /// The last one fetched. It waits here until the top of the list is in view.
    std::shared_ptr<VZTLiveBlog> m_liveBlog;
    Timer m_liveBlogPollingTimer;
    std::shared_ptr<ui::Button> m_liveBlogUpdatedButton;
    Subscription m_willResignActive;
    bool m_isUpdatingLiveBlog = false;
};

} // namespace vzt
