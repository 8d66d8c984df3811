/*
 * Remembers what a track was played from, and turns that record back into something playable.
 * Albums, playlists and stations are first reduced to a type, id, name and picture, which serve
 * both to find an existing context row and to fill one. Going back, the stored type picks the
 * builder. The caller finds or creates the context, fills it with updateWithContext, and only then
 * inserts history rows, because each row copies the context's type and id.
 */
#include "radio/store/entities/RQKHistory.h"

#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/objects/ObjectContext.h"

namespace vzt::radio {
namespace {

// An unset type means that the playable could not be described.
struct PlayedFrom {
    OptionalText type, id, name, imageUrl;
};

PlayedFrom describeAlbum(const RQAlbum& album)
{
    const auto& [base, complete] = album.albumImageURL;
    // The base address wins. With only a complete one its text is used, and with neither the
    // picture stays unset.
    return {"album", album.albumId, album.albumName, base || !complete ? base : complete.toString()};
}

PlayedFrom describePlaylist(const RQPlaylist& playlist)
{
    // A playlist that was made around a single track is recorded as that track, unless it turns
    // out to be empty.
    const auto track = playlist.loadSource == RQPlaylist::LoadSource::SingleTrack ? playlist.trackAtIndex(0) : nullptr;
    if (track)
        return {"track", track->songId, track->displayName(), track->albumImageURL.imageServicesBaseURL};
    return {"playlist", playlist.uri, playlist.displayName(), playlist.imageUrl};
}

PlayedFrom describePlayable(const RQPlayable* playable)
{
    // A null playable fails all three casts and so ends as an empty description.
    if (const auto* playlist = dynamic_cast<const RQPlaylist*>(playable))
        return describePlaylist(*playlist);
    if (const auto* album = dynamic_cast<const RQAlbum*>(playable))
        return describeAlbum(*album);
    if (const auto* station = dynamic_cast<const RQStation*>(playable))
        return {"station", station->sid, station->displayName(), station->imageUrl};
    return {};
}

std::shared_ptr<RQPlayable> makeAlbum(const RQKHistoryContext& stored)
{
    const auto album = make<RQAlbum>();
    album->albumId = stored.contextID();
    album->albumName = stored.name();
    album->albumImageURL = {.completeRawURL = Url(stored.imageURL.value())};
    return album;
}

std::shared_ptr<RQPlayable> makePlaylist(const RQKHistoryContext& stored)
{
    const auto playlist = make<RQPlaylist>();
    playlist->uri = stored.contextID();
    playlist->name = stored.name();
    playlist->imageUrl = stored.imageURL();
    return playlist;
}

std::shared_ptr<RQPlayable> makeStation(const RQKHistoryContext& stored)
{
    const auto station = RQStation::stationFromSid(stored.contextID());
    // The station object may be in use elsewhere, so the stored name and picture only fill gaps.
    if (station && !station->stationName)
        station->stationName = stored.name();
    if (station && !station->imageUrl)
        station->imageUrl = stored.imageURL();
    return station;
}

std::shared_ptr<RQPlayable> makeTrack(const RQKHistoryContext& stored)
{
    const auto track = make<RQTrack>();
    track->songId = stored.contextID();
    track->setTitle(stored.name());
    track->trackImageURL = {.completeRawURL = Url(stored.imageURL.value())};
    return track;
}

} // namespace

std::shared_ptr<RQKHistoryContext> RQKHistoryContext::findOrCreateWithPlayable(
    const RQPlayable* playable, ObjectContext& context)
{
    const PlayedFrom wanted = describePlayable(playable);
    const auto found = context.fetch<RQKHistoryContext>({[&](const RQKHistoryContext& stored) {
        // Unset values compare equal, so a playable without an id matches a row of its type that
        // has none either.
        return stored.contextType() == wanted.type && stored.contextID() == wanted.id;
    }});
    // A failed read is kept apart from an empty result: inserting here could duplicate a row that
    // exists but could not be read.
    if (!found)
        return nullptr;
    return found->empty() ? context.insert<RQKHistoryContext>() : found->front();
}

void RQKHistoryContext::updateWithContext(const RQPlayable* playable)
{
    const PlayedFrom source = describePlayable(playable);
    if (!source.type)
        return;
    contextType = source.type;
    contextID = source.id;
    name = source.name;
    imageURL = source.imageUrl;
}

std::shared_ptr<RQPlayable> RQKHistoryContext::makePlayable() const
{
    const QString type = contextType.value();
    if (type == u"album")
        return makeAlbum(*this);
    if (type == u"playlist")
        return makePlaylist(*this);
    if (type == u"station")
        return makeStation(*this);
    return type == u"track" ? makeTrack(*this) : nullptr;
}

std::shared_ptr<RQKHistory> RQKHistory::insertFor(
    const std::shared_ptr<RQKHistoryContext>& playedFrom, const QDateTime& start)
{
    // `playedFrom` must be non-null and already inserted, as its own context creates the row.
    const auto row = playedFrom->managedObjectContext()->insert<RQKHistory>();
    row->context = playedFrom;
    row->playbackContext = playedFrom->contextType();
    row->playbackContextID = playedFrom->contextID();
    // A start of 12:00:05.730 is stored as 12:00:05.000, so a later comparison has to normalize
    // its time too.
    row->startDate = normalizeTime(start);
    return row;
}

} // namespace vzt::radio
