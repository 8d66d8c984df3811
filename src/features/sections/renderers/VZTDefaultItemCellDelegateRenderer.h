#pragma once

#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"

namespace vzt {

/// The base of renderers without a header row, whose items open at once. Sharing, starring and opening all find their
/// item through `itemForIndex`.
class VZTDefaultItemCellDelegateRenderer : public VZTBaseChannelViewRenderer {
public:
    using VZTBaseChannelViewRenderer::VZTBaseChannelViewRenderer;

    /// Null beyond the last row.
    virtual Item itemForIndex(int index) const { return itemAt(index); }
    Item itemForCell(const ui::CollectionViewCell& cell) const override;
    /// The item that the row opens.
    QString identifierForItemAtIndex(int index) const override;
    /// The cell stays highlighted.
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath = {}) override;
    /// Opens galleries only.
    void didSelectCell(ui::CollectionViewCell& cell) override;
};

} // namespace vzt
