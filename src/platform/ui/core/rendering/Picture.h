#pragma once

#include "platform/ui/animation/Tracks.h"
#include "platform/ui/core/View.h"
#include "platform/ui/core/rendering/Patch.h"

#include <map>
#include <optional>

namespace vzt::ui {

/// A round clip of an ancestor, with the way from that ancestor's pixels to the screen's.
struct InheritedMask {
    Mask mask;
    QTransform toScreen;
};

/// What a view's place in the tree gives it. Lengths are pixels.
struct Surroundings {
    qreal pixelsPerPoint = 1;
    /// The superview's bounds origin.
    QPoint scrollOffset;
    QTransform toScreen;
    /// In screen pixels.
    QRectF clip;
    std::vector<InheritedMask> masks;
};

/// A view's pose, snapped to pixels so that text and edges stay sharp.
struct Placement {
    Placement(const ViewState& state, const Pose& pose, const Surroundings& around);

    Pose pose;
    /// In the superview, before the transform.
    QRect rect;
    /// About the rectangle's top left corner.
    QTransform transform;
    /// What the view itself and its subviews are drawn in.
    Surroundings inside;
    bool isVisible = false;
};

/// The patches that show one view, without its subviews. It keeps what is costly to make, so that moving, fading and
/// scaling the view paint nothing.
class Picture {
public:
    /// Answers whether the patches changed. Nothing is painted while the view lies outside the clip.
    bool update(ViewState& state, const Placement& placement);

    /// Below and above the subviews.
    const Patches& body() const { return m_body; }
    const Patches& border() const { return m_border; }
    /// Whether the last update found some of the view inside the clip.
    bool isSeen() const { return m_isSeen; }

    static int paintCount();

private:
    /// All that the patches depend on.
    struct Recipe {
        unsigned version = 0;
        qreal pixelsPerPoint = 0;
        QSize size;
        QSizeF shownSize;
        QSizeF finalSize;
        QColor background;
        qreal radius = 0;
        bool isMagnified = false;
        int firstTile = 0;
        int lastTile = 0;
        std::vector<Mask> masks;

        bool operator==(const Recipe&) const = default;
    };

    void compose(ViewState& state);
    Patches contentsPatches(const ViewState& state);
    Patches drawnPatches(ViewState& state);
    Patches shadowPatches(const Shadow& shadow, const Patches& content);
    QImage resampled(const QImage& image, const QSize& size);

    Recipe m_recipe;
    Patches m_body;
    Patches m_border;

    /// What `draw` painted, in horizontal strips so that a long text needs no huge image.
    std::map<int, QImage> m_tiles;
    std::tuple<unsigned, qreal, QSizeF> m_tilesKey;
    QImage m_resampled;
    qint64 m_resampledKey = 0;
    QImage m_shadow;
    std::tuple<Shadow, QSize, qreal, qreal, int> m_shadowKey;
    bool m_isSeen = false;
};

/// Paints a view and its subviews without the scene graph, in points.
void paintTree(View& view, QPainter& painter);

} // namespace vzt::ui
