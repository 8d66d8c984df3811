#pragma once

#include "platform/ui/core/Touch.h"

#include <vector>

namespace vzt::ui {

class GestureRecognizer;

enum class GestureState { Possible = 0, Began = 1, Changed = 2, Ended = 3, Cancelled = 4, Failed = 5 };

class GestureRecognizerDelegate {
public:
    virtual ~GestureRecognizerDelegate() = default;
    virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
    virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& recognizer, const Touch& touch) { return true; }
    /// A yes from either recogniser's delegate is enough.
    virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& recognizer, GestureRecognizer& other)
    {
        return false;
    }
};

/// Watches the touches on a view and its subviews. Those of the deepest view see a touch first. The first to recognise
/// its gesture makes the others fail, and cancels the touch for the view.
class GestureRecognizer : public Object {
public:
    /// Actions run on every change of state but failure. Wrap them in `guarded`.
    void addAction(std::function<void()> action);

    GestureState state() const { return m_state; }
    /// Began or changed.
    bool isActive() const { return m_state == GestureState::Began || m_state == GestureState::Changed; }
    View* view() const { return m_view; }
    bool isEnabled() const { return m_isEnabled; }
    /// Disabling cancels a gesture under way.
    void setEnabled(bool enabled);
    std::shared_ptr<GestureRecognizerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { m_delegate = std::move(delegate); }
    void setCancelsTouchesInView(bool cancels) { m_cancelsTouchesInView = cancels; }
    /// Holds this gesture back until `other` has failed.
    void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);
    /// Ends the gesture at once, as if its fingers had made it at `location` in window coordinates, for a press that
    /// comes without touches, such as a screen reader's. False when it is disabled, under way or vetoed.
    bool recognizeWithoutTouches(const QPointF& location);

    /// The middle of the fingers, or where they last were. A null view stands for the window.
    QPointF locationInView(const View* view) const;
    int numberOfTouches() const { return int(m_touches.size()); }
    /// Where the first finger landed. May be null.
    std::shared_ptr<View> touchedView() const { return m_touchedView.lock(); }

protected:
    /// `touches()` already holds a finger that begins, and no longer one that ends.
    virtual void touchBegan(const Touch& touch) { }
    virtual void touchMoved(const Touch& touch) { }
    virtual void touchEnded(const Touch& touch) { }
    /// After the gesture is over and its fingers have lifted.
    virtual void reset() { }
    /// Asked with the delegate and the views just before recognition; a no is a failure.
    virtual bool shouldBegin() { return true; }
    virtual bool recognizesSimultaneouslyWith(const GestureRecognizer& other) const { return false; }
    /// Whether recognising this gesture makes `other` fail.
    virtual bool canPrevent(const GestureRecognizer& other) const { return true; }

    /// Leaving `Possible` for `Began` or `Ended` is a request, which may be put off or end in failure.
    void setState(GestureState state);
    const std::vector<Touch>& touches() const { return m_touches; }

private:
    friend class GestureArena;
    friend class View;

    void cancel();
    void enter(GestureState state);

    std::vector<std::function<void()>> m_actions;
    std::vector<std::weak_ptr<GestureRecognizer>> m_requiredFailures;
    std::vector<Touch> m_touches;
    std::weak_ptr<GestureRecognizerDelegate> m_delegate;
    std::weak_ptr<View> m_touchedView;
    View* m_view = nullptr;
    QPointF m_location;
    GestureState m_state = GestureState::Possible;
    /// The state asked for while another recogniser has yet to fail.
    GestureState m_pendingState = GestureState::Possible;
    bool m_isEnabled = true;
    bool m_cancelsTouchesInView = true;
};

/// Lets actions take the recogniser as its own class, or take nothing.
template <class Self>
class GestureRecognizerOf : public GestureRecognizer {
public:
    template <class Action>
    void addAction(Action action)
    {
        if constexpr (std::is_invocable_v<Action&, Self&>)
            GestureRecognizer::addAction([this, action]() mutable { action(static_cast<Self&>(*this)); });
        else
            GestureRecognizer::addAction(std::move(action));
    }
};

} // namespace vzt::ui
