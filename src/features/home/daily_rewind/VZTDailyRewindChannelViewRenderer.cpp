/*
 * Turns one channel's items into list rows and passes what happens in them on to the screen.
 * Slideshows become dark gallery cards, videos become video cells, and any other item gets a
 * hidden cell of zero size. Taps end in showItemAt, which gives the screen the item with its
 * section and index, so that a playlist can start there. What is playing is held by the screen,
 * and the cells ask for it through this renderer.
 */
#include "features/home/daily_rewind/VZTDailyRewindChannelViewRenderer.h"

#include "content/model/VZTItemModel.h"
#include "content/text/Strings.h"
#include "features/sections/cells/VZTChannelTitleView.h"
#include "features/sections/strip/VZTMiniPhotoGalleryItemCell.h"
#include "kit/screens/VZTCollectionViewController.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/Button.h"

namespace vzt {
namespace {

using Renderer = VZTDailyRewindChannelViewRenderer;

const QString kVZTDailyRewindVideoCellID = QStringLiteral("kVZTDailyRewindVideoCellID");

/// The gallery row as one dark card, without the column of logos.
class VZTDailyRewindPhotoGalleryItemCell : public VZTMiniPhotoGalleryItemCell {
public:
    VZTDailyRewindPhotoGalleryItemCell()
        : VZTMiniPhotoGalleryItemCell(style())
    {
    }

    // Measures without a cell, so the text width and style must stay those that setStory lays out
    // with. A row 320 wide measures its title at 300, and a title 40 high gives a row of 161.
    static qreal rowHeight(const QString& title, qreal width)
    {
        constexpr qreal kAroundTitle = 121;
        return fittedTitleHeight(title, {}, width - 2 * kMargin, style()) + kAroundTitle;
    }

    qreal labelHeight() const override
    {
        return contentLabel()->sizeThatFits({bounds().width() - 2 * kMargin, ui::kUnlimited}).height() + kTitlePadding;
    }

    // The frame is worked out after the base call because labelHeight measures the label as it
    // then stands. It is also kept in m_contentLabelNormalFrame, so that the stored frame and the
    // shown one agree.
    void setStory(const std::shared_ptr<VZTItemModel>& story) override
    {
        VZTMiniPhotoGalleryItemCell::setStory(story);
        enableDarkBackground();
        m_contentLabelNormalFrame
            = {kMargin, style().verticalContentOffset, bounds().width() - 2 * kMargin, labelHeight()};
        contentLabel()->setFrame(m_contentLabelNormalFrame);
    }

protected:
    void setUp() override
    {
        VZTMiniPhotoGalleryItemCell::setUp();
        // Each card counts as item 0 of 1, whatever its place in the channel, because it stands
        // alone.
        setCellIndex(0);
        setTotalCells(1);
        for (const auto& piece : {m_lineSeperatorView, m_topRoundedView, m_bottomRoundedView, m_belowSeparatorView})
            piece->setBackgroundColor(colors::charcoal());
        m_authorImageView->setHidden(true);
        m_profileButton->setHidden(true);
        m_subTitleLabel->setTextColor(colors::navLightGrey());
        applyRoundedCorners(*this);
    }

    qreal galleryLeft() const override { return kMargin; }

    void layoutSubviews() override
    {
        // The base lays out first, so these frames have the last word. Both buttons end at y 86,
        // above the title, which starts at 102.
        VZTMiniPhotoGalleryItemCell::layoutSubviews();
        placeButton(*m_shareButton, kShareFrame);
        placeButton(*m_starButton, kStarFrame);
    }

private:
    static constexpr qreal kMargin = 10;
    static constexpr QRectF kShareFrame{20, 36, 50, 50};
    static constexpr QRectF kStarFrame{90, 36, 50, 50};

    static ItemTitleStyle style() { return {.headlineColor = Qt::white, .verticalContentOffset = 102}; }
};

/// By the item's identifier, for the life of the process.
qreal videoRowHeight(const VZTItemModel& item)
{
    // Allocated once and never destroyed, so no destructor runs for it at exit.
    static auto& storyHeightCache = *new QHash<qint64, qreal>;
    const auto measure = [&] { return VZTVideoItemCell::intrinsicHeightForTitle(cleanedText(item.title())); };
    // Without an identifier there is no key to store under, so such an item is measured on each
    // call.
    if (!item.guid())
        return measure();
    if (!storyHeightCache.contains(*item.guid()))
        storyHeightCache.insert(*item.guid(), measure());
    return storyHeightCache.value(*item.guid());
}

} // namespace

void Renderer::registerReusableCells()
{
    VZTDefaultItemCellDelegateRenderer::registerReusableCells();
    collectionView()->registerClass<VZTVideoItemCell>(kVZTDailyRewindVideoCellID);
    // Registered under the identifier that cellForItemAtIndex dequeues for slideshows, which is
    // how the dark card comes out there although the code names only its base class.
    collectionView()->registerClass<VZTDailyRewindPhotoGalleryItemCell>(kVZTBaseChannelItemMiniGalleryCellID);
    collectionView()->registerSupplementaryClass<VZTChannelTitleView>(
        ui::kElementKindSectionFooter, kFooterReuseIdentifier);
}

std::shared_ptr<ui::CollectionViewCell> Renderer::cellForItemAtIndex(int index, const RowPlace&)
{
    const Item item = itemAt(index);
    if (item->isSlideshow()) {
        const auto cell = dequeue<VZTMiniPhotoGalleryItemCell>(kVZTBaseChannelItemMiniGalleryCellID, index);
        cell->setDelegate(shared(this));
        cell->setStory(item);
        return cell;
    }

    const auto cell = dequeue<VZTVideoItemCell>(kVZTDailyRewindVideoCellID, index);
    cell->setDelegate(shared(this));
    // The video delegate must be in place before setItem, which at once asks it whether this item
    // is playing.
    cell->setVideoDelegate(shared(this));
    cell->setItem(item);
    // Cells do not clip, so one without room would still show.
    cell->contentView()->setHidden(!item->isVideo());
    return cell;
}

QSizeF Renderer::sizeForItemAtIndex(int index)
{
    const Item item = itemAt(index);
    if (item->isSlideshow())
        return {rowWidth(), VZTDailyRewindPhotoGalleryItemCell::rowHeight(cleanedText(item->title()), rowWidth())};
    // The video row is 10 narrower than the list, so a list 320 wide gives 310. Items that are
    // neither slideshow nor video get no size, which goes with the hidden content in
    // cellForItemAtIndex.
    return item->isVideo() ? QSizeF(collectionView()->width() - 10, videoRowHeight(*item)) : QSizeF(0, 0);
}

void Renderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath>)
{
    if (const Item item = itemAt(index); item && !item->isSlideshow())
        liveTray().closeTray(false);
    showItemAt(index);
}

void Renderer::showItemAt(int index)
{
    if (const auto screen = presenterShowDelegate(); screen && itemAt(index))
        screen->showItem(itemAt(index), sectionIndex(), index);
}

void Renderer::playVideoForCell(VZTVideoItemCell& cell)
{
    // A cell that no longer has a place in the list yields no index path, and its tap is dropped.
    if (const auto row = collectionView()->indexPathForCell(&cell))
        showItemAt(row->item);
}

void Renderer::moveToTopInPlaylistForCell(VZTVideoItemCell& cell)
{
    if (const auto screen = presenterShowDelegate())
        screen->moveItemToTopOfPlaylist(itemForCell(cell));
}

bool Renderer::isAnyOfItemVideosPlaying(const Item& item)
{
    return channelAssistantDelegate() && channelAssistantDelegate()->isAnyOfStoryVideosPlaying(item);
}

bool Renderer::isCurrentlyPlayingVideo()
{
    return channelAssistantDelegate() && channelAssistantDelegate()->isCurrentlyPlayingVideo();
}

// Looks through the whole collection view and not just this renderer's section. Gallery cells fail
// the cast and are left out.
std::vector<std::shared_ptr<VZTVideoItemCell>> Renderer::visibleVideoCells() const
{
    std::vector<std::shared_ptr<VZTVideoItemCell>> cells;
    for (const auto& cell : collectionView()->visibleCells()) {
        if (auto videoCell = std::dynamic_pointer_cast<VZTVideoItemCell>(cell))
            cells.push_back(std::move(videoCell));
    }
    return cells;
}

// Keeps at most one menu open among the visible rows. The sender is skipped because it has just
// opened its own.
void Renderer::didShowOverlayMenu(VZTVideoItemCell& cell)
{
    for (const auto& other : visibleVideoCells()) {
        if (other.get() != &cell)
            other->hideOverlayMenu();
    }
}

// Refreshes each visible video cell, then scrolls to the one that is playing. With no playing row
// on screen, nothing scrolls.
void Renderer::updateNowPlayingLabelForVisibleCells()
{
    for (const auto& cell : visibleVideoCells()) {
        cell->updateNowPlayingStatus();
        if (!cell->showingNowPlaying())
            continue;
        // Must precede the scroll below, whose own reports would otherwise be handled as if the
        // reader had scrolled.
        if (const auto screen = channelAssistantDelegate())
            screen->disableScrollingDelegateLogicOnce();
        // Leaves the same gap above the row as on its left. With the row at y 500 and x 5 and a
        // top inset of 64, the offset is 431, which puts the row 5 below the inset.
        collectionView()->setContentOffset({0, cell->y() - collectionView()->contentInset().top - cell->x()}, true);
    }
}

} // namespace vzt
