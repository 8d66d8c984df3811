/*
 * Blurs an image with repeated box averages along rows and columns, then adjusts its saturation
 * and lays a tint over it. All of this happens in a converted copy of the pixels, so the source
 * image stays unchanged. The work is done on premultiplied colours, which lets transparent pixels
 * count for nothing in the averages.
 */
#include "platform/ui/images/Image.h"

#include <algorithm>
#include <array>
#include <vector>

namespace vzt::ui {

namespace {

/// Three box blurs in a row come very close to a bell curve.
constexpr int kPasses = 3;

/// Averages each of `count` pixels, `stride` apart, with `reach` neighbours on either side. The ends are repeated.
void blurLine(QRgb* pixels, int count, qsizetype stride, int reach, std::vector<QRgb>& source)
{
    // The results overwrite the line, while the window still needs the old values behind it, so it
    // reads from this copy. The buffer belongs to the caller, which saves an allocation for each
    // line.
    source.resize(count);
    for (int index = 0; index < count; ++index)
        source[index] = pixels[index * stride];

    std::array<int, 4> sum{};
    const auto add = [&](int index, int sign) {
        const QRgb pixel = source[std::clamp(index, 0, count - 1)];
        sum[0] += sign * qRed(pixel);
        sum[1] += sign * qGreen(pixel);
        sum[2] += sign * qBlue(pixel);
        sum[3] += sign * qAlpha(pixel);
    };
    // Adding half the window before dividing rounds to the nearest: with a reach of 1, a sum of 5
    // gives (5 + 1) / 3 = 2.
    const auto mean = [&](int channel) { return (sum[channel] + reach) / (2 * reach + 1); };
    for (int index = -reach; index <= reach; ++index)
        add(index, 1);
    for (int index = 0; index < count; ++index) {
        pixels[index * stride] = qRgba(mean(0), mean(1), mean(2), mean(3));
        // The window slides by one pixel, so the cost of a pixel does not grow with the reach.
        add(index - reach, -1);
        add(index + reach + 1, 1);
    }
}

QRgb saturated(QRgb pixel, qreal factor)
{
    const qreal grey = 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
    // A premultiplied channel may not exceed its alpha, so that is the upper bound rather than
    // 255.
    const auto channel
        = [&](int value) { return std::clamp(qRound(grey + (value - grey) * factor), 0, qAlpha(pixel)); };
    return qRgba(channel(qRed(pixel)), channel(qGreen(pixel)), channel(qBlue(pixel)), qAlpha(pixel));
}

} // namespace

Image Image::blurred(qreal radius, const QColor& tint, qreal saturation) const
{
    if (isNull())
        return {};
    QImage result = m_pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    auto* pixels = reinterpret_cast<QRgb*>(result.bits());
    const qsizetype stride = result.bytesPerLine() / qsizetype(sizeof(QRgb));
    // Three passes of reach r have a variance of r(r + 1), so a reach of 4 deviates by about 4.5
    // pixels. The longer side caps the reach, and one that rounds to 0 skips the blur.
    const int reach = qRound(std::min<qreal>(radius * scale(), std::max(result.width(), result.height())));

    std::vector<QRgb> line;
    for (int pass = 0; reach > 0 && pass < kPasses; ++pass) {
        for (int y = 0; y < result.height(); ++y)
            blurLine(pixels + y * stride, result.width(), 1, reach, line);
        for (int x = 0; x < result.width(); ++x)
            blurLine(pixels + x, result.height(), stride, reach, line);
    }
    if (saturation != 1) {
        std::transform(pixels, pixels + stride * result.height(), pixels,
            [saturation](QRgb pixel) { return saturated(pixel, saturation); });
    }
    return tint.isValid() ? withPixels(result).overlaid(tint) : withPixels(result);
}

} // namespace vzt::ui
