/*
 * Declares a collection cell for one queued video and the delegate it relies on. The cell owns a
 * share of the video but holds its delegate weakly, calling it on a tap and asking it during
 * layout whether the video comes first.
 */
#pragma once

#include "kit/widgets/VZTCollectionViewCell.h"

namespace vzt {

namespace ui {
class Button;
class Label;
} // namespace ui

class VZTVideo;

class VZTQueuedVideoCellDelegate {
public:
    virtual ~VZTQueuedVideoCellDelegate() = default;

    virtual void didTapOnMoveUpButton(const std::shared_ptr<VZTVideo>& video) = 0;
    // Asked on every layout pass, so keep it cheap; the video is null if the cell was given none.
    virtual bool isFirstVideo(const std::shared_ptr<VZTVideo>& video) = 0;
};

/// A queued video in the short list under an inlined player.
class VZTQueuedVideoCell : public VZTCollectionViewCell {
public:
    using VZTCollectionViewCell::VZTCollectionViewCell;

    // A null video gives an empty title.
    void configureWithVideo(std::shared_ptr<VZTVideo> video, std::weak_ptr<VZTQueuedVideoCellDelegate> delegate);
    const std::shared_ptr<VZTVideo>& video() const { return m_video; }
    const std::shared_ptr<ui::Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<ui::Button>& moveUpButton() const { return m_moveUpButton; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Label> m_titleLabel;
    std::shared_ptr<ui::Button> m_moveUpButton;
    std::shared_ptr<VZTVideo> m_video;
    // Locked at each use; once the delegate is gone, a tap does nothing.
    std::weak_ptr<VZTQueuedVideoCellDelegate> m_delegate;
};

} // namespace vzt
