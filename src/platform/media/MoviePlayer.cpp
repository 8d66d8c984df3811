/*
 * Drives one `Playback` at a time and translates its callbacks into states and notifications.
 * `load` creates the playback, `stop` drops it, and `playbackDidChange` carries its news into the
 * load state, duration and playback state. Notifications can run observers that call back into the
 * player, so values are stored before they are posted, and methods check afterwards whether
 * `m_playback` is still the one they began with. Interruptions and lost outputs arrive through the
 * audio session's notifications.
 */
#include "platform/media/MoviePlayer.h"

#include "platform/media/AudioSession.h"
#include "platform/media/engine/Playback.h"
#include "platform/ui/core/View.h"

namespace vzt::media {
namespace {

// Stalled stands alone, without Playable. A ready playback that is likely to keep up gives 1 | 2 =
// 3, otherwise 1.
int loadStateOf(const Playback& playback)
{
    if (!playback.isReady())
        return MoviePlayer::LoadStateUnknown;
    if (playback.isStalled())
        return MoviePlayer::Stalled;
    return MoviePlayer::Playable | (playback.isLikelyToKeepUp() ? MoviePlayer::PlaythroughOK : 0);
}

} // namespace

MoviePlayer::MoviePlayer(Url contentURL)
    : m_contentURL(std::move(contentURL))
{
}

MoviePlayer::~MoviePlayer() = default;

void MoviePlayer::setUp()
{
    m_interruption = notifications().observe(kAudioSessionInterruptionNotification,
        guarded(this, [this](const Notification& notification) { audioWasInterrupted(notification); }));
    m_routeChange = notifications().observe(
        kAudioSessionRouteChangeNotification, guarded(this, [this](const Notification& notification) {
            const int reason = notification.userInfo[kAudioSessionRouteChangeReasonKey].toInt();
            if (reason == int(AudioSession::RouteChangeReason::OldDeviceUnavailable))
                halt(PlaybackState::Interrupted);
        }));
}

void MoviePlayer::setContentURL(const Url& url)
{
    // `stop` holds the player only until it returns, and members are still used after that.
    const auto self = shared(this);
    // Set before `stop`, so an observer of the Stopped state that calls `play` already loads the
    // new content.
    m_contentURL = url;
    stop();
    m_naturalSize = {};
    if (m_view)
        m_view->setLiveContents({});
    post(kMoviePlayerNowPlayingMovieDidChangeNotification);
}

std::shared_ptr<ui::View> MoviePlayer::view()
{
    if (!m_view) {
        m_view = make<ui::View>();
        m_view->setContentMode(ui::ContentMode::ScaleAspectFit);
        m_view->setBackgroundColor(Qt::black);
        // `show` passes pictures only to an existing view, so a view made late has to fetch the
        // current one.
        if (m_playback)
            m_view->setLiveContents(m_playback->frame());
    }
    return m_view;
}

void MoviePlayer::prepareToPlay()
{
    if (m_shouldAutoplay)
        play();
    else
        load();
}

void MoviePlayer::play()
{
    load();
    // An explicit `play` settles the matter: the end of an interruption must not start the movie
    // again after a later pause.
    m_resumesAfterInterruption = false;
    if (m_playback->isAtEnd())
        m_playback->seek(0s);
    m_playback->setRate(1);
    // While the content still loads, the state is left alone; `playbackDidChange` sets Playing
    // once the playback is ready and its rate is not 0.
    if (m_playback->isReady())
        setPlaybackState(PlaybackState::Playing);
}

void MoviePlayer::pause()
{
    halt(PlaybackState::Paused);
}

void MoviePlayer::halt(PlaybackState state)
{
    m_resumesAfterInterruption = false;
    if (m_playback)
        m_playback->setRate(0);
    // A Stopped movie stays Stopped, and a Paused one does not become Interrupted when the
    // headphones go. `pause` does turn Interrupted into Paused.
    if (m_playbackState == PlaybackState::Playing || m_playbackState == PlaybackState::Interrupted)
        setPlaybackState(state);
}

void MoviePlayer::stop()
{
    // An observer may let go of the player.
    const auto self = shared(this);
    m_playback.reset();
    m_duration = {};
    m_resumesAfterInterruption = false;
    // Cleared directly and not through `setLoadState`, so that both states are at rest before the
    // first observer runs. The news of it follows after the playback state's.
    const bool wasLoaded = std::exchange(m_loadState, LoadStateUnknown) != LoadStateUnknown;
    setPlaybackState(PlaybackState::Stopped);
    if (wasLoaded)
        post(kMoviePlayerLoadStateDidChangeNotification);
}

Seconds MoviePlayer::currentPlaybackTime() const
{
    return m_playback ? m_playback->position() : Seconds();
}

void MoviePlayer::setCurrentPlaybackTime(Seconds time)
{
    if (m_playback)
        m_playback->seek(time);
}

void MoviePlayer::load()
{
    // Resuming after a pause keeps the same playback, with its position and data.
    if (m_playback)
        return;
    m_playback = make<Playback>(m_contentURL, kMovieStartTimeout);
    m_playback->setCallbacks({
        .changed = guarded(this, [this] { playbackDidChange(); }),
        .ended = guarded(this, [this] { playbackDidEnd(); }),
        .frame = guarded(this, [this](const QImage& frame) { show(frame); }),
    });
}

void MoviePlayer::playbackDidChange()
{
    // Any observer may replace the playback, and the news of the old one must end there.
    const auto playback = m_playback;
    if (!playback)
        return;
    if (playback->error())
        return playbackDidFail(*playback->error());
    if (!playback->isReady())
        return;

    // A ready playback never maps to LoadStateUnknown, so this marks the first ready report of a
    // load.
    if (m_loadState == LoadStateUnknown)
        post(kMovieSourceTypeAvailableNotification);
    // Posted only for a new value: going from 0 to 90 s posts, a second report of 90 s does not. A
    // live stream has no duration and leaves `m_duration` at zero.
    if (const auto duration = playback->duration(); m_playback == playback && duration && duration != m_duration) {
        m_duration = *duration;
        post(kMovieDurationAvailableNotification);
    }
    if (m_playback == playback)
        setLoadState(loadStateOf(*playback));
    // The rate is read after the posts above, so an observer that has just paused keeps the movie
    // from becoming Playing.
    if (m_playback == playback && playback->rate() != 0)
        setPlaybackState(PlaybackState::Playing);
}

void MoviePlayer::playbackDidEnd()
{
    // Holding the old playback also keeps its address from being reused, so the comparison below
    // can't mistake a new one for it.
    const auto playback = m_playback;
    // Repeating posts no finish notification, as `play` rewinds and carries on. Without a duration
    // there is nothing to rewind to, so a live stream finishes even in this mode.
    if (m_repeatMode == RepeatMode::One && playback->duration())
        return play();

    setPlaybackState(PlaybackState::Paused);
    if (m_playback == playback) {
        post(kMoviePlayerPlaybackDidFinishNotification,
            {{kMoviePlayerPlaybackDidFinishReasonUserInfoKey, int(FinishReason::PlaybackEnded)}});
    }
}

void MoviePlayer::playbackDidFail(const Error& error)
{
    // `error` may lie inside the playback that is released here; the caller's own pointer keeps it
    // alive for the notification below.
    stop();
    // A playback here means that an observer of `stop` has begun another load, which the old
    // failure must not appear to finish.
    if (!m_playback) {
        post(kMoviePlayerPlaybackDidFinishNotification,
            {{kMoviePlayerPlaybackDidFinishReasonUserInfoKey, int(FinishReason::PlaybackError)},
                {kMoviePlayerErrorUserInfoKey, QVariant::fromValue(error)}});
    }
}

void MoviePlayer::show(const QImage& frame)
{
    if (m_view)
        m_view->setLiveContents(frame);
    // A null picture keeps the known size. A stream that switches from 640x360 to 1280x720 posts
    // again.
    if (!frame.isNull() && std::exchange(m_naturalSize, frame.size()) != frame.size())
        post(kMovieNaturalSizeAvailableNotification);
}

// A movie still loading after `play` has a rate too, so it is held back and resumed like a playing
// one, though its state stays Stopped. The end of an interruption uses up the flag even when
// resuming is not suggested.
void MoviePlayer::audioWasInterrupted(const Notification& notification)
{
    const QVariantMap& info = notification.userInfo;
    if (info[kAudioSessionInterruptionTypeKey].toInt() == int(AudioSession::InterruptionType::Began)) {
        if (!m_playback || m_playback->rate() == 0)
            return;
        m_playback->setRate(0);
        // Set before the state is posted, so that an observer that calls `pause` can still clear
        // it. `halt` would not do here, because it clears the flag.
        m_resumesAfterInterruption = true;
        if (m_playbackState == PlaybackState::Playing)
            setPlaybackState(PlaybackState::Interrupted);
    } else if (std::exchange(m_resumesAfterInterruption, false)
        && info[kAudioSessionInterruptionOptionKey].toInt() == AudioSession::kShouldResume) {
        play();
    }
}

void MoviePlayer::setPlaybackState(PlaybackState state)
{
    // The new state is in place before observers run, and setting the same state again posts
    // nothing.
    if (std::exchange(m_playbackState, state) != state)
        post(kMoviePlayerPlaybackStateDidChangeNotification);
}

void MoviePlayer::setLoadState(int state)
{
    if (std::exchange(m_loadState, state) != state)
        post(kMoviePlayerLoadStateDidChangeNotification);
}

void MoviePlayer::post(const QString& name, QVariantMap userInfo)
{
    notifications().post(name, shared(this), std::move(userInfo));
}

} // namespace vzt::media
