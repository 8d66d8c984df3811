#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Asks the service to make a station seeded by one thing the listener chose. Every form ends in
/// `kNotifyCreateSearchStationSuccess`, whose user info is what the call was given ("artistId", "songId", "perfId",
/// "albumId", "playlistUri", "name", each when present) and "station", or in `kNotifyCreateSearchStationFailure` with
/// that same record. A listener tells its own request by the seed id in it.
class StationBuilderCalls : public virtual ServiceCore {
public:
    void createSingleArtistStation(const QString& artistId, const QString& name);
    /// Sends nothing, and posts nothing, when neither id is given.
    void createStationFromSong(
        const QString& songId, const QString& perfId, const QString& artistId, const QString& name, bool firstSongPlay);
    void createSingleSongStation(
        const QString& songId, const QString& artistId, const QString& name, bool firstSongPlay);
    void createSinglePerfStation(
        const QString& perfId, const QString& artistId, const QString& name, bool firstSongPlay);
    void createAlbumStation(const QString& albumId, const QString& name);
    void createPlaylistStation(const QString& playlistUri, const QString& name);
    /// Its outcomes have no record: success has "station" alone, and failure no user info.
    void createFavoriteSongsStation();

private:
    enum class Seed { Artist, Song, Album, Playlist };

    void build(const QString& url, Seed seed, QVariantMap record, const char* call, const char* errorHandler);
    void onCreateStationSuccess(const NetworkDelegate& request, Seed seed, const QVariantMap& record, const char* call);
};

} // namespace vzt::radio
