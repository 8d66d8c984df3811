/*
 * Gets playable media and related lists: on-demand audio for a track, the entries of a playlist
 * file, changes to the favourites, and preview clips. Each request ends in a notification, and the
 * data travels in it; playlist entries are also written into the track that was passed in. An
 * on-demand answer without audio may lead to one more request in another format before anything is
 * posted. Favourites are parsed on a worker and announced from the main thread.
 */
#include "radio/service/calls/MediaCalls.h"

#include "platform/foundation/Queue.h"
#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/TrackParsers.h"
#include "radio/service/calls/SessionCalls.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

constexpr int kStatusOk = 200;

/// The first id that the track has, under the name that the service gives it.
void appendIdentity(ServiceUrl& url, const RQTrack* track, const QString& suffix)
{
    // A missing track adds nothing, so the caller can pass the next track without checking it.
    if (!track)
        return;
    // One id is sent at most: a track with both a pid and a songId is named by its pid. The suffix
    // keeps two tracks apart in one query, as "tid" and "tid2".
    if (hasText(track->tid))
        url.param("tid" + suffix, *track->tid);
    else if (hasText(track->pid))
        url.param("pid" + suffix, *track->pid);
    else if (hasText(track->songId))
        url.param("songid" + suffix, *track->songId);
}

// A fid of "-1" marks a track without audio, even if content is listed. An absent fid is not held
// against it.
bool hasAudio(const RQTrack* track)
{
    return track && track->fid != u"-1" && !track->contentList.empty();
}

/// The entry addresses of a playlist file, in its order.
QStringList entriesOfPlaylistFile(const QByteArray& file)
{
    QStringList entries;
    for (QString line : QString::fromLatin1(file).split('\n')) {
        // Lines may end in a carriage return as well, which would otherwise become part of the
        // address.
        if (line.endsWith('\r'))
            line.chop(1);
        // Cut at the first equals sign only, so "File1=a?b=1" gives "a?b=1". Other lines, such as
        // titles and lengths, are passed over, and the numbers after "File" are not used for
        // sorting.
        if (const qsizetype equals = line.indexOf('='); line.startsWith("File") && equals >= 0)
            entries.append(line.mid(equals + 1));
    }
    return entries;
}

void takeEntries(RQTrack& track, const QString& url, const QStringList& entries)
{
    for (const auto& rendition : track.contentList) {
        // Several renditions may name the same file, and each match gets its own entries; the
        // others are left as they are.
        if (rendition->container != u"PLS" || rendition->url != url)
            continue;
        // Cleared first, so fetching the same file again replaces the entries instead of doubling
        // them.
        rendition->contentList.clear();
        for (const QString& entry : entries) {
            auto content = make<RQTrackContent>();
            content->url = entry;
            content->format = rendition->format;
            content->container = "NONE";
            rendition->contentList.push_back(content);
        }
    }
}

ServiceUrl clipUrl(const QString& kind, const OptionalText& id)
{
    // A track "12" becomes "/clip/tracks/12/ringbackTones". The kind is left out when the id
    // already names it, as a station's sid does.
    ServiceUrl url = ServiceUrl::www("/clip");
    if (!kind.isEmpty())
        url.segment(kind);
    return url.segments(orEmpty(id)).literal("/ringbackTones");
}

} // namespace

void MediaCalls::fetchOnDemandUrlForTrack(const std::shared_ptr<RQTrack>& track,
    const RQTrackPlaybackStatus* lastTrackStatus, const std::shared_ptr<RQTrack>& nextTrack,
    const std::shared_ptr<RQPlayable>& context)
{
    fetchOnDemandUrlForTrack(
        track, lastTrackStatus, nextTrack, Settings::sharedSettings().currentAudioFormatType(), context);
}

void MediaCalls::fetchOnDemandUrlForTrack(const std::shared_ptr<RQTrack>& track,
    const RQTrackPlaybackStatus* lastTrackStatus, const std::shared_ptr<RQTrack>& nextTrack, AudioFormatType format,
    const std::shared_ptr<RQPlayable>& context)
{
    ServiceUrl url = ServiceUrl::www("/wsv1/getodmedia");
    appendIdentity(url, track.get(), "");
    appendIdentity(url, nextTrack.get(), "2");
    // The token belongs to the requested track alone; the next track is only identified.
    if (track)
        url.nonEmptyParam("tt", orEmpty(track->odToken));
    url.nonEmptyParam("plid", orEmpty(plidFromContext(context.get())))
        .param("format", orEmpty(Settings::stringForAudioFormatType(format)));
    // With no status for the last track, the reason is End, as it is for a track that played
    // without a skip.
    const StopSkipReason reason
        = lastTrackStatus && lastTrackStatus->skipped ? StopSkipReason::Skip : StopSkipReason::End;
    // The report on the last track travels in the same query as the request for the new one.
    const QString query = SessionCalls::appendTrackParamsToUrl(SessionCalls::appendToUrl(url, lastTrackStatus, reason));

    // Keeps what a second request would need until the answer comes. The last track's status is
    // left out: it is a plain pointer, read only while this call runs.
    const OnDemandRequest asked{track, nextTrack, format, context};
    send({.url = query,
        .onSuccess = [=, this](const NetworkResult& result) { onFetchOnDemandUrlSuccess(*result.request, asked); },
        // The transport's code tells a player that the network failed, not the track.
        .onError =
            [this](const Error& error) {
                logError("onFetchOnDemandUrlError", error);
                post(kNotifyOnDemandUrlFailure, codeInfo(error.code));
            }});
}

void MediaCalls::onFetchOnDemandUrlSuccess(const NetworkDelegate& request, const OnDemandRequest& asked)
{
    // Other statuses go out with their code, while the failures further down have none, which lets
    // a listener tell a refused request from an unusable answer.
    if (request.statusCode() != kStatusOk)
        return post(kNotifyOnDemandUrlFailure, codeInfo(request.statusCode()));
    OnDemandMediaXmlParser answer;
    if (!answer.parseData(request.recvData()) || answer.status != u"ok")
        return post(kNotifyOnDemandUrlFailure);

    const auto& track = answer.track;
    // Also true for an answer with no track at all. Past this block the track exists and may be
    // dereferenced.
    if (!hasAudio(track.get())) {
        const QString requested = orEmpty(Settings::stringForAudioFormatType(asked.format));
        RQ_ERROR(StreamingService,
            "No audio (fid=%@, content count=%lu) in onDemand response. No transcoded audio for track id (%@), "
            "requested (%@)",
            track ? track->fid : std::nullopt, qint64(track ? track->contentList.size() : 0),
            track ? track->tid : std::nullopt, requested);
        // Only a request in AACv1_64 is repeated, and the repeat asks for MP3_128, so a second
        // empty answer cannot start a third request. No status is passed, because the first
        // request has already reported the last track.
        if (asked.track && asked.format == AudioFormatType::AACv1_64) {
            RQ_INFO(StreamingService, "Try fallback to a different format");
            return fetchOnDemandUrlForTrack(
                asked.track, nullptr, asked.nextTrack, AudioFormatType::MP3_128, asked.context);
        }
        RQ_ERROR(StreamingService, "Cannot fallback to a different format");
        return post(kNotifyOnDemandUrlFailure);
    }

    // The answer may omit the songId, so the known one is carried over before the track is posted.
    if (!hasText(track->songId) && asked.track)
        track->songId = asked.track->songId;
    QVariantMap userInfo{{"track", QVariant::fromValue(track)}};
    if (answer.onDeckTrack)
        userInfo.insert("onDeckTrack", QVariant::fromValue(answer.onDeckTrack));
    post(kNotifyOnDemandUrlSuccess, userInfo);
}

OptionalText MediaCalls::plidFromContext(const RQPlayable* context)
{
    // A null context or one of another type gives no value, and the query then has no "plid".
    if (const auto* playlist = context ? context->as<RQPlaylist>() : nullptr)
        return playlist->uri;
    if (const auto* album = context ? context->as<RQAlbum>() : nullptr)
        return album->uri();
    return std::nullopt;
}

void MediaCalls::fetchPlsForTrack(const std::shared_ptr<RQTrack>& track, const QString& url)
{
    // Filled only with what was given: a call without a track has no "_track" in its notification.
    QVariantMap arguments;
    if (track)
        arguments.insert("_track", QVariant::fromValue(track));
    if (!url.isEmpty())
        arguments.insert("_url", url);
    const auto onSuccess = [=, this](const NetworkResult& result) {
        if (result.request->statusCode() != kStatusOk)
            return post(kNotifyPlsFailure, arguments);
        // The entries are in the track before success is posted, so a listener can use them at
        // once. Without a track the file is not parsed, and a 200 is still a success.
        if (track)
            takeEntries(*track, url, entriesOfPlaylistFile(result.request->recvData()));
        post(kNotifyPlsSuccess, arguments);
    };
    sendDirectly({.url = url, .onSuccess = onSuccess, .onError = [=, this](const Error& error) {
                      logError("onFetchPlsForTrackError", error);
                      post(kNotifyPlsFailure, arguments);
                  }});
}

void MediaCalls::fetchFavoriteSongsSinceDate(const OptionalText& lmtime)
{
    QList<HTTPHeader> headers;
    // Without a time no such header is sent, and the request for the favourites is unconditional.
    if (lmtime) {
        RQ_DEBUG(StreamingService, "Favorited songs using lmtime: %@", lmtime);
        headers.append({"If-Modified-Since", *lmtime});
    }
    const auto onSuccess = [this](const NetworkResult& result) {
        // A refusal is settled here; otherwise only the body goes to the worker, not the request
        // it came from.
        if (isRefused(*result.request))
            return postOnMain(kNotifyFetchFavoriteSongsFailure);
        // The answer can be long, so it is read away from the main thread.
        globalQueue().post(guarded(this, [this, body = result.request->recvData()] {
            // This runs on a worker, so both outcomes are posted by way of the main thread.
            FavoriteSongsXmlParser answer;
            if (!answer.parseData(body))
                return postOnMain(kNotifyFetchFavoriteSongsFailure);
            postOnMain(kNotifyFetchFavoriteSongsSuccess,
                {{"add", QVariant::fromValue(answer.addArray)}, {"remove", QVariant::fromValue(answer.removeArray)}});
        }));
    };
    send({.url = ServiceUrl::www("/wsv1/favorites").segment(accountID()),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = posting("onFetchFavoriteSongsError", kNotifyFetchFavoriteSongsFailure),
        .headers = headers});
}

void MediaCalls::fetchPreviewForTrack(const std::shared_ptr<RQTrack>& track)
{
    if (!track)
        return;
    // The tid is preferred, and the songId is used only if there is none. The identifier comes
    // from the tid alone, so in the second case it is empty.
    const QString url = track->tid ? clipUrl("tracks", track->tid) : clipUrl("songs", track->songId);
    fetchPreview(url, orEmpty(track->tid));
}

void MediaCalls::fetchPreviewForAlbum(const std::shared_ptr<RQAlbum>& album, int)
{
    if (album)
        fetchPreview(clipUrl("albums", album->albumId), orEmpty(album->albumId));
}

void MediaCalls::fetchPreviewForStation(const std::shared_ptr<RQStation>& station, int)
{
    // No kind is passed, since the sid brings its own.
    if (station)
        fetchPreview(clipUrl({}, station->sid), orEmpty(station->sid));
}

void MediaCalls::fetchPreview(const QString& url, const QString& identifier)
{
    const auto onSuccess = [=, this](const NetworkResult& result) {
        PreviewClipXMLParser clips;
        clips.parsePreviewXmlData(result.request->recvData());
        // The number of clips decides, not the parser's verdict, so an error page without clips
        // also ends here. The failure names no item, and tracks, albums and stations share it, so
        // a listener cannot tell from it which preview failed.
        if (clips.trackArray.empty())
            return Notifications::postNotification(kNotifyFetchPreviewFailure);
        post(kNotifyFetchPreviewSuccess, identifier, {{"tracks", QVariant::fromValue(clips.trackArray)}});
    };
    sendDirectly({.url = url, .as = ReturnType::Data, .onSuccess = onSuccess, .onError = [](const Error& error) {
                      logError("fetchPreviewError", error);
                      Notifications::postNotification(kNotifyFetchPreviewFailure);
                  }});
}

} // namespace vzt::radio
