/*
 * Draws a gradient and a path from values that the setters store. Nothing is painted at once: a
 * setter marks the view as needing display, and the drawing reads the values then. The gradient's
 * setters do so only when the value differs, the shape's every time.
 */
#include "platform/ui/core/ShapeViews.h"

#include <QLinearGradient>
#include <QPainter>

namespace vzt::ui {

GradientView::GradientView(const QRectF& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

void GradientView::setColors(const QList<QColor>& colors)
{
    if (std::exchange(m_colors, colors) != colors)
        setNeedsDisplay();
}

void GradientView::setLocations(const QList<qreal>& locations)
{
    if (std::exchange(m_locations, locations) != locations)
        setNeedsDisplay();
}

void GradientView::setStartPoint(const QPointF& point)
{
    if (std::exchange(m_startPoint, point) != point)
        setNeedsDisplay();
}

void GradientView::setEndPoint(const QPointF& point)
{
    if (std::exchange(m_endPoint, point) != point)
        setNeedsDisplay();
}

void GradientView::draw(QPainter& painter)
{
    if (m_colors.isEmpty())
        return;
    QLinearGradient gradient(m_startPoint, m_endPoint);
    // Makes the start and end points fractions of the filled rectangle, so the gradient follows
    // the view's size without being worked out again.
    gradient.setCoordinateMode(QGradient::ObjectMode);
    for (qsizetype i = 0; i < m_colors.size(); ++i) {
        // Three colours fall at 0, 0.5 and 1. The divisor is at least 1, so that a single colour
        // lands at 0 instead of dividing by zero.
        const qreal even = qreal(i) / std::max<qsizetype>(1, m_colors.size() - 1);
        // A colour without a location of its own takes its even place. The clamp matters because
        // Qt ignores stops outside 0 to 1.
        gradient.setColorAt(std::clamp(m_locations.value(i, even), 0.0, 1.0), m_colors[i]);
    }
    painter.fillRect(QRectF(QPointF(), bounds().size()), gradient);
}

ShapeView::ShapeView(const QRectF& frame)
    : View(frame)
{
    setUserInteractionEnabled(false);
}

void ShapeView::setPath(const QPainterPath& path)
{
    m_path = path;
    setNeedsDisplay();
}

void ShapeView::setFillColor(const QColor& color)
{
    m_fillColor = color;
    setNeedsDisplay();
}

void ShapeView::setStroke(const QPen& pen)
{
    m_stroke = pen;
    setNeedsDisplay();
}

void ShapeView::draw(QPainter& painter)
{
    painter.setPen(m_stroke);
    // An invalid colour gives an empty brush, which leaves the path stroked only.
    painter.setBrush(m_fillColor.isValid() ? QBrush(m_fillColor) : QBrush());
    painter.drawPath(m_path);
}

} // namespace vzt::ui
