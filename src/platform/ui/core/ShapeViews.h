#pragma once

#include "platform/ui/core/View.h"

#include <QList>
#include <QPainterPath>
#include <QPen>

namespace vzt::ui {

/// A linear gradient over the bounds. It takes no touches unless told to.
class GradientView : public View {
public:
    explicit GradientView(const QRectF& frame = {});

    const QList<QColor>& colors() const { return m_colors; }
    void setColors(const QList<QColor>& colors);
    /// From 0 to 1, one for each colour. Without them the colours are spaced evenly.
    void setLocations(const QList<qreal>& locations);
    /// In fractions of the bounds. From the top edge to the bottom edge at first.
    QPointF startPoint() const { return m_startPoint; }
    QPointF endPoint() const { return m_endPoint; }
    void setStartPoint(const QPointF& point);
    void setEndPoint(const QPointF& point);

protected:
    void draw(QPainter& painter) override;

private:
    QList<QColor> m_colors;
    QList<qreal> m_locations;
    QPointF m_startPoint{0.5, 0};
    QPointF m_endPoint{0.5, 1};
};

/// A filled and stroked path, in the view's coordinates. It takes no touches unless told to.
class ShapeView : public View {
public:
    explicit ShapeView(const QRectF& frame = {});

    const QPainterPath& path() const { return m_path; }
    void setPath(const QPainterPath& path);
    /// Black at first.
    void setFillColor(const QColor& color);
    /// None at first.
    void setStroke(const QPen& pen);

protected:
    void draw(QPainter& painter) override;

private:
    QPainterPath m_path;
    QColor m_fillColor = Qt::black;
    QPen m_stroke = Qt::NoPen;
};

} // namespace vzt::ui
