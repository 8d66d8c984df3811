#include "kit/widgets/VZTVerticallyAlignedLabel.h"

namespace vzt {

void VZTVerticallyAlignedLabel::setVerticalAlignment(VerticalAlignment alignment)
{
    m_verticalAlignment = alignment;
    setNeedsDisplay();
}

QRectF VZTVerticallyAlignedLabel::textRectForBounds(const QRectF& bounds) const
{
    QRectF rect = ui::centered({bounds.width(), shownTextSize(bounds.size()).height()}, bounds);
    if (m_verticalAlignment == VerticalAlignment::Top)
        rect.moveTop(bounds.top());
    else if (m_verticalAlignment == VerticalAlignment::Bottom)
        rect.moveBottom(bounds.bottom());
    return rect;
}

void VZTVerticallyAlignedLabel::drawText(QPainter& painter, const QRectF& rect)
{
    // The rectangle keeps its size, so the same lines fit; the label centres them in it.
    Label::drawText(painter, ui::centered(rect.size(), textRectForBounds(rect)));
}

} // namespace vzt
