#pragma once

#include "platform/foundation/Timer.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace vzt::ui {

/// How far a finger may stray and still be at rest.
inline constexpr qreal kTouchSlop = 10;
/// The longest pause between the taps of a double tap, and how far apart they may land.
inline constexpr Seconds kMultipleTapInterval = 300ms;
inline constexpr qreal kMultipleTapDistance = 40;

/// Reports once, as `Ended`.
class TapGestureRecognizer : public GestureRecognizerOf<TapGestureRecognizer> {
public:
    int numberOfTapsRequired() const { return m_tapsRequired; }
    void setNumberOfTapsRequired(int taps) { m_tapsRequired = taps; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;
    bool shouldBegin() override;
    bool canPrevent(const GestureRecognizer& other) const override;

private:
    int m_tapsRequired = 1;
    int m_taps = 0;
    Timer m_timeout;
};

/// Begins when a finger has rested long enough, then follows it.
class LongPressGestureRecognizer : public GestureRecognizerOf<LongPressGestureRecognizer> {
public:
    Seconds minimumPressDuration() const { return m_duration; }
    void setMinimumPressDuration(Seconds duration) { m_duration = duration; }
    void setAllowableMovement(qreal distance) { m_allowableMovement = distance; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override { m_timer.stop(); }

private:
    Seconds m_duration = 500ms;
    qreal m_allowableMovement = kTouchSlop;
    Timer m_timer;
};

enum SwipeDirection { SwipeRight = 1, SwipeLeft = 2, SwipeUp = 4, SwipeDown = 8 };

/// A quick, straight stroke. Reports once, as `Ended`.
class SwipeGestureRecognizer : public GestureRecognizerOf<SwipeGestureRecognizer> {
public:
    /// `SwipeDirection` values joined with `|`. To the right at first.
    unsigned direction() const { return m_directions; }
    void setDirection(unsigned directions) { m_directions = directions; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;

private:
    unsigned m_directions = SwipeRight;
    Seconds m_start{};
};

/// A drag. It begins once the finger has left the slop, and its translation counts from where the finger landed.
class PanGestureRecognizer : public GestureRecognizerOf<PanGestureRecognizer> {
public:
    enum class Axis { Any, Horizontal, Vertical };

    /// A drag that starts mostly along the other axis of the view fails, which leaves it to the views around.
    void setAxis(Axis axis) { m_axis = axis; }
    void setMaximumNumberOfTouches(int touches) { m_maximumTouches = touches; }

    /// All are valid in `gestureRecognizerShouldBegin` too. A null view stands for the window.
    QPointF translationInView(const View* view) const;
    void setTranslation(const QPointF& translation, const View* view);
    /// In points a second. Zero when the finger rested before it lifted.
    QPointF velocityInView(const View* view) const;

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;
    bool shouldBegin() override;

private:
    struct Sample {
        Seconds time;
        QPointF travel;
    };

    void addSample(Seconds time);

    Axis m_axis = Axis::Any;
    int m_maximumTouches = 10;
    QPointF m_lastLocation;
    QPointF m_travel;
    QPointF m_translationOrigin;
    std::vector<Sample> m_samples;
};

/// Two fingers that part or close.
class PinchGestureRecognizer : public GestureRecognizerOf<PinchGestureRecognizer> {
public:
    qreal scale() const { return m_scale; }
    void setScale(qreal scale) { m_scale = scale; }
    /// In scale a second.
    qreal velocity() const { return m_velocity; }

protected:
    void touchBegan(const Touch& touch) override;
    void touchMoved(const Touch& touch) override;
    void touchEnded(const Touch& touch) override;
    void reset() override;

private:
    qreal span() const;

    qreal m_scale = 1;
    qreal m_velocity = 0;
    qreal m_startSpan = 0;
    qreal m_lastSpan = 0;
    Seconds m_lastTime{};
};

/// Presses a view as a single tap on its middle would, through its own tap recogniser but without touches: how a screen
/// reader's press reaches a view that works by a tap gesture. False when it has no enabled one, or that one declined.
bool pressThroughTap(View& view);

} // namespace vzt::ui
