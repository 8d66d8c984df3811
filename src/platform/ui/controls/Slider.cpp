/*
 * Maps a value in a range to the place of a thumb on a track, and a finger's place back to a
 * value. Value changes go through `setValue`, which clamps and asks for layout; layout then places
 * the thumb and uncovers the filled part of the track up to the thumb's centre. Dragging uses the
 * same thumb geometry as layout, so subclasses that move the track or thumb are followed in both
 * directions. Drags and readers' steps send an action when the value really changed, while setters
 * send none.
 */
#include "platform/ui/controls/Slider.h"

#include "platform/ui/core/Accessibility.h"
#include "platform/ui/gestures/GestureRecognizer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vzt::ui {

namespace {

constexpr qreal kThumbSide = 28;
constexpr qreal kTrackHeight = 2;
constexpr qreal kTrackInset = 2;
constexpr qreal kMinimumHeight = 31;
/// However small the thumb looks, a finger can catch it within a square of this side.
constexpr qreal kGripSide = 44;
const QColor kTrackGrey(183, 183, 183);

// NaN would slip through `std::clamp`, as it compares false with everything.
double finite(double value)
{
    return std::isfinite(value) ? value : 0;
}

Image standardThumb()
{
    return Image::painted({kThumbSide, kThumbSide}, [](QPainter& painter) {
        painter.setPen(QPen(kTrackGrey, 0.5));
        painter.setBrush(Qt::white);
        // Drawn half a point in, so that the outline is not cut off at the image's edge.
        painter.drawEllipse(inset({0, 0, kThumbSide, kThumbSide}, 0.5, 0.5));
    });
}

Image standardTrack()
{
    return Image::filled(kTrackGrey, {1, kTrackHeight});
}

} // namespace

void Slider::setUp()
{
    Control::setUp();
    // The order of adding is the order of stacking: full track, filled part, thumb on top. The
    // image setters below need these views to exist.
    m_maximumTrack = add<ImageView>();
    m_minimumTrackClip = add<View>();
    m_minimumTrackClip->setClipsToBounds(true);
    m_minimumTrackClip->setUserInteractionEnabled(false);
    m_minimumTrack = m_minimumTrackClip->add<ImageView>();
    m_thumb = add<ImageView>();
    setThumbImage({});
    setMinimumTrackImage({});
    setMaximumTrackImage({});
}

void Slider::setValue(double value)
{
    // `std::clamp` needs the minimum not to exceed the maximum, which both range setters ensure
    // before they call this.
    m_value = std::clamp(finite(value), m_minimum, m_maximum);
    setNeedsLayout();
}

QString Slider::accessibilityValue() const
{
    return QString("%1%").arg(qRound(100 * *accessibilityFraction()));
}

std::optional<double> Slider::accessibilityFraction() const
{
    const double span = m_maximum - m_minimum;
    return span > 0 ? (m_value - m_minimum) / span : 0;
}

bool Slider::accessibilityIncrement()
{
    stepBy(1);
    return true;
}

bool Slider::accessibilityDecrement()
{
    stepBy(-1);
    return true;
}

double Slider::accessibilityStep() const
{
    return (m_maximum - m_minimum) / 10;
}

void Slider::stepBy(int steps)
{
    const double before = m_value;
    setValue(m_value + steps * accessibilityStep());
    // At an end of the range the clamp leaves the value as it was, and no action is sent. The step
    // is still reported to the reader.
    if (m_value != before)
        sendActions(ControlEvent::ValueChanged);
    reportReadersStep(*this);
}

void Slider::setMinimumValue(double value)
{
    m_minimum = finite(value);
    // The other end gives way: a minimum of 5 on a range of 0 to 1 makes it 5 to 5, and the value
    // 5.
    m_maximum = std::max(m_maximum, m_minimum);
    setValue(m_value);
}

void Slider::setMaximumValue(double value)
{
    m_maximum = finite(value);
    m_minimum = std::min(m_minimum, m_maximum);
    setValue(m_value);
}

void Slider::setThumbImage(const Image& image)
{
    m_thumb->setImage(image ? image : standardThumb());
}

void Slider::setMinimumTrackImage(const Image& image)
{
    // As a template the standard track takes the tint colour, which sets the filled part apart
    // from the grey one.
    m_minimumTrack->setImage(image ? image : standardTrack().withRenderingMode(Image::RenderingMode::Template));
}

void Slider::setMaximumTrackImage(const Image& image)
{
    m_maximumTrack->setImage(image ? image : standardTrack());
}

QRectF Slider::trackRectForBounds(const QRectF& bounds) const
{
    return centered({std::max(bounds.width() - 2 * kTrackInset, 0.0), m_maximumTrack->image().height()}, bounds);
}

QRectF Slider::thumbRectForBounds(const QRectF& bounds, const QRectF& trackRect, double value) const
{
    const double share = m_maximum > m_minimum ? (value - m_minimum) / (m_maximum - m_minimum) : 0;
    QRectF thumb = centered(m_thumb->image().size(), trackRect);
    // Undoes the track's inset, so the thumb can reach the edges of the bounds. At a width of 104
    // the track runs from 2 to 102, but a thumb 28 wide travels 76 points, and half the range puts
    // its left edge at 38.
    const QRectF travel = inset(trackRect, -kTrackInset, 0);
    thumb.moveLeft(travel.left() + share * std::max(travel.width() - thumb.width(), 0.0));
    return thumb;
}

QRectF Slider::thumbRectAt(double value) const
{
    return thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value);
}

QSizeF Slider::sizeThatFits(const QSizeF&) const
{
    return {bounds().width(), std::max(m_thumb->image().height(), kMinimumHeight)};
}

bool Slider::gestureRecognizerShouldBegin(GestureRecognizer& recognizer)
{
    // While the thumb is held, recognizers of other views may not begin.
    return !isTracking() || recognizer.view() == this;
}

void Slider::layoutSubviews()
{
    const QRectF track = trackRectForBounds(bounds());
    const QRectF thumb = thumbRectAt(m_value);
    m_maximumTrack->setFrame(track);
    m_minimumTrackClip->setFrame({track.topLeft(), QPointF(thumb.center().x(), track.bottom())});
    // As large as the whole track, so the clip view uncovers more of the image as the value grows
    // instead of stretching it.
    m_minimumTrack->setFrame({{}, track.size()});
    m_thumb->setFrame(thumb);
}

bool Slider::beginTracking(const Touch& touch)
{
    const QRectF thumb = thumbRectAt(m_value);
    const QPointF point = touch.locationInView(this);
    // Kept for the drag, so that a thumb caught off its centre does not jump to the finger.
    m_gripOffset = point.x() - thumb.center().x();
    return centered(thumb.size().expandedTo({kGripSide, kGripSide}), thumb).contains(point);
}

bool Slider::continueTracking(const Touch& touch)
{
    const qreal start = thumbRectAt(m_minimum).center().x();
    const qreal travel = thumbRectAt(m_maximum).center().x() - start;
    // The thumb has no room to move, and the division below needs some. Tracking goes on.
    if (travel <= 0)
        return true;
    const double before = m_value;
    // With the centres running from 14 to 90 and a grip offset of 3, a finger at 55 gives (55 - 3
    // - 14) / 76, which is half the range.
    setValue(m_minimum + (touch.locationInView(this).x() - m_gripOffset - start) / travel * (m_maximum - m_minimum));
    if (m_value != before)
        sendActions(ControlEvent::ValueChanged);
    return true;
}

} // namespace vzt::ui
