/*
 * Cuts and scales images by working on their pixels. croppingImage chooses the part to keep, has
 * cropImage copy it, and has imageByScalingAndCroppingImage paint it at the miniature's size.
 */
#include "features/gallery/ImageCropping.h"

#include "platform/ui/core/Geometry.h"

#include <QPainter>

namespace vzt {

namespace {

constexpr qreal kMiniatureWidth = 40;
constexpr qreal kAssumedPixelsPerPoint = 2;

} // namespace

ui::Image imageCropping::croppingImage(const ui::Image& image, float ratio)
{
    // Written as a negation so that a NaN ratio is turned away along with zero and negative ones.
    if (!image || !(ratio > 0))
        return {};

    QSizeF kept = image.size();
    // A ratio below the image's own means the image is too tall, so height is trimmed; otherwise
    // width is.
    if (ratio < image.height() / image.width())
        kept.setHeight(image.width() * ratio);
    else
        kept.setWidth(image.height() / ratio);

    // Centres the part: at two pixels per point, half the surplus in pixels equals the whole
    // surplus in points. An image of 100 by 100 points with ratio 0.6 keeps pixel rows 40 to 160
    // of 200.
    const QPointF offset(image.width() - kept.width(), image.height() - kept.height());
    return imageByScalingAndCroppingImage(
        cropImage(image, {offset, kept * kAssumedPixelsPerPoint}), {kMiniatureWidth, kMiniatureWidth * ratio});
}

ui::Image imageCropping::imageByScalingAndCroppingImage(const ui::Image& image, const QSizeF& size)
{
    if (!image || size.isEmpty()) {
        qWarning("could not scale image");
        return {};
    }
    return ui::Image::painted(size, [&](QPainter& painter) {
        const QRectF bounds({}, size);
        painter.fillRect(bounds, Qt::black);
        image.draw(painter, ui::contentRect(image.size(), bounds, ui::ContentMode::ScaleAspectFill));
    });
}

ui::Image imageCropping::cropImage(const ui::Image& image, const QRectF& rect)
{
    const QRect part = rect.toAlignedRect() & image.pixels().rect();
    if (part.isEmpty())
        return {};
    QImage pixels = image.pixels().copy(part);
    // The copy inherits the source's pixel ratio; with 1, its size in points equals its size in
    // pixels.
    pixels.setDevicePixelRatio(1);
    return pixels;
}

} // namespace vzt
