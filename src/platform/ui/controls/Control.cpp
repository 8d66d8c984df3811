/*
 * Turns touches into events, and keeps the three flags that make up the control state.
 * `m_isTracking` is the gate: `touchesBegan` opens it, `touchesEnded` or `abandonTouch` closes it,
 * and a move or an end that finds it closed is ignored. Actions run in the middle of these methods
 * and may let go of the control, so the methods hold a reference to it until they return.
 */
#include "platform/ui/controls/Control.h"

namespace vzt::ui {

namespace {

/// How far a finger may slide off a control and still be on it.
constexpr qreal kTouchMargin = 40;

} // namespace

void Control::addAction(ControlEvent events, std::function<void()> action)
{
    if (action)
        m_actions.push_back({unsigned(events), std::make_shared<std::function<void()>>(std::move(action))});
}

void Control::removeActions(ControlEvent events)
{
    // An action added for several events lives on for the rest: taking `TouchCancel` from
    // `TouchDown | TouchCancel` leaves `TouchDown`.
    for (Action& action : m_actions)
        action.events &= ~unsigned(events);
    std::erase_if(m_actions, [](const Action& action) { return action.events == 0; });
}

void Control::sendActions(ControlEvent events)
{
    // An action may remove the control, or change its actions.
    const auto self = shared(this);
    // Walks a copy: an action added meanwhile waits for the next event, and one removed meanwhile
    // still runs this time.
    for (const Action& action : std::vector(m_actions)) {
        if (action.events & unsigned(events))
            (*action.call)();
    }
}

bool Control::hasActions(ControlEvent events) const
{
    return std::ranges::any_of(m_actions, [&](const Action& action) { return action.events & unsigned(events); });
}

ControlState Control::controlState() const
{
    const auto when = [](bool holds, ControlState state) { return holds ? state : ControlState::Normal; };
    return when(m_isHighlighted, ControlState::Highlighted) | when(!m_isEnabled, ControlState::Disabled)
        | when(m_isSelected, ControlState::Selected);
}

void Control::setFlag(bool& flag, bool value)
{
    if (std::exchange(flag, value) != value)
        controlStateDidChange();
}

void Control::setEnabled(bool enabled)
{
    // Before the flag changes, so that actions for `TouchCancel` still find the control enabled.
    if (!enabled)
        abandonTouch();
    setFlag(m_isEnabled, enabled);
}

void Control::setSelected(bool selected)
{
    setFlag(m_isSelected, selected);
}

void Control::setHighlighted(bool highlighted)
{
    setFlag(m_isHighlighted, highlighted);
}

bool Control::isNear(const Touch& touch) const
{
    const QPointF point = touch.locationInView(this);
    // A negative inset grows the bounds: a control of 100 by 44 takes x from -40 to 140 and y from
    // -40 to 84.
    return inset(bounds(), -kTouchMargin, -kTouchMargin).contains(point) || pointInside(point);
}

bool Control::accessibilityActivate()
{
    switch (accessibilityRole()) {
    case AccessibilityRole::Button:
    case AccessibilityRole::Link:
    case AccessibilityRole::RadioButton:
    case AccessibilityRole::Toggle: break;
    default: return false;
    }
    const auto self = shared(this);
    // A disabled control swallows the press, as it does a touch. The press is a whole tap: what acts as the finger
    // comes down, as a handle that opens its page at once, acts for it too.
    if (m_isEnabled)
        sendActions(ControlEvent::TouchDown);
    // Asked again, because an action for `TouchDown` may have disabled the control.
    if (m_isEnabled)
        sendActions(ControlEvent::TouchUpInside);
    return true;
}

void Control::touchesBegan(const Touch& touch)
{
    const auto self = shared(this);
    if (!m_isEnabled || !beginTracking(touch))
        return;
    // Set before any action runs: if one disables the control, `abandonTouch` sends `TouchCancel`
    // only when it finds the touch tracked.
    m_isTracking = m_isTouchInside = true;
    setHighlighted(true);
    sendActions(ControlEvent::TouchDown);
}

void Control::touchesMoved(const Touch& touch)
{
    const auto self = shared(this);
    if (!m_isTracking)
        return;
    if (!continueTracking(touch))
        return abandonTouch();

    const bool inside = isNear(touch);
    // Tracking is asked again, because `continueTracking` may itself have disabled the control and
    // so ended the touch.
    if (m_isTracking && std::exchange(m_isTouchInside, inside) != inside) {
        setHighlighted(inside);
        sendActions(inside ? ControlEvent::TouchDragEnter : ControlEvent::TouchDragExit);
    }
    sendActions(inside ? ControlEvent::TouchDragInside : ControlEvent::TouchDragOutside);
}

void Control::touchesEnded(const Touch& touch)
{
    const auto self = shared(this);
    // Cleared first, so an action that disables the control here does not add a `TouchCancel` to
    // the end.
    if (!std::exchange(m_isTracking, false))
        return;
    endTracking(touch);
    setHighlighted(false);
    sendActions(isNear(touch) ? ControlEvent::TouchUpInside : ControlEvent::TouchUpOutside);
}

void Control::touchesCancelled(const Touch&)
{
    abandonTouch();
}

void Control::abandonTouch()
{
    const auto self = shared(this);
    if (!std::exchange(m_isTracking, false))
        return;
    cancelTracking();
    setHighlighted(false);
    sendActions(ControlEvent::TouchCancel);
}

} // namespace vzt::ui
