/*
 * Lays out a channel's items as a grid of three columns below a header. Count, cells, sizes and
 * selection share one index space in which the header rows come first and the tiles follow, so
 * taking off headerRows() gives the item's index. The tile count is rounded up to whole rows,
 * which leaves filler tiles that are configured with no item. A change to the column count, the
 * gap or the header rows has to hold in all of these methods at once.
 */
#include "features/home/playlist/VZTWeekendPlaylistViewRenderer.h"

#include "clients/images/RemoteImage.h"
#include "content/model/VZTChannel.h"
#include "content/text/Strings.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/VZTVerticallyAlignedLabel.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt {
namespace {

const QString kHeaderCellID = QStringLiteral("kWeekendPlaylistHeaderCellID");
const QString kTileCellID = QStringLiteral("kWeekendPlaylistCell");

constexpr int kColumns = 3;
// Taken off the row width once, as the total for both sides, before the rest is split into
// columns.
constexpr qreal kCardInsets = 2;
// A floor for the tile's height only; its width may come out smaller.
constexpr qreal kShortestTile = 90;

class VZTWeekendPlaylistChannelHeaderCell : public VZTChannelHeaderCell {
public:
    VZTWeekendPlaylistChannelHeaderCell()
        : VZTChannelHeaderCell({.backgroundViewXMargin = 0,
            .amountOfPixelsToDrawBelowFrame = 0,
            .lineSeparatorColor = QColor(213, 219, 235)})
    {
    }
};

class VZTWeekendPlaylistCollectionViewCell : public VZTCollectionViewCell, public VZTBasicChannelItemCellProtocol {
public:
    /// Null makes an empty tile.
    void configureCellForWeekendPlaylist(const std::shared_ptr<VZTItemModel>& item)
    {
        // Cells are reused, so the icon's visibility and the title are set on both paths.
        // Otherwise a filler tile would keep the text and picture of the item it showed before.
        m_icon->setHidden(!item);
        m_title->setText(item ? cleanedText(item->title()) : QString());
        if (item) {
            // An item without images still starts a load, with an empty address and the default
            // image as placeholder.
            const QString address = item->images().empty() ? QString() : item->images().front()->url();
            remote_image::load(
                *m_icon, Url(percentEscape(address)), {.placeholder = ui::Image::named(kVZTDefaultImage)});
        }
    }

    void select() override { setBackgroundColor(QColor::fromRgbF(0.9f, 0.9f, 0.9f)); }
    void unselect() override { setBackgroundColor(Qt::white); }
    bool menuIsShown() const override { return false; }

protected:
    void setUp() override
    {
        VZTCollectionViewCell::setUp();
        unselect();
        m_icon = contentView()->add<ui::ImageView>();
        m_icon->setContentMode(ui::ContentMode::ScaleAspectFit);
        m_title = contentView()->add<VZTVerticallyAlignedLabel>();
        m_title->setVerticalAlignment(VZTVerticallyAlignedLabel::VerticalAlignment::Top);
        m_title->setTextAlignment(ui::TextAlignment::Center);
        m_title->setFont(fonts::weekendPlaylistContent());
        m_title->setTextColor(colors::charcoal());
        m_title->setNumberOfLines(2);
    }

    void layoutSubviews() override
    {
        constexpr qreal kMargin = 6;
        constexpr qreal kTitleHeight = 36;
        // The icon is a square of the height that the title and three margins leave. In a tile 110
        // wide and 120 high the side is 120 - 36 - 18 = 66, the icon sits at x 22 and y 8, and the
        // title runs from 80 to 116.
        const qreal side = height() - kTitleHeight - 3 * kMargin;
        m_icon->setFrame({std::round((width() - side) / 2), kMargin + 2, side, side});
        m_title->setFrame({kMargin, m_icon->maxY() + kMargin, width() - 2 * kMargin, kTitleHeight});
    }

private:
    std::shared_ptr<ui::ImageView> m_icon;
    std::shared_ptr<VZTVerticallyAlignedLabel> m_title;
};

} // namespace

void VZTWeekendPlaylistViewRenderer::setUp()
{
    VZTBaseChannelViewRenderer::setUp();
    setShowHeader(true);
}

void VZTWeekendPlaylistViewRenderer::registerReusableCells()
{
    collectionView()->registerClass<VZTWeekendPlaylistChannelHeaderCell>(kHeaderCellID);
    collectionView()->registerClass<VZTWeekendPlaylistCollectionViewCell>(kTileCellID);
}

int VZTWeekendPlaylistViewRenderer::numberOfItems() const
{
    // Integer division rounds up to full rows: 7 items give (7 + 2) / 3 * 3 = 9 tiles, plus the
    // header rows. No items give no tiles.
    return (int(items().size()) + kColumns - 1) / kColumns * kColumns + headerRows();
}

std::shared_ptr<ui::CollectionViewCell> VZTWeekendPlaylistViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    if (index < headerRows()) {
        const auto header = dequeue<VZTChannelHeaderCell>(kHeaderCellID, index);
        header->setTitleTextWithPlayIcon(cleanedText(channel()->title()));
        return header;
    }

    const auto tile = dequeue<VZTWeekendPlaylistCollectionViewCell>(kTileCellID, index);
    // Only the two outer tiles of the last row carry the card's bottom corners. With one header
    // row and 9 tiles the count is 10, so index 9 is the right corner and 7 the left. The rest are
    // reset, because a reused cell may still be rounded.
    if (index == numberOfItems() - 1)
        applyRoundedCornersForBottomRight(*tile);
    else if (index == numberOfItems() - kColumns)
        applyRoundedCornersForBottomLeft(*tile);
    else
        removeRoundedCorners(*tile);
    tile->configureCellForWeekendPlaylist(itemAt(index - headerRows()));
    return tile;
}

QSizeF VZTWeekendPlaylistViewRenderer::sizeForItemAtIndex(int index)
{
    const qreal cardWidth = rowWidth() - kCardInsets;
    if (index < headerRows())
        return {cardWidth,
            VZTChannelHeaderCell::getHeightOfCellShowingPlayButtonWithTitleText(
                cleanedText(channel()->title()), rowWidth())};

    // The points that do not divide go to the first columns.
    const int room = int(cardWidth - (kColumns - 1) * kSPACE_BETWEEN_WEEKEND_PLAYLIST_WIDGETS);
    // Both operands are integers, so the remainder is dropped here and handed out below. A card
    // 373 wide leaves 367 after two gaps of 3: side is 122, the remainder 1, and the columns of
    // 123, 122 and 122 fill the card exactly.
    const qreal side = room / kColumns;
    const bool isWider = (index - headerRows()) % kColumns < room % kColumns;
    // The height ignores the extra point, so wider and narrower tiles of a row are equally high.
    return {side + (isWider ? 1 : 0), std::max(side, kShortestTile)};
}

void VZTWeekendPlaylistViewRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath>)
{
    // A tap on the header shows the first item, provided that a screen is there to show it and the
    // playlist has items.
    if (index >= headerRows())
        VZTBaseChannelViewRenderer::itemSelectedAtIndex(index);
    else if (const auto screen = presenterShowDelegate(); screen && !items().empty())
        screen->showItem(items().front(), sectionIndex(), 0);
}

} // namespace vzt
