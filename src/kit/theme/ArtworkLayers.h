#pragma once

#include "kit/theme/Colors.h"
#include "platform/ui/core/Geometry.h"
#include "platform/ui/text/Font.h"

#include <QRectF>

#include <functional>
#include <map>
#include <vector>

class QPainter;

/// What the application's images are made of. Only the table needs this.
namespace vzt::artwork {

/// Paints part of an image into the image's rectangle.
using Layer = std::function<void(QPainter&, const QRectF&)>;

struct Recipe {
    QSizeF size;
    /// From the bottom up.
    std::vector<Layer> layers;
};

using Table = std::map<QString, Recipe>;
const Table& table();

/// The blue of icons, which reads on white and on black, and its lighter form for pressed icons and dark bars.
inline constexpr QColor kAccent = colors::alertCenterBeanCounter();
inline constexpr QColor kAccentLight = colors::hyperLinkLightBlue();
inline constexpr QColor kGold = colors::alertCenterSaved();

// These are centred, and as large as the image allows when their size is 0.

/// One of the icon family, by its file name.
Layer icon(const QString& name, const QColor& color, qreal side = 0);
/// One of resources/artwork, in its own colours unless another is given.
Layer drawing(const QString& name, qreal width = 0, const QColor& color = {});
Layer disc(const QColor& color, qreal diameter = 0, const QColor& outline = {});
/// A disc lifted by a soft shadow, for which the image must leave room.
Layer raisedDisc(const QColor& color, qreal diameter);
Layer caption(const QString& text, const ui::Font& font, const QColor& color);

// These fill the image.

Layer plate(const QColor& color, qreal radius = 0, const QColor& outline = {});
/// From top to bottom.
Layer fade(const QColor& top, const QColor& bottom);
/// A soft light. Its centre and radius are shares of the image's size.
Layer glow(const QColor& color, const QPointF& center, qreal radius);
/// A line through points that are shares of the image's size.
Layer stroke(const QColor& color, qreal width, const std::vector<QPointF>& points);
Layer triangle(const QColor& color);

Layer moved(qreal dx, qreal dy, Layer layer);
/// Gives a layer only a part of the image.
Layer within(const QRectF& rect, Layer layer);

/// The four pages of the tutorial, for both kinds of screen.
void addCoachMarks(Table& table);

} // namespace vzt::artwork
