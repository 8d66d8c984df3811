#include "radio/playback/patterns/PlaylistTrackPattern.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

PlaylistTrackPattern::PlaylistTrackPattern(std::shared_ptr<RQPlaylist> playlist, int startIndex)
    : OnDemandTrackPattern(playlist, playlist->tracks.value_or(ListOf<RQTrack>()), startIndex)
{
}

std::shared_ptr<RQPlaylist> PlaylistTrackPattern::playlist() const
{
    return std::static_pointer_cast<RQPlaylist>(playable());
}

void PlaylistTrackPattern::loadInitialTracks()
{
    const auto playlist = this->playlist();
    if (playlist->hasLoadedTrackListing()) {
        startWithTracks(*playlist->tracks);
        return;
    }
    const QString uri = orEmpty(playlist->uri);
    const auto done = [this, uri](const Notification&) {
        Notifications::unregisterForNotification(kNotifyPlaylistInfoSuccess, uri, this);
        Notifications::unregisterForNotification(kNotifyPlaylistInfoFailure, uri, this);
        startWithTracks(this->playlist()->tracks.value_or(ListOf<RQTrack>()));
    };
    Notifications::registerForNotification(kNotifyPlaylistInfoSuccess, uri, this, done);
    Notifications::registerForNotification(kNotifyPlaylistInfoFailure, uri, this, done);
    StreamingService::streamingService().fetchPlaylist(playlist);
}

} // namespace vzt::radio
