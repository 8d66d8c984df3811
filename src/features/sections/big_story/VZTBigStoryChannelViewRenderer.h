#pragma once

#include "features/sections/renderers/VZTDefaultItemCellDelegateRenderer.h"

namespace vzt {

/// Draws a channel whose only item is a big story as one card, without a header.
class VZTBigStoryChannelViewRenderer : public VZTDefaultItemCellDelegateRenderer {
public:
    using VZTDefaultItemCellDelegateRenderer::cellForItemAtIndex;
    using VZTDefaultItemCellDelegateRenderer::VZTDefaultItemCellDelegateRenderer;

    static std::shared_ptr<VZTBigStoryChannelViewRenderer> channelRenderForChannel(
        std::shared_ptr<VZTChannel> channel, std::shared_ptr<ui::CollectionView> collectionView);

    int numberOfItems() const override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;

protected:
    void registerReusableCells() override;
};

} // namespace vzt
