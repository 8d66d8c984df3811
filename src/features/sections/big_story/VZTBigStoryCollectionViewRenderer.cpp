/*
 * Feeds a collection view with the rows of a big story from one of two sources. With a channel,
 * the rows are its full items, and taps and walksets are left to the base class. With a null
 * channel, the rows are the short records of the initial story, taps go to the screen by row
 * number, and the walkset is asked of a weakly held delegate. The test of channel() picks the
 * source, so counting, lookup and selection have to agree on it.
 */
#include "features/sections/big_story/VZTBigStoryCollectionViewRenderer.h"

#include "content/model/VZTItemModel.h"
#include "features/sections/big_story/VZTBigStoryCollectionViewCell.h"

namespace vzt {

namespace {

const QString kMemberCellID = QStringLiteral("VZTBigStoryCollectionViewCell");
constexpr qreal kSideMargins = 20;

} // namespace

std::shared_ptr<VZTBigStoryCollectionViewRenderer> VZTBigStoryCollectionViewRenderer::channelRenderForChannel(
    std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView)
{
    return make<VZTBigStoryCollectionViewRenderer>(std::move(channel), std::move(collectionView));
}

std::shared_ptr<VZTBigStoryCollectionViewRenderer> VZTBigStoryCollectionViewRenderer::channelRenderForInitialBigStory(
    Item bigStory, std::shared_ptr<ui::CollectionView> collectionView)
{
    auto renderer = channelRenderForChannel(nullptr, std::move(collectionView));
    renderer->m_initialBigStory = std::move(bigStory);
    return renderer;
}

void VZTBigStoryCollectionViewRenderer::setDelayedPresenterDelegate(
    std::weak_ptr<VZTDelayedItemPresenterDelegate> screen)
{
    m_delayedPresenterDelegate = std::move(screen);
}

void VZTBigStoryCollectionViewRenderer::registerReusableCells()
{
    VZTDefaultItemCellDelegateRenderer::registerReusableCells();
    if (collectionView())
        collectionView()->registerClass<VZTBigStoryCollectionViewCell>(kMemberCellID);
}

int VZTBigStoryCollectionViewRenderer::numberOfItems() const
{
    if (channel() || !m_initialBigStory)
        return int(items().size());
    return int(m_initialBigStory->bigStoryMetadataCollection().size());
}

std::shared_ptr<VZTBigStoryMember> VZTBigStoryCollectionViewRenderer::metadataItemForIndex(int index) const
{
    // The bound comes from numberOfItems(), which counts the same source that is indexed below.
    // With 3 short records, 0 to 2 give a member, while -1 and 3 give null.
    if (index < 0 || index >= numberOfItems())
        return nullptr;
    if (channel())
        return itemAt(index);
    return m_initialBigStory->bigStoryMetadataCollection()[index];
}

std::shared_ptr<ui::CollectionViewCell> VZTBigStoryCollectionViewRenderer::cellForItemAtIndex(
    int index, const RowPlace&)
{
    const auto member = metadataItemForIndex(index);
    if (!member)
        return nullptr;
    const auto cell = dequeue<VZTBigStoryCollectionViewCell>(kMemberCellID, index);
    cell->configureForItem(*member);
    cell->setDelegate(weak(this));
    return cell;
}

QSizeF VZTBigStoryCollectionViewRenderer::sizeForItemAtIndex(int index)
{
    // A list 375 wide gets rows of 355. The height is measured at that reduced width, and an index
    // without a member gets height 0.
    const qreal width = collectionView()->width() - kSideMargins;
    const auto member = metadataItemForIndex(index);
    return {width, member ? VZTBigStoryCollectionViewCell::heightForItem(*member, width) : 0};
}

void VZTBigStoryCollectionViewRenderer::itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath)
{
    if (channel())
        VZTDefaultItemCellDelegateRenderer::itemSelectedAtIndex(index, indexPath);
    else if (const auto screen = presenterShowDelegate())
        screen->showItem(nullptr, sectionIndex(), index);
}

VZTItemList VZTBigStoryCollectionViewRenderer::itemsForWalksetFromIndex(int itemIndex) const
{
    if (channel())
        return VZTDefaultItemCellDelegateRenderer::itemsForWalksetFromIndex(itemIndex);

    const auto screen = m_delayedPresenterDelegate.lock();
    const VZTItemList members = screen ? screen->delayedChannelItems() : VZTItemList();
    // The cast turns a negative index into a huge one, so one test rejects both ends. Of 5
    // members, index 3 yields the last two.
    if (size_t(itemIndex) >= members.size())
        return {};
    return {members.begin() + itemIndex, members.end()};
}

} // namespace vzt
