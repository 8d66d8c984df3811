/*
 * Shows a channel as a single card cell as wide as the row. The cell class is registered under the
 * same identifier that `cellForItemAtIndex` dequeues by, so the two must change together.
 */
#include "features/sections/big_story/VZTBigStoryChannelViewRenderer.h"

#include "features/sections/big_story/VZTBigStoryChannelViewCell.h"

namespace vzt {

std::shared_ptr<VZTBigStoryChannelViewRenderer> VZTBigStoryChannelViewRenderer::channelRenderForChannel(
    std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView)
{
    return make<VZTBigStoryChannelViewRenderer>(std::move(channel), std::move(collectionView));
}

void VZTBigStoryChannelViewRenderer::registerReusableCells()
{
    VZTDefaultItemCellDelegateRenderer::registerReusableCells();
    if (collectionView())
        collectionView()->registerClass<VZTBigStoryChannelViewCell>(kVZTBigStoryChannelViewCellID);
}

std::shared_ptr<ui::CollectionViewCell> VZTBigStoryChannelViewRenderer::cellForItemAtIndex(int index, const RowPlace&)
{
    const auto cell = dequeue<VZTBigStoryChannelViewCell>(kVZTBigStoryChannelViewCellID, index);
    cell->configureForItem(itemAt(index));
    // The cell gets a weak reference, so it does not keep the renderer alive.
    cell->setDelegate(weak(this));
    return cell;
}

QSizeF VZTBigStoryChannelViewRenderer::sizeForItemAtIndex(int index)
{
    // The cast drops the fraction just as the cell's own layout does, so a row of 374.5 is
    // measured and laid out at 374.
    return QSizeF(rowWidth(), VZTBigStoryChannelViewCell::heightForItem(itemAt(index), int(rowWidth())));
}

} // namespace vzt
