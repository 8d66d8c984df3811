/*
 * Builds lists of coloured or textured rectangles and cuts them up, touching pixels only where it
 * has to. Cutting a patch just narrows the part of the image it shows; new images are painted for
 * round corners and for blurs, through one helper that draws in the view's coordinates. The
 * functions share no state, so they can be called in any order. A list is drawn from first to
 * last, so later patches cover earlier ones.
 */
#include "platform/ui/core/rendering/Patch.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>

namespace vzt::ui {
namespace {

// `blurredSilhouette` divides `blurReach` by this to get back the reach of a single pass, so both
// have to use the same count.
constexpr int kBlurPasses = 3;

/// `rect` cut into a top band, a middle and a bottom band.
std::array<QRect, 3> bandsOf(const QRect& rect, qreal thickness)
{
    // A height too small for both bands is shared out without overlap: at height 5 and thickness 4
    // the top gets 2 rows, the bottom 3 and the middle none.
    const int top = std::min(int(std::ceil(thickness)), rect.height() / 2);
    const int bottom = std::min(int(std::ceil(thickness)), rect.height() - top);
    return {QRect(rect.x(), rect.y(), rect.width(), top),
        QRect(rect.x(), rect.y() + top, rect.width(), rect.height() - top - bottom),
        QRect(rect.x(), rect.y() + rect.height() - bottom, rect.width(), bottom)};
}

// Cuts without copying pixels, by shrinking the source in proportion to the target. If a target
// 100 pixels wide shows 50 image pixels, its right half shows image pixels 25 to 50. The target
// must not be empty, as its size is a divisor.
Patch pieceOf(const Patch& patch, const QRect& area)
{
    const qreal xScale = patch.source.width() / patch.target.width();
    const qreal yScale = patch.source.height() / patch.target.height();
    const QPoint offset = area.topLeft() - patch.target.topLeft();
    const QRectF source(patch.source.x() + offset.x() * xScale, patch.source.y() + offset.y() * yScale,
        area.width() * xScale, area.height() * yScale);
    return {area, patch.color, patch.image, source};
}

Patch paintedPatch(const QRect& area, const std::function<void(QPainter&)>& draw)
{
    QImage image = transparentImage(area.size());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Lets `draw` use the view's coordinates, although the image starts at the corner of `area`.
    painter.translate(-area.topLeft());
    draw(painter);
    painter.end();
    return imagePatch(image, area);
}

Patch withCornersCut(const Patch& patch, const Mask& mask)
{
    return paintedPatch(patch.target, [&](QPainter& painter) {
        paint({patch}, painter);
        // Under the odd-even rule, a path's default, the two outlines enclose only what lies
        // between them. The outer one is a pixel larger so that they do not coincide along the
        // straight sides.
        QPainterPath outside = roundedRectPath(mask.rect, mask.radius, mask.corners);
        outside.addRect(mask.rect.adjusted(-1, -1, 1, 1));
        painter.setCompositionMode(QPainter::CompositionMode_DestinationOut);
        painter.fillPath(outside, Qt::black);
    });
}

/// Replaces each of `count` values, `stride` apart, by the mean of those within `reach` of it.
void smooth(uchar* values, int count, qsizetype stride, int reach)
{
    // Running totals, taken before any value is overwritten, allow the result to go back in place
    // and make the cost independent of `reach`.
    std::vector<int> sums(count + 1);
    for (int i = 0; i < count; ++i)
        sums[i + 1] = sums[i] + values[i * stride];
    // Values past either end count as zero, since the divisor stays the full width: 9 0 0 with a
    // reach of 1 becomes 3 3 0.
    for (int i = 0; i < count; ++i)
        values[i * stride] = (sums[std::min(count, i + reach + 1)] - sums[std::max(0, i - reach)]) / (2 * reach + 1);
}

} // namespace

// Tests a square, as wide as the rounded-up radius, at each corner that is round. It may therefore
// say yes to an area that the curve itself misses. A radius of 0 cuts nothing.
bool Mask::cuts(const QRect& area) const
{
    const int side = std::ceil(radius);
    const int right = rect.x() + rect.width() - side;
    const int bottom = rect.y() + rect.height() - side;
    const auto reaches = [&](Corner corner, int x, int y) {
        return (corners & corner) && area.intersects({x, y, side, side});
    };
    return side > 0
        && (reaches(TopLeftCorner, rect.x(), rect.y()) || reaches(TopRightCorner, right, rect.y())
            || reaches(BottomLeftCorner, rect.x(), bottom) || reaches(BottomRightCorner, right, bottom));
}

QImage transparentImage(const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // The memory of a new image is uninitialised, so it has to be cleared before anything is
    // blended onto it.
    image.fill(Qt::transparent);
    return image;
}

Patch imagePatch(const QImage& image, const QRect& target)
{
    // Sources are counted in the image's own pixels, whatever its device pixel ratio.
    return {target, {}, image, image.rect()};
}

Patches stretchedPatches(const QImage& image, const QMargins& sourceCaps, const QRect& target, QMargins targetCaps)
{
    const auto cuts = [](int start, int length, int first, int last) {
        // Caps that do not fit shrink in proportion: 8 and 12 in a length of 10 become 4 and 6,
        // with no middle between them.
        if (const int caps = first + last; caps > length) {
            first = first * length / caps;
            last = length - first;
        }
        return std::array{start, start + first, start + length - last, start + length};
    };
    const auto fromX = cuts(0, image.width(), sourceCaps.left(), sourceCaps.right());
    const auto fromY = cuts(0, image.height(), sourceCaps.top(), sourceCaps.bottom());
    const auto toX = cuts(target.x(), target.width(), targetCaps.left(), targetCaps.right());
    const auto toY = cuts(target.y(), target.height(), targetCaps.top(), targetCaps.bottom());

    Patches patches;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const QRect to(toX[column], toY[row], toX[column + 1] - toX[column], toY[row + 1] - toY[row]);
            // Caps that meet leave no middle, so the pixel at their seam is stretched.
            const QRectF from(fromX[column], fromY[row], std::max(1, fromX[column + 1] - fromX[column]),
                std::max(1, fromY[row + 1] - fromY[row]));
            // An empty target shows nothing, and `pieceOf` could not divide by its size.
            if (!to.isEmpty())
                patches.push_back({to, {}, image, from});
        }
    }
    return patches;
}

Patches borderPatches(const QRect& rect, int width, qreal radius, const QColor& color)
{
    // Only the bands that hold the curves need a painted image. Between them the border is two
    // plain strips, however tall the view is.
    const auto [top, middle, bottom] = bandsOf(rect, std::max<qreal>(radius, width));
    QPainterPath ring = roundedRectPath(rect, radius);
    if (const QRectF hole = inset(rect, width, width); hole.isValid())
        ring.addPath(roundedRectPath(hole, radius - width));

    Patches patches;
    for (const QRect& band : {top, bottom}) {
        if (band.isEmpty())
            continue;
        patches.push_back(radius > 0 ? paintedPatch(band, [&](QPainter& painter) { painter.fillPath(ring, color); })
                                     : Patch{band, color});
    }
    if (!middle.isEmpty()) {
        // Rounded up so that the strips fill a narrow view: with a border of 4 in a width of 5,
        // each is 3 pixels wide.
        const int side = std::min(width, (middle.width() + 1) / 2);
        patches.push_back({QRect(middle.x(), middle.y(), side, middle.height()), color});
        patches.push_back({QRect(middle.x() + middle.width() - side, middle.y(), side, middle.height()), color});
    }
    return patches;
}

Patches masked(const Patches& patches, const Mask& mask)
{
    Patches result;
    for (const Patch& patch : patches) {
        if (!mask.cuts(patch.target)) {
            result.push_back(patch);
            continue;
        }
        // A patch that fills a mask of 100 by 400 with a radius of 10 becomes three pieces, 10,
        // 380 and 10 pixels high. Only the first and last become new images.
        for (const QRect& band : bandsOf(mask.rect, mask.radius)) {
            if (band.isEmpty() || !band.intersects(patch.target))
                continue;
            const Patch piece = pieceOf(patch, band & patch.target);
            result.push_back(mask.cuts(piece.target) ? withCornersCut(piece, mask) : piece);
        }
    }
    return result;
}

int blurReach(qreal radius)
{
    // Each pass spreads the shape by the rounded radius: 4.4 gives 4 pixels a pass and 12 in all,
    // and 0.4 gives no blur.
    return kBlurPasses * std::max(0, qRound(radius));
}

QImage blurredSilhouette(const Patches& patches, const QRect& area, const QColor& color, qreal radius)
{
    const int reach = blurReach(radius);
    // Leaves the blur room to run out, so the image starts `reach` pixels above and to the left of
    // `area`.
    const QRect padded = area.adjusted(-reach, -reach, reach, reach);
    QImage shape = paintedPatch(padded, [&](QPainter& painter) {
        paint(patches, painter);
    }).image.convertToFormat(QImage::Format_Alpha8);

    // Three box blurs come close to a Gaussian one.
    for (int pass = 0; pass < kBlurPasses && reach > 0; ++pass) {
        // Alpha8 has one byte per pixel, so neighbours in a row are 1 byte apart and those in a
        // column a whole line apart, padding included.
        for (int y = 0; y < shape.height(); ++y)
            smooth(shape.scanLine(y), shape.width(), 1, reach / kBlurPasses);
        for (int x = 0; x < shape.width(); ++x)
            smooth(shape.bits() + x, shape.height(), shape.bytesPerLine(), reach / kBlurPasses);
    }
    return paintedPatch(shape.rect(), [&](QPainter& painter) {
        // The colour first fills the image, then keeps only as much alpha as the blurred shape has
        // at each pixel.
        painter.fillRect(shape.rect(), color);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.drawImage(0, 0, shape);
    }).image;
}

void paint(const Patches& patches, QPainter& painter)
{
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Patch& patch : patches) {
        if (patch.image.isNull())
            painter.fillRect(patch.target, patch.color);
        else
            painter.drawImage(QRectF(patch.target), patch.image, patch.source);
    }
}

} // namespace vzt::ui
