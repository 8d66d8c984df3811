#include "platform/ui/scrolling/Scroller.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/core/ChangeReports.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/scrolling/ScrollView.h"

#include <cmath>

namespace vzt::ui {
namespace {

constexpr std::array kAxes{Qt::Horizontal, Qt::Vertical};
constexpr Seconds kAnimationDuration = 300ms;
/// Wheel events closer together than this are one stroke.
constexpr Seconds kWheelPause = 120ms;
// In points a second.
constexpr qreal kSlowestFling = 60;
constexpr qreal kFastestFling = 9000;
constexpr qreal kPageTurningSpeed = 250;
constexpr qreal kCoastingSpeed = 80;

qreal& along(QPointF& point, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? point.rx() : point.ry();
}

qreal along(const QPointF& point, Qt::Orientation axis)
{
    return axis == Qt::Horizontal ? point.x() : point.y();
}

Qt::Orientation mainAxis(const QPointF& vector)
{
    return std::abs(vector.x()) > std::abs(vector.y()) ? Qt::Horizontal : Qt::Vertical;
}

bool hasRoom(const ScrollView& view, Qt::Orientation axis, qreal direction)
{
    const QPointF end = direction > 0 ? view.maximumContentOffset() : view.minimumContentOffset();
    return view.canScroll(axis) && std::copysign(1, direction) * along(end - view.contentOffset(), axis) >= 1;
}

} // namespace

class Scroller::Pan : public PanGestureRecognizer {
protected:
    void touchBegan(const Touch& touch) override
    {
        PanGestureRecognizer::touchBegan(touch);
        if (Scroller* owner = scroller())
            owner->hold();
    }

    void reset() override
    {
        PanGestureRecognizer::reset();
        if (Scroller* owner = scroller())
            owner->letGo();
    }

    bool shouldBegin() override
    {
        // Two fingers are left to pinches, also to those of a photo inside a pager.
        const Scroller* owner = scroller();
        return owner && numberOfTouches() < 2 && owner->accepts(-translationInView(view()));
    }

    bool recognizesSimultaneouslyWith(const GestureRecognizer& other) const override
    {
        return other.view() == view() && dynamic_cast<const PinchGestureRecognizer*>(&other);
    }

private:
    Scroller* scroller() const
    {
        auto* scrollView = dynamic_cast<ScrollView*>(view());
        return scrollView ? scrollView->m_scroller.get() : nullptr;
    }
};

Scroller::Scroller(ScrollView& view)
    : m_view(view)
    , m_pan(make<Pan>())
{
}

void Scroller::attach()
{
    m_pan->addAction(guarded(&m_view, [this] { panned(); }));
    m_view.addGestureRecognizer(m_pan);
}

bool Scroller::isCoasting() const
{
    return m_phase == Phase::Decelerating && std::hypot(m_motions[0].velocity, m_motions[1].velocity) > kCoastingSpeed;
}

void Scroller::animateTo(const QPointF& offset)
{
    if (m_phase == Phase::Dragging) {
        m_view.setContentOffset(offset);
        return;
    }
    stop();
    if (offset == m_view.contentOffset())
        return;
    m_phase = Phase::Animating;
    m_animationStart = m_view.contentOffset();
    m_animationEnd = offset;
    m_rangeChanged = false;
    startTicking();
}

void Scroller::stop()
{
    if (m_phase == Phase::Dragging)
        return;
    m_phase = Phase::Resting;
    m_isHeld = false;
    m_link.stop();
}

void Scroller::keepWithinContent()
{
    if (m_phase == Phase::Resting)
        m_view.setContentOffset(m_view.clampedContentOffset(m_view.contentOffset()));
    else
        m_rangeChanged = true;
}

bool Scroller::wheelScrolled(const WheelEvent& event)
{
    const QPointF distance = -event.delta;
    if (distance.isNull() || !accepts(distance))
        return false;
    if (m_phase == Phase::Dragging)
        return true;

    const auto keepAlive = shared(&m_view);
    const auto previous = std::exchange(m_lastWheel, clock::uptime());
    if (m_view.isPagingEnabled()) {
        if (!previous || *m_lastWheel - *previous > kWheelPause)
            turnPage(distance);
        return true;
    }

    if (m_phase != Phase::Wheeling) {
        beginDrag(Phase::Wheeling);
        startTicking();
    }
    adoptOffset();
    for (const auto axis : kAxes) {
        if (!m_view.canScroll(axis))
            continue;
        physics::Motion& moving = motion(axis);
        moving.target = track(axis).clamp(moving.target.value_or(moving.offset) + along(distance, axis));
        if (event.isPrecise)
            moving.offset = *moving.target;
    }
    showOffset();
    return true;
}

physics::Track Scroller::track(Qt::Orientation axis) const
{
    const QSizeF size = m_view.bounds().size();
    return {along(m_view.minimumContentOffset(), axis), along(m_view.maximumContentOffset(), axis),
        axis == Qt::Horizontal ? size.width() : size.height(), m_view.bounces()};
}

bool Scroller::accepts(const QPointF& distance) const
{
    const auto axis = mainAxis(distance);
    const qreal direction = along(distance, axis);
    if (!m_view.canScroll(axis))
        return false;
    if (hasRoom(m_view, axis, direction))
        return true;
    for (auto* outer = m_view.ancestor<ScrollView>(); outer; outer = outer->ancestor<ScrollView>()) {
        if (hasRoom(*outer, axis, direction))
            return false;
    }
    return true;
}

void Scroller::tell(void (ScrollViewDelegate::*event)(ScrollView&))
{
    if (const auto delegate = m_view.delegate())
        std::invoke(event, *delegate, m_view);
}

/// Code may set the offset at any moment; the motion then goes on from there.
void Scroller::adoptOffset()
{
    const QPointF offset = m_view.contentOffset();
    for (const auto axis : kAxes) {
        if (along(offset, axis) != along(m_shownOffset, axis))
            motion(axis).offset = along(offset, axis);
    }
    m_shownOffset = offset;
}

void Scroller::showOffset()
{
    for (const auto axis : kAxes) {
        const physics::Motion& moving = motion(axis);
        const physics::Track range = track(axis);
        const bool isExact
            = moving.offset == range.minimum || moving.offset == range.maximum || moving.offset == moving.target;
        along(m_shownOffset, axis)
            = isExact ? moving.offset : std::round(moving.offset * screen::scale()) / screen::scale();
    }
    m_view.setContentOffset(m_shownOffset);
}

void Scroller::hold()
{
    if (!isCoasting())
        return;
    m_isHeld = true;
    m_link.stop();
    for (physics::Motion& moving : m_motions)
        moving.velocity = 0;
}

void Scroller::letGo()
{
    if (std::exchange(m_isHeld, false))
        startTicking();
}

void Scroller::panned()
{
    const QPointF translation = m_pan->translationInView(&m_view);
    switch (m_pan->state()) {
    case GestureState::Began:
        // The way through the slop is not made up for, or the content would start with a jump.
        m_translation = translation * kTouchSlop / std::max(std::hypot(translation.x(), translation.y()), kTouchSlop);
        beginDrag(Phase::Dragging);
        [[fallthrough]];
    case GestureState::Changed: dragBy(std::exchange(m_translation, translation) - translation); break;
    case GestureState::Ended: endDrag(-m_pan->velocityInView(&m_view)); break;
    default: endDrag({}); break;
    }
}

void Scroller::beginDrag(Phase phase)
{
    const bool continuesWheel = m_phase == Phase::Wheeling;
    stop();
    m_phase = phase;
    m_dragDistance = {};
    m_shownOffset = m_view.contentOffset();
    for (const auto axis : kAxes)
        motion(axis) = {.offset = along(m_shownOffset, axis)};
    if (!continuesWheel)
        tell(&ScrollViewDelegate::scrollViewWillBeginDragging);
}

void Scroller::dragBy(const QPointF& distance)
{
    if (m_phase != Phase::Dragging || m_view.isZooming())
        return;
    adoptOffset();
    for (const auto axis : kAxes) {
        if (!m_view.canScroll(axis))
            continue;
        const qreal before = motion(axis).offset;
        motion(axis).offset = physics::dragged(before, along(distance, axis), track(axis));
        along(m_dragDistance, axis) += motion(axis).offset - before;
    }
    showOffset();
}

void Scroller::endDrag(QPointF velocity)
{
    if (!m_view.isDragging())
        return;

    adoptOffset();
    QPointF coastingEnd;
    QPointF target;
    for (const auto axis : kAxes) {
        qreal& speed = along(velocity, axis);
        const bool flings = m_view.canScroll(axis) && std::abs(speed) >= kSlowestFling;
        speed = flings ? std::clamp(speed, -kFastestFling, kFastestFling) : 0;
        along(coastingEnd, axis)
            = track(axis).clamp(motion(axis).offset + speed / physics::friction(m_view.decelerationRate()));
        along(target, axis) = m_view.isPagingEnabled() ? pageOffset(axis, speed) : along(coastingEnd, axis);
    }
    target = m_view.targetContentOffset(target, velocity / 1000);
    if (const auto delegate = m_view.delegate())
        delegate->scrollViewWillEndDragging(m_view, velocity / 1000, target);

    const bool snaps = m_view.isPagingEnabled() || target != coastingEnd;
    for (const auto axis : kAxes) {
        motion(axis).velocity = along(velocity, axis);
        motion(axis).target = snaps ? std::optional(along(target, axis)) : std::nullopt;
    }

    const bool decelerates = snaps || !isAtRest();
    m_phase = decelerates ? Phase::Decelerating : Phase::Resting;
    if (decelerates)
        startTicking();
    else
        m_link.stop();
    if (const auto delegate = m_view.delegate())
        delegate->scrollViewDidEndDragging(m_view, decelerates);
    if (m_phase == Phase::Decelerating)
        tell(&ScrollViewDelegate::scrollViewWillBeginDecelerating);
}

qreal Scroller::pageOffset(Qt::Orientation axis, qreal velocity)
{
    const physics::Track range = track(axis);
    const qreal offset = motion(axis).offset;
    if (range.viewLength <= 0)
        return range.clamp(offset);

    const qreal position = offset / range.viewLength;
    qreal page = std::round(position);
    if (velocity >= kPageTurningSpeed)
        page = std::floor((offset + 1) / range.viewLength) + 1;
    else if (velocity <= -kPageTurningSpeed)
        page = std::ceil((offset - 1) / range.viewLength) - 1;

    const qreal firstPage = std::round(position - along(m_dragDistance, axis) / range.viewLength);
    return range.clamp(std::clamp(page, firstPage - 1, firstPage + 1) * range.viewLength);
}

void Scroller::turnPage(const QPointF& direction)
{
    const auto axis = mainAxis(direction);
    QPointF velocity;
    along(velocity, axis) = std::copysign(kPageTurningSpeed, along(direction, axis));
    beginDrag(Phase::Dragging);
    endDrag(velocity);
}

void Scroller::startTicking()
{
    reportScrollUntilRest(m_view);
    m_lastTick = clock::uptime();
    m_link.start(guarded(&m_view, [this] { tick(); }));
}

void Scroller::tick()
{
    if (m_phase == Phase::Animating)
        return tickAnimation();

    const Seconds now = clock::uptime();
    const Seconds step = now - std::exchange(m_lastTick, now);
    adoptOffset();
    for (const auto axis : kAxes)
        motion(axis).advance(step.count(), track(axis), physics::friction(m_view.decelerationRate()));
    showOffset();

    // The delegate may have started something else meanwhile.
    if (m_phase == Phase::Wheeling && isAtRest() && now - *m_lastWheel > kWheelPause) {
        endDrag({});
    } else if (m_phase == Phase::Decelerating && isAtRest()) {
        stop();
        tell(&ScrollViewDelegate::scrollViewDidEndDecelerating);
    }
}

void Scroller::tickAnimation()
{
    const double progress = (clock::uptime() - m_lastTick) / kAnimationDuration;
    if (progress < 1) {
        const double share = ease(Curve::EaseInOut, progress);
        m_view.setContentOffset(m_animationStart + (m_animationEnd - m_animationStart) * share);
        return;
    }
    stop();
    m_view.setContentOffset(m_rangeChanged ? m_view.clampedContentOffset(m_animationEnd) : m_animationEnd);
    tell(&ScrollViewDelegate::scrollViewDidEndScrollingAnimation);
}

bool Scroller::isAtRest()
{
    return std::ranges::all_of(kAxes, [this](auto axis) { return motion(axis).isAtRest(track(axis)); });
}

} // namespace vzt::ui
