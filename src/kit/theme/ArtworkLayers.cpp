/*
 * Makes the layers that recipes are built from. Each function returns a closure that holds its
 * arguments by value, since it is stored in the table and runs long after the call. Files are read
 * and text is laid out when a layer paints, so building the table costs neither. Layers nest: a
 * raised disc paints a disc, which paints a plate, and moved and within pass a changed rectangle
 * to another layer.
 */
#include "kit/theme/ArtworkLayers.h"

#include "platform/foundation/Files.h"
#include "platform/ui/images/Image.h"
#include "platform/ui/text/TextLayout.h"

#include <QPainter>

namespace vzt::artwork {

namespace {

QByteArray source(const QString& path)
{
    // A missing file leaves a warning in the log and empty data, so the image's other layers can
    // still be painted.
    const auto svg = files::read(files::resourcePath(path));
    if (!svg)
        qWarning("Missing artwork: %s", qPrintable(path));
    return svg.value_or(QByteArray());
}

/// On whole pixels, which keeps it sharp.
void drawCentered(QPainter& painter, const ui::Image& image, const QRectF& rect)
{
    // At scale 2 an origin of 3.3 becomes 6.6 pixels, rounds to 7 and is drawn at 3.5.
    const QPointF origin = ui::centered(image.size(), rect).topLeft();
    painter.drawImage(QPointF((origin * image.scale()).toPoint()) / image.scale(), image.pixels());
}

QRectF square(qreal side, const QRectF& rect)
{
    // A side of 0 takes the shorter edge, so the square fits a rectangle of any shape.
    side = side > 0 ? side : std::min(rect.width(), rect.height());
    return ui::centered({side, side}, rect);
}

QPointF pointAt(const QPointF& share, const QRectF& rect)
{
    return rect.topLeft() + QPointF(share.x() * rect.width(), share.y() * rect.height());
}

} // namespace

Layer icon(const QString& name, const QColor& color, qreal side)
{
    return [=](QPainter& painter, const QRectF& rect) {
        const auto shape = ui::Image::fromSvg(source("icons/" + name + ".svg"), square(side, rect).size());
        drawCentered(painter, shape.tinted(color), rect);
    };
}

Layer drawing(const QString& name, qreal width, const QColor& color)
{
    return [=](QPainter& painter, const QRectF& rect) {
        const QByteArray svg = source("artwork/" + name + ".svg");
        // The width is a limit and not a promise: a tall drawing meets the rectangle's height
        // first and comes out narrower.
        const QSizeF room(width > 0 ? width : rect.width(), rect.height());
        const auto image = ui::Image::fromSvg(svg, ui::Image::svgSize(svg).scaled(room, Qt::KeepAspectRatio));
        // The default QColor is invalid, which stands for the drawing's own colours.
        drawCentered(painter, color.isValid() ? image.tinted(color) : image, rect);
    };
}

Layer disc(const QColor& color, qreal diameter, const QColor& outline)
{
    return [=](QPainter& painter, const QRectF& rect) {
        const QRectF box = square(diameter, rect);
        // A square plate with a radius of half its side is a circle.
        plate(color, box.width() / 2, outline)(painter, box);
    };
}

Layer raisedDisc(const QColor& color, qreal diameter)
{
    return [=](QPainter& painter, const QRectF& rect) {
        constexpr qreal kBlur = 1.5;
        // The shadow is painted on an image of its own, one point lower, because the blur must not
        // touch the layers beneath.
        const auto shadow = ui::Image::painted(rect.size(), [&](QPainter& ground) {
            disc(colors::withWhite(0, 0.4), diameter)(ground, {{0, 1}, rect.size()});
        });
        shadow.blurred(kBlur).draw(painter, rect);
        disc(color, diameter)(painter, rect);
    };
}

Layer caption(const QString& text, const ui::Font& font, const QColor& color)
{
    return [=](QPainter& painter, const QRectF& rect) {
        const ui::ParagraphStyle style{.alignment = ui::TextAlignment::Center, .lineSpacing = 3};
        // Lines wrap at the rectangle's width, and the block as a whole is centred vertically.
        const ui::TextLayout layout(ui::AttributedString(text, {.font = font, .color = color, .paragraphStyle = style}),
            {.width = rect.width()});
        layout.draw(painter, {rect.left(), ui::centered(layout.size(), rect).top()});
    };
}

Layer plate(const QColor& color, qreal radius, const QColor& outline)
{
    return [=](QPainter& painter, const QRectF& rect) {
        // A pen one point wide straddles the edge. Moving the edge in by 0.5 keeps the outer half
        // of the outline inside the image.
        const qreal inset = outline.isValid() ? 0.5 : 0;
        painter.setPen(outline.isValid() ? QPen(outline) : QPen(Qt::NoPen));
        painter.setBrush(color);
        painter.drawRoundedRect(ui::inset(rect, inset, inset), radius, radius);
    };
}

Layer fade(const QColor& top, const QColor& bottom)
{
    return [=](QPainter& painter, const QRectF& rect) {
        QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
        gradient.setStops({{0, top}, {1, bottom}});
        painter.fillRect(rect, gradient);
    };
}

Layer glow(const QColor& color, const QPointF& center, qreal radius)
{
    return [=](QPainter& painter, const QRectF& rect) {
        QRadialGradient gradient(pointAt(center, rect), radius * rect.width());
        // Ends in the same colour at alpha 0, so the light thins out without changing hue. The
        // radius is a share of the width alone, which keeps the glow round.
        gradient.setStops({{0, color}, {1, colors::withAlpha(color, 0)}});
        painter.fillRect(rect, gradient);
    };
}

Layer stroke(const QColor& color, qreal width, const std::vector<QPointF>& points)
{
    return [=](QPainter& painter, const QRectF& rect) {
        QPolygonF line;
        // Shares are taken of the inset rectangle so that the round caps stay inside. With a width
        // of 2 in 22 by 16, the corners lie at (1, 1) and (21, 15).
        for (const QPointF& point : points)
            line.append(pointAt(point, ui::inset(rect, width / 2, width / 2)));
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPolyline(line);
    };
}

Layer triangle(const QColor& color)
{
    return [=](QPainter& painter, const QRectF& rect) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Points right, with its tip halfway down the right edge.
        painter.drawPolygon(QPolygonF({rect.topLeft(), pointAt({1, 0.5}, rect), rect.bottomLeft()}));
    };
}

Layer moved(qreal dx, qreal dy, Layer layer)
{
    return [=](QPainter& painter, const QRectF& rect) { layer(painter, rect.translated(dx, dy)); };
}

Layer within(const QRectF& part, Layer layer)
{
    // The part is in points from the rectangle's top left corner, unlike the shares used by glow
    // and stroke.
    return [=](QPainter& painter, const QRectF& rect) { layer(painter, part.translated(rect.topLeft())); };
}

} // namespace vzt::artwork
