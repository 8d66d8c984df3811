#pragma once

#include "features/home/daily_rewind/VZTVideoItemCell.h"
#include "features/sections/renderers/VZTDefaultItemCellDelegateRenderer.h"

namespace vzt {

/// A channel's videos and galleries as dark rows. Other items take no room.
class VZTDailyRewindChannelViewRenderer : public VZTDefaultItemCellDelegateRenderer, public VZTVideoItemCellDelegate {
public:
    using VZTDefaultItemCellDelegateRenderer::VZTDefaultItemCellDelegateRenderer;

    /// For the whole list, whose playing row it scrolls to the top.
    void updateNowPlayingLabelForVisibleCells();

    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace& place) override;
    QSizeF sizeForItemAtIndex(int index) override;
    void itemSelectedAtIndex(int index, std::optional<ui::IndexPath> indexPath) override;

    void playVideoForCell(VZTVideoItemCell& cell) override;
    void didShowOverlayMenu(VZTVideoItemCell& cell) override;
    void moveToTopInPlaylistForCell(VZTVideoItemCell& cell) override;
    bool isAnyOfItemVideosPlaying(const Item& item) override;
    bool isCurrentlyPlayingVideo() override;

protected:
    void registerReusableCells() override;

private:
    void showItemAt(int index);
    std::vector<std::shared_ptr<VZTVideoItemCell>> visibleVideoCells() const;
};

} // namespace vzt
