/*
 * Shows an inbox icon with a badge for the unread count, and posts a notification when tapped.
 * Count changes from the data manager go through `updateUnreadCount`, which either lays the views
 * out at once or starts a chain of animations. While a chain runs, layout leaves the views alone,
 * and a serial number stops the steps of a chain that a newer update has replaced.
 */
#include "kit/screens/navigation/VZTAlertCenterButtonView.h"

#include "content/settings/VZTAppSettings.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/gestures/Gestures.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

// From the middle of the button.
constexpr QPointF kIconOffset(5, 0);
constexpr QPointF kRaisedIconOffset(5, -10);
constexpr QPointF kBadgeOffset(5, 6);

constexpr qreal kBounceScale = 1.3;
constexpr qreal kSmallestTextScale = 0.6;
constexpr ui::AnimationOptions kIconMove{.duration = 300ms};
constexpr ui::AnimationOptions kBadgeStep{.duration = 200ms};
constexpr ui::AnimationOptions kBadgeArrival{.duration = 200ms, .delay = 100ms, .beginFromCurrentState = true};

int shownCount(int unreadCount)
{
    // With badges turned off the count becomes 0 before it goes further, so the spoken label
    // leaves it out too.
    return VZTAppSettings::shouldHideUnreadBadges() ? 0 : unreadCount;
}

} // namespace

void VZTAlertCenterButtonView::setUp()
{
    View::setUp();
    m_inboxIcon = add<ui::ImageView>(ui::Image::named("ic_inbox"));
    m_badge = add<ui::ImageView>(ui::Image::named("ic_red_oval"));
    m_textLabel = m_badge->add<ui::Label>(m_badge->bounds());
    m_textLabel->setFont(fonts::alertCenterBadge());
    m_textLabel->setTextColor(colors::alertCenterBadge());
    m_textLabel->setTextAlignment(ui::TextAlignment::Center);
    m_textLabel->setAdjustsFontSizeToFitWidth(true);
    m_textLabel->setMinimumScaleFactor(kSmallestTextScale);

    // The count is read as part of the button's name.
    m_badge->setAccessibilityElementsHidden(true);
    setAccessibilityRole(ui::AccessibilityRole::Button);
    addGesture<ui::TapGestureRecognizer>([] { notifications().post(kVZTAlertCenterNeedsPresentingNotification); });

    const auto& store = VZTAlertCenterDataManager::sharedManager();
    m_unreadCountChanged = notifications().observe(
        kVZTAlertCenterUnreadCountChangedNotification, &store, guarded(this, [this](const Notification& change) {
            updateUnreadCount(shownCount(change.userInfo.value("unreadCount").toInt()), true);
        }));
    // The first count is set without animation, since the button has shown nothing yet.
    updateUnreadCount(shownCount(store.unreadCount()), false);
}

void VZTAlertCenterButtonView::layoutSubviews()
{
    // A layout pass now would put the icon and badge at their final places and cut the running
    // animation short.
    if (m_isAnimating)
        return;
    m_badge->setCenter(bounds().center() + kBadgeOffset);
    placeIcon(m_count != 0);
    showBadge(m_count != 0, m_count != 0 ? 1 : 0);
}

void VZTAlertCenterButtonView::placeIcon(bool raised)
{
    // In a 44 by 44 button the centre is (22, 22): the icon sits at (27, 22) alone, or at (27, 12)
    // with the badge below it at (27, 28).
    m_inboxIcon->setCenter(bounds().center() + (raised ? kRaisedIconOffset : kIconOffset));
}

void VZTAlertCenterButtonView::showBadge(bool shown, qreal scale)
{
    m_badge->setAlpha(shown);
    m_badge->setScale(scale);
}

void VZTAlertCenterButtonView::updateUnreadCount(int count, bool animated)
{
    m_count = count;
    m_textLabel->setText(QString::number(count));
    setAccessibilityLabel(accessibilityLabelFor(count));
    // Must change before the animations start, because `nextStep` captures the serial as it
    // stands.
    ++m_updateSerial;
    m_isAnimating = animated;
    if (!animated)
        layoutSubviews();
    else if (count != 0)
        animateBadgeIn();
    else
        animateBadgeOut();
}

QString VZTAlertCenterButtonView::accessibilityLabelFor(int unreadCount)
{
    return unreadCount > 0 ? QString("Inbox, %1 unread").arg(unreadCount) : QString("Inbox");
}

// Say 3 unread starts a chain with serial 5 and a drop to 0 raises it to 6: the older chain's next
// step sees 5, does nothing and leaves `m_isAnimating` to the newer chain.
std::function<void(bool)> VZTAlertCenterButtonView::nextStep(std::function<void()> step)
{
    return guarded(this, [this, serial = m_updateSerial, step = std::move(step)](bool) {
        if (serial == m_updateSerial)
            step();
    });
}

// The icon rises for 300 ms while the badge, after 100 ms, grows to 1.3 in 200 ms, so both end
// together. The badge then settles to 1 in another 200 ms, and only then may layout place the
// views again.
void VZTAlertCenterButtonView::animateBadgeIn()
{
    const auto settle = [this] {
        ui::animate(
            kBadgeStep, [&] { m_badge->setScale(1); }, nextStep([this] { m_isAnimating = false; }));
    };
    ui::animate(kIconMove, [&] { placeIcon(true); });
    ui::animate(
        kBadgeArrival, [&] { showBadge(true, kBounceScale); }, nextStep(settle));
}

// The badge swells to 1.3 first, then shrinks away in 200 ms as the icon returns in 300 ms. The
// flag is cleared by the icon's move because it ends last.
void VZTAlertCenterButtonView::animateBadgeOut()
{
    const auto vanish = [this] {
        ui::animate(kBadgeStep, [&] { showBadge(false, 0); });
        ui::animate(
            kIconMove, [&] { placeIcon(false); }, nextStep([this] { m_isAnimating = false; }));
    };
    ui::animate(
        kBadgeStep, [&] { m_badge->setScale(kBounceScale); }, nextStep(vanish));
}

} // namespace vzt
