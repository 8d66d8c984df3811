#pragma once

#include <QtGlobal>

#include <algorithm>
#include <optional>

/// How scrolled content moves along one axis. Lengths are in points and times in seconds.
namespace vzt::ui::physics {

/// The offsets at which content can rest, and the length of the view that shows it.
struct Track {
    qreal minimum = 0;
    qreal maximum = 0;
    qreal viewLength = 0;
    bool bounces = true;

    qreal clamp(qreal offset) const { return std::clamp(offset, minimum, maximum); }
};

/// Where a finger that moves by `distance` takes the content. Beyond the track it follows less and less.
qreal dragged(qreal offset, qreal distance, const Track& track);

/// The share of its speed that content loses each second, for a view's deceleration rate.
qreal friction(qreal decelerationRate);

/// Content that has been let go. It coasts and springs back from the ends, or glides to its target if it has one.
/// Steps are exact, so their length does not change the path.
struct Motion {
    qreal offset = 0;
    qreal velocity = 0;
    std::optional<qreal> target;

    void advance(qreal time, const Track& track, qreal friction);
    bool isAtRest(const Track& track) const;

private:
    /// Answers the time left over when an end was reached.
    qreal coast(qreal time, const Track& track, qreal friction);
    void spring(qreal time, qreal anchor, qreal stiffness);
};

} // namespace vzt::ui::physics
