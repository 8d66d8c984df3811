/*
 * Sends playlist, link alias and picture requests to the service and turns the answers into
 * notifications. Fetches may overlap, and a list of those under way filters out repeats. Saves
 * pass through a locked queue: one session is taken off, written out and followed by a timed pause
 * before the next, so each way out of a save has to reach `savePlaylistEnded` or the queue stands
 * still. A picture takes two requests to the same address, the second of which confirms the first
 * and brings back the picture's url. The helpers at the top build the XML and multipart bodies.
 */
#include "radio/service/calls/PlaylistCalls.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Lmtime.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/AccountParsers.h"
#include "radio/responses/ItemParsers.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"

#include <QBuffer>

namespace vzt::radio {

namespace {

// The rest between two saves, counted from the end of the earlier one, whether it succeeded or
// failed.
constexpr Seconds kSaveQueuePause = 2s;
// Width, then height. Exceeding either one is enough to have the picture scaled down.
constexpr QSize kUploadImageBounds(200, 300);
// In bytes, 200 * 1024, and inclusive: an encoding of exactly this size is still sent.
constexpr qsizetype kUploadImageLimit = 204800;
constexpr int kUploadJpegQuality = 50;
// Written into the body and named again in the request's mimetype. The two must agree, or the
// receiver can't find the part.
constexpr char kUploadBoundary[] = "AaB03x";

ServiceUrl playlistUrl(const QString& uri)
{
    return ServiceUrl::www("/wsv1").segments(uri);
}

// Writes just the ids that are set: a songId of 5 and a pid of 7 give id="5" and pid="7", with no
// tid. A track with none of the three yields an empty string and so drops out of the saved list.
QString songElement(const RQTrack& track)
{
    if (!track.songId && !track.tid && !track.pid)
        return {};
    QString element = "<song";
    if (track.songId)
        element += stringWithFormat(" id=\"%@\"", {track.songId});
    if (track.tid)
        element += stringWithFormat(" tid=\"%@\"", {track.tid});
    if (track.pid)
        element += stringWithFormat(" pid=\"%@\"", {track.pid});
    return element + "/>";
}

// The picture's url comes from the edit session rather than from the playlist, hence the second
// parameter. An empty one still writes the image attribute, with no value.
QString playlistBody(const RQPlaylist& playlist, const QString& pendingImageUrl)
{
    QString body;
    body.reserve(1024);
    body += stringWithFormat("<Playlist playlistid=\"%@\" name=\"%@\" image=\"%@\" lmtime=\"%@\">",
        {XmlUtils::CanonicalizeString(playlist.uri), XmlUtils::CanonicalizeString(playlist.name),
            XmlUtils::CanonicalizeString(pendingImageUrl), XmlUtils::CanonicalizeString(playlist.lmtime)});
    body += stringWithFormat(
        "<description>%@</description>", {XmlUtils::CanonicalizeString(playlist.playlistDescription)});
    body += "<songs>";
    // An unset track list is written like an empty one. The list must hold no null entries, since
    // each is dereferenced.
    for (const auto& track : playlist.tracks.value_or(ListOf<RQTrack>()))
        body += songElement(*track);
    return body + "</songs></Playlist>";
}

/// The picture, small enough to send, with the extension of its encoding. Empty when even a JPEG is too large.
std::pair<QByteArray, QString> uploadableImage(const QImage& image)
{
    // Keeps the proportions, so the tighter bound decides: 1000 x 600 becomes 200 x 120, and 150 x
    // 600 becomes 75 x 300. A picture within both bounds is not enlarged.
    const QImage small = image.width() > kUploadImageBounds.width() || image.height() > kUploadImageBounds.height()
        ? image.scaled(kUploadImageBounds, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    QBuffer png;
    small.save(&png, "PNG");
    // A picture that could not be encoded has a size of 0 and leaves here too, with empty data.
    // `uploadImage` treats that like a picture that is too large.
    if (png.size() <= kUploadImageLimit)
        return {png.data(), "png"};
    QBuffer jpeg;
    small.save(&jpeg, "JPEG", kUploadJpegQuality);
    if (jpeg.size() <= kUploadImageLimit)
        return {jpeg.data(), "jpg"};
    return {};
}

// A multipart body with a single part: opening boundary, part headers, a blank line, the raw image
// bytes, then the closing boundary, which is marked by two more dashes.
QByteArray uploadBody(const QByteArray& image, const QString& extension)
{
    QByteArray body;
    body.reserve(image.size() + 1024);
    body += QString("\r\n--%1\r\n").arg(kUploadBoundary).toLatin1();
    body += QString("Content-Disposition: form-data; name=\"customimage\"; filename=\"entity.%1\"\r\n")
                .arg(extension)
                .toLatin1();
    // A PNG is labelled as a JPEG too, which is what the service expects.
    body += "Content-Type: image/jpeg\r\n\r\n";
    body += image;
    body += QString("\r\n--%1--").arg(kUploadBoundary).toLatin1();
    return body;
}

// Fills `envelope` as it tests it, so that a caller can go on to read the code and message. The
// status is looked at only once the body has been parsed.
bool isAcceptedEnvelope(const QByteArray& body, DrovellBaseSaxParser& envelope)
{
    return envelope.parseData(body) && envelope.status == u"ok";
}

} // namespace

void PlaylistCalls::fetchPlaylist(const std::shared_ptr<RQPlaylist>& playlist)
{
    // Compares by `isEqual`, not by address. A second object equal to one being fetched is dropped
    // here, so the answer updates the first object and not the second.
    if (!playlist || std::ranges::any_of(m_playlistsInFlight, [&](const auto& fetching) {
            return fetching->isEqual(playlist.get());
        }))
        return;
    m_playlistsInFlight.push_back(playlist);
    send({.url = playlistUrl(orEmpty(playlist->uri)),
        .as = ReturnType::Data,
        .onSuccess
        = [=, this](const NetworkResult& result) { onFetchPlaylistEnded(result.request->recvData(), playlist); },
        .onError =
            [=, this](const Error& error) {
                logError("onFetchPlaylistError", error);
                onFetchPlaylistEnded(std::nullopt, playlist);
            }});
}

// Both ends of a fetch meet here. The playlist is non-null, as `fetchPlaylist` turned null away.
void PlaylistCalls::onFetchPlaylistEnded(
    const std::optional<QByteArray>& body, const std::shared_ptr<RQPlaylist>& playlist)
{
    // Taken off before anything is posted, so that a listener who asks for the playlist again is
    // not turned away as a repeat. This goes by address, which removes the very object that was
    // added.
    std::erase_if(m_playlistsInFlight, [&](const auto& fetching) { return fetching == playlist; });
    const QVariantMap userInfo{{"playlist", QVariant::fromValue(playlist)}};
    PlaylistXmlParser parser;
    // Stands unless the body is parsed and holds a playlist, so the branches below need to set
    // success alone.
    QString outcome = kNotifyPlaylistInfoFailure;
    if (body && parser.parseData(*body) && parser.playlist) {
        RQ_INFO(StreamingService, "fetchPlaylist - success: uri(%@)", playlist->uri);
        playlist->updateFromPlaylist(*parser.playlist);
        outcome = kNotifyPlaylistInfoSuccess;
    } else if (body) {
        // Only for an answer that could not be used. A failure of the transport was logged by the
        // error handler.
        RQ_ERROR(StreamingService, "fetchPlaylist - unknown error: uri(%@)", playlist->uri);
    }
    post(outcome, userInfo);
    post(outcome, orEmpty(playlist->uri), userInfo);
}

// Appends the session and tries to start it at once. If a save or its pause is under way, the
// session waits until the restart timer picks it up.
void PlaylistCalls::savePlaylist(const std::shared_ptr<PlaylistEditSession>& session)
{
    {
        const std::lock_guard lock(m_saveQueueLock);
        m_pendingSaves.push_back(session);
    }
    doPendingSavePlaylist();
}

void PlaylistCalls::doPendingSavePlaylist()
{
    std::shared_ptr<PlaylistEditSession> next;
    {
        const std::lock_guard lock(m_saveQueueLock);
        // `m_currentSave` stays set through the pause after a save, which is what holds back
        // sessions added meanwhile.
        if (m_currentSave || m_pendingSaves.empty())
            return;
        // Claimed and removed under one lock, so two callers can't start the same session or two
        // at once. The request itself is sent after the lock is released.
        next = m_currentSave = m_pendingSaves.front();
        m_pendingSaves.pop_front();
    }
    doSavePlaylist(next);
}

void PlaylistCalls::doSavePlaylist(const std::shared_ptr<PlaylistEditSession>& session)
{
    const auto playlist = session ? session->playlist() : nullptr;
    if (playlist) {
        // The uri is built from the account and the current second: account 42 at 1700000000 gets
        // "playlists/42/1700000000". It is stored in the playlist before the request goes out and
        // stays there if the save fails, so a later try uses the same one.
        if (!hasText(playlist->uri)) {
            playlist->uri
                = stringWithFormat("playlists/%@/%lu", {accountID(), qint64(clock::now().toSecsSinceEpoch())});
        }
        playlist->lmtime = lmtimeFromDate(clock::now());
    }
    if (!playlist || !hasText(playlist->uri) || !hasText(playlist->name)) {
        RQ_ERROR(StreamingService, "savePlaylist failed: bad input parameters");
        post(kNotifySavePlaylistFailure);
        // Needed even though nothing was sent: without it `m_currentSave` would keep the queue
        // closed to the sessions behind this one.
        return savePlaylistEnded();
    }

    RQ_INFO(StreamingService, "savePlaylist uri(%@)", playlist->uri);
    // Has to come before `playlistBody` below, which reads the tracks and the pending picture at
    // the moment of sending.
    session->resolveQueuedActions();
    session->setSaveState(0);
    const auto onSuccess = [=, this](const NetworkResult& result) {
        // An answer can arrive and still be a refusal, so this is tested before the playlist is
        // put in the cache.
        if (isRefused(*result.request)) {
            RQ_ERROR(StreamingService, "savePlaylist - error %ld", result.request->statusCode());
            post(kNotifySavePlaylistFailure);
            return savePlaylistEnded();
        }
        RQ_INFO(StreamingService, "savePlaylist - success");
        RQPlaylist::addPlaylistToCache(playlist);
        post(kNotifySavePlaylistSuccess, {{"playlist", QVariant::fromValue(playlist)}});
        savePlaylistEnded();
    };
    send({.url = playlistUrl(*playlist->uri),
        .as = ReturnType::Data,
        .method = "POST",
        .body = playlistBody(*playlist, session->pendingImageUrl()).toUtf8(),
        .onSuccess = onSuccess,
        .onError = [this](const Error& error) {
            logError("onSavePlaylistError", error);
            post(kNotifySavePlaylistFailure);
            savePlaylistEnded();
        }});
}

// Only starts the pause. The current save is cleared when the timer fires, not here.
void PlaylistCalls::savePlaylistEnded()
{
    m_saveQueueRestart.start(kSaveQueuePause, [this] { restartSavePlaylistQueue(); });
}

void PlaylistCalls::restartSavePlaylistQueue()
{
    // `doPendingSavePlaylist` takes the same lock again on this thread, which is why the mutex is
    // recursive.
    const std::lock_guard lock(m_saveQueueLock);
    m_currentSave = nullptr;
    doPendingSavePlaylist();
}

void PlaylistCalls::deletePlaylist(const std::shared_ptr<RQPlaylist>& playlist)
{
    if (!playlist)
        return;
    RQ_INFO(StreamingService, "deletePlaylist uri(%@)", playlist->uri);
    // Set before the request and not taken back if it fails, as no handler is given for the
    // outcome.
    playlist->deleted = true;
    send({.url = playlistUrl(orEmpty(playlist->uri)).param("delete", "true"), .as = ReturnType::None});
}

void PlaylistCalls::getUrlAliasForObject(const std::shared_ptr<RQPlayable>& playable)
{
    if (!playable)
        return;
    // Read now and kept for the answer, so the outcome is posted under the id that the playable
    // had when it was asked about.
    const QString watchId = playable->watchId();
    const QVariantMap userInfo{{"object", QVariant::fromValue(playable)}};
    const OptionalText shareUrl = playable->shareUrl();
    // With no link to shorten, the outcome is posted at once and no request is made. As in the
    // other cases without an alias, "url" is simply absent.
    if (!hasText(shareUrl))
        return post(kNotifyUrlAliasForStation, watchId, userInfo);

    const QString body = "<urlaliasrequest>"
        + stringWithFormat("<url id=\"1\" site=\"%@\">%@</url>",
            {XmlUtils::CanonicalizeString(Settings::sharedSettings().appSiteId),
                XmlUtils::CanonicalizeString(shareUrl)})
        + "</urlaliasrequest>";
    const auto onSuccess = [=, this](const NetworkResult& result) {
        QVariantMap found = userInfo;
        UrlAliasXmlParser parser;
        if (parser.parseData(result.request->recvData()) && hasText(parser.url))
            found.insert("url", *parser.url);
        post(kNotifyUrlAliasForStation, watchId, found);
    };
    send({.url = ServiceUrl::www("/wsv1/geturlalias").segment(accountID()),
        .as = ReturnType::Data,
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = onSuccess,
        .onError = [=, this](const Error& error) {
            logError("onUrlAliasForObjectError", error);
            post(kNotifyUrlAliasForStation, watchId, userInfo);
        }});
}

void PlaylistCalls::uploadImage(const QImage& image, const std::shared_ptr<CatalogueItem>& entity)
{
    // The raw pointers below serve this call alone. The handlers hold `entity` itself, which keeps
    // it alive until the answers are in.
    const auto [data, extension] = uploadableImage(image);
    const auto* playlist = entity ? entity->as<RQPlaylist>() : nullptr;
    const auto* station = entity ? entity->as<RQStation>() : nullptr;
    if (data.isEmpty() || (!playlist && !station))
        return post(kNotifyUploadImageFailure);

    // Used for both requests, so the confirmation carries the same token and target as the upload.
    const QString url = ServiceUrl::www("/wsv1/upload/stationimage")
                            .segments(orEmpty(playlist ? playlist->uri : station->sid))
                            .param("ws", orEmpty(User::sharedUser().userToken()));
    const auto onSuccess = [=, this](const NetworkResult& result) {
        DrovellBaseSaxParser envelope;
        if (isAcceptedEnvelope(result.request->recvData(), envelope))
            uploadImageFinalize(entity, url);
        else
            post(kNotifyUploadImageFailure);
    };
    send({.url = url,
        .as = ReturnType::Data,
        .method = "POST",
        .body = uploadBody(data, extension),
        .mimetype = QString("multipart/mixed; boundary=%1").arg(kUploadBoundary),
        .onSuccess = onSuccess,
        .onError = posting("onPlaylistImageError", kNotifyUploadImageFailure)});
}

// Stricter than the first step: besides the status "ok" it wants code "200" and a message, because
// the message is passed on as the picture's url.
void PlaylistCalls::uploadImageFinalize(const std::shared_ptr<CatalogueItem>& entity, const QString& finalUrl)
{
    const auto onSuccess = [=, this](const NetworkResult& result) {
        DrovellBaseSaxParser envelope;
        if (!isAcceptedEnvelope(result.request->recvData(), envelope) || envelope.code != u"200" || !envelope.msg)
            return post(kNotifyUploadImageFailure);
        // `uploadImage` lets through playlists and stations only, so what is not a playlist here
        // is a station.
        const auto playlist = std::dynamic_pointer_cast<RQPlaylist>(entity);
        post(kNotifyUploadImageSuccess,
            {playlist ? std::pair<QString, QVariant>("playlist", QVariant::fromValue(playlist))
                      : std::pair<QString, QVariant>(
                          "station", QVariant::fromValue(std::dynamic_pointer_cast<RQStation>(entity))),
                {"url", *envelope.msg}});
    };
    send({.url = ServiceUrl(finalUrl).param("final", "true"),
        .as = ReturnType::Data,
        .onSuccess = onSuccess,
        .onError = posting("onUploadImage_FinalizeError", kNotifyUploadImageFailure)});
}

} // namespace vzt::radio
