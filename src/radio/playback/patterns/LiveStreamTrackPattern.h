#pragma once

#include "radio/playback/patterns/StationTrackPattern.h"

namespace vzt::radio {

/// A station known to stream: the service gives it one endless track, which cannot be skipped.
class LiveStreamTrackPattern : public StationTrackPattern {
public:
    using StationTrackPattern::StationTrackPattern;

    bool isLive() const override { return true; }
    bool canSkip() const override { return false; }
};

} // namespace vzt::radio
