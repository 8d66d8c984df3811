/*
 * Lays a dark translucent layer over the picture with a minimize button and a route button, and
 * reports taps to a weakly held delegate. A tap on the minimize button asks to leave full screen,
 * and a tap elsewhere asks to dismiss the controls. The route button starts out clear;
 * routeButtonAlphaDidChange turns it on or off and requests the layout that places both buttons.
 * Showing, hiding and fading the whole view is left to its owner.
 */
#include "features/live/VZTPersistentLiveFullScreenVideoControls.h"

#include "kit/theme/Colors.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {

namespace {

constexpr QSizeF kMinimizeButtonSize{44, 44};
const QString kAirplayImage = QStringLiteral("fullscreen_airplay_available");
const QString kAirplayActiveImage = QStringLiteral("fullscreen_airplay_active");

} // namespace

void VZTPersistentLiveFullScreenVideoControls::setUp()
{
    View::setUp();
    m_backgroundView = add();
    m_backgroundView->setBackgroundColor(colors::withWhite(0, 0.45));
    // The dimming layer takes no touches itself; the tap recognizer added below belongs to the
    // whole view.
    m_backgroundView->setUserInteractionEnabled(false);

    m_minimizeButton = add<ui::Button>(QRectF({}, kMinimizeButtonSize));
    m_minimizeButton->setImage(ui::Image::named("btn_minimizeVideo"));
    m_minimizeButton->setImage(ui::Image::named("btn_minimizeVideoSelected"), ui::ControlState::Highlighted);
    m_minimizeButton->setAccessibilityLabel("Leave full screen");
    m_minimizeButton->onTap(guarded(this, [this] { minimizeButtonTapped(); }));

    setupAirplay();
    m_chromecastButton = add<ui::Button>();
    m_chromecastButton->setHidden(true);

    addGesture<ui::TapGestureRecognizer>(guarded(this, [this] {
        if (const auto listener = delegate())
            listener->userTappedToDismiss();
    }));
}

void VZTPersistentLiveFullScreenVideoControls::setupAirplay()
{
    m_airplayButton = add<ui::Button>();
    m_airplayButton->setAccessibilityLabel("Play on another device");
    m_airplayButton->onTap(guarded(this, [this] { airplayButtonTapped(); }));
    m_airplayButton->setAlpha(0);
}

void VZTPersistentLiveFullScreenVideoControls::routeButtonAlphaDidChange(qreal alpha)
{
    // Only full opacity counts: during a fade from 0 to 1 a step of 0.5 still reads as
    // unavailable, so the state changes once, at the last step.
    const bool available = alpha == 1;
    if (available == m_airPlayAvailable)
        return;
    m_airPlayAvailable = available;
    const ui::Image image = ui::Image::named(kAirplayImage);
    m_airplayButton->setImage(image);
    m_airplayButton->setImage(ui::Image::named(kAirplayActiveImage), ui::ControlState::Selected);
    m_airplayButton->setAlpha(alpha);
    // The button was added without a frame, so it takes its size from the image here; the layout
    // requested next gives it a place.
    m_airplayButton->setBounds(QRectF({}, image.size()));
    setNeedsLayout();
}

void VZTPersistentLiveFullScreenVideoControls::layoutSubviews()
{
    View::layoutSubviews();
    m_backgroundView->setFrame(bounds());
    const qreal y = (height() - m_minimizeButton->height()) / 2;
    m_airplayButton->setHidden(!m_airPlayAvailable);
    if (!m_airPlayAvailable) {
        m_minimizeButton->setOrigin({(width() - m_minimizeButton->width()) / 2, y});
        return;
    }
    const QSizeF image = ui::Image::named(kAirplayImage).size();
    // Three equal gaps: at a width of 324 with an image 40 wide, (324 - 40 - 44) / 3 = 80, so the
    // route button starts at 80 and the minimize button at 200.
    const qreal gap = (width() - image.width() - m_minimizeButton->width()) / 3;
    m_airplayButton->setFrame({{gap, y}, image});
    m_minimizeButton->setOrigin({m_airplayButton->maxX() + gap, y});
}

void VZTPersistentLiveFullScreenVideoControls::minimizeButtonTapped()
{
    if (const auto listener = delegate())
        listener->minimizeVideoSelected();
}

void VZTPersistentLiveFullScreenVideoControls::airplayButtonTapped()
{
    VZTAnalyticsManager::sharedManager().trackVideoAirPlay();
}

} // namespace vzt
