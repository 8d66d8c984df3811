/*
 * Turns taps and menu presses on a video list's rows into calls on the screen that the renderer
 * holds weakly. A tap highlights its cell, waits on a timer and then asks the screen to play,
 * while sharing and following go to the screen at once. Row indexes here count the header row, and
 * the header is taken off just before an index is handed to the screen.
 */
#include "features/video_index/VZTBasicVideoIndexViewRenderer.h"

#include "features/sections/cells/VZTProfiledItemCell.h"
#include "features/video_index/VZTVideoHeaderCell.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/Timer.h"

namespace vzt {
namespace {

constexpr Seconds kHighlightDuration = 100ms;
/// The card's bottom cap gives the group's last row this much of its height.
constexpr qreal kCapOverhang = 12;

} // namespace

VZTBasicVideoIndexViewRenderer::VZTBasicVideoIndexViewRenderer(
    std::shared_ptr<ui::CollectionView> collectionView, std::shared_ptr<VZTChannel> channel)
    : VZTBaseChannelViewRenderer(std::move(channel), std::move(collectionView))
{
}

void VZTBasicVideoIndexViewRenderer::registerReusableCells()
{
    collectionView()->registerClass<VZTProfiledItemCell>(kVZTVideoCellID);
    collectionView()->registerClass<VZTVideoHeaderCell>(kVZTVideoHeaderCellID);
}

std::shared_ptr<VZTVideo> VZTBasicVideoIndexViewRenderer::videoForCell(const ui::CollectionViewCell& cell) const
{
    // A cell of another class gives null, so callers must be ready for a missing video.
    const auto* row = dynamic_cast<const VZTBasicChannelItemCell*>(&cell);
    return row ? videoAtIndex(row->cellIndex()) : nullptr;
}

qreal VZTBasicVideoIndexViewRenderer::rowHeight(
    const QString& title, const std::optional<QDateTime>& date, bool isLast) const
{
    // With a cap of 12, a row that measures 100 points is 88 high when it is the last of its
    // group.
    const qreal height = VZTProfiledItemCell::intrinsicHeightForTitleText(title, date, rowWidth());
    return isLast ? height - kCapOverhang : height;
}

void VZTBasicVideoIndexViewRenderer::copyStateTo(VZTBasicVideoIndexViewRenderer& copy) const
{
    // The copy starts with the same section index, so a caller that places it elsewhere in the
    // list must set a new one afterwards.
    copy.setSectionIndex(sectionIndex());
    copy.m_showDelegate = m_showDelegate;
    copy.setPresenterShowDelegate(presenterShowDelegate());
    copy.setShowHeader(showHeader());
    copy.m_channelIsFetching = m_channelIsFetching;
    copy.m_channelHasBeenFetched = m_channelHasBeenFetched;
    copy.m_showAllVideos = m_showAllVideos;
}

// Taps

void VZTBasicVideoIndexViewRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath>)
{
    // When the header shows it is row 0, and a tap on it ends here.
    if (showHeader() && index == 0)
        return;
    // The lookup goes by this renderer's own section index, which must therefore match its place
    // in the list.
    const auto cell = collectionView()->cellForItemAtIndexPath<VZTBasicChannelItemCell>({sectionIndex(), index});
    if (!cell) {
        qWarning("%s", missingCellMessage());
        return;
    }
    if (cell->menuIsShown())
        return cell->toggleMenu();
    cell->select();
    // Each tap has its own timer, and counts even when a refresh replaces this renderer meanwhile.
    after(kHighlightDuration, [self = shared(this), cell, index] { self->delayedVideoPlayingMethod(*cell, index); });
}

void VZTBasicVideoIndexViewRenderer::delayedVideoPlayingMethod(VZTBasicChannelItemCell& cell, int index)
{
    if (liveTray().isTrayOpen())
        liveTray().closeTray(false);
    cell.unselect();
    // The screen is looked up when the timer fires, as it may have gone since the tap.
    // `videoAtIndex` takes the row with the header counted; with one header row, row 3 is reported
    // as video 2.
    if (const auto screen = showDelegate())
        screen->playVideo(videoAtIndex(index), sectionIndex(), index - headerRows());
}

// The menu

void VZTBasicVideoIndexViewRenderer::shareButtonTappedForCell(VZTAbstractItemCell& cell)
{
    const auto screen = showDelegate();
    if (!screen)
        return;
    const auto* row = dynamic_cast<const VZTBasicChannelItemCell*>(&cell);
    // An item in the row takes precedence over its video.
    if (const auto item = row ? modelAtIndex(row->cellIndex()) : nullptr)
        screen->shareVideoItem(item);
    else
        screen->shareVideo(videoForCell(cell));
}

void VZTBasicVideoIndexViewRenderer::followButtonTappedForCell(VZTAbstractItemCell& cell)
{
    const auto screen = showDelegate();
    if (!screen)
        return;
    const auto* row = dynamic_cast<const VZTBasicChannelItemCell*>(&cell);
    if (const auto item = row ? modelAtIndex(row->cellIndex()) : nullptr)
        screen->followVideoItem(item);
    else
        screen->followVideo(videoForCell(cell));
}

bool VZTBasicVideoIndexViewRenderer::itemIsFollowedForCell(VZTAbstractItemCell& cell)
{
    // Without a screen, a row counts as not followed.
    const auto screen = showDelegate();
    if (!screen)
        return false;
    const auto* row = dynamic_cast<const VZTBasicChannelItemCell*>(&cell);
    if (const auto item = row ? modelAtIndex(row->cellIndex()) : nullptr)
        return screen->videoItemIsFollowed(item);
    return screen->videoIsFollowed(videoForCell(cell));
}

} // namespace vzt
