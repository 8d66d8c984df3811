#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

class TrackPattern;

/// What a track pattern tells the play manager. On the main thread.
class TrackPatternDelegate {
public:
    virtual ~TrackPatternDelegate() = default;

    /// Playing, paused, stalled or stopped changed.
    virtual void trackpatternStateChanged(TrackPattern&) { }
    virtual void trackpatternProgressed(TrackPattern&, double /*elapsed*/, double /*remaining*/) { }
    /// Another track has become the current one.
    virtual void trackpatternNewCurrentTrack(TrackPattern&, const std::shared_ptr<RQTrack>&) { }
    virtual void trackpatternWouldLikeToSetTrackHistory(TrackPattern&, ListOf<RQTrack> /*tracks*/) { }
    /// The pattern has nothing more to play: its list ended, the service refused it, or too many tracks in a row
    /// failed.
    virtual void trackpatternGaveUp(TrackPattern&) { }
};

} // namespace vzt::radio
