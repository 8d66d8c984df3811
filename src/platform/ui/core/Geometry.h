#pragma once

#include <QRectF>

#include <limits>

class QPainterPath;

/// Lengths are in points. Use `QRectF`, whose `right()` and `bottom()` are the origin plus the size.
namespace vzt::ui {

/// A length that sets no limit when measuring.
inline constexpr qreal kUnlimited = std::numeric_limits<float>::max();

struct EdgeInsets {
    qreal top = 0;
    qreal left = 0;
    qreal bottom = 0;
    qreal right = 0;

    qreal horizontal() const { return left + right; }
    qreal vertical() const { return top + bottom; }
    bool operator==(const EdgeInsets&) const = default;
};

inline QRectF inset(const QRectF& rect, const EdgeInsets& insets)
{
    return rect.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
}

inline QRectF inset(const QRectF& rect, qreal dx, qreal dy)
{
    return rect.adjusted(dx, dy, -dx, -dy);
}

inline QRectF centered(const QSizeF& size, const QRectF& within)
{
    return {within.center() - QPointF(size.width(), size.height()) / 2, size};
}

/// Unlike `QRectF::contains`, the right and bottom edges are outside.
inline bool contains(const QRectF& rect, const QPointF& point)
{
    return point.x() >= rect.left() && point.x() < rect.right() && point.y() >= rect.top() && point.y() < rect.bottom();
}

enum Corner {
    NoCorners = 0,
    TopLeftCorner = 1,
    TopRightCorner = 2,
    BottomLeftCorner = 4,
    BottomRightCorner = 8,
    TopCorners = TopLeftCorner | TopRightCorner,
    BottomCorners = BottomLeftCorner | BottomRightCorner,
    AllCorners = TopCorners | BottomCorners,
};
/// `Corner` values joined with `|`.
using Corners = unsigned;

QPainterPath roundedRectPath(const QRectF& rect, qreal radius, Corners corners = AllCorners);

/// How a picture sits in a view of another size.
enum class ContentMode {
    ScaleToFill = 0,
    ScaleAspectFit = 1,
    ScaleAspectFill = 2,
    Redraw = 3,
    Center = 4,
    Top = 5,
    Bottom = 6,
    Left = 7,
    Right = 8,
    TopLeft = 9,
    TopRight = 10,
    BottomLeft = 11,
    BottomRight = 12,
};

/// Where content of `size` lies in `bounds`. It may reach beyond them.
QRectF contentRect(const QSizeF& size, const QRectF& bounds, ContentMode mode);

} // namespace vzt::ui
