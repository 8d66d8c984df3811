#pragma once

#include "radio/playback/patterns/StationTrackPattern.h"

namespace vzt::radio {

/// A station that streams: the service gives it one endless track, and hears when the listener pauses and resumes.
class LiveStreamTrackPattern : public StationTrackPattern {
public:
    using StationTrackPattern::StationTrackPattern;

    bool canSkip() const override { return false; }

protected:
    void trackPlayerStateChanged(TrackPlayer& player, int state) override;
};

} // namespace vzt::radio
