/*
 * Wraps a movie player for live streams and measures listening time with the wall clock.
 * Notifications of load and playback state drive a small stopwatch: it runs while the stream is
 * both playing and playable, and is held otherwise. A repeating timer reads the stopwatch and
 * reports progress to the delegate, which also hears of stalls and of the stream's end. `play`,
 * `pause` and `stop` just command the movie player; the stopwatch follows when the notifications
 * arrive.
 */
#include "radio/audio/players/RQAudioURLPlayer.h"

#include "platform/media/MoviePlayer.h"
#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/base/log/RQLogger.h"

namespace vzt::radio {
namespace {

using media::MoviePlayer;

constexpr Seconds kProgressInterval = 250ms;

/// Shared by all live-stream players.
double lastReportedProgress = 0;

} // namespace

RQAudioURLPlayer::RQAudioURLPlayer(const Url& url)
    : m_player(make<MoviePlayer>(url))
{
    // Playing has to wait for an explicit `play`.
    m_player->setShouldAutoplay(false);
}

RQAudioURLPlayer::~RQAudioURLPlayer()
{
    // Dropped before stopping, so that notifications caused by `stop` do not reach an object being
    // destroyed.
    m_observations.clear();
    m_player->stop();
}

void RQAudioURLPlayer::setUp()
{
    // Every movie player is heard, but the handlers look only at the state of our own.
    const auto observe = [this](const QString& name, NotificationCenter::Handler handler) {
        m_observations.push_back(notifications().observe(name, guarded(this, std::move(handler))));
    };
    observe(media::kMoviePlayerLoadStateDidChangeNotification, [this](auto&) { notificationLoadStateChanged(); });
    observe(media::kMovieDurationAvailableNotification,
        [this](auto&) { RQ_INFO(RQAudioURLPlayer, "Duration available <%f>", duration()); });
    observe(media::kMoviePlayerNowPlayingMovieDidChangeNotification,
        [](auto&) { RQ_INFO(RQAudioURLPlayer, "Movie changed"); });
    observe(media::kMoviePlayerPlaybackDidFinishNotification,
        [this](const Notification& notification) { notificationPlaybackFinished(notification); });
    observe(
        media::kMoviePlayerPlaybackStateDidChangeNotification, [this](auto&) { notificationPlaybackStateChanged(); });
    observe(media::kMovieSourceTypeAvailableNotification,
        [](auto&) { RQ_INFO(RQAudioURLPlayer, "Source type available"); });
}

void RQAudioURLPlayer::play()
{
    m_player->play();
}

void RQAudioURLPlayer::pause()
{
    m_player->pause();
}

void RQAudioURLPlayer::stop()
{
    m_player->stop();
}

// Time since the start, less the pauses. Started at 1000 and paused at 1010, it stays at 10 while
// paused; resumed at 1030, it gives 1040 - 1000 - 20 = 20 at 1040. Before the first start it is 0.
double RQAudioURLPlayer::progress() const
{
    return m_startTime ? m_currentPausedStartTime.value_or(currentTime()) - *m_startTime - m_runningPausedTime : 0;
}

double RQAudioURLPlayer::duration() const
{
    return m_player->duration().count();
}

bool RQAudioURLPlayer::isPlaying() const
{
    return m_player->playbackState() == MoviePlayer::PlaybackState::Playing;
}

bool RQAudioURLPlayer::isPaused() const
{
    return m_player->playbackState() == MoviePlayer::PlaybackState::Paused;
}

bool RQAudioURLPlayer::isStalled() const
{
    const int loadState = m_player->loadState();
    // A stream told to play that has no load state yet counts as stalled too, which covers the
    // wait before the first data.
    return isPlaying() && ((loadState & MoviePlayer::Stalled) || loadState == MoviePlayer::LoadStateUnknown);
}

// Starts the clock the first time, and later closes an open pause by adding its length to the
// total. Both state handlers may call it for the same change: the exchange empties the pause, so
// it is not counted twice.
void RQAudioURLPlayer::startPlaybackTime()
{
    if (!m_startTime)
        m_startTime = currentTime();
    else if (const auto pausedAt = std::exchange(m_currentPausedStartTime, std::nullopt))
        m_runningPausedTime += currentTime() - *pausedAt;
}

void RQAudioURLPlayer::startPauseTime()
{
    // Keeps the earliest moment of a pause if called again, and ignores waiting before the first
    // start.
    if (m_startTime && !m_currentPausedStartTime)
        m_currentPausedStartTime = currentTime();
}

void RQAudioURLPlayer::notificationLoadStateChanged()
{
    const int loadState = m_player->loadState();
    RQ_INFO(RQAudioURLPlayer, "Load state changed <0x%08X> (%ld)>", loadState, m_player->playbackState());
    if (const auto delegate = m_delegate.lock(); delegate && (loadState & MoviePlayer::Stalled))
        delegate->audioPlayerHLSPostNotification(*this, kRQAudioPlayerBufferUnderrun);

    // Losing either condition holds the clock, so buffering is not counted as listening time.
    if ((loadState & MoviePlayer::Playable) && isPlaying())
        startPlaybackTime();
    else
        startPauseTime();
}

void RQAudioURLPlayer::notificationPlaybackStateChanged()
{
    RQ_INFO(
        RQAudioURLPlayer, "Playback state changed <0x%08X> (%ld)>", m_player->loadState(), m_player->playbackState());
    if (!isPlaying()) {
        m_playbackTimer.stop();
        return startPauseTime();
    }
    if (!m_playbackTimer.isActive())
        m_playbackTimer.startRepeating(kProgressInterval, guarded(this, [this] { timerPlaybackFired(); }));
    // If the stream is not playable yet, the clock is left to the load state handler, which starts
    // it once data arrives.
    if (m_player->loadState() & MoviePlayer::Playable)
        startPlaybackTime();
}

void RQAudioURLPlayer::notificationPlaybackFinished(const Notification& notification)
{
    RQ_INFO(RQAudioURLPlayer, "Playback finished <0x%08X> (%ld)>", m_player->loadState(), m_player->playbackState());
    const auto reason = MoviePlayer::FinishReason(
        notification.userInfo[media::kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt());
    const auto delegate = m_delegate.lock();
    // Finishes of other movie players are heard here as well, so the sender must be compared; a
    // finish for another reason is just logged.
    if (delegate && notification.object == m_player && reason == MoviePlayer::FinishReason::PlaybackEnded)
        delegate->audioPlayerHLSFinishedPlaying(*this);
}

void RQAudioURLPlayer::timerPlaybackFired()
{
    const double seconds = progress();
    // Stores the new value and compares it with the old in one step. Equal values send nothing, as
    // when a stall holds the clock.
    if (std::exchange(lastReportedProgress, seconds) == seconds)
        return;
    if (const auto delegate = m_delegate.lock()) {
        delegate->audioPlayerHLSPostNotification(*this, kRQAudioPlayerProgressNotification);
        delegate->audioPlayerHLSProgress(*this, float(seconds));
    }
}

} // namespace vzt::radio
