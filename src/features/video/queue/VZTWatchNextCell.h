/*
 * Declares the table row for a queued video and the delegate that hears its taps. The row holds no
 * video and passes only itself to the delegate, which has to work out the video from it.
 */
#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/lists/TableViewCell.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class VZTWatchNextCell;

class VZTWatchNextCellDelegate {
public:
    virtual ~VZTWatchNextCellDelegate() = default;

    // The empty bodies let a delegate take up only the taps it cares about.
    virtual void didTapOnCell(VZTWatchNextCell& cell) { }
    virtual void didTapOnMoveUpCell(VZTWatchNextCell& cell) { }
};

/// A queued video in a player's drawer.
class VZTWatchNextCell : public ui::TableViewCell {
public:
    // The thumbnail and its margins add up to this, so change them together.
    static constexpr qreal kHeight = 68;

    using TableViewCell::TableViewCell;

    void setDelegate(std::weak_ptr<VZTWatchNextCellDelegate> delegate) { m_delegate = std::move(delegate); }
    // Reuse does not reset the index, so set it each time the cell is filled.
    void setIndex(int index) { m_index = index; }
    void setVideoTitle(const QString& title);
    void setVideoThumbnailURL(const QString& address);
    /// The first row never offers the move, so set the index before this.
    void setReorderingEnabled(bool enabled);
    void prepareForReuse() override;

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    void labelTapped();
    void unHighlight();
    void moveUp();

    std::weak_ptr<VZTWatchNextCellDelegate> m_delegate;
    std::shared_ptr<ui::Label> m_videoTitleLabel;
    std::shared_ptr<ui::ImageView> m_videoThumbnailImageView;
    std::shared_ptr<ui::View> m_separator;
    std::shared_ptr<ui::Button> m_moveUpButton;
    Timer m_highlight;
    int m_index = 0;
};

} // namespace vzt
