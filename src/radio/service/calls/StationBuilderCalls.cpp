#include "radio/service/calls/StationBuilderCalls.h"

#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/StationParsers.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

ServiceUrl builderUrl()
{
    return ServiceUrl::www("/wsv1/stationbuilder");
}

/// Leaves out the values that were not given.
QVariantMap recordOf(std::initializer_list<std::pair<const char*, QString>> entries)
{
    QVariantMap record;
    for (const auto& [key, value] : entries) {
        if (!value.isEmpty())
            record.insert(key, value);
    }
    return record;
}

QString textIn(const QVariantMap& record, const char* key)
{
    return record.value(key).toString();
}

/// What the service's answer leaves out: the station's name, its seed and the type that the seed gives it.
Attributes definitionOf(const RQStation& station, const QVariantMap& record, const QString& seedKey,
    const QString& typePrefix, const QString& typeSeed)
{
    Attributes definition{{"sid", orEmpty(station.sid)}};
    if (record.contains("name"))
        definition.set("name", textIn(record, "name"));
    if (record.contains(seedKey))
        definition.set(seedKey, record.value(seedKey).toString());
    if (!typeSeed.isEmpty())
        definition.set("type", typePrefix + typeSeed);
    return definition;
}

} // namespace

void StationBuilderCalls::createSingleArtistStation(const QString& artistId, const QString& name)
{
    RQ_INFO(StreamingService, "createSingleArtistStation id(%@) named(%@)", artistId, name);
    build(builderUrl().param("artistid", artistId), Seed::Artist, {{"artistId", artistId}, {"name", name}},
        "createSingleArtistStation", "onCreateSingleArtistStationError");
}

void StationBuilderCalls::createSingleSongStation(
    const QString& songId, const QString& artistId, const QString& name, bool firstSongPlay)
{
    RQ_INFO(StreamingService, "createSingleSongStation id(%@) named(%@)", songId, name);
    createStationFromSong(songId, QString(), artistId, name, firstSongPlay);
}

void StationBuilderCalls::createSinglePerfStation(
    const QString& perfId, const QString& artistId, const QString& name, bool firstSongPlay)
{
    RQ_INFO(StreamingService, "createSinglePerfStation id(%@) named(%@)", perfId, name);
    createStationFromSong(QString(), perfId, artistId, name, firstSongPlay);
}

void StationBuilderCalls::createStationFromSong(
    const QString& songId, const QString& perfId, const QString& artistId, const QString& name, bool firstSongPlay)
{
    RQ_INFO(StreamingService, "createSingleSongPerfStation named(%@)", name);
    if (songId.isEmpty() && perfId.isEmpty())
        return;
    ServiceUrl url = builderUrl().nonEmptyParam("songid", songId).nonEmptyParam("pid", perfId);
    if (firstSongPlay)
        url.param("fb", "true");
    build(url, Seed::Song, recordOf({{"songId", songId}, {"perfId", perfId}, {"artistId", artistId}, {"name", name}}),
        "createSingleSongStation", "onCreateSingleSongStationError");
}

void StationBuilderCalls::createAlbumStation(const QString& albumId, const QString& name)
{
    RQ_INFO(StreamingService, "createAlbumStation id(%@) named(%@)", albumId, name);
    build(builderUrl().param("albumid", albumId), Seed::Album, recordOf({{"albumId", albumId}, {"name", name}}),
        "createAlbumStation", "onCreateAlbumStationError");
}

void StationBuilderCalls::createPlaylistStation(const QString& playlistUri, const QString& name)
{
    RQ_INFO(StreamingService, "createPlaylistStation uri(%@) named(%@)", playlistUri, name);
    build(builderUrl().param("pl", playlistUri), Seed::Playlist,
        recordOf({{"playlistUri", playlistUri}, {"name", name}}), "createPlaylistStation",
        "onCreatePlaylistStationError");
}

void StationBuilderCalls::build(
    const QString& url, Seed seed, QVariantMap record, const char* call, const char* errorHandler)
{
    send({.url = url,
        .as = ReturnType::Data,
        .onSuccess
        = [=, this](const NetworkResult& result) { onCreateStationSuccess(*result.request, seed, record, call); },
        .onError =
            [=, this](const Error& error) {
                logError(errorHandler, error);
                post(kNotifyCreateSearchStationFailure, record);
            }});
}

void StationBuilderCalls::onCreateStationSuccess(
    const NetworkDelegate& request, Seed seed, const QVariantMap& record, const char* call)
{
    StationBuilderXmlParser parser;
    if (!parser.parseData(request.recvData()) || !parser.station) {
        RQ_ERROR(StreamingService, "%@ - unknown error", call);
        return post(kNotifyCreateSearchStationFailure, record);
    }
    RQ_INFO(StreamingService, "%@ - success", call);

    RQStation& station = *parser.station;
    switch (seed) {
    case Seed::Artist:
        station.updateFromStationDefDict(
            definitionOf(station, record, "artistId", "artist:", textIn(record, "artistId")));
        break;
    case Seed::Song: {
        // A song without a performance seeds a performance station all the same.
        const QString perfId = textIn(record, "perfId");
        station.updateFromStationDefDict(
            definitionOf(station, record, "artistId", "perf:", perfId.isEmpty() ? textIn(record, "songId") : perfId));
        station.songId = record.contains("songId") ? OptionalText(textIn(record, "songId")) : std::nullopt;
        break;
    }
    case Seed::Album:
        station.updateFromStationDefDict(
            definitionOf(station, record, "albumId", "uri:albumplaylists/", textIn(record, "albumId")));
        break;
    case Seed::Playlist:
        station.updateFromStationDefDict(
            definitionOf(station, record, "playlistUri", "uri:", textIn(record, "playlistUri")));
        break;
    }
    QVariantMap userInfo = record;
    userInfo.insert("station", QVariant::fromValue(parser.station));
    post(kNotifyCreateSearchStationSuccess, userInfo);
}

void StationBuilderCalls::createFavoriteSongsStation()
{
    RQ_INFO(StreamingService, "createFavoriteSongsStation");
    const auto onSuccess = [this](const NetworkResult& result) {
        StationBuilderXmlParser parser;
        parser.parseData(result.request->recvData());
        if (!parser.station) {
            RQ_ERROR(StreamingService, "createFavoriteSongsStation - unknown error");
            return post(kNotifyCreateSearchStationFailure);
        }
        RQ_INFO(StreamingService, "createFavoriteSongsStation - success");
        post(kNotifyCreateSearchStationSuccess, {{"station", QVariant::fromValue(parser.station)}});
    };
    send({.url = builderUrl().param("favs", "true"),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = posting("onCreateFavoriteSongsStationError", kNotifyCreateSearchStationFailure)});
}

} // namespace vzt::radio
