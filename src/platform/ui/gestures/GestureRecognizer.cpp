/*
 * Keeps a recogniser's state and tells its actions about changes. Subclasses report through
 * `setState`, which moves an active gesture on directly but sends a start to the arena for a
 * decision; both ways end in `enter`, where the actions run. `recognizeWithoutTouches` goes past
 * the arena, so no rivals are asked or failed.
 */
#include "platform/ui/gestures/GestureRecognizer.h"

#include "platform/ui/core/View.h"
#include "platform/ui/gestures/GestureArena.h"

namespace vzt::ui {

void GestureRecognizer::addAction(std::function<void()> action)
{
    m_actions.push_back(std::move(action));
}

void GestureRecognizer::setEnabled(bool enabled)
{
    // Acts on the change from enabled to disabled, not on repeated calls.
    if (std::exchange(m_isEnabled, enabled) && !enabled)
        cancel();
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other)
{
    std::erase_if(m_requiredFailures, [](const auto& required) { return required.expired(); });
    m_requiredFailures.push_back(other);
}

bool GestureRecognizer::recognizeWithoutTouches(const QPointF& location)
{
    // An action may drop the last reference to this recogniser, which is still used after `enter`.
    const auto alive = shared(this);
    const auto view = shared(m_view);
    if (!m_isEnabled || !view || m_state != GestureState::Possible || !m_touches.empty())
        return false;
    m_location = location;
    m_touchedView = view;
    const auto delegate = this->delegate();
    if (!shouldBegin() || !view->gestureRecognizerShouldBegin(*this)
        || (delegate && !delegate->gestureRecognizerShouldBegin(*this)))
        return false;
    enter(GestureState::Ended);
    // No touch is left to lift, so it is over at once.
    m_state = GestureState::Possible;
    reset();
    return true;
}

QPointF GestureRecognizer::locationInView(const View* view) const
{
    return view ? view->convertPointFromView(m_location, nullptr) : m_location;
}

void GestureRecognizer::setState(GestureState state)
{
    // A final state stands until the arena resets it, so late timers and touches change nothing.
    if (m_state >= GestureState::Ended)
        return;
    const auto alive = shared(this);
    GestureArena& arena = GestureArena::instance();
    // Failure is silent, so a gesture whose actions have heard of its start is cancelled instead.
    // Before the start it is the other way round, and `Cancelled` becomes `Failed`.
    if (isActive())
        enter(state == GestureState::Failed ? GestureState::Cancelled : state);
    else if (state == GestureState::Began || state == GestureState::Ended)
        arena.requestRecognition(*this, state);
    else if (state > GestureState::Ended)
        enter(GestureState::Failed);
    // This outcome may free a waiting recogniser, and a timer can bring it about with no touch
    // handler to settle afterwards.
    arena.settle();
}

void GestureRecognizer::cancel()
{
    if (GestureArena::instance().includes(*this))
        setState(GestureState::Cancelled);
}

void GestureRecognizer::enter(GestureState state)
{
    m_state = state;
    m_pendingState = GestureState::Possible;
    if (state == GestureState::Failed)
        return;
    const auto view = shared(m_view);
    // A copy, so that an action can add others without upsetting the loop.
    for (const auto& action : std::vector(m_actions)) {
        // An action that cancels the gesture has told the remaining ones already.
        if (m_state == state)
            action();
    }
}

} // namespace vzt::ui
