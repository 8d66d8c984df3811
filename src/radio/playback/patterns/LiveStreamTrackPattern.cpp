#include "radio/playback/patterns/LiveStreamTrackPattern.h"

#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

void LiveStreamTrackPattern::trackPlayerStateChanged(TrackPlayer& player, int state)
{
    if (&player == currentTrackPlayer().get()) {
        auto& service = StreamingService::streamingService();
        if (isPaused())
            service.pauseSession(station().get());
        else
            service.resumeSession(station().get());
    }
    StationTrackPattern::trackPlayerStateChanged(player, state);
}

} // namespace vzt::radio
