#pragma once

#include "platform/foundation/Object.h"

#include <QPointF>

class QInputMethodEvent;
class QKeyEvent;
class QVariant;

namespace vzt::ui {

struct Touch;

/// A turn of the mouse wheel, or a stroke on a touch pad.
struct WheelEvent {
    /// In window coordinates.
    QPointF location;
    /// How far the content should follow, in points: a positive y moves it down, towards its top.
    QPointF delta;
    /// True for the many small steps of a touch pad, false for a wheel's notches.
    bool isPrecise = false;
};

/// Which way a reader asks a pager to turn.
enum class PageTurn { Previous, Next };

/// Something that input reaches: a view or a controller. What it does not handle goes to its next responder.
class Responder : public Object {
public:
    ~Responder() override;

    virtual Responder* nextResponder() const { return nullptr; }

    /// The one that keys go to. May be null.
    static Responder* firstResponder();
    bool isFirstResponder() const { return firstResponder() == this; }
    virtual bool canBecomeFirstResponder() const { return false; }
    /// Overrides call these, and act when they answer true. The former first responder is asked to resign first.
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();

    /// Only the first finger on a view is reported. Every touch that begins also ends or is cancelled. The defaults
    /// pass it on.
    virtual void touchesBegan(const Touch& touch);
    virtual void touchesMoved(const Touch& touch);
    virtual void touchesEnded(const Touch& touch);
    virtual void touchesCancelled(const Touch& touch);

    /// These answer whether they used the event; if not, the next responder is asked.
    virtual bool wheelScrolled(const WheelEvent& event) { return false; }
    virtual bool keyPressed(const QKeyEvent& event) { return false; }
    virtual bool keyReleased(const QKeyEvent& event) { return false; }

    /// What a reader's Escape asks of the responders from the one it reached up: to go back, or to close what was
    /// shown over the rest. True when it did.
    virtual bool accessibilityPerformEscape() { return false; }
    /// The same for the arrow keys that turn pages.
    virtual bool accessibilityTurnPage(PageTurn turn) { return false; }

    /// Composed text, and the questions of the desktop's input method, for the first responder. Rectangles are in
    /// window coordinates. Answer true to `Qt::ImEnabled` to take part.
    virtual void inputMethodEvent(const QInputMethodEvent& event) { }
    virtual QVariant inputMethodQuery(Qt::InputMethodQuery query) const;
};

} // namespace vzt::ui
