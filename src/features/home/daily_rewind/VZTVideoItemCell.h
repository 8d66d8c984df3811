#pragma once

#include "features/sections/cells/VZTControlsOverlayView.h"
#include "kit/widgets/VZTAbstractItemCell.h"

namespace vzt {

class VZTItemModel;
class VZTVideoItemCell;
class VZTVideoItemView;

class VZTVideoItemCellDelegate {
public:
    virtual ~VZTVideoItemCellDelegate() = default;

    virtual void playVideoForCell(VZTVideoItemCell& cell) = 0;
    virtual void didShowOverlayMenu(VZTVideoItemCell& cell) = 0;
    virtual void moveToTopInPlaylistForCell(VZTVideoItemCell& cell) = 0;
    virtual bool isAnyOfItemVideosPlaying(const std::shared_ptr<VZTItemModel>& item) = 0;
    virtual bool isCurrentlyPlayingVideo() = 0;
};

/// A video's row in the daily rewind. While a playlist runs it is either marked as playing or offers to play next.
/// Sharing and starring go to the item cell's delegate, and the rest to the video delegate.
class VZTVideoItemCell : public VZTAbstractItemCell, public VZTControlsOverlayViewDelegate {
public:
    static qreal intrinsicHeightForTitle(const QString& title);

    void setVideoDelegate(std::weak_ptr<VZTVideoItemCellDelegate> delegate) { m_videoDelegate = std::move(delegate); }
    void setItem(const std::shared_ptr<VZTItemModel>& item);
    bool showingNowPlaying() const { return m_showingNowPlaying; }
    void updateNowPlayingStatus();
    void hideOverlayMenu();
    void prepareForReuse() override;

    bool isCurrentlyFollowing() override;
    void didTapOnFollow() override;
    void didTapOnShare() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void tell(void (VZTVideoItemCellDelegate::*message)(VZTVideoItemCell&));

    std::weak_ptr<VZTVideoItemCellDelegate> m_videoDelegate;
    std::shared_ptr<VZTVideoItemView> m_videoItemView;
    std::shared_ptr<ui::Button> m_moveToTopButton;
    std::shared_ptr<VZTControlsOverlayView> m_controlsOverlayView;
    bool m_showingNowPlaying = false;
};

} // namespace vzt
