#pragma once

#include <memory>

namespace vzt::radio {

class RQTrack;

/// Why a track ended. The service hears of all but the first three as a stop.
enum class StopSkipReason { None = 0, Skip = 1, End = 2, ChangeStation = 3, Error = 6, Stop = 7 };

/// How one track played, as reported with the next request. Times are in seconds.
struct RQTrackPlaybackStatus {
    std::shared_ptr<RQTrack> track;
    bool hasStarted = false;
    double durationPlayed = 0;
    /// Both count only what happened after the start.
    int numBufferingEvents = 0;
    double bufferingTime = 0;
    /// Between the wanted and the real start.
    double startDelayInterval = 0;
    /// The position of the track before it when this one's fetch began.
    double prefetchStart = 0;
    /// The fraction that was loaded at the start.
    float prefetchPercent = 0;
    StopSkipReason skipReason = StopSkipReason::None;
    bool skipped = false;
};

} // namespace vzt::radio
