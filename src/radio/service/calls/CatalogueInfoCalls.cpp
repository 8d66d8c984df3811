/*
 * Fetches descriptions of tracks, artists, albums and stations, a station's ratings, and the
 * activities for a time of day. All but the activities go through a shared gate that holds an id
 * in the set of its kind until the answer arrives. The body then goes to a reader, which parses
 * it, decides whether it says enough, and passes the result on. A failed transport takes the same
 * path with an empty body, so the readers hold the failure handling for both cases.
 */
#include "radio/service/calls/CatalogueInfoCalls.h"

#include "radio/responses/ItemParsers.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/StationParsers.h"
#include "radio/service/ServiceStores.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {
namespace {

// Takes the name of the id parameter as well, since the artist, album and station pages each call
// it differently.
QString infoUrl(const char* path, const char* parameter, const QString& id)
{
    return ServiceUrl::www(path).param(parameter, id).appendXsltParams();
}

// Tells a real description from an empty shell: an artist with neither a biography nor one filled
// list does not count. A list that is absent and one that is empty are treated alike.
bool saysAnything(const RQArtist& artist)
{
    const auto hasAny = [](const auto& list) { return list && !list->empty(); };
    return hasText(artist.artistBio) || hasAny(artist.albums) || hasAny(artist.relatedArtists) || hasAny(artist.tracks)
        || hasAny(artist.stations);
}

} // namespace

// The set is captured by reference and changed when the answer comes, so it must outlive the
// request; pass a member, not a local. Each kind has its own set, so a track and an album with
// equal ids do not block each other.
void CatalogueInfoCalls::fetchOnce(QSet<QString>& inFlight, const QString& id, const QString& url,
    const char* errorHandler, std::function<void(const QByteArray&)> read)
{
    if (id.isEmpty() || inFlight.contains(id))
        return;
    inFlight.insert(id);
    const auto finish = [&inFlight, id, read](const QByteArray& body) {
        // The id is released before the body is read. A listener that reacts to the reader's
        // notification by asking for the same id can thus start a new request.
        inFlight.remove(id);
        read(body);
    };
    send({.url = url,
        .onSuccess = [finish](const NetworkResult& result) { finish(result.request->recvData()); },
        .onError =
            [finish, errorHandler](const Error& error) {
                logError(errorHandler, error);
                // An empty body leaves the reader to report the failure, and it also releases the
                // id, without which later calls for it would do nothing.
                finish({});
            }});
}

// Listeners may wait for the bare name or for the name with an id, so both forms are posted with
// the same contents, the bare one first.
void CatalogueInfoCalls::postPlainThenIdentified(
    const QString& name, const QString& identifier, const QVariantMap& userInfo)
{
    post(name, userInfo);
    post(name, identifier, userInfo);
}

void CatalogueInfoCalls::fetchTrackInfoBySongId(const QString& songId)
{
    const QString url = ServiceUrl::www("/xslte/songFull")
                            .param("songId", songId)
                            .param("lyricsType", "full")
                            .param("beacon", "expand")
                            .appendXsltParams();
    fetchOnce(m_tracksInFlight, songId, url, "onTrackInfoError",
        [this, songId](const QByteArray& body) { readTrackInfo(body, songId); });
}

// What matters is a track with a tid, not whether the parser was content: the track was asked for
// by songId, but an answer without a tid is a failure.
void CatalogueInfoCalls::readTrackInfo(const QByteArray& body, const QString& songId)
{
    RQTrackInfoXmlParser parser;
    parser.parseData(body);
    QVariantMap info = {{"songId", songId}};
    if (!parser.track || !hasText(parser.track->tid)) {
        // Here, and on success below, the notifications go out before the stores are told, the
        // reverse of artists and albums. A listener should take the track from the notification
        // rather than from the stores.
        postPlainThenIdentified(kNotifyTrackInfoFailure, songId, info);
        serviceStores().setTrackInfoError(0, songId);
        return;
    }
    info.insert("track", QVariant::fromValue(parser.track));
    post(kNotifyTrackInfoSuccess, songId, info);
    post(kNotifyTrackInfoSuccess, info);
    serviceStores().setTrackInfo(parser.track, songId);
}

void CatalogueInfoCalls::fetchArtistInfo(const QString& artistId)
{
    fetchOnce(m_artistsInFlight, artistId, infoUrl("/xslte/artistFull", "artistId", artistId), "onArtistInfoError",
        [this, artistId](const QByteArray& body) { readArtistInfo(body, artistId); });
}

void CatalogueInfoCalls::readArtistInfo(const QByteArray& body, const QString& artistId)
{
    ArtistInfoXmlParser parser;
    parser.parseData(body);
    const auto artist = parser.artist;
    // The parser's own verdict is not asked for, so an artist from a body that broke off still
    // passes if it has something to show.
    if (!artist || !saysAnything(*artist)) {
        serviceStores().setArtistInfoError(0, artistId);
        postPlainThenIdentified(kNotifyArtistInfoFailure, artistId);
        return;
    }
    // Done before the artist is stored and posted, so both receive it with a picture address if
    // the answer named one.
    if (!artist->imageUrl && !artist->imageUrls.isEmpty())
        artist->imageUrl = artist->imageUrls.first();
    serviceStores().setArtistInfo(artist, artistId);
    post(kNotifyArtistInfoSuccess, {{"artist", QVariant::fromValue(artist)}});
}

void CatalogueInfoCalls::fetchAlbumInfo(const QString& albumId)
{
    fetchOnce(m_albumsInFlight, albumId, infoUrl("/xslte/albumFull", "albumId", albumId), "onAlbumInfoError",
        [this, albumId](const QByteArray& body) { readAlbumInfo(body, albumId); });
}

void CatalogueInfoCalls::readAlbumInfo(const QByteArray& body, const QString& albumId)
{
    AlbumInfoXmlParser parser;
    // Stricter than for artists: the body must parse whole. The check for an id also makes it
    // valid to dereference the id further down.
    if (!parser.parseData(body) || !parser.album || !hasText(parser.album->albumId)) {
        serviceStores().setAlbumInfoError(0, albumId);
        postPlainThenIdentified(kNotifyAlbumInfoFailure, albumId);
        return;
    }
    // Stored under the id that was asked for, but announced under the id in the answer. If "a1" is
    // asked for and the answer says "a2", the stores use "a1" and the identified notification
    // "a2".
    serviceStores().setAlbumInfo(parser.album, albumId);
    postPlainThenIdentified(
        kNotifyAlbumInfoSuccess, *parser.album->albumId, {{"album", QVariant::fromValue(parser.album)}});
}

void CatalogueInfoCalls::fetchStationInfo(const QString& sid)
{
    fetchOnce(m_stationsInFlight, sid, infoUrl("/xslte/stationFull", "sid", sid), "onFetchStationInfoError",
        [this, sid](const QByteArray& body) { readStationInfo(body, sid); });
}

void CatalogueInfoCalls::readStationInfo(const QByteArray& body, const QString& sid)
{
    StationDescriptionXmlParser parser;
    // Kept in a variable because the parser may have built a station even from a body that broke
    // off, and the two cases part below.
    const bool isWhole = parser.parseData(body);
    if (isWhole && parser.station && hasText(parser.station->sig)) {
        serviceStores().storeStationInfo(sid, *parser.station);
        postPlainThenIdentified(kNotifyStationInfoSuccess, sid, {{"station", QVariant::fromValue(parser.station)}});
        return;
    }
    // Half a definition must not pass for a fresh one.
    if (!isWhole && parser.station)
        parser.station->setLoadSource(RQStation::LoadSource::Partial);
    // The stores are not told of this failure, and neither notification carries any contents.
    Notifications::postNotification(kNotifyStationInfoFailure);
    Notifications::postNotification(kNotifyStationInfoFailure, sid, nullptr);
}

void CatalogueInfoCalls::fetchRatingsForStation(const std::shared_ptr<RQStation>& station)
{
    if (!station || !station->sid)
        return;
    // Holds the station itself, so it stays alive until the answer arrives, and its two lists are
    // replaced together. With an empty body the parser has no ratings, which is how a failure
    // empties them.
    const auto read = [station](const QByteArray& body) {
        StationRatingsXmlParser parser;
        parser.parseData(body);
        station->setTrackRatings(parser.trackRatings);
        station->setArtistRatings(parser.artistRatings);
    };
    const QString sid = *station->sid;
    // The address of the ratings is derived from the sid, so one without "stations" has none. The
    // lists are emptied at once, without touching the set of ids in flight.
    if (!sid.contains("stations")) {
        logError("onRatingsError", {});
        read({});
        return;
    }
    // Turns "stations/12" into "ratings/12". The replacement works on a copy, since the unchanged
    // sid is still needed as the key below.
    const QString url = ServiceUrl::www("/wsv1").segments(QString(sid).replace("stations", "ratings"));
    fetchOnce(m_ratingsInFlight, sid, url, "onRatingsError", read);
}

// Does not pass through the gate: two calls make two requests, each with its own notification.
void CatalogueInfoCalls::fetchActivitiesForDay(int day, int time)
{
    const auto onSuccess = [this](const NetworkResult& result) {
        RQActivitiesXmlParser parser;
        if (!isRefused(*result.request) && parser.parseData(result.request->recvData()))
            post(kNotifyFetchActivitiesSuccess, {{"activities", QVariant::fromValue(parser.activities)}});
        else
            post(kNotifyFetchActivitiesFailure);
    };
    send({.url = ServiceUrl::www("/xslte/activityDayPartTree").param("day", day).param("time", time).appendXsltParams(),
        .onSuccess = onSuccess,
        .onError = posting("onFetchActivitiesError", kNotifyFetchActivitiesFailure)});
}

void CatalogueInfoCalls::fetchActivitiesForCurrentTime()
{
    const QDateTime now = clock::now();
    // Qt counts Monday as 1 and Sunday as 7, so the remainder by 7 turns Sunday into 0 and leaves
    // Saturday at 6. A quarter past two in the afternoon becomes 1415, and half past midnight 30.
    // Day and time come from one reading of the clock, so they agree around midnight.
    fetchActivitiesForDay(now.date().dayOfWeek() % Qt::Sunday, now.time().hour() * 100 + now.time().minute());
}

} // namespace vzt::radio
