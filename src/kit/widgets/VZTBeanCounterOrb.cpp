/*
 * Paints a single unfilled circle in the middle of the view.
 */
#include "kit/widgets/VZTBeanCounterOrb.h"

#include <QPainter>

namespace vzt {

namespace {

constexpr QColor kRingColor{194, 209, 234};
constexpr qreal kLineWidth = 1;

} // namespace

void VZTBeanCounterOrb::draw(QPainter& painter)
{
    // A pen straddles its path: in a view 20 wide the radius is 9 and the line reaches 9.5, so the
    // edge does not cut it.
    const qreal radius = width() / 2 - kLineWidth;
    painter.setPen(QPen(kRingColor, kLineWidth));
    painter.drawEllipse(QPointF(width() / 2, height() / 2), radius, radius);
}

} // namespace vzt
