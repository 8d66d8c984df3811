/*
 * Shows two buttons on a dark panel and fades the whole in and out. `prepareForAnimateIn` picks
 * images by the panel's width and hides everything, `animateIn` settles the layout and fades in,
 * and `close` fades out and removes the panel unless it was prepared again meanwhile. Whether the
 * star is set is not stored here: each layout asks the delegate.
 */
#include "features/sections/cells/VZTControlsOverlayView.h"

#include "kit/theme/Colors.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/gestures/Gestures.h"

namespace vzt {
namespace {

constexpr Seconds kFadeDuration = 300ms;

} // namespace

void VZTControlsOverlayView::setUp()
{
    View::setUp();
    setBackgroundColor(colors::withWhite(0, 0.85));
    setCornerRadius(kCardCornerRadius);
    addGesture<ui::TapGestureRecognizer>(guarded(this, [this] { close(); }));

    m_shareButton = add<ui::Button>();
    m_shareButton->setAccessibilityLabel("Share");
    m_shareButton->onTap(guarded(this, [this] { shareTapped(); }));
    m_followButton = add<ui::Button>();
    m_followButton->onTap(guarded(this, [this] { followTapped(); }));
}

QString VZTControlsOverlayView::imagePrefix() const
{
    // On a screen 320 wide, a panel of 160 takes the "md_" images and one of 161 the "lg_" ones.
    // The frame must therefore be set before this is asked.
    return width() <= ui::screen::width() / 2 ? "md_" : "lg_";
}

void VZTControlsOverlayView::layoutSubviews()
{
    const auto delegate = m_delegate.lock();
    // With no delegate the star shows as unset.
    const bool isFollowing = delegate && delegate->isCurrentlyFollowing();
    m_followButton->setImage(ui::Image::named(imagePrefix() + (isFollowing ? "fav_selected" : "fav_default")));
    m_followButton->setAccessibilityLabel(isFollowing ? "Unstar" : "Star");

    // Measured after the star's image is set, as the buttons take their size from their content.
    const QSizeF share = m_shareButton->intrinsicContentSize();
    const QSizeF follow = m_followButton->intrinsicContentSize();
    // Equal gaps left, between and right. In a width of 300 with buttons 60 wide, each gap is 60
    // and the centres lie at 90 and 210.
    const qreal gap = (bounds().width() - share.width() - follow.width()) / 3;
    m_shareButton->setBounds({{}, share});
    m_shareButton->setCenter({std::round(gap) + share.width() / 2, bounds().center().y()});
    m_followButton->setBounds({{}, follow});
    m_followButton->setCenter({bounds().width() - std::round(gap) - follow.width() / 2, bounds().center().y()});
}

void VZTControlsOverlayView::showControls(bool shown)
{
    setAlpha(shown ? 1 : 0);
    for (const auto& button : {m_shareButton, m_followButton}) {
        button->setScale(shown ? 1 : 0);
        button->setAlpha(shown ? 1 : 0);
    }
}

void VZTControlsOverlayView::prepareForAnimateIn()
{
    // Calls off the removal that a `close` still fading out has pending.
    m_isClosing = false;
    const QString prefix = imagePrefix();
    m_shareButton->setImage(ui::Image::named(prefix + "share_default"));
    m_shareButton->setImage(ui::Image::named(prefix + "share_pressed"), ui::ControlState::Highlighted);
    m_followButton->setImage(ui::Image::named(prefix + "fav_pressed"), ui::ControlState::Highlighted);
    showControls(false);
    setNeedsLayout();
}

void VZTControlsOverlayView::animateIn()
{
    // Done outside the animation, so that images and positions are settled and just the scale and
    // alpha animate.
    layoutIfNeeded();
    ui::animate({.duration = kFadeDuration}, [&] { showControls(true); });
}

void VZTControlsOverlayView::showOver(ui::View& host)
{
    setAlpha(0);
    // Before `prepareForAnimateIn`, which chooses images by this width.
    setFrame(host.bounds());
    prepareForAnimateIn();
    host.addSubview(shared(this));
    animateIn();
}

void VZTControlsOverlayView::close()
{
    if (const auto delegate = m_delegate.lock())
        delegate->overlayViewWillClose(*this);
    // After a second tap during the fade, the first completion clears the flag and removes the
    // panel, and the second finds it cleared and returns.
    m_isClosing = true;
    ui::animate(
        {.duration = kFadeDuration}, [&] { setAlpha(0); }, guarded(this, [this](bool) {
            // It may have been opened again meanwhile.
            if (!std::exchange(m_isClosing, false))
                return;
            removeFromSuperview();
            // Restored after the removal, so the panel does not flash up again.
            setAlpha(1);
        }));
}

void VZTControlsOverlayView::shareTapped()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didTapOnShare();
}

void VZTControlsOverlayView::followTapped()
{
    if (const auto delegate = m_delegate.lock())
        delegate->didTapOnFollow();
    // The delegate has handled the tap by now, and the layout asks it for the new state and swaps
    // the image.
    setNeedsLayout();
}

} // namespace vzt
