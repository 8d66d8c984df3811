/*
 * Runs one track from fetch to completion, and turns the engine's callbacks into a status report
 * and delegate calls. Playing fetches the content if need be, then starts the engine or leaves a
 * pending start that the first loaded data carries out. The callbacks lead into the report
 * methods, where one-shot flags keep start, completion and failure from being told twice. The
 * delegate is held weakly and looked up for each call, so it may go away at any time.
 */
#include "radio/playback/players/TrackPlayer.h"

#include "platform/foundation/Clock.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/service/StreamingService.h"
#include "radio/service/User.h"
#include "radio/store/recents/RQKRecentsManager.h"

#include <atomic>
#include <cmath>

namespace vzt::radio {

namespace {

double now()
{
    return clock::uptime().count();
}

quint64 nextSerial()
{
    // Incremented before it is returned, so the first serial is 1.
    static std::atomic<quint64> last = 0;
    return ++last;
}

} // namespace

TrackPlayer::TrackPlayer(std::shared_ptr<RQTrack> track, std::weak_ptr<TrackPlayerDelegate> delegate)
    : m_track(std::move(track))
    , m_serial(nextSerial())
    , m_delegate(std::move(delegate))
{
    m_status.track = m_track;
}

TrackPlayer::~TrackPlayer()
{
    m_audio->setAudioDelegate({});
    m_audio->stop();
}

// Makes the audio player that nearly every other method uses without a null check, so it has to
// run before them. It is not done in the constructor, because a weak pointer to this object needs
// a shared owner first.
void TrackPlayer::setUp()
{
    Object::setUp();
    m_audio = make<RQAudioPlayer>();
    m_audio->setAudioDelegate(std::weak_ptr<RQAudioPlayerDelegate>(shared(this)));
    m_audio->setExtraBuffering(Prefs::getBoolPrefForKey(kPrefExtraBuffering));
    m_volumeNormalisation = Prefs::addObserver(
        kPrefVolumeNormalization, guarded(this, [this](const QVariant&) { applyVolume(normalisedVolume(*m_track)); }));
}

RQTrackPlaybackStatus TrackPlayer::currentStatus() const
{
    // Works on a copy, so that asking leaves the stored report alone. The larger time wins,
    // because the engine's position can lie below what was already counted, as after a seek
    // backwards.
    RQTrackPlaybackStatus status = m_status;
    if (status.hasStarted)
        status.durationPlayed = std::max(status.durationPlayed, timeElapsed());
    return status;
}

// If B and C have addresses and C has the wanted format, C is returned although B comes first; if
// neither matches, B is. Null when no content has an address.
std::shared_ptr<RQTrackContent> TrackPlayer::chosenContent(const RQTrack& track)
{
    const QString wanted = Settings::sharedSettings().currentAudioFormatTypeString();
    std::shared_ptr<RQTrackContent> first;
    for (const auto& content : track.contentList) {
        if (!content || !hasText(content->url))
            continue;
        if (content->format == wanted)
            return content;
        if (!first)
            first = content;
    }
    return first;
}

// A gain of -6 gives 10^-0.3, about 0.5. A gain of 6 would give about 2 and is cut to 1.
float TrackPlayer::normalisedVolume(const RQTrack& track)
{
    if (!Prefs::getBoolPrefForKey(kPrefVolumeNormalization) || track.audioGain == 0)
        return 1;
    // The gain is in decibels; a track can be made quieter, never louder than full scale.
    return float(std::clamp(std::pow(10.0, track.audioGain / 20.0), 0.0, 1.0));
}

void TrackPlayer::fetch()
{
    // Set before the fetch begins, so that a call made from inside it cannot start a second one.
    if (std::exchange(m_hasFetched, true))
        return;
    beginFetch();
}

void TrackPlayer::beginFetch()
{
    if (m_audio->bytesLoaded() != 0)
        return;
    const auto content = chosenContent(*m_track);
    if (!content) {
        // Reported from within the fetch, so the delegate may hear of the failure before fetch or
        // play returns.
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Network_FileNotFound}});
        return;
    }
    const Url url(*content->url);
    if (content->container == u"HLS")
        m_audio->loadHLSURL(url);
    else
        m_audio->loadAudioURL(
            url, orEmpty(m_track->tlen), RQAudioPlayerFormat::formatFromType(orEmpty(content->format)));
    applyVolume(normalisedVolume(*m_track));
}

void TrackPlayer::applyVolume(float volume)
{
    m_audio->setVolume(volume);
}

void TrackPlayer::play()
{
    m_wasToldToPause = false;
    // Only the first request sets the time, so a pause and a second play while loading do not
    // shorten the measured delay.
    if (!m_wantedStart) {
        m_wantedStart = now();
        // What had loaded when the track was asked to start; the engine may recount once it plays.
        m_status.prefetchPercent = percentLoaded();
    }
    fetch();
    // With nothing loaded yet, the start is left to audioPlayerDownloaded.
    if (!m_audio->play() || m_audio->percentLoaded() <= 0)
        m_playPending = true;
}

void TrackPlayer::pause()
{
    m_wasToldToPause = true;
    // Data that arrives later would otherwise start playback in spite of the pause.
    m_playPending = false;
    m_audio->pause();
}

void TrackPlayer::stop()
{
    m_playPending = false;
    // A timeout left running would report the stopped track as failed.
    m_bufferingTimeout.stop();
    m_audio->stop();
}

void TrackPlayer::restart()
{
    // Stops first, then clears the flags, the status and the times that play and the reports test,
    // so that start and completion are told again. The serial stays the same.
    stop();
    m_hasFetched = false;
    m_hasCompleted = false;
    m_status = {.track = m_track};
    m_wantedStart.reset();
    m_bufferingSince.reset();
    play();
}

bool TrackPlayer::isPlaying() const
{
    return m_audio->isPlaying();
}

bool TrackPlayer::isPaused() const
{
    return m_audio->isPaused();
}

bool TrackPlayer::hasPausedItself() const
{
    // Rules out the other reasons for finding the engine paused: not started yet, told to pause,
    // or completed.
    return hasStarted() && !m_wasToldToPause && !m_hasCompleted && m_audio->isPaused();
}

bool TrackPlayer::isStalled() const
{
    return m_bufferingSince.has_value() || m_audio->isStalled();
}

double TrackPlayer::timeElapsed() const
{
    return m_audio->timeElapsed();
}

double TrackPlayer::duration() const
{
    const double known = m_audio->duration();
    // Until the engine knows a length, the track's own stands in.
    return known > 0 ? known : double(integerIn(m_track->tlen));
}

double TrackPlayer::timeRemainingInSeconds() const
{
    // The stated length can be short: 183 s into a track of 180 s, 0 remains and not -3.
    return std::max(0.0, duration() - timeElapsed());
}

float TrackPlayer::percentLoaded() const
{
    return m_audio->percentLoaded();
}

void TrackPlayer::reportTrackStart()
{
    // Reached with each progress report; only the first one passes.
    if (std::exchange(m_status.hasStarted, true))
        return;
    m_playPending = false;
    // One reading serves both the delay and the buffering. Asked for at 10 s, buffering from 10.2
    // s and heard at 12 s, the track has a start delay of 2 s, and its buffering counts from 12 s.
    const double start = now();
    if (m_wantedStart)
        m_status.startDelayInterval = std::max(0.0, start - *m_wantedStart);
    // Waiting for the first sound is part of the start delay, not buffering.
    if (m_bufferingSince)
        m_bufferingSince = start;
    RQ_INFO(Playback, "Track %@ started after %f s", orEmpty(m_track->tid), m_status.startDelayInterval);
    if (m_track->isAdType())
        StreamingService::streamingService().impressionTrackAudioAd(*m_track);
    RQKRecentsManager::defaultManager().recordCurrentTrack();
    if (const auto listener = delegate())
        listener->trackPlayerStarted(*this);
}

void TrackPlayer::reportProgress(double elapsed, double remaining)
{
    // Comes before endBuffering, which would otherwise have no start to go by and would leave the
    // first wait uncorrected.
    if (elapsed > 0)
        reportTrackStart();
    endBuffering();
    // Worked out anew each time, so it shifts with pauses and seeks: 30 s into the track at time
    // 1000 gives 970.
    m_startTime = clock::secondsSince1970() - elapsed;
    // Keeps the furthest point: after a seek from 60 s back to 20 s it stays 60.
    m_status.durationPlayed = std::max(m_status.durationPlayed, elapsed);
    if (const auto listener = delegate())
        listener->trackPlayerProgressed(*this, elapsed, remaining);
}

void TrackPlayer::reportCompletion()
{
    if (std::exchange(m_hasCompleted, true))
        return;
    m_bufferingTimeout.stop();
    // The last progress report may fall short of the end, so a completed track counts in full:
    // 179.4 s becomes 180 s.
    m_status.durationPlayed = std::max(m_status.durationPlayed, duration());
    if (const auto listener = delegate())
        listener->trackPlayerCompletedPlayback(*this);
}

void TrackPlayer::reportError(const QVariantMap& error)
{
    if (std::exchange(m_hasFailed, true))
        return;
    m_playPending = false;
    m_bufferingTimeout.stop();
    RQ_ERROR(
        Playback, "Track %@ cannot be played: %@", orEmpty(m_track->tid), error.value(kAudioErrorIdKey).toString());
    if (const auto listener = delegate())
        listener->trackPlayerError(*this, error);
}

void TrackPlayer::beginBuffering()
{
    if (m_bufferingSince)
        return;
    m_bufferingSince = now();
    BeaconManager::defaultManager().fireBeacon(BeaconCode::Underrun);
    // Before the first sound a wait is neither counted nor timed, as it belongs to the start
    // delay.
    if (m_status.hasStarted) {
        ++m_status.numBufferingEvents;
        m_bufferingTimeout.start(kBufferingTimeout, guarded(this, [this] {
            const auto waited = long(now() - m_bufferingSince.value_or(now()));
            RQ_ERROR(Playback, "Buffering stalled for %ld s", waited);
            BeaconManager::defaultManager().beaconPlaybackStoppedForReason(QStringLiteral("timeout"), waited);
            reportError({{kAudioErrorIdKey, QStringLiteral("timeout")}, {"secondsWaited", qlonglong(waited)}});
        }));
    }
    if (const auto listener = delegate())
        listener->trackPlayerBufferingBegan(*this);
}

void TrackPlayer::endBuffering()
{
    // Emptied at once, so that the call made with each progress report does nothing unless
    // buffering was under way.
    const auto since = std::exchange(m_bufferingSince, std::nullopt);
    if (!since)
        return;
    m_bufferingTimeout.stop();
    BeaconManager::defaultManager().fireBeacon(BeaconCode::UnderrunResume);
    if (m_status.hasStarted)
        m_status.bufferingTime += now() - *since;
    if (const auto listener = delegate())
        listener->trackPlayerBufferingEnded(*this);
}

void TrackPlayer::audioPlayerFinishedPlaying()
{
    reportCompletion();
}

void TrackPlayer::audioPlayerProgress(float seconds)
{
    reportProgress(seconds, m_audio->timeRemainingInSeconds());
}

void TrackPlayer::audioPlayerDownloaded(float)
{
    const float loaded = m_audio->percentLoaded();
    if (const auto listener = delegate())
        listener->trackPlayerLoaded(*this, loaded);
    // The fraction is tested first, so a report with nothing loaded leaves the start pending for
    // the next one.
    if (loaded > 0 && std::exchange(m_playPending, false))
        m_audio->play();
}

void TrackPlayer::audioPlayerBuffering()
{
    beginBuffering();
}

void TrackPlayer::audioPlayerStateChanged()
{
    if (const auto listener = delegate())
        listener->trackPlayerStateChanged(*this, -1);
}

void TrackPlayer::audioPlayerStreamError(const QVariantMap& error)
{
    reportError(error);
}

} // namespace vzt::radio
