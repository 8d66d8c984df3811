#include "radio/playback/patterns/AlbumTrackPattern.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/service/StreamingService.h"

namespace vzt::radio {

AlbumTrackPattern::AlbumTrackPattern(std::shared_ptr<RQAlbum> album, int startIndex)
    : OnDemandTrackPattern(album, album->tracks, startIndex)
{
}

std::shared_ptr<RQAlbum> AlbumTrackPattern::album() const
{
    return std::static_pointer_cast<RQAlbum>(playable());
}

void AlbumTrackPattern::loadInitialTracks()
{
    const auto album = this->album();
    if (album->loadSource == RQAlbum::LoadSource::Full && !album->tracks.empty()) {
        startWithTracks(album->tracks);
        return;
    }
    const QString id = orEmpty(album->albumId);
    const auto done = [this, id](const Notification& outcome) {
        Notifications::unregisterForNotification(kNotifyAlbumInfoSuccess, id, this);
        Notifications::unregisterForNotification(kNotifyAlbumInfoFailure, id, this);
        const auto full = outcome.userInfo.value("album").value<std::shared_ptr<RQAlbum>>();
        startWithTracks(full ? full->tracks : this->album()->tracks);
    };
    Notifications::registerForNotification(kNotifyAlbumInfoSuccess, id, this, done);
    Notifications::registerForNotification(kNotifyAlbumInfoFailure, id, this, done);
    StreamingService::streamingService().fetchAlbumInfo(id);
}

} // namespace vzt::radio
