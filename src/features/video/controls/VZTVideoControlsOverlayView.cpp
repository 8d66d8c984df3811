/*
 * Lays share, save and close buttons and the controls bar over a video, and hands their events to
 * one weakly held delegate. Each layout reads the full-screen state from the shared manager and
 * the saved state from the delegate, so a change in either needs a new layout to show. The saved
 * state can also arrive by notification, which updates the star directly.
 */
#include "features/video/controls/VZTVideoControlsOverlayView.h"

#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controls/Button.h"

namespace vzt {

namespace {

constexpr qreal kRoundButtonSide = 100;
/// From the overlay's middle up to the top of the round buttons.
constexpr qreal kRoundButtonRise = 80;
constexpr qreal kCloseButtonSide = 24;

} // namespace

void VZTVideoControlsOverlayView::setUp()
{
    m_shareButton
        = addButton("lg_bg_share_default", "lg_share_pressed", "Share video", [this] { tell(&Delegate::shareVideo); });
    m_followButton = addButton("lg_bg_fav_default", "lg_fav_pressed", "Save video", [this] {
        // The layout asked for next queries the delegate again, so the star shows what the
        // delegate made of the tap.
        tell(&Delegate::followVideo);
        setNeedsLayout();
    });
    m_closeButton = addButton("ic_close", "ic_closeSelected", "Close video", [this] { tell(&Delegate::closeVideo); });
    m_closeButton->setHidden(true);

    m_bar = add<VZTVideoControlsBar>();
    m_bar->setDelegate(shared(this));

    m_favouriteStateChange
        = notifications().observe(kVZTVideoStoryFavouriteStateChangeNotification, [this](const Notification& change) {
              showFollowed(change.userInfo[kVZTVideoStoryFavouriteStateValue].toBool());
          });
}

std::shared_ptr<ui::Button> VZTVideoControlsOverlayView::addButton(
    const QString& image, const QString& pressedImage, const QString& label, std::function<void()> action)
{
    auto button = add<ui::Button>();
    button->setImage(ui::Image::named(image));
    button->setImage(ui::Image::named(pressedImage), ui::ControlState::Highlighted);
    button->setAccessibilityLabel(label);
    button->onTap(guarded(this, std::move(action)));
    return button;
}

void VZTVideoControlsOverlayView::layoutSubviews()
{
    const qreal width = bounds().width();
    const bool isFullScreen = VZTFullscreenManager::sharedManager().inFullscreen();
    // In full screen the button centres lie at 30% and 70% of the width: at 640 the margin is 142
    // and the centres are 192 and 448. Otherwise the outer edges keep 15% from the sides: at 320
    // the buttons start at 48 and 172.
    const qreal margin = isFullScreen ? 0.3 * width - kRoundButtonSide / 2 : 0.15 * width;
    const qreal top = bounds().center().y() - kRoundButtonRise;
    m_shareButton->setFrame({margin, top, kRoundButtonSide, kRoundButtonSide});
    m_followButton->setFrame({width - margin - kRoundButtonSide, top, kRoundButtonSide, kRoundButtonSide});

    m_closeButton->setFrame({width - kCloseButtonSide - 6, 5, kCloseButtonSide, kCloseButtonSide});
    m_closeButton->setHidden(!isFullScreen);
    m_bar->setFrame({0, bounds().height() - VZTVideoControlsBar::kHeight, width, VZTVideoControlsBar::kHeight});

    const auto delegate = m_delegate.lock();
    // Without a delegate the video counts as not saved.
    showFollowed(delegate && delegate->isFollowingVideo());
}

void VZTVideoControlsOverlayView::showFollowed(bool followed)
{
    // Replaces the normal picture only; the pressed one from addButton stays.
    m_followButton->setImage(ui::Image::named(followed ? "lg_bg_fav_selected" : "lg_bg_fav_default"));
    m_followButton->setAccessibilityLabel(followed ? "Video saved" : "Save video");
}

void VZTVideoControlsOverlayView::tell(void (Delegate::*event)())
{
    if (const auto delegate = m_delegate.lock())
        std::invoke(event, delegate);
}

void VZTVideoControlsOverlayView::playbackTimeChangedTo(Seconds time)
{
    // Has its own lock because tell takes only events without arguments.
    if (const auto delegate = m_delegate.lock())
        delegate->changePlaybackTimeTo(time);
}

} // namespace vzt
