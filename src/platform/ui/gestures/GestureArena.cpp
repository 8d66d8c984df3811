/*
 * Collects the recognisers under each touch, feeds them its progress and settles which of them may
 * recognise. A recogniser joins `m_members` with its first touch and stays until `settle` finds it
 * over with no finger left. Its wish to recognise comes in through `requestRecognition`, which
 * parks it while a required failure is open, fails it if it is beaten or vetoed, or lets it win
 * and fail its rivals. `m_depth` puts `settle` off while recognisers are being called, so each
 * touch handler calls it again at its end.
 */
#include "platform/ui/gestures/GestureArena.h"

#include "platform/ui/core/TouchDispatcher.h"
#include "platform/ui/core/View.h"

#include <algorithm>

namespace vzt::ui {

GestureArena& GestureArena::instance()
{
    // Deliberately not destroyed, so that it can still be called while other static objects are
    // torn down at exit.
    static auto& arena = *new GestureArena;
    return arena;
}

bool GestureArena::isListening(const GestureRecognizer& recognizer)
{
    // A parked `Began` goes on following its fingers, but a parked `Ended` is complete, and
    // further touches must not disturb it.
    return recognizer.isActive()
        || (recognizer.m_state == GestureState::Possible && recognizer.m_pendingState != GestureState::Ended);
}

bool GestureArena::accepts(GestureRecognizer& recognizer, const Touch& touch)
{
    if (!recognizer.isEnabled() || !isListening(recognizer))
        return false;
    const auto delegate = recognizer.delegate();
    return !delegate || delegate->gestureRecognizerShouldReceiveTouch(recognizer, touch);
}

void GestureArena::locate(GestureRecognizer& recognizer)
{
    // Without fingers the last location stays, so actions can still ask for it after the lift.
    if (recognizer.m_touches.empty())
        return;
    QPointF sum;
    for (const Touch& touch : recognizer.m_touches)
        sum += touch.location;
    recognizer.m_location = sum / qreal(recognizer.m_touches.size());
}

void GestureArena::touchBegan(const Touch& touch)
{
    Recognizers receivers;
    // Walks from the touched view up to the root, and through each view's own list from the back.
    // This order decides who sees the touch first.
    for (auto view = touch.view; view; view = shared(view->superview())) {
        const Recognizers own = view->gestureRecognizers();
        std::copy_if(own.rbegin(), own.rend(), std::back_inserter(receivers),
            [&](const auto& recognizer) { return accepts(*recognizer, touch); });
    }
    for (const auto& recognizer : receivers) {
        if (recognizer->m_touches.empty()) {
            recognizer->m_touchedView = touch.view;
            // It may still be a member without touches, as a double tap is between its taps.
            // Removing it first avoids a duplicate and puts it in its new place.
            std::erase(m_members, recognizer);
            m_members.push_back(recognizer);
        }
        recognizer->m_touches.push_back(touch);
        locate(*recognizer);
    }

    ++m_depth;
    for (const auto& recognizer : receivers) {
        // Asked again, because a recogniser earlier in this loop may have won and failed this one.
        if (isListening(*recognizer))
            recognizer->touchBegan(touch);
    }
    --m_depth;
    settle();
}

void GestureArena::touchesMoved(const std::vector<Touch>& touches)
{
    ++m_depth;
    for (const auto& recognizer : Recognizers(m_members)) {
        const Touch* moved = nullptr;
        // All held fingers are updated before the one call to `touchMoved`, which gets the last of
        // them that moved.
        for (Touch& held : recognizer->m_touches) {
            if (const auto update = std::ranges::find(touches, held.id, &Touch::id); update != touches.end()) {
                held = *update;
                moved = &*update;
            }
        }
        locate(*recognizer);
        if (moved && isListening(*recognizer))
            recognizer->touchMoved(*moved);
    }
    --m_depth;
    settle();
}

void GestureArena::touchEnded(const Touch& touch)
{
    ++m_depth;
    // By now the finger is gone from `m_touches`, yet a tap wins just as it lifts. `win` needs the
    // id to take the touch from the view, also when a parked tap is served in `settle`, hence the
    // reset after that.
    m_endingTouch = touch.id;
    for (const auto& recognizer : Recognizers(m_members)) {
        if (!std::erase_if(recognizer->m_touches, [&](const Touch& held) { return held.id == touch.id; }))
            continue;
        locate(*recognizer);
        if (touch.phase == Touch::Phase::Cancelled)
            recognizer->cancel();
        else if (isListening(*recognizer))
            recognizer->touchEnded(touch);
    }
    --m_depth;
    settle();
    m_endingTouch.reset();
}

bool GestureArena::waitsFor(const GestureRecognizer& recognizer, const GestureRecognizer& other)
{
    return std::ranges::any_of(
        recognizer.m_requiredFailures, [&](const auto& required) { return required.lock().get() == &other; });
}

bool GestureArena::excludes(GestureRecognizer& winner, GestureRecognizer& other)
{
    if (&winner == &other || !winner.view() || !other.view())
        return false;
    // A required failure counts wherever the two views are. Otherwise recognisers compete only if
    // one view lies within the other.
    if (waitsFor(other, winner))
        return true;
    if (!winner.view()->isDescendantOfView(other.view()) && !other.view()->isDescendantOfView(winner.view()))
        return false;

    const auto tolerates = [](GestureRecognizer& one, GestureRecognizer& another) {
        const auto delegate = one.delegate();
        return one.recognizesSimultaneouslyWith(another)
            || (delegate && delegate->gestureRecognizerShouldRecognizeSimultaneously(one, another));
    };
    return winner.canPrevent(other) && !tolerates(winner, other) && !tolerates(other, winner);
}

bool GestureArena::isHeldBack(const GestureRecognizer& recognizer) const
{
    // A required recogniser that is not a member has no gesture under way and holds nobody back.
    return std::ranges::any_of(m_members,
        [&](const auto& other) { return other->m_state == GestureState::Possible && waitsFor(recognizer, *other); });
}

bool GestureArena::isBeaten(GestureRecognizer& recognizer) const
{
    return std::ranges::any_of(
        Recognizers(m_members), [&](const auto& other) { return other->isActive() && excludes(*other, recognizer); });
}

bool GestureArena::mayBegin(GestureRecognizer& recognizer)
{
    const auto view = shared(recognizer.view());
    // The view that was touched has a say too, but is not asked twice when it is the recogniser's
    // own.
    const auto touched = recognizer.touchedView();
    const auto delegate = recognizer.delegate();
    return view && recognizer.shouldBegin()
        && (!touched || touched == view || touched->gestureRecognizerShouldBegin(recognizer))
        && view->gestureRecognizerShouldBegin(recognizer)
        && (!delegate || delegate->gestureRecognizerShouldBegin(recognizer));
}

void GestureArena::requestRecognition(GestureRecognizer& recognizer, GestureState state)
{
    // Stored before the check, so that a request that is held back stays for `settle` to find.
    recognizer.m_pendingState = state;
    if (isHeldBack(recognizer))
        return;
    recognizer.m_pendingState = GestureState::Possible;

    ++m_depth;
    if (isBeaten(recognizer) || !mayBegin(recognizer))
        recognizer.enter(GestureState::Failed);
    else
        win(recognizer, state);
    --m_depth;
}

void GestureArena::win(GestureRecognizer& recognizer, GestureState state)
{
    // Rivals fail before the winner's actions run, which also drops any request they had parked.
    for (const auto& other : Recognizers(m_members)) {
        if (other->m_state == GestureState::Possible && excludes(recognizer, *other))
            other->enter(GestureState::Failed);
    }
    if (recognizer.m_cancelsTouchesInView) {
        if (m_endingTouch)
            TouchDispatcher::instance().takeFromView(*m_endingTouch);
        for (const Touch& touch : std::vector(recognizer.m_touches))
            TouchDispatcher::instance().takeFromView(touch.id);
    }
    // The view or a delegate may have disabled it meanwhile.
    if (recognizer.m_state == GestureState::Possible)
        recognizer.enter(state);
}

void GestureArena::settle()
{
    if (m_depth > 0)
        return;
    const auto isDue = [this](const auto& member) {
        return member->m_pendingState != GestureState::Possible && !isHeldBack(*member);
    };
    // Searches afresh each time, since serving one may change the members and free others. With a
    // single tap that waits for a double tap, the single tap parks `Ended`; when the double tap
    // times out and fails, the single tap is found here. Each pass clears one parked state, so the
    // loop ends.
    for (auto due = std::ranges::find_if(m_members, isDue); due != m_members.end();
         due = std::ranges::find_if(m_members, isDue)) {
        const auto recognizer = *due;
        requestRecognition(*recognizer, recognizer->m_pendingState);
    }
    for (const auto& member : Recognizers(m_members)) {
        // One that is over but still has a finger down stays in its final state, so that the rest
        // of that touch cannot start a new gesture.
        if (member->m_state < GestureState::Ended || !member->m_touches.empty())
            continue;
        std::erase(m_members, member);
        member->m_state = GestureState::Possible;
        member->reset();
    }
}

bool GestureArena::includes(const GestureRecognizer& recognizer) const
{
    return std::ranges::any_of(m_members, [&](const auto& member) { return member.get() == &recognizer; });
}

} // namespace vzt::ui
