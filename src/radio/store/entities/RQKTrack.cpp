/*
 * Converts between catalogue tracks and their stored rows, and registers the import mapper for
 * playlists. Tracks have no mapper here: a caller finds or creates the row, then copies the whole
 * track into it with updateWithTrack. makeRQTrackForManagedObjectTrack reads the same fields back,
 * so a field added to one of the two belongs in the other as well.
 */
#include "radio/store/entities/RQKTrack.h"

#include "radio/catalogue/items/RQTrack.h"
#include "radio/store/data/RQKCoreDataManager.h"

namespace vzt::radio {

std::shared_ptr<RQKTrack> RQKTrack::findOrCreateWithIdentifier(const OptionalText& tid, ObjectContext& context)
{
    const auto found = RQKCoreDataManager::sharedInstance().fetchForPredicate<RQKTrack>(
        [&](const RQKTrack& track) { return track.trackId() == tid; }, &context);
    return found ? found : context.insert<RQKTrack>();
}

std::shared_ptr<RQTrack> RQKTrack::makeRQTrackForManagedObjectTrack(const RQKTrack& stored)
{
    // This is a new object at each call, unlike stations, which are shared by sid.
    const auto track = make<RQTrack>();
    track->tid = stored.trackId();
    track->songId = stored.songId();
    track->pid = stored.performanceId();
    track->setTitle(stored.title());
    track->setArtistId(stored.artistId());
    track->setArtistName(stored.artistName());
    track->setAlbumId(stored.albumId());
    track->albumName = stored.albumName();
    track->trackImageURL = {.completeRawURL = Url(stored.imageUrl.value())};
    track->olicensed = stored.olicensed();
    track->basicRadio = stored.basicRadio();
    track->cantrackrate = stored.cantrackrate();
    track->canartistrate = stored.canartistrate();
    return track;
}

void RQKTrack::updateWithTrack(const RQTrack& track)
{
    if (isDeleted())
        return;
    // Just the complete address is stored; a track that has only a base address for its picture
    // ends up without one.
    const Url& image = track.trackImageURL.completeRawURL;
    trackId = track.tid;
    songId = track.songId;
    performanceId = track.pid;
    title = track.title();
    artistId = track.artistId();
    artistName = track.artistName();
    albumId = track.albumId();
    albumName = track.albumName;
    imageUrl = image ? OptionalText(image.toString()) : std::nullopt;
    olicensed = track.olicensed;
    basicRadio = track.basicRadio;
    cantrackrate = track.cantrackrate;
    canartistrate = track.canartistrate;
}

void RQKPlaylist::setupMaps()
{
    // The tracks and `dateFetchMatched` are not mapped, so an import has to set them itself.
    const auto mapper = std::make_shared<RQKManagedObjectMapper>("remoteID",
        RQKManagedObjectMap::mapsFromDictionary({{"id", "remoteID"}, {"image", "imagePath"}, {"name", "name"},
            {"playlistDescription", "playlistDescription"}, {"lmtime", "lmtime"}}));
    mapper->ignoreNullValueOverwrites = true;
    RQKCoreDataManager::sharedInstance().setObjectMapper(mapper, kEntityName);
}

} // namespace vzt::radio
