/*
 * Ties rows to items for renderers whose rows stand for items directly. Identity, cell lookup and
 * opening all go through the virtual `itemForIndex`, so a subclass that overrides it changes them
 * together.
 */
#include "features/sections/renderers/VZTDefaultItemCellDelegateRenderer.h"

#include "kit/screens/ListIdentity.h"

namespace vzt {

QString VZTDefaultItemCellDelegateRenderer::identifierForItemAtIndex(int index) const
{
    if (index < headerRows())
        return VZTBaseChannelViewRenderer::identifierForItemAtIndex(index);
    return listIdentity::ofItem(itemForIndex(index).get());
}

VZTBaseChannelViewRenderer::Item VZTDefaultItemCellDelegateRenderer::itemForCell(
    const ui::CollectionViewCell& cell) const
{
    const auto indexPath = collectionView()->indexPathForCell(&cell);
    // A cell that the list no longer places has no index path, and so no item.
    return indexPath ? itemForIndex(indexPath->item) : nullptr;
}

void VZTDefaultItemCellDelegateRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath>)
{
    const auto presenter = presenterShowDelegate();
    if (!presenter)
        return;
    // The index path passed in is ignored; this one comes from the renderer's own section and the
    // index. A row without a cell skips the highlight but still opens.
    const ui::IndexPath indexPath{sectionIndex(), index};
    if (const auto cell = collectionView()->cellForItemAtIndexPath<VZTBasicChannelItemCellProtocol>(indexPath))
        cell->select();
    presenter->showItem(itemForIndex(index), sectionIndex(), index);
}

void VZTDefaultItemCellDelegateRenderer::didSelectCell(ui::CollectionViewCell& cell)
{
    const auto presenter = presenterShowDelegate();
    const auto indexPath = collectionView()->indexPathForCell(&cell);
    const Item item = itemForCell(cell);
    if (presenter && indexPath && item && item->isSlideshow())
        presenter->showItem(item, sectionIndex(), indexPath->item);
}

} // namespace vzt
