#pragma once

#include "platform/ui/core/Geometry.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>

class QPainter;

namespace vzt::ui {

/// A picture with a size in points. A cheap value, usable on any thread. The null image is "no image": it has no size,
/// draws nothing, and every operation on it gives a null image.
class Image {
public:
    enum class RenderingMode {
        /// A template in system buttons and bars, itself elsewhere.
        Automatic = 0,
        Original = 1,
        /// Only its shape counts: it is shown in the tint colour.
        Template = 2,
    };

    Image() = default;
    /// The device pixel ratio of `pixels` is the scale.
    Image(QImage pixels);

    /// The application's artwork, made once for the screen's scale. An ending such as ".png" or "@2x" is ignored. Null
    /// for an unknown name.
    static Image named(const QString& name);
    /// Answers null for a name that it does not know. It may be asked on any thread, and may use `named` itself.
    using Provider = std::function<Image(const QString& name)>;
    static void addProvider(Provider provider);
    static void registerSvg(const QString& name, const QByteArray& svg);

    /// At the screen's scale, and at the drawing's own size unless another is given.
    static Image fromSvg(const QByteArray& svg, const QSizeF& size = {});
    /// The drawing's own size in points, found without drawing it. Empty for what is not a drawing.
    static QSizeF svgSize(const QByteArray& svg);
    /// Decodes PNG, JPEG, GIF and the like. Null for anything else.
    static Image fromData(const QByteArray& data, qreal scale = 1);
    /// What `paint` draws on a transparent ground, in points, at the screen's scale unless another is given.
    static Image painted(const QSizeF& size, const std::function<void(QPainter&)>& paint, qreal scale = 0);
    static Image filled(const QColor& color, const QSizeF& size = {1, 1});

    bool isNull() const { return m_pixels.isNull(); }
    explicit operator bool() const { return !isNull(); }
    QSizeF size() const { return {width(), height()}; }
    qreal width() const { return m_pixels.width() / scale(); }
    qreal height() const { return m_pixels.height() / scale(); }
    qreal scale() const { return m_pixels.devicePixelRatio(); }
    const QImage& pixels() const { return m_pixels; }
    /// Empty unless it comes from `named`.
    const QString& name() const { return m_name; }

    const EdgeInsets& capInsets() const { return m_capInsets; }
    /// An image of which only the part inside the insets stretches.
    Image resizable(const EdgeInsets& capInsets) const;
    /// An image of which only the one point after each cap stretches. A cap of 0 stretches that whole direction.
    Image stretchable(qreal leftCap, qreal topCap) const;

    RenderingMode renderingMode() const { return m_renderingMode; }
    Image withRenderingMode(RenderingMode mode) const;
    /// Its shape in one colour.
    Image tinted(const QColor& color) const;
    /// With a translucent colour laid over its shape.
    Image overlaid(const QColor& color) const;
    /// `radius` is the blur's standard deviation in points. `tint`, if valid, is laid over the result.
    Image blurred(qreal radius, const QColor& tint = {}, qreal saturation = 1) const;
    /// At its own scale unless another is given.
    Image scaled(const QSizeF& size, qreal scale = 0) const;
    /// The part of `rect` that lies within it.
    Image cropped(const QRectF& rect) const;

    void draw(QPainter& painter, const QRectF& rect) const;
    void draw(QPainter& painter, const QPointF& origin) const { draw(painter, {origin, size()}); }

    QByteArray toPng() const;
    /// `quality` runs from 0 to 1.
    QByteArray toJpeg(qreal quality) const;

    /// True for copies of one image; pixels are not compared.
    bool operator==(const Image& other) const;

private:
    Image withPixels(QImage pixels) const;
    Image composedWith(const QColor& color, int compositionMode) const;

    QImage m_pixels;
    QString m_name;
    EdgeInsets m_capInsets;
    RenderingMode m_renderingMode = RenderingMode::Automatic;
};

} // namespace vzt::ui
