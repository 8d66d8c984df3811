/*
 * Makes a new player of the class that suits the track, and gives it the track and the delegate.
 */
#include "radio/playback/players/TrackPlayerFactory.h"

#include "radio/catalogue/items/RQTrack.h"
#include "radio/playback/players/LiveStreamTrackPlayer.h"
#include "radio/playback/players/TritonAdTrackPlayer.h"

namespace vzt::radio::TrackPlayerFactory {

std::shared_ptr<TrackPlayer> trackPlayerForTrack(
    const std::shared_ptr<RQTrack>& track, std::weak_ptr<TrackPlayerDelegate> delegate)
{
    // Asked before the streaming check, so a track that passes both gets the ad player. The track
    // must not be null.
    if (track->isTritonAdType())
        return make<TritonAdTrackPlayer>(track, std::move(delegate));
    if (track->isStreamingType())
        return make<LiveStreamTrackPlayer>(track, std::move(delegate));
    return make<RQAVTrackPlayer>(track, std::move(delegate));
}

} // namespace vzt::radio::TrackPlayerFactory
