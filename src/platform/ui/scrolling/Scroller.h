#pragma once

#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/scrolling/ScrollPhysics.h"

#include <array>

namespace vzt::ui {

class ScrollView;
class ScrollViewDelegate;
struct WheelEvent;

/// Moves a scroll view for the finger, the wheel and animations, and tells its delegate how that goes.
class Scroller {
public:
    enum class Phase { Resting, Dragging, Wheeling, Decelerating, Animating };

    explicit Scroller(ScrollView& view);

    /// Adds the recogniser, which takes a view that is fully made.
    void attach();
    const std::shared_ptr<PanGestureRecognizer>& pan() const { return m_pan; }
    Phase phase() const { return m_phase; }
    /// Fast enough that a touch is meant to stop the content rather than to hit something in it.
    bool isCoasting() const;
    /// A finger has stopped the content and not yet dragged it.
    bool isHeld() const { return m_isHeld; }

    void animateTo(const QPointF& offset);
    /// Ends every motion but a drag.
    void stop();
    /// Brings the content back within its range: now, or when the present motion is over.
    void keepWithinContent();
    bool wheelScrolled(const WheelEvent& event);

private:
    class Pan;

    physics::Track track(Qt::Orientation axis) const;
    physics::Motion& motion(Qt::Orientation axis) { return m_motions[axis == Qt::Vertical]; }
    bool accepts(const QPointF& distance) const;
    void tell(void (ScrollViewDelegate::*event)(ScrollView&));
    void adoptOffset();
    void showOffset();

    void hold();
    void letGo();
    void panned();
    void beginDrag(Phase phase);
    void dragBy(const QPointF& distance);
    void endDrag(QPointF velocity);
    qreal pageOffset(Qt::Orientation axis, qreal velocity);
    void turnPage(const QPointF& direction);

    void startTicking();
    void tick();
    void tickAnimation();
    bool isAtRest();

    ScrollView& m_view;
    std::shared_ptr<PanGestureRecognizer> m_pan;
    DisplayLink m_link;
    Phase m_phase = Phase::Resting;
    /// These keep the exact offset; the view gets it rounded to pixels, so that text stays sharp.
    std::array<physics::Motion, 2> m_motions;
    QPointF m_shownOffset;
    QPointF m_translation;
    QPointF m_dragDistance;
    QPointF m_animationStart;
    QPointF m_animationEnd;
    Seconds m_lastTick{};
    std::optional<Seconds> m_lastWheel;
    bool m_isHeld = false;
    bool m_rangeChanged = false;
};

} // namespace vzt::ui
