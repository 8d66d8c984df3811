#pragma once

#include "radio/service/RQTrackPlaybackStatus.h"

#include <QVariantMap>

#include <QString>

/// Ending the report on a played track.
namespace vzt::radio::TrackPlaybackReport {

/// "End", "Skip", "Error" or "Unknown", as the beacons name how a track ended.
QString endTypeForReason(StopSkipReason reason);
/// What the beacons hear of a track that ended. `startTime` is in seconds since 1970.
QVariantMap beaconFields(const RQTrackPlaybackStatus& status, double startTime);
/// Records why the track ended, and tells the beacons.
void trackEndedForReason(RQTrackPlaybackStatus& status, StopSkipReason reason, double startTime = 0);

} // namespace vzt::radio::TrackPlaybackReport
