#pragma once

#include "radio/playback/players/TrackPlayer.h"

namespace vzt::radio {

namespace TrackPlayerFactory {

/// The player for the track's kind: an ad slot, a live stream, or anything else through the media player.
std::shared_ptr<TrackPlayer> trackPlayerForTrack(
    const std::shared_ptr<RQTrack>& track, std::weak_ptr<TrackPlayerDelegate> delegate);

} // namespace TrackPlayerFactory

} // namespace vzt::radio
