/*
 * Shows the channels as rows and plays their videos as one playlist from the tapped row onwards. A
 * tap comes in through showItem, which gathers the videos and starts the player. When a video
 * starts, startedPlayingVideo records the item it belongs to, and videoHeaderDidCollapse clears it
 * again. That one record decides whether the banner is hidden, whether scrolling and navigation
 * bar changes are handled, and which row is marked, so it must be updated before any of these are
 * refreshed.
 */
#include "features/home/daily_rewind/VZTDailyRewindViewController.h"

#include "content/config/VZTConfig.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "features/home/daily_rewind/VZTDailyRewindChannelViewRenderer.h"
#include "features/sections/cells/VZTChannelTitleView.h"
#include "features/video/variants/VZTVideoIndexVideoController.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt {
namespace {

using Screen = VZTDailyRewindViewController;

constexpr qreal kBannerSlotHeight = 50;
constexpr qreal kFooterHeight = 40;

/// Moves the rows down to make room for "Rewind" above the first channel, and names its footer "Unwind".
class VZTDailyRewindCollectionViewLayout : public ui::CollectionViewFlowLayout {
public:
    std::vector<ui::LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override
    {
        auto elements = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
        std::optional<qreal> titleY;
        for (ui::LayoutAttributes& element : elements) {
            if (element.category == ui::ElementCategory::Cell) {
                // The title takes the place the first row had before its shift, so this is read
                // before the translation. With the row at y 60 and a title 40 high, the title
                // stands at 60 and the row moves to 110.
                if (element.indexPath == ui::IndexPath{0, 0})
                    titleY = element.frame.y();
                element.frame.translate(0, kRowShift);
            } else {
                // Headers and footers move only when they start below 100. One at y 500 goes to
                // 550, while one at 100 or less stays put.
                element.frame.translate(0, element.frame.y() > kBelowBanner ? kFooterShift : 0);
                element.title = element.indexPath.section == 0 ? "Unwind" : "";
            }
        }
        // Added after the loop, so that the title is not shifted itself and the vector does not
        // grow while it is being walked. It is left out when the first row is not among the
        // elements asked for.
        if (titleY) {
            elements.push_back({ui::ElementCategory::DecorationView, VZTChannelTitleView::kind(), {0, 0},
                {0, *titleY, 100, VZTChannelTitleView::representativeHeight()}, "Rewind"});
        }
        return elements;
    }

protected:
    void setUp() override
    {
        CollectionViewFlowLayout::setUp();
        // The kind must be the one given to the decoration element above, since it links that
        // element to this class.
        registerDecorationClass<VZTChannelTitleView>(VZTChannelTitleView::kind());
    }

private:
    static constexpr qreal kRowShift = VZTChannelTitleView::representativeHeight() + 10;
    static constexpr qreal kFooterShift = 50;
    static constexpr qreal kBelowBanner = 100;
};

} // namespace

std::shared_ptr<ui::CollectionViewFlowLayout> Screen::makeLayout() const
{
    return make<VZTDailyRewindCollectionViewLayout>();
}

void Screen::setupNavigationBarAppearance()
{
    takeOverNavigationBar(true);
    if (const auto bar = navigationBar())
        bar->setContents(ui::Image::named("navbar_dr").pixels(), {8, 8, 8, 8});
}

// Builds one renderer for each channel. Without a section the empty list is still set, which
// clears the rows. The renderers go in before the reload, which needs them to answer for the new
// rows.
void Screen::regenerateChannelViewRenderers()
{
    VZTRendererList renderers;
    if (theSection()) {
        for (const auto& channel : theSection()->channels())
            appendRenderer(renderers, make<VZTDailyRewindChannelViewRenderer>(channel, collectionView()));
    }
    setChannelRenderers(std::move(renderers));
    collectionView()->reloadData();
}

ui::EdgeInsets Screen::collectionViewInsetForSectionAtIndex(ui::CollectionView&, int section)
{
    // Sections after the first get an extra 40, the height of a footer.
    return {kSectionMargin, 0, section == 0 ? 0 : kFooterHeight, 0};
}

QSizeF Screen::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section)
{
    return section == sectionIndexForAd() ? QSizeF(list.width(), kBannerSlotHeight) : QSizeF(0, 0);
}

QSizeF Screen::collectionViewReferenceSizeForFooterInSection(ui::CollectionView& list, int)
{
    return {list.width(), kFooterHeight};
}

std::shared_ptr<ui::CollectionReusableView> Screen::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& list, const QString& kind, ui::IndexPath indexPath)
{
    if (kind != ui::kElementKindSectionHeader)
        return dequeueReusableSupplementaryViewFromCollectionView(list, kind, kFooterReuseIdentifier, indexPath);
    // The base supplies the header view, and the banner's visibility is set again afterwards
    // because a header can be asked for while a video plays.
    const auto slot
        = VZTHomeScreenViewController::collectionViewViewForSupplementaryElementOfKind(list, kind, indexPath);
    hideBannerWhilePlaying();
    return slot;
}

void Screen::didLoadBannerAd()
{
    VZTHomeScreenViewController::didLoadBannerAd();
    hideBannerWhilePlaying();
}

// Works both ways: it hides the banner while an item is recorded as playing and shows it again
// when none is. Callers must therefore change m_modelCurrentlyPlaying first.
void Screen::hideBannerWhilePlaying()
{
    if (adContainerView())
        adContainerView()->setHidden(isCurrentlyPlayingVideo());
}

void Screen::showItem(const Item& item, int section, int index)
{
    showItemWithContext(item, section, index, nullptr);
}

void Screen::showItemWithContext(
    const Item& item, int section, int index, const std::shared_ptr<VZTGeneralAnalyticsContext>&)
{
    if (item && item->isVideo()) {
        // Both settings are made before playback starts. Items other than videos are presented on
        // their own, and a null item is ignored.
        setUsePlayerForLiveVideo(false);
        setAutoPlayVideo(true);
        startPlayingVideosFromSection(section, index);
    } else if (item) {
        presentItem(item);
    }
}

void Screen::startPlayingVideosFromSection(int section, int index)
{
    VZTVideoList videos;
    // Only the first section starts at the given index. From section 1, index 3, it takes items 3
    // onwards, then section 2 from 0, and so on until a section has no renderer. Rows above the
    // tapped one are left out.
    for (; const auto renderer = rendererForSection(section); ++section, index = 0) {
        for (const VZTItemList& items = renderer->items(); index < int(items.size()); ++index) {
            // Each item gives just its first video, and the check for an empty list guards
            // front().
            if (items[index]->isVideo() && !items[index]->videos().empty())
                videos.push_back(items[index]->videos().front());
        }
    }
    if (!videos.empty())
        playVideos(videos);
}

std::shared_ptr<InlinePlayer> Screen::playerForVideos(const VZTVideoList& videos)
{
    const auto config = VZTConfig::current();
    // Without a configuration or a page in it, the player gets an empty section identifier.
    const auto page = config ? config->rewindUnwind() : nullptr;
    return make<VZTDailyRewindVideoController>(videos, page ? page->sectionId() : QString());
}

void Screen::startedPlayingVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (!video)
        return;
    // Cleared before the search, so a video that no channel holds leaves nothing recorded as
    // playing. A null video returns earlier and keeps the previous record.
    m_modelCurrentlyPlaying = nullptr;
    for (const auto& renderer : channelRenderers()) {
        for (const Item& item : renderer->items()) {
            if (std::ranges::count(item->videos(), video) > 0)
                m_modelCurrentlyPlaying = item;
        }
    }
    // A banner that came while the player was opening would stay afloat over the rows.
    if (isCurrentlyPlayingVideo())
        hideBannerWhilePlaying();
    showPlayingState();
}

void Screen::showPlayingState()
{
    // The first section's renderer is enough, since it updates the visible video cells of all
    // sections.
    if (const auto first = std::dynamic_pointer_cast<VZTDailyRewindChannelViewRenderer>(rendererForSection(0)))
        first->updateNowPlayingLabelForVisibleCells();
}

void Screen::moveItemToTopOfPlaylist(const Item& item)
{
    if (!item || !isPlayerVisible())
        return;

    const auto notice = ui::ProgressOverlay::showAddedTo(*view(), true, "Added next in your playlist");
    notice->setMode(ui::ProgressOverlay::Mode::Text);
    after(500ms, guarded(this, [this, item, notice] {
        // The player is looked up again after the half second because it may have closed in the
        // meantime. The notice is hidden either way.
        if (const auto player = currentPlayer<VZTDailyRewindVideoController>(); player && !item->videos().empty())
            player->moveVideoToTop(item->videos().front());
        notice->hide(true);
    }));
}

void Screen::videoHeaderDidCollapse(InlinePlayer&)
{
    // Cleared first, because the calls below read it: showNavigationBarHidden returns early while
    // something plays, the banner would stay hidden and the row would stay marked.
    m_modelCurrentlyPlaying = nullptr;
    hideBannerWhilePlaying();
    showPlayingState();
    showNavigationBarHidden(false);
    collectionView()->collectionViewLayout()->invalidateLayout();
}

void Screen::showNavigationBarHidden(bool hidden)
{
    if (isCurrentlyPlayingVideo())
        return;
    // The banner goes away together with the bar, and the rows are reloaded before the base
    // changes the bar.
    if (hidden)
        hideBannerAd(true);
    collectionView()->reloadData();
    VZTHomeScreenViewController::showNavigationBarHidden(hidden);
}

void Screen::scrollViewDidScroll(ui::ScrollView& list)
{
    // While a video plays, the base does not hear of scrolling, so its scroll handling stays idle.
    if (!isCurrentlyPlayingVideo())
        VZTHomeScreenViewController::scrollViewDidScroll(list);
}

} // namespace vzt
