/*
 * Reads and writes a view's geometry and look, which live together in one pose inside its state. A
 * setter cleans its input, edits a copy of the pose and hands the copy to setPose, which drops it
 * if nothing changed, else records it for animation, stores it and asks for a frame. A change of
 * bounds also marks the view for layout and calls its hook, and a change of size first resizes the
 * subviews by their masks, which comes back through the same setters one level down. Getters
 * answer the stored pose at once, while the presentation getters answer it with running animations
 * applied.
 */
#include "platform/ui/core/ViewState.h"

#include <array>
#include <cmath>

namespace vzt::ui {
namespace {

// NaN and both infinities become 0. A NaN is unequal even to itself, so letting one into a pose
// would defeat the comparisons that setPose relies on.
qreal finite(qreal value)
{
    return std::isfinite(value) ? value : 0;
}

QPointF finite(const QPointF& point)
{
    return {finite(point.x()), finite(point.y())};
}

// Negative sizes end at zero too, which is why autoresize has to keep the part that is cut off
// here.
QSizeF finite(const QSizeF& size)
{
    return {std::max(0.0, finite(size.width())), std::max(0.0, finite(size.height()))};
}

/// Shares `growth` among the flexible ones of a leading margin, a length and a trailing margin, in proportion to their
/// sizes. Answers the new start and length.
std::pair<qreal, qreal> stretch(std::array<qreal, 3> lengths, AutoresizingMask flexible, qreal growth)
{
    // Absolute values keep the shares positive when a view sticks out of its superview and a
    // margin is negative. With lengths 10, 30 and 60, the first two flexible and a growth of 20,
    // the total is 40, so the margin gains 5 and the length 15, giving 15 and 45.
    qreal total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        if (flexible & (1 << i)) {
            total += std::abs(lengths[i]);
            ++count;
        }
    }
    // The trailing margin counts in the total but is not written, since it is whatever the other
    // two leave. When the flexible parts are all zero they share equally, and with no flexible
    // part the division by the count is never reached.
    for (int i = 0; i < 2; ++i) {
        if (flexible & (1 << i))
            lengths[i] += growth * (total > 0 ? std::abs(lengths[i]) / total : 1.0 / count);
    }
    return {lengths[0], lengths[1]};
}

void autoresize(View& view, const QSizeF& from, const QSizeF& to)
{
    // The mask's lowest three bits are the leading margin, width and trailing margin, and the next
    // three the same for the vertical axis.
    constexpr int kVerticalShift = 3;
    const AutoresizingMask mask = view.autoresizingMask();
    if (mask == FlexibleNone)
        return;

    ViewState& state = view.state();
    // Works from the size that the view would have without the cut at zero. A width of 20, alone
    // flexible in a superview that shrinks from 100 to 50, comes to -30 and is stored as 0 with a
    // deficit of 30; growing back to 100 starts from -30 and ends at 20 again.
    const QRectF box(state.pose.box.topLeft(), state.pose.box.size() - state.sizeDeficit);
    const auto [x, width]
        = stretch({box.left(), box.width(), from.width() - box.right()}, mask, to.width() - from.width());
    const auto [y, height] = stretch(
        {box.top(), box.height(), from.height() - box.bottom()}, mask >> kVerticalShift, to.height() - from.height());
    const QSizeF size = finite(QSizeF(width, height));
    // Under a transform the frame is not the box, so the box is set through its size and centre,
    // which leave the transform out of the sum.
    if (state.pose.transform.isIdentity()) {
        view.setFrame({{x, y}, size});
    } else {
        view.setBounds({view.bounds().topLeft(), size});
        view.setCenter(QRectF({x, y}, size).center());
    }
    // Must follow the setters, because setPose clears the deficit whenever the size changes.
    state.sizeDeficit = size - QSizeF(width, height);
}

template <class Edit>
void editPose(ViewState& state, Edit edit)
{
    Pose next = state.pose;
    edit(next);
    state.setPose(next);
}

QTransform between(const View* from, const View* to)
{
    // A null view stands for window coordinates. Qt applies the left factor of a product first, so
    // a point goes up to the window and then down into the target.
    if (from == to)
        return {};
    const QTransform up = from ? from->state().toWindow() : QTransform();
    return to ? up * to->state().toWindow().inverted() : up;
}

} // namespace

void ViewState::setPose(const Pose& next)
{
    if (next == pose)
        return;
    const QRectF oldBounds = pose.bounds();
    // Needs both the old and the new pose, so it comes before the assignment.
    tracks.record(view, pose, next);
    pose = next;
    requestFrame();
    // Moves, transforms and changes of colour or alpha end here, without any layout.
    if (pose.bounds() == oldBounds)
        return;

    // A new bounds origin alone, as in scrolling, resizes no subviews. A new size makes the
    // remembered deficit meaningless, until autoresize stores a fresh one.
    if (const QSizeF size = pose.box.size(); size != oldBounds.size()) {
        sizeDeficit = {0, 0};
        if (autoresizesSubviews) {
            for (const auto& subview : view.subviews())
                autoresize(*subview, oldBounds.size(), size);
        }
    }
    view.setNeedsLayout();
    view.boundsDidChange(oldBounds);
}

QTransform ViewState::toWindow() const
{
    QTransform transform = pose.toSuperview();
    for (const View* above = superview; above; above = above->superview())
        transform *= above->state().pose.toSuperview();
    return transform;
}

View::View(const QRectF& frame)
    : m_state(std::make_unique<ViewState>(*this))
{
    // Written directly instead of through setPose, so construction records no animation and calls
    // no hook.
    m_state->pose.box = {finite(frame.topLeft()), finite(frame.size())};
}

QRectF View::frame() const
{
    return m_state->pose.frame();
}

void View::setFrame(const QRectF& frame)
{
    editPose(*m_state, [box = QRectF(finite(frame.topLeft()), finite(frame.size()))](Pose& pose) {
        if (pose.transform.isIdentity()) {
            pose.box = box;
            return;
        }
        // A frame that only moves must not resize a view that is turned or scaled to nothing.
        if (box.size() != pose.frame().size())
            pose.box.setSize(pose.transform.inverted().mapRect(box).size());
        // The transform's own translation moves the frame's centre away from the box's, so it is
        // taken off: a frame centred at x 50 under a shift of 10 needs a box centred at 40.
        pose.box.moveCenter(box.center() - pose.transform.map(QPointF()));
    });
}

QRectF View::bounds() const
{
    return m_state->pose.bounds();
}

void View::setBounds(const QRectF& bounds)
{
    editPose(*m_state, [&](Pose& pose) {
        pose.boundsOrigin = finite(bounds.topLeft());
        // An unchanged size leaves the box exactly as it was, so setBoundsOrigin moves only the
        // content.
        if (const QSizeF size = finite(bounds.size()); size != pose.box.size())
            pose.box = centered(size, pose.box);
    });
}

void View::setBoundsOrigin(const QPointF& origin)
{
    setBounds({origin, bounds().size()});
}

QPointF View::center() const
{
    return m_state->pose.box.center();
}

void View::setCenter(const QPointF& center)
{
    editPose(*m_state, [&](Pose& pose) { pose.box.moveCenter(finite(center)); });
}

QTransform View::transform() const
{
    return m_state->pose.transform;
}

void View::setTransform(const QTransform& transform)
{
    // A NaN or infinity in one term carries into the sum, so one test covers them, and such a
    // transform is ignored. A determinant of zero passes, which lets a view be scaled to nothing.
    if (std::isfinite(transform.determinant() + transform.dx() + transform.dy()))
        editPose(*m_state, [&](Pose& pose) { pose.transform = transform; });
}

void View::setScale(qreal scale)
{
    // Replaces the whole transform, as setRotation does, so the later of the two calls wins.
    setTransform(QTransform::fromScale(finite(scale), finite(scale)));
}

void View::setRotation(qreal radians)
{
    // Quarter turns come out exact, so that the frame and the picture stay on the pixel grid.
    const qreal degrees = finite(radians) * 180 / M_PI;
    // 1.5708 radians are about 90.0002 degrees, within 0.001 of a quarter turn, and become 90; 45
    // degrees stay as they are.
    const qreal quarter = std::round(degrees / 90) * 90;
    setTransform(QTransform().rotate(std::abs(degrees - quarter) < 0.001 ? quarter : degrees));
}

void View::setX(qreal x)
{
    // The setters from here to setSize end in setFrame and so work on the frame, transform
    // included.
    setOrigin({x, y()});
}

void View::setY(qreal y)
{
    setOrigin({x(), y});
}

void View::setWidth(qreal width)
{
    setSize({width, height()});
}

void View::setHeight(qreal height)
{
    setSize({width(), height});
}

void View::setOrigin(const QPointF& origin)
{
    setFrame({origin, size()});
}

void View::setSize(const QSizeF& size)
{
    setFrame({origin(), size});
}

void View::setCenterX(qreal x)
{
    setCenter({x, center().y()});
}

void View::setCenterY(qreal y)
{
    setCenter({center().x(), y});
}

QPointF View::convertPointToView(const QPointF& point, const View* view) const
{
    return between(this, view).map(point);
}

QPointF View::convertPointFromView(const QPointF& point, const View* view) const
{
    return between(view, this).map(point);
}

QRectF View::convertRectToView(const QRectF& rect, const View* view) const
{
    // For a turned view this is the upright rectangle around the result, which can be larger than
    // the one passed in.
    return between(this, view).mapRect(rect);
}

QRectF View::convertRectFromView(const QRectF& rect, const View* view) const
{
    return between(view, this).mapRect(rect);
}

AutoresizingMask View::autoresizingMask() const
{
    return m_state->autoresizingMask;
}

void View::setAutoresizingMask(AutoresizingMask mask)
{
    m_state->autoresizingMask = mask;
}

bool View::autoresizesSubviews() const
{
    return m_state->autoresizesSubviews;
}

void View::setAutoresizesSubviews(bool autoresizes)
{
    m_state->autoresizesSubviews = autoresizes;
}

QSizeF View::sizeThatFits(const QSizeF& limit) const
{
    // Ignores the limit, so with this answer sizeToFit asks for the size that the bounds already
    // have.
    return bounds().size();
}

void View::sizeToFit()
{
    setSize(sizeThatFits(bounds().size()));
}

bool View::isAnimating() const
{
    return !m_state->tracks.isEmpty();
}

void View::removeAllAnimations()
{
    m_state->tracks.interruptAll();
    // No pose changes here, so setPose does not ask for the frame.
    m_state->requestFrame();
}

QRectF View::presentationFrame() const
{
    return m_state->presentation().frame();
}

QRectF View::presentationBounds() const
{
    return m_state->presentation().bounds();
}

qreal View::presentationAlpha() const
{
    return m_state->presentation().alpha;
}

QColor View::backgroundColor() const
{
    return m_state->pose.background;
}

void View::setBackgroundColor(const QColor& color)
{
    editPose(*m_state, [&](Pose& pose) { pose.background = color.isValid() ? color : QColor(Qt::transparent); });
}

qreal View::alpha() const
{
    return m_state->pose.alpha;
}

void View::setAlpha(qreal alpha)
{
    // NaN becomes 0 before the clamp, which would let it through; 1.5 becomes 1.
    editPose(*m_state, [&](Pose& pose) { pose.alpha = std::clamp(finite(alpha), 0.0, 1.0); });
}

qreal View::cornerRadius() const
{
    return m_state->pose.cornerRadius;
}

void View::setCornerRadius(qreal radius)
{
    editPose(*m_state, [&](Pose& pose) { pose.cornerRadius = std::max(0.0, finite(radius)); });
}

} // namespace vzt::ui
