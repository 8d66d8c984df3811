/*
 * Turns touches into taps, long presses, swipes, pans and pinches. Each class measures its fingers
 * in the touch callbacks and reports to `setState`, while `reset` clears what tap, pan and pinch
 * have gathered before the next gesture. Distances are compared in window coordinates; directions,
 * translations and velocities are converted to a view when needed. Taps and pans also have a last
 * word in `shouldBegin`, just before recognition.
 */
#include "platform/ui/gestures/Gestures.h"

#include "platform/ui/core/View.h"

#include <QLineF>

#include <cmath>

namespace vzt::ui {
namespace {

constexpr qreal kSwipeDistance = 50;
constexpr Seconds kLongestSwipe = 500ms;
/// Velocity is measured over this much of the recent past.
constexpr Seconds kVelocityWindow = 100ms;
/// Events closer than this arrived in a bunch, and say nothing about speed.
constexpr Seconds kShortestInterval = 4ms;
constexpr qreal kPinchSlop = 6;

qreal travelOf(const Touch& touch)
{
    // The straight distance from the start, so a finger that circles back has travelled little.
    return QLineF(touch.startLocation, touch.location).length();
}

QPointF vectorInView(const QPointF& vector, const View* view)
{
    // Taking away the converted origin removes the view's offset and leaves its scale or rotation.
    // For a plain view at (100, 50), the vector (10, 0) becomes (-90, -50) minus (-100, -50),
    // which is (10, 0) again.
    return view ? view->convertPointFromView(vector, nullptr) - view->convertPointFromView({}, nullptr) : vector;
}

/// Ends a continuous gesture, or fails one that never began.
GestureState closingState(const GestureRecognizer& recognizer)
{
    return recognizer.isActive() ? GestureState::Ended : GestureState::Failed;
}

} // namespace

void TapGestureRecognizer::touchBegan(const Touch& touch)
{
    m_timeout.stop();
    // A tap count of 1 after earlier taps means that this touch starts a new series, too late or
    // too far away to continue the old one.
    if (numberOfTouches() > 1 || (m_taps > 0 && touch.tapCount == 1))
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchMoved(const Touch& touch)
{
    if (travelOf(touch) > kTouchSlop)
        setState(GestureState::Failed);
}

void TapGestureRecognizer::touchEnded(const Touch& touch)
{
    // For a double tap the first lift counts 1 and starts the timeout; the second counts 2 and
    // ends the gesture.
    if (++m_taps >= m_tapsRequired)
        setState(GestureState::Ended);
    else
        m_timeout.start(kMultipleTapInterval, guarded(this, [this] { setState(GestureState::Failed); }));
}

void TapGestureRecognizer::reset()
{
    m_taps = 0;
    m_timeout.stop();
}

bool TapGestureRecognizer::shouldBegin()
{
    // A single tap gives way to a view between the touched one and its own that claims taps. Its
    // own view is not checked.
    if (m_tapsRequired > 1)
        return true;
    const auto touched = touchedView();
    for (const View* below = touched.get(); below && below != view(); below = below->superview()) {
        if (below->claimsTaps())
            return false;
    }
    return true;
}

bool pressThroughTap(View& view)
{
    for (const auto& recognizer : view.gestureRecognizers()) {
        const auto* tap = dynamic_cast<const TapGestureRecognizer*>(recognizer.get());
        // The first match decides: if it refuses, later recognisers are not tried.
        if (tap && recognizer->isEnabled() && tap->numberOfTapsRequired() == 1)
            return recognizer->recognizeWithoutTouches(view.convertPointToView(view.bounds().center(), nullptr));
    }
    return false;
}

bool TapGestureRecognizer::canPrevent(const GestureRecognizer& other) const
{
    const auto* tap = dynamic_cast<const TapGestureRecognizer*>(&other);
    // A double tap fails a single tap, as 1 <= 2, but a single tap leaves a double tap running to
    // wait for its second touch.
    return !tap || tap->m_tapsRequired <= m_tapsRequired;
}

void LongPressGestureRecognizer::touchBegan(const Touch& touch)
{
    // A second finger spoils the press before it has begun, and is ignored afterwards.
    if (numberOfTouches() == 1)
        m_timer.start(m_duration, guarded(this, [this] { setState(GestureState::Began); }));
    else if (!isActive())
        setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchMoved(const Touch& touch)
{
    if (isActive())
        setState(GestureState::Changed);
    else if (travelOf(touch) > m_allowableMovement)
        setState(GestureState::Failed);
}

void LongPressGestureRecognizer::touchEnded(const Touch& touch)
{
    // The first finger to lift closes the gesture, even if another stays down.
    setState(closingState(*this));
}

void SwipeGestureRecognizer::touchBegan(const Touch& touch)
{
    m_start = touch.timestamp;
    if (numberOfTouches() > 1)
        setState(GestureState::Failed);
}

void SwipeGestureRecognizer::touchMoved(const Touch& touch)
{
    const QPointF travel = vectorInView(touch.location - touch.startLocation, view());
    const bool isHorizontal = std::abs(travel.x()) > std::abs(travel.y());
    const SwipeDirection direction
        = isHorizontal ? (travel.x() > 0 ? SwipeRight : SwipeLeft) : (travel.y() > 0 ? SwipeDown : SwipeUp);
    // The direction is judged only after twice the slop, since the first small movements may point
    // anywhere.
    const bool isAstray = travelOf(touch) > 2 * kTouchSlop && !(direction & m_directions);
    if (isAstray || touch.timestamp - m_start > kLongestSwipe)
        setState(GestureState::Failed);
    else if (travelOf(touch) >= kSwipeDistance)
        setState(GestureState::Ended);
}

void SwipeGestureRecognizer::touchEnded(const Touch& touch)
{
    setState(GestureState::Failed);
}

QPointF PanGestureRecognizer::translationInView(const View* view) const
{
    return vectorInView(m_travel - m_translationOrigin, view);
}

void PanGestureRecognizer::setTranslation(const QPointF& translation, const View* view)
{
    const QPointF inWindow
        = view ? view->convertPointToView(translation, nullptr) - view->convertPointToView({}, nullptr) : translation;
    // With a travel of 30, setting the translation to 10 puts the origin at 20; at a travel of 45
    // the translation then reads 25. The travel itself is untouched, so samples and velocity stay
    // valid.
    m_translationOrigin = m_travel - inWindow;
}

QPointF PanGestureRecognizer::velocityInView(const View* view) const
{
    if (m_samples.size() < 2)
        return {};
    const Sample& first = m_samples.front();
    const Sample& last = m_samples.back();
    return vectorInView(
        (last.travel - first.travel) / std::max(last.time - first.time, kShortestInterval).count(), view);
}

void PanGestureRecognizer::addSample(Seconds time)
{
    m_samples.push_back({time, m_travel});
    // The last two stay, so that a finger that sets off after a rest has a direction.
    while (m_samples.size() > 2 && time - m_samples.front().time > kVelocityWindow)
        m_samples.erase(m_samples.begin());
    // After a rest the older sample may be long past. For a sample at 0 s and a move of 5 at 1 s,
    // its time becomes 0.9 s, which gives 50 a second instead of 5.
    m_samples.front().time = std::max(m_samples.front().time, time - kVelocityWindow);
}

void PanGestureRecognizer::touchBegan(const Touch& touch)
{
    // A further finger shifts the middle of all fingers. Starting from the new middle keeps that
    // jump out of the travel; `touchEnded` does the same when one lifts.
    m_lastLocation = locationInView(nullptr);
    addSample(touch.timestamp);
    if (numberOfTouches() > m_maximumTouches && !isActive())
        setState(GestureState::Failed);
}

void PanGestureRecognizer::touchMoved(const Touch& touch)
{
    const QPointF location = locationInView(nullptr);
    m_travel += location - std::exchange(m_lastLocation, location);
    addSample(touch.timestamp);
    if (isActive())
        setState(GestureState::Changed);
    else if (QLineF({}, m_travel).length() > kTouchSlop)
        setState(GestureState::Began);
}

void PanGestureRecognizer::touchEnded(const Touch& touch)
{
    m_lastLocation = locationInView(nullptr);
    if (numberOfTouches() > 0)
        return;
    // A finger that rested before it lifted has no speed left, and without samples the velocity is
    // zero.
    if (!m_samples.empty() && touch.timestamp - m_samples.back().time > kVelocityWindow)
        m_samples.clear();
    setState(closingState(*this));
}

void PanGestureRecognizer::reset()
{
    m_travel = m_translationOrigin = {};
    m_samples.clear();
}

bool PanGestureRecognizer::shouldBegin()
{
    const QPointF travel = vectorInView(m_travel, view());
    // A horizontal pan needs more travel across than down; a tie goes against it.
    return m_axis == Axis::Any || (m_axis == Axis::Horizontal) == (std::abs(travel.x()) > std::abs(travel.y()));
}

qreal PinchGestureRecognizer::span() const
{
    // Needs two touches, and measures the first two. The minimum of 1 keeps `touchMoved` from
    // dividing by zero when the fingers meet.
    return std::max(1.0, QLineF(touches()[0].location, touches()[1].location).length());
}

void PinchGestureRecognizer::touchBegan(const Touch& touch)
{
    if (numberOfTouches() != 2)
        return;
    m_startSpan = m_lastSpan = span();
    m_lastTime = touch.timestamp;
}

void PinchGestureRecognizer::touchMoved(const Touch& touch)
{
    if (numberOfTouches() < 2)
        return;
    // The scale grows by the ratio of each step. From scale 1, a span that goes from 100 to 150
    // gives a growth of 0.5 and a scale of 1.5; within 50 ms that is a velocity of 10 a second.
    const qreal growth = m_scale * (span() / m_lastSpan - 1);
    m_scale += growth;
    m_velocity = growth / std::max(touch.timestamp - m_lastTime, kShortestInterval).count();
    m_lastSpan = span();
    m_lastTime = touch.timestamp;
    if (isActive())
        setState(GestureState::Changed);
    else if (std::abs(m_lastSpan - m_startSpan) > kPinchSlop)
        setState(GestureState::Began);
}

void PinchGestureRecognizer::touchEnded(const Touch& touch)
{
    if (numberOfTouches() < 2)
        setState(closingState(*this));
    else
        m_lastSpan = span();
}

void PinchGestureRecognizer::reset()
{
    m_scale = 1;
    m_velocity = 0;
}

} // namespace vzt::ui
