#pragma once

#include "features/sections/VZTIndexViewController.h"
#include "features/video_index/VZTBasicVideoIndexViewRenderer.h"
#include "kit/widgets/KPSectionView.h"

namespace vzt {

class VZTGradientEdgesScrollViewContainer;

/// The base of the video lists: a strip of section buttons under the navigation bar, a list drawn by video renderers
/// (one for each section of the list), and a player that opens in the strip's place. Section 1's header holds the
/// banner.
class VZTBasicVideoIndexViewController : public VZTIndexViewController,
                                         public VZTBasicVideoIndexViewRendererShowDelegate,
                                         public KPSectionViewDelegate {
public:
    static constexpr qreal kStripHeight = 44;

    using VZTIndexViewController::VZTIndexViewController;

    /// Null until the strip is first built.
    const std::shared_ptr<VZTGradientEdgesScrollViewContainer>& selectorScrollViewContainer() const
    {
        return m_selectorScrollViewContainer;
    }
    /// Builds the strip when there is none.
    const std::shared_ptr<KPSectionView>& sectionSwitcher();
    /// Renderer n draws section n.
    const VZTRendererList& activeChannelRenderers() const { return m_activeChannelRenderers; }
    /// Null beyond the last section.
    std::shared_ptr<VZTBaseChannelViewRenderer> activeRendererForSection(int section) const;

    /// Replaces the strip with an empty one. A keyboard that was on the old one waits for `sectionSwitcherFilled`.
    void reCreateSectionSwitcher();
    virtual void resizeContainerScrollView();
    void showSwicherView(bool shows);

    // What the rows ask of the screen

    void playVideo(const std::shared_ptr<VZTVideo>& video, int section, int index) override;
    bool isPlayerExpanded() override { return isPlayerVisible(); }
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override { VZTIndexViewController::shareVideo(video); }
    void followVideo(const std::shared_ptr<VZTVideo>& video) override { VZTIndexViewController::followVideo(video); }
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override
    {
        return VZTIndexViewController::videoIsFollowed(video);
    }
    void shareVideoItem(const std::shared_ptr<VZTItemModel>& item) override;
    void followVideoItem(const std::shared_ptr<VZTItemModel>& item) override;
    bool videoItemIsFollowed(const std::shared_ptr<VZTItemModel>& item) override;

    void showSection(const QString&) override { }
    void sectionViewDidChangeToSection(KPSectionView&, int) override { }

    // The list, over the active renderers

    int numberOfSectionsInCollectionView(ui::CollectionView&) override;
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& list, ui::IndexPath indexPath) override;
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath) override;
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath indexPath) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section) override;
    void setShowingInlineAd(bool showing) override;

    void showNavigationBarHidden(bool hidden) override;
    void videoHeaderWillExpand(InlinePlayer& player) override;
    void videoHeaderWillCollapse(InlinePlayer& player) override;

protected:
    static constexpr int kAdSection = 1;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void navigationBarDidChangeHeight(VZTNavigationBar& bar) override;
    void updateScrollViewInsets() override;
    int sectionIndexForAd() override { return kAdSection; }
    bool shouldDequeueAdViewAtIndexPath(ui::IndexPath indexPath, const QString& kind) override;

    std::shared_ptr<InlinePlayer> playerForVideos(const VZTVideoList& videos) override;
    /// The player keeps the frame that opening gave it.
    void startAnimatingExpansionOfPlayerView() override { }
    void finishedAnimatingExpansionOfPlayerView() override;

    void setActiveChannelRenderers(VZTRendererList renderers) { m_activeChannelRenderers = std::move(renderers); }
    /// The list's top inset: below the strip, or below an open player.
    qreal topInset() const;
    /// The room that the strip takes under the bar.
    virtual qreal stripHeight() const { return kStripHeight; }
    /// Gives the renderer this screen as the one that plays its rows and shows its channels.
    void adoptRenderer(VZTBasicVideoIndexViewRenderer& renderer);
    /// A carousel of one item, drawn as `section`.
    std::shared_ptr<VZTBaseChannelViewRenderer> heroRenderer(const std::shared_ptr<VZTItemModel>& item, int section);
    /// Scrolls the strip to show that button, with `margin` points beside it.
    void scrollStripToButton(int index, qreal margin, bool animated);
    /// Once the new strip has its buttons and its choice: a keyboard that was on the old one goes on from the button
    /// in the same place, else the chosen one, as readers then hear.
    void sectionSwitcherFilled();
    /// Ends a refresh whose answer failed, and says why.
    void endRefreshWithError(const VZTDataProviderResponse& response);

private:
    std::shared_ptr<VZTGradientEdgesScrollViewContainer> m_selectorScrollViewContainer;
    std::shared_ptr<KPSectionView> m_sectionSwitcher;
    /// Where the keyboard was on the strip that was replaced, until the new one is filled.
    std::optional<int> m_keysOnSwitcherAt;
    VZTRendererList m_activeChannelRenderers;
};

} // namespace vzt
