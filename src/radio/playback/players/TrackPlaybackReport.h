#pragma once

#include "radio/service/RQTrackPlaybackStatus.h"

#include <QString>

/// Ending the report on a played track.
namespace vzt::radio::TrackPlaybackReport {

/// "End", "Skip", "Error" or "Unknown", as the beacons name how a track ended.
QString endTypeForReason(StopSkipReason reason);
/// Records why the track ended, and tells the beacons.
void trackEndedForReason(RQTrackPlaybackStatus& status, StopSkipReason reason);

} // namespace vzt::radio::TrackPlaybackReport
