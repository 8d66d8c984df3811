#pragma once

#include "features/sections/renderers/VZTDefaultItemCellDelegateRenderer.h"

namespace vzt {

class VZTBigStoryMember;

class VZTDelayedItemPresenterDelegate {
public:
    virtual ~VZTDelayedItemPresenterDelegate() = default;

    /// A big story's members; none until their feed has arrived.
    virtual VZTItemList delayedChannelItems() const = 0;
};

/// Draws a row for each member of a big story: the items of its channel or, without one, the story's short records.
class VZTBigStoryCollectionViewRenderer : public VZTDefaultItemCellDelegateRenderer {
public:
    using VZTDefaultItemCellDelegateRenderer::cellForItemAtIndex;
    using VZTDefaultItemCellDelegateRenderer::VZTDefaultItemCellDelegateRenderer;

    static std::shared_ptr<VZTBigStoryCollectionViewRenderer> channelRenderForChannel(
        std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView);
    static std::shared_ptr<VZTBigStoryCollectionViewRenderer> channelRenderForInitialBigStory(
        Item bigStory, std::shared_ptr<ui::CollectionView> collectionView);

    void setDelayedPresenterDelegate(std::weak_ptr<VZTDelayedItemPresenterDelegate> screen);

    /// Null beyond the last row. `itemForIndex` is null for a short record too.
    std::shared_ptr<VZTBigStoryMember> metadataItemForIndex(int index) const;

    int numberOfItems() const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    /// Reports the row even when it has no item yet.
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath = {}) override;
    VZTItemList itemsForWalksetFromIndex(int itemIndex) const override;

protected:
    void registerReusableCells() override;

private:
    Item m_initialBigStory;
    std::weak_ptr<VZTDelayedItemPresenterDelegate> m_delayedPresenterDelegate;
};

} // namespace vzt
