#pragma once

#include "platform/ui/core/View.h"

namespace vzt {

namespace ui {
class Button;
}

class VZTControlsOverlayView;

class VZTControlsOverlayViewDelegate {
public:
    virtual ~VZTControlsOverlayViewDelegate() = default;

    virtual bool isCurrentlyFollowing() { return false; }
    virtual void didTapOnFollow() { }
    virtual void didTapOnShare() { }
    virtual void overlayViewWillClose(VZTControlsOverlayView& overlay) { }
};

/// A dark panel with a share and a star button, which a tap elsewhere on it closes. Its host sets its frame, calls
/// `prepareForAnimateIn`, adds it as a subview and calls `animateIn`.
class VZTControlsOverlayView : public ui::View {
public:
    using View::View;

    void setDelegate(std::weak_ptr<VZTControlsOverlayViewDelegate> delegate) { m_delegate = std::move(delegate); }

    void prepareForAnimateIn();
    void animateIn();
    /// All of that, for a host that it fills.
    void showOver(ui::View& host);
    /// Fades out and leaves its superview, ready for another use.
    void close();

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    QString imagePrefix() const;
    void showControls(bool shown);
    void shareTapped();
    void followTapped();

    std::weak_ptr<VZTControlsOverlayViewDelegate> m_delegate;
    std::shared_ptr<ui::Button> m_shareButton;
    std::shared_ptr<ui::Button> m_followButton;
    bool m_isClosing = false;
};

} // namespace vzt
