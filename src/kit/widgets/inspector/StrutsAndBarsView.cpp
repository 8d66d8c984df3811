#include "kit/widgets/inspector/StrutsAndBarsView.h"

#include <QPainter>

namespace vzt {

void StrutsAndBarsView::showMask(ui::AutoresizingMask mask)
{
    m_mask = mask;
    setNeedsDisplay();
}

void StrutsAndBarsView::draw(QPainter& painter)
{
    const auto stroke = [&](const QLineF& line, bool isBright) {
        painter.setPen(isBright ? QColor(Qt::white) : QColor::fromRgbF(0.3f, 0.3f, 0.3f));
        painter.drawLine(line);
    };
    stroke({20, 0, 20, 10}, !(m_mask & ui::FlexibleTopMargin));
    stroke({0, 20, 10, 20}, !(m_mask & ui::FlexibleLeftMargin));
    stroke({30, 20, 40, 20}, !(m_mask & ui::FlexibleRightMargin));
    stroke({20, 30, 20, 40}, !(m_mask & ui::FlexibleBottomMargin));
    stroke({10, 20, 30, 20}, m_mask & ui::FlexibleWidth);
    stroke({20, 10, 20, 30}, m_mask & ui::FlexibleHeight);

    painter.setPen(Qt::white);
    painter.drawRect(QRectF(0, 0, 40, 40));
    painter.setPen(QColor::fromRgbF(0.5f, 0.5f, 0.5f));
    painter.drawRect(QRectF(10, 10, 20, 20));
}

} // namespace vzt
