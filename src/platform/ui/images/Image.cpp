/*
 * Makes images from SVG text, encoded data, plain colours or paint callbacks, and derives changed
 * copies from existing ones. SVG, fills and custom drawing share one painting routine, which picks
 * the scale, checks the size and sets up the painter so that callers work in points. A derived
 * image copies the whole value and replaces its pixels, caps or rendering mode, leaving the source
 * as it was. Bad data and unusable sizes lead to a null image rather than an error. Drawing cuts
 * the pixels into nine cells along the caps.
 */
#include "platform/ui/images/Image.h"

#include "platform/ui/core/Screen.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>
#include <array>

namespace vzt::ui {

namespace {

constexpr auto kFormat = QImage::Format_ARGB32_Premultiplied;
constexpr qreal kLongestSide = 16384;

// Turns points into whole pixels. A side that is zero, negative, not a number or longer than the
// limit gives an invalid size, from which a null image is made. Thin sides are kept at one pixel:
// 0.2 by 10 points at scale 2 rounds to 0 by 20 and becomes 1 by 20.
QSize pixelSize(const QSizeF& size, qreal scale)
{
    const auto isUsable = [&](qreal side) { return side > 0 && side * scale <= kLongestSide; };
    return isUsable(size.width()) && isUsable(size.height()) ? (size * scale).toSize().expandedTo({1, 1}) : QSize();
}

// Empty when the pixels are null or cannot be written in the format. A quality of -1 takes Qt's
// default.
QByteArray encoded(const QImage& pixels, const char* format, int quality = -1)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    return pixels.save(&buffer, format, quality) ? buffer.data() : QByteArray();
}

/// The four edges of the two caps and the middle along one direction. Caps shrink when they have no room.
std::array<qreal, 4> slices(qreal start, qreal length, qreal firstCap, qreal lastCap)
{
    // Caps of 30 and 10 in a length of 20 are halved, which gives the edges 0, 15, 15 and 20 and
    // an empty middle.
    const qreal share = firstCap + lastCap > length ? length / (firstCap + lastCap) : 1;
    return {start, start + firstCap * share, start + length - lastCap * share, start + length};
}

} // namespace

Image::Image(QImage pixels)
    : m_pixels(std::move(pixels))
{
}

Image Image::fromSvg(const QByteArray& svg, const QSizeF& size)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QRectF rect({}, size.isEmpty() ? QSizeF(renderer.defaultSize()) : size);
    return painted(rect.size(), [&](QPainter& painter) { renderer.render(&painter, rect); });
}

QSizeF Image::svgSize(const QByteArray& svg)
{
    const QSvgRenderer renderer(svg);
    return renderer.isValid() ? QSizeF(renderer.defaultSize()) : QSizeF();
}

Image Image::fromData(const QByteArray& data, qreal scale)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer);
    // A drawing from outside could name local files.
    if (reader.format().startsWith("svg"))
        return {};
    // Applies the orientation stored with a photo, which the reader otherwise ignores.
    reader.setAutoTransform(true);
    QImage pixels = reader.read();
    // Failed decoding leaves null pixels, on which setting the ratio does nothing, so the result
    // is the null image.
    pixels.setDevicePixelRatio(scale);
    return pixels;
}

Image Image::painted(const QSizeF& size, const std::function<void(QPainter&)>& paint, qreal scale)
{
    scale = scale > 0 ? scale : screen::scale();
    QImage pixels(pixelSize(size, scale), kFormat);
    if (pixels.isNull())
        return {};
    // Must come before the painter starts: the painter takes the ratio over, so 10 points cover 20
    // pixels at scale 2.
    pixels.setDevicePixelRatio(scale);
    // The memory of a new QImage is uninitialised, so what the callback leaves unpainted would
    // otherwise show noise.
    pixels.fill(Qt::transparent);
    QPainter painter(&pixels);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paint(painter);
    painter.end();
    return pixels;
}

Image Image::filled(const QColor& color, const QSizeF& size)
{
    return painted(size, [&](QPainter& painter) { painter.fillRect(QRectF({}, size), color); });
}

Image Image::resizable(const EdgeInsets& capInsets) const
{
    Image result = *this;
    result.m_capInsets = capInsets;
    return result;
}

Image Image::stretchable(qreal leftCap, qreal topCap) const
{
    // A width of 21 with a left cap of 10 gets a right cap of 10, so one point is left to stretch.
    // A cap longer than the image leaves 0 for the other side.
    const auto otherCap = [](qreal length, qreal cap) { return cap > 0 ? std::max(length - cap - 1, 0.0) : 0; };
    return resizable({topCap, leftCap, otherCap(height(), topCap), otherCap(width(), leftCap)});
}

Image Image::withRenderingMode(RenderingMode mode) const
{
    Image result = *this;
    result.m_renderingMode = mode;
    return result;
}

// Carries the name, caps and rendering mode over to the new pixels. Callers that change the size
// must reset the caps themselves.
Image Image::withPixels(QImage pixels) const
{
    Image result = *this;
    result.m_pixels = std::move(pixels);
    return result;
}

Image Image::composedWith(const QColor& color, int compositionMode) const
{
    if (isNull())
        return {};
    // The pixels may still be shared with this image here; the painter detaches them before it
    // draws.
    QImage pixels = m_pixels.convertToFormat(kFormat);
    QPainter painter(&pixels);
    painter.setCompositionMode(QPainter::CompositionMode(compositionMode));
    painter.fillRect(QRectF({}, size()), color);
    painter.end();
    return withPixels(pixels);
}

Image Image::tinted(const QColor& color) const
{
    // The colour replaces the pixels and keeps their alpha. The mode becomes original, so that a
    // former template is not recoloured in the tint colour.
    return composedWith(color, QPainter::CompositionMode_SourceIn).withRenderingMode(RenderingMode::Original);
}

Image Image::overlaid(const QColor& color) const
{
    return composedWith(color, QPainter::CompositionMode_SourceAtop);
}

Image Image::scaled(const QSizeF& size, qreal scale) const
{
    scale = scale > 0 ? scale : this->scale();
    const QSize target = pixelSize(size, scale);
    if (isNull() || target.isEmpty())
        return {};
    QImage pixels = m_pixels.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    pixels.setDevicePixelRatio(scale);
    // The caps were measured for the old size, so they are dropped.
    return withPixels(pixels).resizable({});
}

Image Image::cropped(const QRectF& rect) const
{
    const QRectF inside = rect.intersected({{}, size()});
    // Rounding to whole pixels can step over the edge, where a copy would add blank pixels, so the
    // part is cut to the image again.
    const QRect part = QRectF(inside.topLeft() * scale(), inside.size() * scale()).toRect() & m_pixels.rect();
    return part.isEmpty() ? Image() : withPixels(m_pixels.copy(part)).resizable({});
}

void Image::draw(QPainter& painter, const QRectF& rect) const
{
    if (isNull() || rect.isEmpty())
        return;
    const EdgeInsets& caps = m_capInsets;
    // The source is measured in pixels and the target in points. An image 21 points wide with caps
    // of 10, drawn 100 wide at scale 1, maps the edges 0, 10, 11, 21 to 0, 10, 90, 100: the caps
    // keep their size and the middle stretches from 1 to 80.
    const auto fromX = slices(0, m_pixels.width(), caps.left * scale(), caps.right * scale());
    const auto fromY = slices(0, m_pixels.height(), caps.top * scale(), caps.bottom * scale());
    const auto toX = slices(rect.left(), rect.width(), caps.left, caps.right);
    const auto toY = slices(rect.top(), rect.height(), caps.top, caps.bottom);

    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const auto cell = [&](const auto& x, const auto& y) {
                return QRectF(QPointF(x[column], y[row]), QPointF(x[column + 1], y[row + 1]));
            };
            if (cell(toX, toY).isEmpty())
                continue;
            // Caps that meet leave no middle, so the pixel at the seam stretches.
            const QRectF source = cell(fromX, fromY);
            painter.drawImage(cell(toX, toY), m_pixels, QRectF(source.topLeft(), source.size().expandedTo({1, 1})));
        }
    }
    painter.restore();
}

QByteArray Image::toPng() const
{
    return encoded(m_pixels, "png");
}

QByteArray Image::toJpeg(qreal quality) const
{
    return encoded(m_pixels, "jpeg", qRound(quality * 100));
}

bool Image::operator==(const Image& other) const
{
    // Two decodings of the same bytes have different cache keys and so differ, while all null
    // images share one key. The name is not compared.
    return m_pixels.cacheKey() == other.m_pixels.cacheKey() && m_capInsets == other.m_capInsets
        && m_renderingMode == other.m_renderingMode;
}

} // namespace vzt::ui
