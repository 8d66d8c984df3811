#include "platform/ui/scrolling/ScrollPhysics.h"

#include <cmath>

namespace vzt::ui::physics {
namespace {

constexpr qreal kRubberBandGive = 0.55;
constexpr qreal kBounceStiffness = 14;
constexpr qreal kGlideStiffness = 22;
constexpr qreal kFastestBounce = 4000;
constexpr qreal kRestingSpeed = 15;
constexpr qreal kRestingDistance = 0.5;

qreal stretched(qreal pull, qreal length)
{
    const qreal give = kRubberBandGive * pull;
    return give * length / (length + std::abs(give));
}

qreal pullThatStretches(qreal stretch, qreal length)
{
    return stretch * length / (kRubberBandGive * std::max(length - std::abs(stretch), 1.0));
}

} // namespace

qreal dragged(qreal offset, qreal distance, const Track& track)
{
    if (!track.bounces || track.viewLength <= 0)
        return track.clamp(offset + distance);

    const qreal edge = track.clamp(offset);
    const qreal free = edge + pullThatStretches(offset - edge, track.viewLength) + distance;
    const qreal newEdge = track.clamp(free);
    return newEdge + stretched(free - newEdge, track.viewLength);
}

qreal friction(qreal decelerationRate)
{
    return -1000 * std::log(std::clamp(decelerationRate, 0.01, 0.9999));
}

void Motion::advance(qreal time, const Track& track, qreal friction)
{
    if (target) {
        target = track.clamp(*target);
        // Any faster, and the content would shoot past its target.
        const qreal limit = kGlideStiffness * std::abs(*target - offset);
        velocity = std::clamp(velocity, -limit, limit);
        spring(time, *target, kGlideStiffness);
        return;
    }

    if (offset == track.clamp(offset))
        time = coast(time, track, friction);
    if (time > 0)
        spring(time, track.clamp(offset), kBounceStiffness);
}

bool Motion::isAtRest(const Track& track) const
{
    return velocity == 0 && offset == track.clamp(target.value_or(offset));
}

qreal Motion::coast(qreal time, const Track& track, qreal friction)
{
    const qreal speed = std::abs(velocity);
    if (speed <= kRestingSpeed) {
        velocity = 0;
        return 0;
    }

    const qreal direction = velocity / speed;
    const qreal speedAtEnd = speed - friction * std::abs((velocity > 0 ? track.maximum : track.minimum) - offset);
    const qreal newSpeed = std::max(speed * std::exp(-friction * time), kRestingSpeed);
    if (newSpeed > speedAtEnd) {
        offset += direction * (speed - newSpeed) / friction;
        velocity = newSpeed > kRestingSpeed ? direction * newSpeed : 0;
        return 0;
    }

    offset = velocity > 0 ? track.maximum : track.minimum;
    velocity = track.bounces ? direction * std::min(speedAtEnd, kFastestBounce) : 0;
    return time - std::log(speed / speedAtEnd) / friction;
}

void Motion::spring(qreal time, qreal anchor, qreal stiffness)
{
    // A critically damped spring: the quickest return that does not swing.
    const qreal distance = offset - anchor;
    const qreal impulse = velocity + stiffness * distance;
    const qreal decay = std::exp(-stiffness * time);
    offset = anchor + (distance + impulse * time) * decay;
    velocity = (velocity - stiffness * impulse * time) * decay;
    if (std::abs(offset - anchor) < kRestingDistance && std::abs(velocity) < kRestingSpeed) {
        offset = anchor;
        velocity = 0;
    }
}

} // namespace vzt::ui::physics
