/*
 * Reports playback to the service and asks it for tracks. Requests for the next track also carry
 * what became of the last one, added to the address by `appendToUrl`; a stop carries the same
 * report, and a ping sends the elapsed time and takes back names that have changed. Track answers
 * are checked by `readTracks` and completed by `fixTrack` before they are posted. Stopping comes
 * in two forms: one that ends in a notification, and one that blocks its caller for a limited time
 * and posts nothing.
 */
#include "radio/service/calls/SessionCalls.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/Queue.h"
#include "platform/http/Connection.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/http/ServiceHosts.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/TrackParsers.h"
#include "radio/service/User.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/service/core/Signing.h"

#include <QRegularExpression>

#include <future>

namespace vzt::radio {

namespace {

/// A code of the service that the players are to treat as a lost connection, and so retry.
constexpr int kRetryableServiceCode = 22;
// A ping answered with this status ends as a failure with code 0, and its body is not read.
constexpr int kBlackoutStatus = 448;
// The longest that a caller of `stopStationSynchronously` is held up waiting for the answer.
constexpr Seconds kSynchronousStopLimit = 5s;

// Cuts off the fraction, so 61.8 becomes 61, and keeps the value within the range of an int. NaN
// is tested first because clamping would let it through, and converting it to an integer is
// undefined.
qint64 wholeSeconds(double seconds)
{
    constexpr double kLimit = std::numeric_limits<int>::max();
    return std::isnan(seconds) ? 0 : qint64(std::clamp(seconds, -kLimit, kLimit));
}

// Rounds where `wholeSeconds` cuts off: 99.6 becomes "100".
QString rounded(double number)
{
    return stringWithFormat("%0.0f", {number});
}

ServiceUrl accountUrl(const char* path)
{
    return ServiceUrl::www(path).param("aid", orEmpty(User::sharedUser().accountID()));
}

// Empty for a missing station as well as for a station without an id, so callers need a single
// test for both.
QString sidOf(const RQStation* station)
{
    return station ? orEmpty(station->sid) : QString();
}

// Common to the next track and the peek. A peek passes no status, so it reports nothing about the
// last track.
QString trackUrl(const char* path, const QString& sid, const RQTrackPlaybackStatus* lastTrackStatus)
{
    const Settings& settings = Settings::sharedSettings();
    QString url = accountUrl(path).param("sid", sid).param("format", settings.currentAudioFormatTypeString());
    if (lastTrackStatus)
        url = SessionCalls::appendToUrl(url, lastTrackStatus, lastTrackStatus->skipReason);
    url = SessionCalls::appendTrackParamsToUrl(url);
    return settings.debugForceOneShotUrls ? ServiceUrl(url).param("osu", "true").toString() : url;
}

/// The time of the last interstitial ad is reported once, and signed.
QString withInterstitialReport(const QString& url)
{
    // Two conditions: a time was stored, and it is still marked as unsent.
    const qint64 shown = integerOf(Prefs::getPrefForKey(kPrefLastInterstitialAdShowTime));
    if (shown <= 0 || !Prefs::getBoolPrefForKey(kPrefLastInterstitialAdShowTimeUnsent))
        return url;

    // Cleared before the request goes out, which is what limits the report to one. It is not set
    // again if the request fails, and the debug setting below uses it up as well.
    Prefs::setBoolPref(false, kPrefLastInterstitialAdShowTimeUnsent);
    if (Settings::sharedSettings().debugIgnoreVad)
        return url;
    // The stored time counts from the reference date, so the offset is added to get seconds since
    // 1970 before the conversion to the server's clock.
    const auto date = QDateTime::fromSecsSinceEpoch(wholeSeconds(double(shown)) + qint64(kReferenceDateSince1970));
    // The signature is made over the address with "vad" already in it, so this has to be the last
    // change to the address.
    return signClientRequest(ServiceUrl(url).param("vad", serverDateFromSystemDate(date).toSecsSinceEpoch()));
}

/// Reads the answer into `parser`. Answers the failure's code, or nothing when all is well.
std::optional<int> readTracks(const char* call, const NetworkDelegate& request, NextTrackResponseXmlParser& parser)
{
    // Comes first, so that a server failure is reported by its status without an attempt to read
    // the body.
    if (request.statusCode() >= 500) {
        RQ_ERROR(StreamingService, "%@ - server failure (%ld)", call, request.statusCode());
        return request.statusCode();
    }
    if (!parser.parseData(request.recvData())) {
        RQ_ERROR(StreamingService, "%@ - bad response. {%@}", call, request.dataString());
        // Zero is a failure here, not an absence of one: callers test whether the optional holds a
        // value, and this one does.
        return 0;
    }
    if (parser.status != u"ok") {
        RQ_ERROR(StreamingService, "%@ - ws failure. {%@}", call, request.dataString());
        return integerIn(parser.code);
    }
    return std::nullopt;
}

/// A value that ends the URL is not read.
OptionalText formatNamedIn(const QString& url)
{
    // For "a?format=mp3&b=1" this captures "mp3". Static, so the pattern is built once.
    static const QRegularExpression format("format=([^&]*)&");
    const auto match = format.match(url);
    return match.hasMatch() ? OptionalText(match.captured(1)) : std::nullopt;
}

/// Answers whether any name differed.
bool takeNames(const PingSessionXmlParser& playing, RQStation* station, RQTrack* track)
{
    bool hasChanged = false;
    // A name that the answer leaves out doesn't count as different, so it can't erase a known one.
    // The flag is only ever added to: once one name has changed, later equal names leave it true.
    const auto differs = [&hasChanged](const OptionalText& reported, const OptionalText& known) {
        const bool isNew = reported && reported != known;
        hasChanged |= isNew;
        return isNew;
    };
    if (station && differs(playing.stationName, station->stationName))
        station->stationName = playing.stationName;
    if (station && differs(playing.stationDescription, station->stationDescription))
        station->stationDescription = playing.stationDescription;
    if (!track)
        return hasChanged;

    if (differs(playing.trackName, track->title()))
        track->setTitle(playing.trackName);
    if (differs(playing.trackId, track->tid))
        track->tid = playing.trackId;
    if (differs(playing.artistName, track->artistName()))
        track->setArtistName(playing.artistName);
    if (differs(playing.artistId, track->artistId()))
        track->setArtistId(playing.artistId);
    if (differs(playing.albumName, track->albumName))
        track->albumName = playing.albumName;
    if (differs(playing.albumId, track->albumId()))
        track->setAlbumId(playing.albumId);
    return hasChanged;
}

// Holds up the calling thread until the answer arrives or the request's timeout has passed. The
// connection runs on a thread of its own, so that its answer can be delivered while the caller is
// blocked.
void fetchAndWait(const http::Request& request)
{
    std::promise<void> ended;
    std::shared_ptr<http::Connection> connection;
    // Declared last, so that it has run the tasks below before what they use is gone.
    const RunLoopThread thread("radio-stop");
    const auto outcome = ended.get_future();
    thread.loop().post([&] { connection = http::fetch(request, [&](const http::Result&) { ended.set_value(); }); });
    outcome.wait_for(request.timeout);
    // Posted to the loop and not called from here, so the connection is created, cancelled and
    // released on the same thread. This happens after an answer as well as after a timeout.
    thread.loop().post([&] { std::exchange(connection, nullptr)->cancel(); });
}

} // namespace

// `stationStartingId` replaces the station's own id in the request, but the station must have an
// id all the same, or the call fails with code 0.
void SessionCalls::nextTrack(const std::shared_ptr<RQStation>& station, const RQTrackPlaybackStatus* lastTrackStatus,
    const OptionalText& stationStartingId)
{
    const QString sid = sidOf(station.get());
    if (sid.isEmpty())
        return postTrackFailure(kNotifyNextStationTrackFailure, 0);

    const auto onError = [this](const Error& error) {
        logError("onNextTrackError", error);
        postTrackFailure(kNotifyNextStationTrackFailure, error.code);
    };
    // The interstitial report is added outside `trackUrl`, because it may sign the address and
    // nothing may follow the signature.
    const QString url = trackUrl("/wsv1/session/next2", stationStartingId.value_or(sid), lastTrackStatus);
    // The station can be dereferenced when the answer comes: a null one had an empty id and was
    // turned away above, and the handler keeps this one alive.
    send({.url = withInterstitialReport(url),
        .onSuccess = [this, station](const NetworkResult& result) { onNextTrackSuccess(*result.request, *station); },
        .onError = onError});
}

void SessionCalls::onNextTrackSuccess(const NetworkDelegate& request, const RQStation& station)
{
    NextTrackResponseXmlParser parser;
    if (const auto code = readTracks("nexttrack", request, parser))
        return postTrackFailure(kNotifyNextStationTrackFailure, *code);

    User& user = User::sharedUser();
    user.setTrackSequenceCount(parser.trackSequenceCount);
    RQ_INFO(
        StreamingService, "Sequence count from next2: %ld (%lu)", user.trackSequenceCount(), parser.trackSequenceCount);
    // Fills in what the track lacks before listeners see it. The track on deck is passed on as it
    // was parsed.
    fixTrack(*parser.nextTrack, station);
    post(kNotifyNextStationTrackSuccess,
        {{"nextTrack", QVariant::fromValue(parser.nextTrack)}, {"onDeck", QVariant::fromValue(parser.onDeckTrack)}});
}

void SessionCalls::peekTrack(const std::shared_ptr<RQStation>& station)
{
    const QString sid = sidOf(station.get());
    if (sid.isEmpty())
        return postTrackFailure(kNotifyPeekStationTrackFailure, 0);
    // A second peek at the same station is dropped without a notification of its own; the outcome
    // of the first one serves both.
    if (m_peeksInFlight.contains(sid))
        return;

    const auto onSuccess = [this, sid, station](const NetworkResult& result) {
        // Removed before the outcome is posted, here and in the error handler, so that a listener
        // can peek at the station again in response. If either handler left it out, the station
        // could not be peeked at again.
        m_peeksInFlight.remove(sid);
        onPeekTrackSuccess(*result.request, station);
    };
    const auto onError = [this, sid](const Error& error) {
        logError("onPeekTrackError", error);
        m_peeksInFlight.remove(sid);
        postTrackFailure(kNotifyPeekStationTrackFailure, error.code);
    };
    // Entered before sending, so the handlers find it there to remove.
    m_peeksInFlight.insert(sid);
    send({.url = trackUrl("/wsv1/session/peek", sid, nullptr), .onSuccess = onSuccess, .onError = onError});
}

void SessionCalls::onPeekTrackSuccess(const NetworkDelegate& request, const std::shared_ptr<RQStation>& station)
{
    NextTrackResponseXmlParser parser;
    if (const auto code = readTracks("peektrack", request, parser))
        return postTrackFailure(kNotifyPeekStationTrackFailure, *code);

    fixTrack(*parser.nextTrack, *station);
    post(kNotifyPeekStationTrackSuccess,
        {{"nextTrack", QVariant::fromValue(parser.nextTrack)}, {"station", QVariant::fromValue(station)}});
}

// Code 22 is swapped for the transport's own code for a lost connection, while a code such as 21
// is passed on as it is.
void SessionCalls::postTrackFailure(const QString& failure, int code)
{
    post(failure, codeInfo(code == kRetryableServiceCode ? http::ConnectionLost : code));
}

// Success and failure end in the same notification, since playback is over for the listeners
// either way. The station may be null, which sends an empty "sid".
void SessionCalls::stopStation(
    const RQStation* station, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason)
{
    const QString url
        = accountUrl("/wsv1/session/stop").param("ul", User::sharedUser().effectiveTier()).param("sid", sidOf(station));
    const auto onSuccess = [this](const NetworkResult&) {
        RQ_INFO(StreamingService, "Stopped station");
        postOnMain(kNotifySessionStopped);
    };
    send({.url = appendToUrl(appendTrackParamsToUrl(url), lastTrackStatus, reason),
        .onSuccess = onSuccess,
        .onError = postingOnMain("onStopSessionError", kNotifySessionStopped)});
}

// The caller's reason is ignored and "Stop" is reported. Without a track there is nothing to
// report, so the notification is posted without a request.
void SessionCalls::stopODSSessionWithLastTrackStatus(const RQTrackPlaybackStatus* status, StopSkipReason)
{
    if (status && status->track)
        stopStation(nullptr, status, StopSkipReason::Stop);
    else
        postOnMain(kNotifySessionStopped);
}

// Needs a station and a last track, and returns at once without them. It must not be called where
// a wait of up to five seconds would do harm.
void SessionCalls::stopStationSynchronously(
    const RQStation* station, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason)
{
    if (!station || !lastTrackStatus || !lastTrackStatus->track)
        return;

    const QString url = accountUrl("/wsv1/session/stop").param("sid", sidOf(station));
    http::Request request{.url = Url(appendTrackParamsToUrl(appendToUrl(url, lastTrackStatus, reason))),
        .timeout = kSynchronousStopLimit};
    // This request is put together by hand and goes straight to the connection, so the user agent
    // and the token have to be set here.
    setDrovellUserAgent(request);
    if (const auto token = User::sharedUser().userToken())
        request.headers.set(kTokenHeader, *token);
    fetchAndWait(request);
}

void SessionCalls::pauseSession(const RQPlayable* playable)
{
    RQ_INFO(StreamingService, "Call: pause session");
    sendEvent(
        "/wsv1/event/pause", playable, kNotifyPauseSessionSuccess, kNotifyPauseSessionFailure, "onPauseSessionError");
}

void SessionCalls::resumeSession(const RQPlayable* playable)
{
    RQ_INFO(StreamingService, "Call: resume session");
    sendEvent("/wsv1/event/resume", playable, kNotifyResumeSessionSuccess, kNotifyResumeSessionFailure,
        "onResumeSessionError");
}

// A station is named by "sid", a playlist or an album by "plid". For any other playable, or none,
// the event is sent with neither.
void SessionCalls::sendEvent(const char* path, const RQPlayable* playable, const QString& success,
    const QString& failure, const char* errorHandler)
{
    ServiceUrl url = accountUrl(path);
    if (playable && playable->as<RQStation>())
        url.param("sid", playable->watchId());
    else if (playable && (playable->as<RQPlaylist>() || playable->as<RQAlbum>()))
        url.param("plid", playable->watchId());

    send({.url = url,
        .onSuccess
        = [=, this](const NetworkResult& result) { postOnMain(isRefused(*result.request) ? failure : success); },
        .onError = postingOnMain(errorHandler, failure)});
}

void SessionCalls::pingStation(const std::shared_ptr<RQStation>& station, const RQTrackPlaybackStatus* trackStatus)
{
    RQ_INFO(StreamingService, "Call: pingStation elapsed(%f)", trackStatus ? trackStatus->durationPlayed : 0.0);
    ServiceUrl url = accountUrl("/wsv1/session/ping").param("sid", sidOf(station.get()));
    if (trackStatus)
        url.param("elapsed", wholeSeconds(trackStatus->durationPlayed));
    if (Settings::sharedSettings().debugForcePingBlackout)
        url.param("forceblackout", "true");

    // Held by the handler along with the station, because `onPingSessionSuccess` gets bare
    // pointers and writes the new names through them when the answer comes. Either may be null.
    const auto track = trackStatus ? trackStatus->track : nullptr;
    const auto onSuccess = [this, station, track](const NetworkResult& result) {
        onPingSessionSuccess(*result.request, station.get(), track.get());
    };
    send({.url = url, .onSuccess = onSuccess, .onError = posting("onPingSessionError", kNotifyPingSessionFailure)});
}

void SessionCalls::onPingSessionSuccess(const NetworkDelegate& request, RQStation* station, RQTrack* track)
{
    RQ_INFO(StreamingService, "pingSession responded [%ld]", request.statusCode());
    if (request.statusCode() == kBlackoutStatus)
        return post(kNotifyPingSessionFailure, codeInfo(0));

    PingSessionXmlParser playing;
    if (!playing.parseData(request.recvData()))
        return post(kNotifyPingSessionFailure);
    // The change of names is announced before the success of the ping, and only when at least one
    // name differed.
    if (takeNames(playing, station, track))
        post(kNotifyStationListingChanged);
    post(kNotifyPingSessionSuccess);
}

void SessionCalls::fixTrack(RQTrack& track, const RQStation& station)
{
    // The length is sent back later as "len" by `appendToUrl`, so a track that arrives without one
    // is reported as 30 seconds long.
    if (!hasText(track.tlen)) {
        RQ_INFO(StreamingService, "No track length, assuming 30 seconds");
        track.tlen = "30";
    }
    if (!hasText(track.sid))
        track.sid = station.sid;
    for (const auto& content : track.contentList) {
        // A format that the content already states wins over the one in its address.
        if (const auto format = formatNamedIn(orEmpty(content->url)); format && !hasText(content->format))
            content->format = format;
    }
}

// These words go into the address as "end". Reasons not listed here are reported as "Stop".
QString SessionCalls::stringForStopSkipReason(StopSkipReason reason)
{
    switch (reason) {
    case StopSkipReason::Skip: return "Skip";
    case StopSkipReason::End: return "End";
    case StopSkipReason::ChangeStation: return "ChangeStation";
    default: return "Stop";
    }
}

QString SessionCalls::appendTrackParamsToUrl(const QString& url)
{
    const Settings& settings = Settings::sharedSettings();
    // Ford Sync takes precedence if both are connected. With neither, the empty string keeps
    // "partner" out of the address.
    const char* partner = settings.connectedToFordSync ? "fordsync"
        : settings.connectedToAirbiquity               ? "airbiquity"
                                                       : "";
    return ServiceUrl(url)
        .nonEmptyParam("partner", partner)
        .nonEmptyParam("site", settings.appSiteId)
        .param("client", settings.clientId())
        .param("conntype", settings.haveWiFiNetworkConnection() ? "wifi" : "ota")
        .param("carrier", orEmpty(settings.carrier()));
}

QString SessionCalls::appendToUrl(
    const QString& url, const RQTrackPlaybackStatus* lastTrackStatus, StopSkipReason reason)
{
    // The report is tied to the track's tid, so without one the address comes back unchanged.
    if (!lastTrackStatus || !lastTrackStatus->track || !hasText(lastTrackStatus->track->tid))
        return url;

    const RQTrackPlaybackStatus& status = *lastTrackStatus;
    ServiceUrl report(url);
    report.param("last", *status.track->tid)
        .param("fid", orEmpty(status.track->fid))
        .param("end", stringForStopSkipReason(reason))
        .param("len", wholeSeconds(doubleOf(orEmpty(status.track->tlen))));
    // A track that didn't start is reported with zero elapsed time and without the buffering
    // figures below.
    if (!status.hasStarted)
        return report.param("elapsed", "0");

    // Times are sent in milliseconds and the prefetched share in percent. With 61.8 seconds
    // played, 1.25 seconds of buffering, a start delay of 0.4 and a share of 0.5, this sends
    // elapsed=61, urtime=1250, itt=400 and pfp=50.
    return report.param("elapsed", wholeSeconds(status.durationPlayed))
        .param("ur", status.numBufferingEvents)
        .param("urtime", rounded(status.bufferingTime * 1000))
        .param("itt", rounded(status.startDelayInterval * 1000))
        .param("pfs", rounded(status.prefetchStart))
        .param("pfp", rounded(status.prefetchPercent * 100));
}

} // namespace vzt::radio
