#include "radio/playback/players/TrackPlaybackReport.h"

namespace vzt::radio::TrackPlaybackReport {

QString endTypeForReason(StopSkipReason reason)
{
    // Codes 4 and 5 are skips of other kinds, which the service may send back.
    switch (int(reason)) {
    case int(StopSkipReason::End): return QStringLiteral("End");
    case int(StopSkipReason::Error): return QStringLiteral("Error");
    case int(StopSkipReason::Skip):
    case 4:
    case 5: return QStringLiteral("Skip");
    default: return QStringLiteral("Unknown");
    }
}

void trackEndedForReason(RQTrackPlaybackStatus& status, StopSkipReason reason)
{
    status.skipReason = reason;
    status.skipped = reason == StopSkipReason::Skip;
}

} // namespace vzt::radio::TrackPlaybackReport
