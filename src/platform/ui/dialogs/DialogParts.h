#pragma once

#include "platform/ui/controls/Button.h"

/// What alerts and action sheets are made of.
namespace vzt::ui::dialogParts {

/// A light, rounded card that cuts off what it holds.
std::shared_ptr<View> makeCard(qreal width);
/// Centred, wrapping text at the height that it needs.
std::shared_ptr<Label> makeText(const QString& text, const Font& font, const QColor& color, qreal width);
std::shared_ptr<Button> makeButton(const QString& title, const Font& font, const QRectF& frame);
void addHairline(View& view, const QRectF& frame);
/// `content` itself, or a scroll view around it when it is taller than `height`.
std::shared_ptr<View> limitedTo(qreal height, std::shared_ptr<View> content);

inline constexpr qreal kHairline = 0.5;

} // namespace vzt::ui::dialogParts
