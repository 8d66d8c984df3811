/*
 * Declares a home screen that is the delegate of its own rows and also follows the player, tying
 * the two together through a single pointer to the playing item. The rows query that pointer, and
 * the player's callbacks change it.
 */
#pragma once

#include "features/home/VZTHomeScreenViewController.h"

namespace vzt {

/// The evening's home screen: the day's videos and galleries on black. The videos play as one playlist above the list.
class VZTDailyRewindViewController : public VZTHomeScreenViewController {
public:
    using VZTHomeScreenViewController::VZTHomeScreenViewController;
    using Item = std::shared_ptr<VZTItemModel>;

    PrimaryNavSection primaryNavSection() const override { return PrimaryNavSection::DailyRewind; }

    void showItem(const Item& item, int section, int index) override;
    void showItemWithContext(
        const Item& item, int section, int index, const std::shared_ptr<VZTGeneralAnalyticsContext>&) override;
    // Does nothing for a null item or while no player is visible.
    void moveItemToTopOfPlaylist(const Item& item) override;
    // Compares pointers, so only the very object recorded counts as playing. A null item is never
    // playing, even when nothing is recorded.
    bool isAnyOfStoryVideosPlaying(const Item& item) override { return item && item == m_modelCurrentlyPlaying; }
    bool isCurrentlyPlayingVideo() override { return m_modelCurrentlyPlaying != nullptr; }
    // Sets the count and does not add to it, so repeated calls do not pile up.
    void disableScrollingDelegateLogicOnce() override { setIgnoreScrollingCount(kIgnoredScrollReports); }

    void startedPlayingVideo(const std::shared_ptr<VZTVideo>& video) override;
    void videoHeaderDidCollapse(InlinePlayer& player) override;
    void showNavigationBarHidden(bool hidden) override;
    void scrollViewDidScroll(ui::ScrollView& list) override;

    ui::EdgeInsets collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section) override;
    QSizeF collectionViewReferenceSizeForFooterInSection(ui::CollectionView& list, int section) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView& list, const QString& kind, ui::IndexPath indexPath) override;

protected:
    QString homeScreenTitle() const override { return QStringLiteral("Daily Rewind"); }
    QColor indexBackgroundColor() const override { return Qt::black; }
    // Zero, so this screen adds no wait before an ad is loaded.
    Seconds loadingAdDelay() const override { return 0s; }
    std::shared_ptr<ui::CollectionViewFlowLayout> makeLayout() const override;
    void setupNavigationBarAppearance() override;
    void regenerateChannelViewRenderers() override;
    std::shared_ptr<InlinePlayer> playerForVideos(const VZTVideoList& videos) override;
    void didLoadBannerAd() override;

private:
    void startPlayingVideosFromSection(int section, int index);
    void showPlayingState();
    void hideBannerWhilePlaying();

    // Null while nothing plays. Set by startedPlayingVideo and cleared by videoHeaderDidCollapse;
    // as a shared pointer it keeps the item alive meanwhile.
    Item m_modelCurrentlyPlaying;
};

} // namespace vzt
