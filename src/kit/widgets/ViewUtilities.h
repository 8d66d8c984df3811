#pragma once

#include "platform/ui/images/Image.h"

namespace vzt {

namespace ui {
class Label;
class ScrollView;
class View;
class ViewController;
} // namespace ui

/// `rect`, moved to the middle of `reference`.
QRectF CGRectCenterAbsoluteVertically(QRectF rect, const QRectF& reference);
QRectF CGRectCenterAbsolute(const QRectF& rect, const QRectF& reference);

/// The height that a label needs at a width. Answers are remembered, because lists ask again for every row.
qreal HeightThatFits(const ui::Label& label, qreal width);
/// The same with a memory of its own, for the estimator of list rows.
qreal HeightThatFits2(const ui::Label& label, qreal width);

inline constexpr qreal kCardCornerRadius = 3;

/// Clips a view, with its subviews, to rounded corners. The rounding follows the view's size.
void applyRoundedCorners(ui::View& view, ui::Corners corners = ui::AllCorners, qreal radius = kCardCornerRadius);
void applyRoundedCornersWithRadii(ui::View& view, qreal radius);
void applyRoundedCornersForTop(ui::View& view, qreal radius = kCardCornerRadius);
void applyRoundedCornersForBottom(ui::View& view);
void applyRoundedCornersForBottomRight(ui::View& view);
void applyRoundedCornersForBottomLeft(ui::View& view);
void removeRoundedCorners(ui::View& view);

/// Ends editing anywhere in the view's tree.
void endAllEditing(ui::View& view);
/// Lays a fade to grey over the right fifth of a scroll view, in its superview.
void enableAlphaGradientEdges(ui::ScrollView& scrollView);
/// Lets a screen lie under its bars, opaque or not.
void extendToFullScreenLayout(ui::ViewController& controller);

/// The height of a wide-screen picture.
qreal defaultHeightForWidth(qreal width);
/// At one pixel to a point.
ui::Image imageScaledToSize(const ui::Image& image, const QSizeF& size);
ui::Image maskImageToPath(const ui::Image& image, const QPainterPath& path);

} // namespace vzt
