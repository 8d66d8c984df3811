/*
 * Turns presses, moves and releases into Touch values and follows each from landing to lifting. A
 * landing fixes the finger's view; its entry in m_fingers then holds the touch and how far the
 * view is involved. That entry is looked up again between callbacks, because an observer or
 * recogniser may cancel or take the touch meanwhile. Wheel events climb the responder chain
 * instead, while a pinch is played as two made-up fingers on the same path. A counter beside the
 * class tells whether interaction is ignored, and holds work back until it no longer is.
 */
#include "platform/ui/core/TouchDispatcher.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/StatusBar.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/gestures/GestureArena.h"
#include "platform/ui/gestures/Gestures.h"

#include <QLineF>

#include <algorithm>

namespace vzt::ui {
namespace {

// Real ids are not negative, so these two cannot clash with a finger on the screen.
constexpr int kLeftPinchFinger = -1;
constexpr int kRightPinchFinger = -2;
constexpr qreal kPinchStartReach = 60;
constexpr Seconds kPinchPause = 250ms;

int interactionBlocks = 0;
/// What waits for touches to be delivered again.
std::vector<std::function<void()>> waitingForTouches;

// Empties the list before walking it: if one piece of work blocks interaction again, the rest go
// back through whenTakingTouches into the fresh list, in the same order.
void runWhatWaitedForTouches()
{
    for (auto& work : std::exchange(waitingForTouches, {}))
        whenTakingTouches(std::move(work));
}

} // namespace

TouchDispatcher& TouchDispatcher::instance()
{
    // Never deleted, so the `this` that subscriptions capture stays valid until the process ends.
    static auto& dispatcher = *new TouchDispatcher;
    return dispatcher;
}

bool TouchDispatcher::isExcluded(const View& view) const
{
    return std::ranges::any_of(m_fingers, [&](const auto& entry) {
        const View& other = *entry.second.touch.view;
        return &other != &view && (view.isExclusiveTouch() || other.isExclusiveTouch());
    });
}

bool TouchDispatcher::isAt(int id, Delivery delivery) const
{
    const auto finger = m_fingers.find(id);
    return finger != m_fingers.end() && finger->second.delivery == delivery;
}

// Measured from the last lift, in time and in place. After a first tap (count 1), a prompt landing
// nearby gets 2; after a drag or a cancelled touch, stored as 0, it gets 1.
int TouchDispatcher::tapCountAt(const QPointF& location) const
{
    const bool continues = clock::uptime() - m_lastTap.timestamp <= kMultipleTapInterval
        && QLineF(m_lastTap.location, location).length() <= kMultipleTapDistance;
    return continues ? m_lastTap.tapCount + 1 : 1;
}

void TouchDispatcher::tellObservers(const Touch& touch)
{
    // Walks a copy, since an observer may add or remove observers. One removed during the round is
    // no longer called; one added waits for the next report.
    for (const auto& [key, observer] : std::map(m_observers)) {
        if (m_observers.contains(key))
            observer(touch);
    }
}

void TouchDispatcher::press(int id, const QPointF& location)
{
    keyboard::noteTouched();
    // A real finger ends a running pinch at once, so the imaginary fingers do not linger beside
    // it.
    m_pinchEnd.stop();
    for (const int stale : {kLeftPinchFinger, kRightPinchFinger})
        lift(stale, Touch::Phase::Ended);
    lift(id, Touch::Phase::Cancelled);
    land(id, location, location, Delivery::NotYet);
}

// The aim picks the view, while the location is what the touch reports; they differ only for pinch
// fingers. Where no view is found or exclusiveness forbids it, no entry is made, so later moves
// and lifts of this id do nothing.
void TouchDispatcher::land(int id, const QPointF& location, const QPointF& aim, Delivery delivery)
{
    const auto view = shared(viewTakingTouchAt(aim));
    if (!view || isExcluded(*view))
        return;
    if (std::ranges::any_of(m_fingers, [&](const auto& entry) { return entry.second.touch.view == view; }))
        delivery = Delivery::Never;

    const Touch touch{
        id, Touch::Phase::Began, location, location, location, clock::uptime(), tapCountAt(location), view};
    m_fingers[id] = {touch, delivery};
    tellObservers(touch);
    if (m_fingers.contains(id))
        GestureArena::instance().touchBegan(touch);
    // A recogniser that took the touch has set Taken, and the view then hears neither a beginning
    // nor a cancel. Ongoing is set before the call, so that a cancel from within touchesBegan
    // reaches the view.
    if (isAt(id, Delivery::NotYet)) {
        m_fingers[id].delivery = Delivery::Ongoing;
        view->touchesBegan(touch);
    }
}

void TouchDispatcher::move(const std::map<int, QPointF>& locations)
{
    std::vector<Touch> moved;
    // Updates all fingers before telling anyone, so that no callback sees one at its new place and
    // another at its old. The copies outlast entries that callbacks erase.
    for (const auto& [id, location] : locations) {
        const auto finger = m_fingers.find(id);
        if (finger == m_fingers.end() || finger->second.touch.location == location)
            continue;
        Touch& touch = finger->second.touch;
        touch.phase = Touch::Phase::Moved;
        touch.previousLocation = std::exchange(touch.location, location);
        touch.timestamp = clock::uptime();
        moved.push_back(touch);
    }
    for (const Touch& touch : moved)
        tellObservers(touch);
    GestureArena::instance().touchesMoved(moved);
    for (const Touch& touch : moved) {
        if (isAt(touch.id, Delivery::Ongoing))
            touch.view->touchesMoved(touch);
    }
}

void TouchDispatcher::release(int id, const QPointF& location)
{
    // Reports the last stretch as a move first, so that the lift carries the final location.
    move({{id, location}});
    lift(id, Touch::Phase::Ended);
}

void TouchDispatcher::lift(int id, Touch::Phase phase)
{
    const auto finger = m_fingers.find(id);
    // A handler of this very lift may cancel all touches.
    if (finger == m_fingers.end() || finger->second.touch.phase >= Touch::Phase::Ended)
        return;
    finger->second.touch.phase = phase;
    finger->second.touch.timestamp = clock::uptime();
    const Touch touch = finger->second.touch;
    const bool isTap
        = phase == Touch::Phase::Ended && QLineF(touch.startLocation, touch.location).length() <= kTouchSlop;
    // A lift farther than kTouchSlop from its start, or a cancelled one, stores 0 and so breaks a
    // series of taps.
    m_lastTap = {.location = touch.location, .timestamp = touch.timestamp, .tapCount = isTap ? touch.tapCount : 0};

    tellObservers(touch);
    GestureArena::instance().touchEnded(touch);
    // Read after the recognisers, who may just have taken the touch, and before the entry goes.
    // The view is told last, when this finger no longer counts in isExcluded.
    const bool reachesView = isAt(id, Delivery::Ongoing);
    m_fingers.erase(id);
    if (!reachesView)
        return;
    if (phase == Touch::Phase::Ended)
        touch.view->touchesEnded(touch);
    else
        touch.view->touchesCancelled(touch);
    if (isTap && contains(statusBar::frame(), touch.location) && !touch.view->claimsTaps())
        notifications().post(kStatusBarTappedNotification);
}

void TouchDispatcher::cancelAll()
{
    // Lifting erases entries, hence the copy; lift skips ids that a callback has already removed.
    for (const auto& [id, finger] : std::map(m_fingers))
        lift(id, Touch::Phase::Cancelled);
}

void TouchDispatcher::takeFromView(int id)
{
    const auto finger = m_fingers.find(id);
    // Only an Ongoing view has been sent touchesBegan and is owed a cancel. A second call finds
    // Taken and does nothing.
    if (finger == m_fingers.end() || std::exchange(finger->second.delivery, Delivery::Taken) != Delivery::Ongoing)
        return;
    Touch touch = finger->second.touch;
    touch.phase = Touch::Phase::Cancelled;
    touch.view->touchesCancelled(touch);
}

void TouchDispatcher::scroll(const WheelEvent& event)
{
    std::shared_ptr<Responder> responder = shared(viewTakingTouchAt(event.location));
    while (responder && !responder->wheelScrolled(event))
        responder = shared(responder->nextResponder());
}

void TouchDispatcher::pinch(const QPointF& center, qreal factor)
{
    if (m_fingers.empty()) {
        keyboard::noteTouched();
        m_pinchCenter = center;
        m_pinchReach = kPinchStartReach;
        // Both aim at the centre, so they share a view even if another lies 60 points to the side.
        // Never leaves them to observers and recognisers alone.
        land(kLeftPinchFinger, center - QPointF(m_pinchReach, 0), center, Delivery::Never);
        land(kRightPinchFinger, center + QPointF(m_pinchReach, 0), center, Delivery::Never);
    }
    // The factor applies to the reach so far: from 60, a factor of 1.5 gives 90, so the fingers
    // stand 180 apart instead of 120.
    m_pinchReach *= factor;
    const QPointF reach(m_pinchReach, 0);
    move({{kLeftPinchFinger, m_pinchCenter - reach}, {kRightPinchFinger, m_pinchCenter + reach}});
    m_pinchEnd.start(kPinchPause, [this] {
        lift(kLeftPinchFinger, Touch::Phase::Ended);
        lift(kRightPinchFinger, Touch::Phase::Ended);
    });
}

Subscription TouchDispatcher::observe(std::function<void(const Touch&)> observer)
{
    // Keys only grow, so ending a subscription cannot remove an observer added later.
    m_observers[++m_lastObserver] = std::move(observer);
    return Subscription([this, key = m_lastObserver] { m_observers.erase(key); });
}

QPointF Touch::locationInView(const View* target) const
{
    return target ? target->convertPointFromView(location, nullptr) : location;
}

QPointF Touch::previousLocationInView(const View* target) const
{
    return target ? target->convertPointFromView(previousLocation, nullptr) : previousLocation;
}

Subscription observeTouches(std::function<void(const Touch&)> observer)
{
    return TouchDispatcher::instance().observe(std::move(observer));
}

// Blocks nest: two at once count 2, and only the end of the last brings 0 and releases the waiting
// work.
Subscription ignoreInteraction()
{
    ++interactionBlocks;
    return Subscription([] {
        // On the next turn, once the change that held the touches, such as a transition, has ended wholly.
        if (--interactionBlocks == 0 && !waitingForTouches.empty())
            mainQueue().post(runWhatWaitedForTouches);
    });
}

bool isIgnoringInteraction()
{
    return interactionBlocks > 0;
}

void whenTakingTouches(std::function<void()> work)
{
    if (isIgnoringInteraction())
        waitingForTouches.push_back(std::move(work));
    else
        work();
}

void cancelAllTouches()
{
    TouchDispatcher::instance().cancelAll();
}

} // namespace vzt::ui
