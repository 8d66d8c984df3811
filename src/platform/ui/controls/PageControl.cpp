/*
 * Draws a row of page dots and turns a tap into a step to the page before or after. Both setters
 * of the page state end in one clamp, so the current page stays within the pages, or at 0 when
 * there are none.
 */
#include "platform/ui/controls/PageControl.h"

#include <QPainter>

#include <algorithm>

namespace vzt::ui {

namespace {

constexpr qreal kDotSide = 7;
constexpr qreal kDotGap = 9;
constexpr qreal kHeight = 37;

} // namespace

void PageControl::setNumberOfPages(int pages)
{
    m_numberOfPages = std::max(pages, 0);
    // Clamps the page anew: going from 5 pages to 2 moves page 4 to page 1. The qualified call
    // passes by any override of `setCurrentPage`.
    PageControl::setCurrentPage(m_currentPage);
}

void PageControl::setCurrentPage(int page)
{
    m_currentPage = std::clamp(page, 0, std::max(m_numberOfPages - 1, 0));
    setNeedsDisplay();
}

void PageControl::setHidesForSinglePage(bool hides)
{
    m_hidesForSinglePage = hides;
    setNeedsDisplay();
}

void PageControl::setPageIndicatorTintColor(const QColor& color)
{
    m_dotColor = color;
    setNeedsDisplay();
}

void PageControl::setCurrentPageIndicatorTintColor(const QColor& color)
{
    m_currentDotColor = color;
    setNeedsDisplay();
}

QSizeF PageControl::sizeForNumberOfPages(int pages) const
{
    // Gaps lie between dots only: 3 pages give 3 * 16 - 9 = 39. No pages would give -9, hence the
    // floor.
    return {std::max(pages * (kDotSide + kDotGap) - kDotGap, 0.0), kHeight};
}

QString PageControl::accessibilityText() const
{
    return m_numberOfPages > 1 ? QStringLiteral("page %1 of %2").arg(m_currentPage + 1).arg(m_numberOfPages)
                               : QString();
}

void PageControl::endTracking(const Touch& touch)
{
    const QPointF point = touch.locationInView(this);
    const int page = m_currentPage + (point.x() < bounds().center().x() ? -1 : 1);
    // A tap beyond the first or last page sends no action.
    if (!pointInside(point) || page < 0 || page >= m_numberOfPages)
        return;
    setCurrentPage(page);
    sendActions(ControlEvent::ValueChanged);
}

void PageControl::draw(QPainter& painter)
{
    if (m_numberOfPages == 1 && m_hidesForSinglePage)
        return;
    // Many dots move closer together rather than fall off the ends.
    const qreal rowWidth = std::min(sizeForNumberOfPages(m_numberOfPages).width(), bounds().width());
    // Three dots in 39 points lie 16 apart, in 23 points 8. The `max` avoids dividing by zero for
    // a single page.
    const qreal pitch = (rowWidth - kDotSide) / std::max(m_numberOfPages - 1, 1);
    const QRectF row = centered({rowWidth, kDotSide}, {{}, bounds().size()});
    painter.setPen(Qt::NoPen);
    for (int page = 0; page < m_numberOfPages; ++page) {
        painter.setBrush(page == m_currentPage ? m_currentDotColor : m_dotColor);
        painter.drawEllipse(QRectF(row.left() + page * pitch, row.top(), kDotSide, kDotSide));
    }
}

} // namespace vzt::ui
