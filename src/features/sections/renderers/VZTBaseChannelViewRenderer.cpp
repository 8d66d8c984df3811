/*
 * Turns a channel into the rows of a list section and passes taps on them to delegates. Two ways
 * of counting meet here: the `index` given for sizes, cells and selections leaves the ad out,
 * while index paths and a cell's `cellIndex` count it. `itemIndexForRow` and `rowForItemIndex`
 * convert between them, using `m_sectionHasSharethrough` and `m_sharethroughIndex`. Heights are
 * computed from the same cleaned title and date that later fill the cell, so the two must change
 * together.
 */
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"

#include "content/access/VZTOfflineExperienceManager.h"
#include "content/text/Strings.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/sections/cells/VZTSharethroughCell.h"
#include "features/sections/strip/VZTMiniPhotoGalleryItemCell.h"
#include "kit/screens/ListIdentity.h"
#include "kit/widgets/ErrorAlert.h"
#include "platform/foundation/Loop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/core/Screen.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

constexpr int kMostItemsAboveAd = 3;
constexpr Seconds kHighlightDuration = 100ms;
/// The card's bottom cap gives the last row this much of its height.
constexpr qreal kCapOverhang = 10;

// Big stories show no date. Measuring and filling both ask here, so a row's height fits its text.
VZTBasicChannelItemCell::Date shownDate(const VZTItemModel& item)
{
    return item.isBigStory() ? std::nullopt : item.publicationDate();
}

} // namespace

VZTBaseChannelViewRenderer::VZTBaseChannelViewRenderer(
    std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView)
    : m_channel(std::move(channel))
    , m_collectionView(std::move(collectionView))
{
}

std::shared_ptr<VZTBaseChannelViewRenderer> VZTBaseChannelViewRenderer::channelRenderForChannel(
    std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView, bool showSharethrough,
    const QString& placementKey)
{
    const auto renderer = make<VZTBaseChannelViewRenderer>(std::move(channel), std::move(collectionView));
    renderer->m_showSharethrough = showSharethrough;
    renderer->m_placementKey = placementKey;
    // The ad follows the third item, or the last one in a shorter channel: 5 items give 3, and 2
    // items give 2. The number is fixed when the renderer is made.
    renderer->m_sharethroughIndex = std::min(int(renderer->items().size()), kMostItemsAboveAd);
    return renderer;
}

void VZTBaseChannelViewRenderer::setUp()
{
    Object::setUp();
    if (m_collectionView)
        registerReusableCells();
    // The store announces a change on whichever thread made it.
    m_starringChanged = notifications().observe(kVZTItemStarringDatabaseHasChangedNotification,
        &VZTAlertCenterDataManager::sharedManager(), [renderer = weak(this)](const Notification& notification) {
            // The renderer is held weakly and looked up again on the main queue, where cells may
            // be touched. If it is gone by then, the message is dropped.
            mainQueue().post([renderer, notification] {
                if (const auto self = renderer.lock())
                    self->didReceiveStarringDatabaseHasChangedNotification(notification);
            });
        });
}

void VZTBaseChannelViewRenderer::registerReusableCells()
{
    m_collectionView->registerClass<VZTBasicChannelItemCell>(kVZTBaseChannelItemCellID);
    m_collectionView->registerClass<VZTChannelHeaderCell>(kVZTBaseChannelHeaderCellID);
    m_collectionView->registerClass<VZTMiniPhotoGalleryItemCell>(kVZTBaseChannelItemMiniGalleryCellID);
    m_collectionView->registerClass<VZTSharethroughCell>(kVZTBaseChannelItemSharethroughCellID);
}

// Rows and items

const VZTItemList& VZTBaseChannelViewRenderer::items() const
{
    // Kept for the life of the program, because the function returns a reference even without a
    // channel.
    static const VZTItemList none;
    return m_channel ? m_channel->items() : none;
}

VZTBaseChannelViewRenderer::Item VZTBaseChannelViewRenderer::itemAt(int itemIndex) const
{
    // Null for an index out of range, which callers take as "no such row".
    return itemIndex >= 0 && itemIndex < int(items().size()) ? items()[itemIndex] : nullptr;
}

// Prefers the channel's `ref`, then the link of a linked channel, and is empty if it has neither.
// The prefix keeps a link apart from a `ref` with the same text.
QString VZTBaseChannelViewRenderer::identifierOfChannel(const VZTChannel* channel)
{
    if (!channel)
        return {};
    if (!channel->ref().isEmpty())
        return channel->ref();
    const auto* linked = dynamic_cast<const VZTLinkedChannel*>(channel);
    return linked && !linked->feedLink().isEmpty() ? QStringLiteral("feed ") + linked->feedLink() : QString();
}

QString VZTBaseChannelViewRenderer::identifierForItemAtIndex(int index) const
{
    if (isHeader(index)) {
        // A header without a channel identifier gets an empty one, not one made from the word
        // "header" alone.
        const QString channel = channelIdentifier();
        return channel.isEmpty() ? QString() : listIdentity::ofPart("header", channel);
    }
    return listIdentity::ofItem(itemAt(index - headerRows()).get());
}

int VZTBaseChannelViewRenderer::numberOfItems() const
{
    return int(items().size()) + headerRows();
}

// Takes a row that counts the ad. With one header row and the ad at 3, rows 1 to 3 are items 0 to
// 2, and row 5 is item 3. The ad's own row 4 gives 3 as well.
int VZTBaseChannelViewRenderer::itemIndexForRow(int row) const
{
    const int index = row - headerRows();
    return m_sectionHasSharethrough && index > m_sharethroughIndex ? index - 1 : index;
}

int VZTBaseChannelViewRenderer::rowForItemIndex(int itemIndex) const
{
    // The reverse: under the same numbers item 2 is in row 3, and item 3 moves past the ad to row
    // 5.
    return itemIndex + headerRows() + (m_sectionHasSharethrough && itemIndex >= m_sharethroughIndex ? 1 : 0);
}

VZTBaseChannelViewRenderer::Item VZTBaseChannelViewRenderer::itemForCell(const ui::CollectionViewCell& cell) const
{
    const auto* row = dynamic_cast<const VZTBasicChannelItemCell*>(&cell);
    return row ? itemAt(itemIndexForRow(row->cellIndex())) : nullptr;
}

VZTItemList VZTBaseChannelViewRenderer::itemsForWalksetFromIndex(int itemIndex) const
{
    // Clamped, so an index beyond the end gives an empty list and a negative one gives all items.
    return {items().begin() + std::clamp(itemIndex, 0, int(items().size())), items().end()};
}

bool VZTBaseChannelViewRenderer::shouldShowArrowInHeader() const
{
    // A `ref` of "none" counts as no section to open, like an empty one.
    return m_channel && !m_channel->ref().isEmpty() && m_channel->ref() != u"none";
}

// Cells

qreal VZTBaseChannelViewRenderer::rowWidth()
{
    return ui::screen::width() - 20;
}

QSizeF VZTBaseChannelViewRenderer::sizeForItemAtIndex(int index)
{
    const qreal width = rowWidth();
    if (isHeader(index)) {
        // The flags must match those that `headerCell` passes, or the title would wrap differently
        // from how it was measured.
        const QString title = m_channel ? m_channel->title() : QString();
        return {
            width, VZTChannelHeaderCell::getHeightOfCellForTitleText(title, width, false, shouldShowArrowInHeader())};
    }
    const Item item = itemAt(index - headerRows());
    if (!item)
        return {width, 0};
    const QString title = cleanedText(item->title());
    if (item->isSlideshow())
        return {width, VZTMiniPhotoGalleryItemCell::intrinsicHeightForTitleText(title, {}, width)};
    const qreal height = VZTBasicChannelItemCell::intrinsicHeightForTitleText(title, shownDate(*item), width);
    // Above a native ad that closes the card, the last item has no cap to reach into.
    const bool endsCard = item == items().back() && rowForItemIndex(index - headerRows()) + 1 == rowCount();
    return {width, endsCard ? height - kCapOverhang : height};
}

int VZTBaseChannelViewRenderer::rowCount() const
{
    return int(items().size()) + headerRows() + (m_sectionHasSharethrough ? 1 : 0);
}

std::shared_ptr<ui::CollectionViewCell> VZTBaseChannelViewRenderer::cellForItemAtIndex(int index)
{
    return cellForItemAtIndex(index, {.indexPath = {m_sectionIndex, index}});
}

std::shared_ptr<ui::CollectionViewCell> VZTBaseChannelViewRenderer::cellForItemAtIndex(int index, const RowPlace& place)
{
    // Stored before anything else, because `rowCount` and both conversions read it.
    m_sectionHasSharethrough = place.sectionHasSharethrough;
    if (isHeader(index))
        return headerCell();
    const Item item = itemAt(index - headerRows());
    if (!item)
        return nullptr;

    // The index path counts the ad, unlike `index`, which found the item above.
    const auto cell = m_collectionView->dequeueReusableCell<VZTBasicChannelItemCell>(
        item->isSlideshow() ? kVZTBaseChannelItemMiniGalleryCellID : kVZTBaseChannelItemCellID, place.indexPath);
    // The row as the list counts it. `itemForCell` and `didSelectCell` later turn it back into an
    // item index.
    cell->setCellIndex(place.indexPath.item);
    cell->setTotalCells(rowCount());
    cell->setIsAboveSharethrough(place.isAbove);
    cell->setIsBigStory(item->isBigStory());
    cell->setDelegate(weak(this));
    // A gallery takes the whole story and restores its scroll position; other rows take just a
    // title and a date.
    if (auto* galleryCell = dynamic_cast<VZTMiniPhotoGalleryItemCell*>(cell.get()))
        fillGalleryCell(*galleryCell, item);
    else
        cell->setTitleText(cleanedText(item->title()), shownDate(*item));
    cell->setAuthorLogo(item->logo());
    return cell;
}

std::shared_ptr<ui::CollectionViewCell> VZTBaseChannelViewRenderer::headerCell()
{
    const auto cell = dequeue<VZTChannelHeaderCell>(kVZTBaseChannelHeaderCellID, 0);
    cell->setTitleText(m_channel ? m_channel->title() : QString(), false, shouldShowArrowInHeader());
    return cell;
}

void VZTBaseChannelViewRenderer::fillGalleryCell(VZTMiniPhotoGalleryItemCell& cell, const Item& item)
{
    // Read before the story is set, so that a scroll reported while the cell takes it cannot
    // overwrite the saved offset first. A story never scrolled starts at 0.
    const qreal offset = m_slideShowGalleryContentOffsets.value(item.get());
    cell.setStory(item);
    cell.setMiniGalleryContentOffset(offset);
}

// Taps

void VZTBaseChannelViewRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath)
{
    if (isHeader(index)) {
        if (const auto assistant = channelAssistantDelegate(); assistant && m_channel)
            assistant->showSection(m_channel->ref());
        return;
    }
    const auto cell
        = m_collectionView->cellForItemAtIndexPath(indexPath.value_or(ui::IndexPath{m_sectionIndex, index}));
    auto* row = dynamic_cast<VZTBasicChannelItemCellProtocol*>(cell.get());
    if (!row)
        return;
    // With the menu open, a tap does not show the story. It toggles the menu if the caller gave an
    // index path.
    if (row->menuIsShown()) {
        if (auto* menuCell = dynamic_cast<VZTBasicChannelItemCell*>(row); menuCell && indexPath)
            menuCell->toggleMenu();
        return;
    }
    row->select();
    // The tap counts even when a refresh replaces this renderer meanwhile.
    after(kHighlightDuration,
        [self = shared(this), cell, index] { self->doPostHighlightActionForSelectingCell(*cell, index); });
}

void VZTBaseChannelViewRenderer::doPostHighlightActionForSelectingCell(ui::CollectionViewCell& cell, int index)
{
    if (auto* row = dynamic_cast<VZTBasicChannelItemCellProtocol*>(&cell))
        row->unselect();
    // This index leaves the ad out, so taking off the header is enough.
    showItemOfCell(cell, index - headerRows());
}

// Starts from the cell alone, whose `cellIndex` counts the ad and therefore needs
// `itemIndexForRow`. It shows the item at once, without the delay of `itemSelectedAtIndex`.
void VZTBaseChannelViewRenderer::didSelectCell(ui::CollectionViewCell& cell)
{
    auto* row = dynamic_cast<VZTBasicChannelItemCell*>(&cell);
    if (!row)
        return;
    row->select();
    showItemOfCell(cell, itemIndexForRow(row->cellIndex()));
    row->unselect();
}

void VZTBaseChannelViewRenderer::showItemOfCell(ui::CollectionViewCell& cell, int itemIndex)
{
    const Item item = itemAt(itemIndex);
    const auto presenter = presenterShowDelegate();
    if (!item || !presenter)
        return;
    // A gallery row also hands over its analytics context.
    if (auto* galleryCell = dynamic_cast<VZTMiniPhotoGalleryItemCell*>(&cell))
        presenter->showItemWithContext(item, m_sectionIndex, itemIndex, galleryCell->analyticsContext());
    else
        presenter->showItem(item, m_sectionIndex, itemIndex);
}

void VZTBaseChannelViewRenderer::miniPhotoGalleryItemCellDidTapOnPhotoIndex(VZTMiniPhotoGalleryItemCell& cell,
    int index, const VZTPhotoList& photos, const std::shared_ptr<ui::ImageView>& photoImageView)
{
    if (const auto presenter = presenterShowDelegate())
        presenter->showSlideShowForPhotos(photos, index, photoImageView, cell.analyticsContext());
}

void VZTBaseChannelViewRenderer::miniPhotoGalleryItemCellDidScrollContentOffset(
    VZTMiniPhotoGalleryItemCell&, const Item& story, qreal offset)
{
    // Saved per story and not per cell, as cells are reused; `fillGalleryCell` reads it back.
    m_slideShowGalleryContentOffsets.insert(story.get(), offset);
}

// The menu

void VZTBaseChannelViewRenderer::willShowMenuForCell(VZTAbstractItemCell& cell)
{
    // Keeps at most one menu open among the visible rows by closing those of the others.
    for (const auto& other : m_collectionView->visibleCells()) {
        auto* row = dynamic_cast<VZTBasicChannelItemCell*>(other.get());
        if (row && row != &cell)
            row->hideMenu();
    }
}

void VZTBaseChannelViewRenderer::followUnFollow(const Item& item)
{
    if (!item)
        return;
    // The block captures by reference, so this relies on its running before the function returns.
    VZTOfflineExperienceManager::runBlockIfNotInOffline([&] {
        auto& store = VZTAlertCenterDataManager::sharedManager();
        // Saves the opposite of the present state. The row's star is not touched here; it is
        // updated when the store's notification arrives.
        if (!store.saveStarring(item, !store.itemIsStarred(item)))
            showSaveError("The story", VZTAlertCenterDataManager::databaseFilePath());
    });
}

bool VZTBaseChannelViewRenderer::storyIsFollowed(const Item& item)
{
    return VZTAlertCenterDataManager::sharedManager().itemIsStarred(item);
}

void VZTBaseChannelViewRenderer::shareStory(const Item& item)
{
    if (const auto assistant = channelAssistantDelegate(); assistant && item)
        assistant->shareStory(item);
}

void VZTBaseChannelViewRenderer::viewTwitterPageForAuthors(const std::vector<std::shared_ptr<VZTAuthor>>& authors)
{
    if (const auto assistant = channelAssistantDelegate())
        assistant->viewTwitterPageForAuthors(authors);
}

void VZTBaseChannelViewRenderer::didReceiveStarringDatabaseHasChangedNotification(const Notification& notification)
{
    // A notification without a "guid" names no story and is ignored, as is one for a story that is
    // not in this channel.
    const QVariant guid = notification.userInfo.value("guid");
    if (!guid.isValid() || !m_collectionView)
        return;
    const auto changed
        = std::ranges::find_if(items(), [&](const Item& item) { return item->guid() == guid.toLongLong(); });
    if (changed == items().end())
        return;
    // The list is asked by its own row number, so the ad must be counted: after one header row and
    // an ad at 3, item 3 is in row 5.
    const ui::IndexPath indexPath{m_sectionIndex, rowForItemIndex(int(changed - items().begin()))};
    // A row that has no cell at the moment is passed over.
    if (const auto cell = m_collectionView->cellForItemAtIndexPath<VZTBasicChannelItemCell>(indexPath))
        cell->updateControlButtons();
}

} // namespace vzt
