#pragma once

#include "platform/ui/core/Geometry.h"

#include <QColor>
#include <QImage>
#include <QMargins>

#include <vector>

class QPainter;

/// The renderer's vocabulary. Lengths here are pixels, from the top left corner of a view.
namespace vzt::ui {

/// A rectangle filled with a colour or with a piece of an image: all that every renderer can draw.
struct Patch {
    QRect target;
    QColor color;
    QImage image;
    QRectF source;
};
using Patches = std::vector<Patch>;

/// A clip with round corners.
struct Mask {
    QRect rect;
    qreal radius = 0;
    Corners corners = AllCorners;

    /// Whether `area` reaches into a corner.
    bool cuts(const QRect& area) const;
    bool operator==(const Mask&) const = default;
};

Patch imagePatch(const QImage& image, const QRect& target);
/// Nine patches, of which the corners keep their size.
Patches stretchedPatches(const QImage& image, const QMargins& sourceCaps, const QRect& target, QMargins targetCaps);
Patches borderPatches(const QRect& rect, int width, qreal radius, const QColor& color);

/// The software renderer only clips to rectangles, so round corners are cut out of the patches themselves. Only the
/// bands that hold the corners are copied; the rest of a patch goes on showing its own image.
Patches masked(const Patches& patches, const Mask& mask);

/// The shape of `patches` within `area` in one colour, blurred. The image is larger by `blurReach` on each side.
QImage blurredSilhouette(const Patches& patches, const QRect& area, const QColor& color, qreal radius);
int blurReach(qreal radius);

QImage transparentImage(const QSize& size);
void paint(const Patches& patches, QPainter& painter);

} // namespace vzt::ui
