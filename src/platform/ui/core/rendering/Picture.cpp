/*
 * Turns a view's state into patches, and does the costly work again only when something they
 * depend on has changed. A `Placement` works out where a view lies in whole pixels and what its
 * subviews inherit: scroll offset, clip, masks and the way to the screen. `Picture::update` then
 * condenses state and placement into a recipe, and composes body and border anew if it differs
 * from the last one. Drawn tiles, the shrunken image and the shadow are cached separately, so they
 * can outlive a recipe. `paintTree` takes the same path with throwaway pictures and a QPainter.
 */
#include "platform/ui/core/rendering/Picture.h"

#include "platform/ui/core/ViewState.h"

#include <QPainter>

#include <cmath>

namespace vzt::ui {
namespace {

// A view's own drawing is kept in tiles of this height, so a tall view is painted only around the
// part that is seen.
constexpr int kTileHeight = 2048;
constexpr int kWidestTile = 8192;
/// Keeps the arithmetic on pixels within an int.
constexpr qreal kFarthestPixel = 1 << 28;

// Counts the tiles drawn and images resampled by all pictures together; a repaint served from the
// caches adds nothing.
int paints = 0;

int toPixels(qreal points, qreal pixelsPerPoint)
{
    // Clamps before converting, as a value out of an int's range has no defined result. Halves
    // always round up, 2.5 to 3 and -2.5 to -2, so edges behave alike on both sides of zero.
    return int(std::floor(std::clamp(points * pixelsPerPoint, -kFarthestPixel, kFarthestPixel) + 0.5));
}

/// Neighbours share their edges, and a hairline keeps one pixel.
QRect snapped(const QRectF& rect, qreal pixelsPerPoint)
{
    // Rounds the edges rather than the size. At a scale of 1, boxes from 0 to 10.5 and from 10.5
    // to 21 become 0 to 11 and 11 to 21, with neither gap nor overlap.
    const int x = toPixels(rect.left(), pixelsPerPoint);
    const int y = toPixels(rect.top(), pixelsPerPoint);
    return {x, y, std::max<int>(rect.width() > 0, toPixels(rect.right(), pixelsPerPoint) - x),
        std::max<int>(rect.height() > 0, toPixels(rect.bottom(), pixelsPerPoint) - y)};
}

// Where the image lies in a box of `size` points, in pixels. It is asked both for the size shown
// now and for the one an animation ends at.
QRect contentsTarget(const ViewState& state, const QSizeF& size, qreal pixelsPerPoint)
{
    const QSizeF natural = state.contents.deviceIndependentSize();
    return snapped(contentRect(natural, {QPointF(), size}, state.contentMode), pixelsPerPoint);
}

/// All that the view itself may cover.
QRect extentOf(const ViewState& state, const Placement& placement)
{
    const qreal scale = placement.inside.pixelsPerPoint;
    QRect extent(QPoint(), placement.rect.size());
    // Depending on the content mode, the image may stick out of the box.
    if (!state.contents.isNull())
        extent |= contentsTarget(state, placement.pose.box.size(), scale);
    if (state.shadow.opacity > 0) {
        // The sum of both offsets bounds the shift in either direction: an offset of 3 and -4
        // widens every side by 7 pixels, besides the blur.
        const int reach
            = blurReach(state.shadow.radius * scale) + qRound(state.shadow.offset.manhattanLength() * scale);
        extent.adjust(-reach, -reach, reach, reach);
    }
    return extent;
}

/// Masks that lie askew to the view only clip it to their rectangle.
std::vector<Mask> masksCutting(const QRect& extent, const Surroundings& inside, const QTransform& fromScreen)
{
    constexpr qreal kNoSkew = 1e-6;
    std::vector<Mask> masks;
    for (const auto& [mask, toScreen] : inside.masks) {
        // Leads from the mask's own pixels over the screen to the pixels of this view.
        const QTransform toView = toScreen * fromScreen;
        if (std::abs(toView.m12()) > kNoSkew || toView.m11() <= 0 || toView.m22() <= 0)
            continue;
        // Rounding to sixteenths, like the snapping below, keeps the noise of the matrix
        // arithmetic from making a new recipe: 10.01 becomes 10.
        const qreal radius = std::round(mask.radius * toView.m11() * 16) / 16;
        const Mask local{snapped(toView.mapRect(QRectF(mask.rect)), 1), radius, mask.corners};
        if (local.cuts(extent))
            masks.push_back(local);
    }
    return masks;
}

void append(Patches& patches, const Patches& more)
{
    patches.insert(patches.end(), more.begin(), more.end());
}

// Expects the painter's origin at the view's top left corner and its unit to be a pixel. Subviews
// are placed by their final pose, not by the one an animation shows.
void paintPlaced(View& view, const Placement& placement, QPainter& painter)
{
    ViewState& state = view.state();
    painter.save();
    if (state.clips())
        painter.setClipRect(QRect(QPoint(), placement.rect.size()), Qt::IntersectClip);
    Picture picture;
    picture.update(state, placement);
    paint(picture.body(), painter);
    for (const auto& subview : view.subviews()) {
        const Placement below(subview->state(), subview->state().pose, placement.inside);
        if (!below.isVisible)
            continue;
        painter.save();
        painter.setOpacity(painter.opacity() * below.pose.alpha);
        painter.translate(below.rect.topLeft());
        // Applied before the translation, as in `Placement`, so that both ways of drawing agree.
        painter.setTransform(below.transform, true);
        paintPlaced(*subview, below, painter);
        painter.restore();
    }
    // Comes after the subviews, because a border lies above them.
    paint(picture.border(), painter);
    painter.restore();
}

} // namespace

// The box is snapped before the scroll offset, itself in whole pixels, is taken off. Scrolling
// therefore never changes a view's size in pixels, which would make its picture be composed again.
Placement::Placement(const ViewState& state, const Pose& shown, const Surroundings& around)
    : pose(shown)
    , rect(snapped(shown.box, around.pixelsPerPoint).translated(-around.scrollOffset))
    , inside(around)
{
    const qreal scale = around.pixelsPerPoint;
    // The pose turns the view about its centre, but an item's transform works from its top left
    // corner, so the difference goes into the shift. For a quarter turn of a 100 by 40 view the
    // centre (50, 20) maps to (-20, 50), which gives a shift of (70, -30).
    if (const QTransform& turn = pose.transform; !turn.isIdentity()) {
        const QPointF pivot(rect.width() / 2.0, rect.height() / 2.0);
        const QTransform linear(turn.m11(), turn.m12(), turn.m21(), turn.m22(), 0, 0);
        QPointF shift = pivot - linear.map(pivot) + QPointF(turn.dx(), turn.dy()) * scale;
        // Without a turn, or with an exact quarter or half turn, pixels can still match those of
        // the screen. An odd size would otherwise leave them half a pixel off.
        if (std::abs(turn.m11() + turn.m12()) == 1)
            shift = shift.toPoint();
        transform = linear * QTransform::fromTranslate(shift.x(), shift.y());
    }
    inside.toScreen = transform * QTransform::fromTranslate(rect.x(), rect.y()) * around.toScreen;
    inside.scrollOffset = {toPixels(pose.boundsOrigin.x(), scale), toPixels(pose.boundsOrigin.y(), scale)};

    const QRect own(QPoint(), rect.size());
    // For a turned view this is the rectangle around it, so the clip may be too large but never
    // too small.
    if (state.clips())
        inside.clip &= inside.toScreen.mapRect(QRectF(own));
    // The masks pushed here also apply to the view's own picture, since `Picture::update` works
    // with `inside`.
    if (state.clipsToBounds && pose.cornerRadius > 0)
        inside.masks.push_back({{own, pose.cornerRadius * scale}, inside.toScreen});
    if (state.maskCorners != NoCorners)
        inside.masks.push_back({{own, state.maskRadius * scale, state.maskCorners}, inside.toScreen});
    // A view outside the clip still counts as visible, since a subview may reach into it. The
    // transform must be invertible because `Picture::update` maps the clip back into the view.
    isVisible = !state.isHidden && pose.alpha > 0 && inside.toScreen.isInvertible() && !inside.clip.isEmpty();
}

int Picture::paintCount()
{
    return paints;
}

// Answers whether the patches changed. An unseen view whose size and appearance are the same keeps
// its old patches, so it costs nothing when it scrolls back; otherwise they are emptied.
bool Picture::update(ViewState& state, const Placement& placement)
{
    const Surroundings& inside = placement.inside;
    const QTransform fromScreen = inside.toScreen.inverted();
    const QRect extent = extentOf(state, placement);
    const QRectF seen = fromScreen.mapRect(inside.clip) & QRectF(extent);
    m_isSeen = !seen.isEmpty();
    // Stale patches may stay only where they cannot be seen either.
    if (seen.isEmpty() && placement.rect.size() == m_recipe.size && state.appearanceVersion == m_recipe.version)
        return false;

    Recipe recipe;
    if (!seen.isEmpty()) {
        // Has to hold whatever `compose` depends on. Shadow, border and contents are not compared
        // here, so a change to them shows only through the appearance version.
        recipe = {.version = state.appearanceVersion,
            .pixelsPerPoint = inside.pixelsPerPoint,
            .size = placement.rect.size(),
            .shownSize = placement.pose.box.size(),
            .finalSize = state.pose.box.size(),
            .background = placement.pose.background,
            .radius = placement.pose.cornerRadius * inside.pixelsPerPoint,
            .isMagnified = std::abs(inside.toScreen.determinant()) > 1.05,
            .firstTile = int(std::max(0.0, seen.top()) / kTileHeight),
            .lastTile = int(std::max(0.0, seen.bottom()) / kTileHeight),
            .masks = masksCutting(extent, inside, fromScreen)};
    }
    if (recipe == m_recipe)
        return false;
    m_recipe = std::move(recipe);
    m_body.clear();
    m_border.clear();
    if (!seen.isEmpty())
        compose(state);
    return true;
}

// Stacks shadow, background and content into the body, and keeps the border apart because subviews
// go between. The content is made first, as the shadow of a view without background takes its
// shape.
void Picture::compose(ViewState& state)
{
    const QRect rect(QPoint(), m_recipe.size);
    Patches content = contentsPatches(state);
    if (!rect.isEmpty() && state.drawsContent())
        append(content, drawnPatches(state));

    if (state.shadow.opacity > 0 && !state.clips() && !rect.isEmpty())
        m_body = shadowPatches(state.shadow, content);
    if (m_recipe.background.alpha() > 0 && !rect.isEmpty()) {
        // A view that clips finds its own radius among the masks.
        const Mask rounding{rect, state.clipsToBounds ? 0 : m_recipe.radius};
        append(m_body, masked({{rect, m_recipe.background}}, rounding));
    }
    append(m_body, content);
    if (state.borderWidth > 0 && state.borderColor.isValid() && !rect.isEmpty()) {
        // A border of 0.3 pixels would round to nothing, so it gets at least one.
        const int width = std::max(1, toPixels(state.borderWidth, m_recipe.pixelsPerPoint));
        m_border = borderPatches(rect, width, m_recipe.radius, state.borderColor);
    }
    for (const Mask& mask : m_recipe.masks) {
        m_body = masked(m_body, mask);
        m_border = masked(m_border, mask);
    }
}

QImage Picture::resampled(const QImage& image, const QSize& size)
{
    // Keeps one copy, for the latest image and size.
    if (m_resampledKey != image.cacheKey() || m_resampled.size() != size) {
        m_resampledKey = image.cacheKey();
        m_resampled = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        ++paints;
    }
    return m_resampled;
}

Patches Picture::contentsPatches(const ViewState& state)
{
    const QImage& image = state.contents;
    // Frees the copy of a former image even if the new one is never resampled.
    if (image.cacheKey() != m_resampledKey)
        m_resampled = {};
    if (image.isNull())
        return {};
    const qreal scale = m_recipe.pixelsPerPoint;
    const QRect target = contentsTarget(state, m_recipe.shownSize, scale);
    if (target.isEmpty())
        return {};

    // Caps are in points. A cap of 10 with an image ratio of 2 and a screen scale of 3 takes 20
    // image pixels and fills 30 on the screen.
    if (const EdgeInsets& caps = state.capInsets; caps != EdgeInsets()) {
        const QMarginsF margins(caps.left, caps.top, caps.right, caps.bottom);
        return stretchedPatches(
            image, (margins * image.devicePixelRatio()).toMargins(), target, (margins * scale).toMargins());
    }
    // The renderers' own filter skips pixels when it shrinks by much, and costs the software one in every frame.
    const QSize finalSize = contentsTarget(state, m_recipe.finalSize, scale).size();
    // The copy is made for the final size, so an animation does not resample in every frame. For
    // an image 1000 wide that ends at 200, the copy serves while 100 is shown, but at 300 it would
    // look coarse and the original is used.
    const bool shrinks = finalSize.width() < image.width() && finalSize.width() >= target.width();
    const bool resamples = shrinks && !finalSize.isEmpty() && !state.contentsAreLive && !m_recipe.isMagnified;
    return {imagePatch(resamples ? resampled(image, finalSize) : image, target)};
}

Patches Picture::drawnPatches(ViewState& state)
{
    const qreal scale = m_recipe.pixelsPerPoint;
    const QSizeF points = m_recipe.finalSize;
    if (const std::tuple key(state.drawingVersion, scale, points); std::exchange(m_tilesKey, key) != key)
        m_tiles.clear();
    // One tile on either side of the seen ones is kept, so that scrolling back and forth over an
    // edge does not paint it again.
    std::erase_if(m_tiles,
        [&](const auto& tile) { return tile.first < m_recipe.firstTile - 1 || tile.first > m_recipe.lastTile + 1; });
    if (points.isEmpty())
        return {};

    // While the size animates, the final drawing is stretched to it. Text is not, as that looks broken.
    const bool stretches = m_recipe.shownSize != points && state.view.accessibilityText().isEmpty();
    const QTransform stretch = stretches ? QTransform::fromScale(m_recipe.shownSize.width() / points.width(),
                                   m_recipe.shownSize.height() / points.height())
                                         : QTransform();
    const QRect whole(0, 0, std::ceil(std::min<qreal>(points.width() * scale, kWidestTile)),
        std::ceil(std::min(points.height() * scale, kFarthestPixel)));

    Patches patches;
    for (int index = m_recipe.firstTile; index <= m_recipe.lastTile; ++index) {
        const QRect area = whole & QRect(0, index * kTileHeight, kWidestTile, kTileHeight);
        if (area.isEmpty())
            break;
        QImage& tile = m_tiles[index];
        if (tile.isNull()) {
            tile = transparentImage(area.size());
            tile.setDevicePixelRatio(scale);
            QPainter painter(&tile);
            painter.setRenderHints(
                QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
            // QPainter takes a ratio below 1 for 1, and a small window has such a ratio.
            if (scale < 1)
                painter.scale(scale, scale);
            // Moves the drawing up to where the tile starts, in points: tile 1 at a scale of 2
            // starts 2048 pixels or 1024 points down.
            painter.translate(0, -area.y() / scale);
            state.draw(painter);
            ++paints;
        }
        patches.push_back(imagePatch(tile, snapped(stretch.mapRect(QRectF(area)), 1)));
    }
    return patches;
}

Patches Picture::shadowPatches(const Shadow& shadow, const Patches& content)
{
    const qreal blur = shadow.radius * m_recipe.pixelsPerPoint;
    const int reach = blurReach(blur);
    const QRect rect(QPoint(), m_recipe.size);
    const QRect target
        = rect.adjusted(-reach, -reach, reach, reach).translated((shadow.offset * m_recipe.pixelsPerPoint).toPoint());
    QColor color = shadow.color;
    color.setAlphaF(std::min(1.0, color.alphaF() * shadow.opacity));

    if (m_recipe.background.alpha() == 0) {
        // This shadow needs the whole content in one image, so a view taller than a tile goes
        // without.
        if (content.empty() || rect.height() > kTileHeight)
            return {};
        return {imagePatch(blurredSilhouette(content, rect, color, blur), target)};
    }

    // The shadow of a small box with the same corners is stretched.
    const int corner = int(std::ceil(m_recipe.radius)) + reach;
    // With a radius of 10 and a reach of 6 the box is at most 34 pixels square and its shadow 46.
    // Caps of 22 then leave 2 pixels to stretch. A larger view that changes size keeps the same
    // box, and so needs no new blur.
    const QRect box(QPoint(), rect.size().boundedTo(QSize(2 * corner + 2, 2 * corner + 2)));
    const std::tuple key(shadow, box.size(), blur, m_recipe.radius, m_recipe.background.alpha());
    if (std::exchange(m_shadowKey, key) != key)
        m_shadow = blurredSilhouette(masked({{box, m_recipe.background}}, {box, m_recipe.radius}), box, color, blur);
    const int capX = (m_shadow.width() - 1) / 2;
    const int capY = (m_shadow.height() - 1) / 2;
    const QMargins caps(capX, capY, capX, capY);
    return stretchedPatches(m_shadow, caps, target, caps);
}

void paintTree(View& view, QPainter& painter)
{
    const qreal scale = std::sqrt(std::abs(painter.deviceTransform().determinant()));
    if (scale <= 0)
        return;
    // The view is painted at the painter's origin, so its own position and transform are dropped.
    Pose pose = view.state().pose;
    pose.box.moveTopLeft({});
    pose.transform = {};
    const Surroundings around{.pixelsPerPoint = scale, .clip = snapped(pose.box, scale)};

    painter.save();
    // Placements are in pixels already, so the painter's scale is undone first.
    painter.scale(1 / scale, 1 / scale);
    paintPlaced(view, Placement(view.state(), pose, around), painter);
    painter.restore();
}

} // namespace vzt::ui
