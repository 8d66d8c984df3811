/*
 * Works out, from plain rectangles and with no state kept, the outline of a box whose corners are
 * rounded one by one and the place of content in a box under each mode.
 */
#include "platform/ui/core/Geometry.h"

#include <QPainterPath>

#include <algorithm>

namespace vzt::ui {

QPainterPath roundedRectPath(const QRectF& rect, qreal radius, Corners corners)
{
    // A corner can't be larger than the box: radius 30 on 100 by 40 gives min(60, 100, 40) = 40,
    // so the short ends become half circles. A negative radius counts as 0.
    const qreal diameter = std::max(0.0, std::min({2 * radius, rect.width(), rect.height()}));
    const auto side = [&](Corner corner) { return corners & corner ? diameter : 0; };
    const qreal topLeft = side(TopLeftCorner);
    const qreal topRight = side(TopRightCorner);
    const qreal bottomRight = side(BottomRightCorner);
    const qreal bottomLeft = side(BottomLeftCorner);

    QPainterPath path({rect.left(), rect.top() + topLeft / 2});
    // Turns run clockwise from the left edge. `arcTo` first draws a line to where its arc starts,
    // which makes the straight sides.
    const auto turn = [&](qreal x, qreal y, qreal size, qreal angle) {
        if (size > 0)
            path.arcTo(x, y, size, size, angle, -90);
        else
            path.lineTo(x, y);
    };
    turn(rect.left(), rect.top(), topLeft, 180);
    turn(rect.right() - topRight, rect.top(), topRight, 90);
    turn(rect.right() - bottomRight, rect.bottom() - bottomRight, bottomRight, 0);
    turn(rect.left(), rect.bottom() - bottomLeft, bottomLeft, 270);
    path.closeSubpath();
    return path;
}

QRectF contentRect(const QSizeF& size, const QRectF& bounds, ContentMode mode)
{
    using enum ContentMode;
    if (mode == ScaleToFill || mode == Redraw || size.isEmpty())
        return bounds;
    // A 200 by 100 picture in a 100 by 100 box fits as 100 by 50, and fills as 200 by 100,
    // reaching 50 beyond each side.
    if (mode == ScaleAspectFit)
        return centered(size.scaled(bounds.size(), Qt::KeepAspectRatio), bounds);
    if (mode == ScaleAspectFill)
        return centered(size.scaled(bounds.size(), Qt::KeepAspectRatioByExpanding), bounds);

    // The other modes keep the size. Each test moves one axis, so a corner mode passes two of them
    // and an edge mode stays centred on the other axis.
    QRectF rect = centered(size, bounds);
    if (mode == Top || mode == TopLeft || mode == TopRight)
        rect.moveTop(bounds.top());
    if (mode == Bottom || mode == BottomLeft || mode == BottomRight)
        rect.moveBottom(bounds.bottom());
    if (mode == Left || mode == TopLeft || mode == BottomLeft)
        rect.moveLeft(bounds.left());
    if (mode == Right || mode == TopRight || mode == BottomRight)
        rect.moveRight(bounds.right());
    return rect;
}

} // namespace vzt::ui
