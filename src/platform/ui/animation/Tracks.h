#pragma once

#include <QColor>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

namespace vzt::ui {

class View;
struct RunningAnimation;

/// The properties of a view that can be animated.
struct Pose {
    /// The frame before the transform.
    QRectF box;
    QPointF boundsOrigin;
    QTransform transform;
    qreal alpha = 1;
    QColor background = Qt::transparent;
    qreal cornerRadius = 0;

    QRectF bounds() const { return {boundsOrigin, box.size()}; }
    QRectF frame() const { return transform.isIdentity() ? box : toSuperview().mapRect(bounds()); }
    QTransform toSuperview() const;
    bool operator==(const Pose&) const = default;
};

/// The animations of one view: for each property that moves, where it came from. It always goes to the view's value.
class Tracks {
public:
    enum class Property { Center, Size, BoundsOrigin, Transform, Alpha, Background, CornerRadius };

    Tracks();
    ~Tracks();

    /// Inside an animation, starts a track for each property that differs. Outside one, that property jumps.
    void record(View& view, const Pose& from, const Pose& to);
    /// The pose to show now.
    Pose apply(const Pose& target) const;

    bool isEmpty() const { return m_tracks.empty(); }
    bool blocksInteraction() const;
    void interruptAll();
    void remove(const RunningAnimation& animation);

private:
    struct Track {
        Property property;
        Pose from;
        std::shared_ptr<RunningAnimation> animation;
    };

    std::vector<Track> m_tracks;
    /// The outermost animation being set up when the view was made. The view does not grow out of nothing in it.
    unsigned m_birthAnimation;
};

/// How many animations that will end are under way.
int finiteAnimationCount();

} // namespace vzt::ui
