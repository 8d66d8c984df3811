#pragma once

#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"

namespace vzt {

inline constexpr qreal kSPACE_BETWEEN_WEEKEND_PLAYLIST_WIDGETS = 3;

/// A playlist as square tiles, three to a row, under a header with a play icon. Empty tiles fill the last row.
class VZTWeekendPlaylistViewRenderer : public VZTBaseChannelViewRenderer {
public:
    using VZTBaseChannelViewRenderer::VZTBaseChannelViewRenderer;

    int numberOfItems() const override;
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath) override;

protected:
    /// It opens the playlist at its first item.
    bool headerOpensSomething() const override { return !items().empty(); }
    void setUp() override;
    void registerReusableCells() override;
};

} // namespace vzt
