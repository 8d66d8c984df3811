/*
 * Plays a stream through the inherited audio() and tells pauses that were commanded from those the
 * stream made by itself. The commands play, pause and stop clear m_hasPausedItself and
 * m_resumesAfterInterruption, so a call that began earlier cannot overrule them. The session's
 * events set those flags and drive audio() directly, which leaves m_hasBegunPlaying as the last
 * command set it.
 */
#include "radio/playback/players/LiveStreamTrackPlayer.h"

#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/items/RQTrack.h"

namespace vzt::radio {

LiveStreamTrackPlayer::~LiveStreamTrackPlayer()
{
    PersistentAudioSession::sharedSession().removeDelegate(this);
}

void LiveStreamTrackPlayer::setUp()
{
    TrackPlayer::setUp();
    // Before the stream's movie player exists, so that the session hears of a call first: the movie player then finds
    // the stream already held, and leaves its resumption to us.
    PersistentAudioSession::sharedSession().addDelegate(shared(this));
}

void LiveStreamTrackPlayer::beginFetch()
{
    const auto content = chosenContent(*track());
    if (!content) {
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Network_FileNotFound}});
        return;
    }
    audio().loadHLSURL(Url(*content->url));
    audio().setAudioDelegate(std::weak_ptr<RQAudioPlayerDelegate>(shared(this)));
    if (std::exchange(m_playPending, false))
        play();
}

void LiveStreamTrackPlayer::play()
{
    m_resumesAfterInterruption = false;
    m_hasPausedItself = false;
    // Without a loaded stream this only notes the wish and fetches; beginFetch calls play() again
    // once the URL is handed over.
    if (!audio().hasHLSURLLoaded()) {
        m_playPending = true;
        fetch();
        return;
    }
    TrackPlayer::play();
    m_playPending = false;
    m_hasBegunPlaying = true;
    if (const auto listener = delegate()) {
        listener->trackPlayerLoaded(*this, 1);
        listener->trackPlayerStateChanged(*this, -1);
    }
}

void LiveStreamTrackPlayer::pause()
{
    m_resumesAfterInterruption = false;
    m_hasPausedItself = false;
    TrackPlayer::pause();
    m_hasBegunPlaying = false;
}

void LiveStreamTrackPlayer::stop()
{
    m_resumesAfterInterruption = false;
    m_hasPausedItself = false;
    TrackPlayer::stop();
    m_hasBegunPlaying = false;
}

void LiveStreamTrackPlayer::audioPlayerFinishedPlaying()
{
    TrackPlayer::audioPlayerFinishedPlaying();
    m_hasBegunPlaying = false;
}

void LiveStreamTrackPlayer::handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType)
{
    if (event == InterruptionEvent::Began) {
        // A stream that was silent when the call came is not resumed by its end.
        if (!audio().isPlaying())
            return;
        m_resumesAfterInterruption = true;
        // The flag is cleared whatever the end type. If the system does not suggest resuming,
        // m_hasPausedItself stays true and the change is still reported, so that the pattern can
        // make it a pause.
        pauseByItself();
    } else if (std::exchange(m_resumesAfterInterruption, false) && endType == InterruptionEndType::ShouldResume) {
        m_hasPausedItself = false;
        audio().play();
    } else if (!m_hasPausedItself) {
        return;
    }
    reportStateChange();
}

void LiveStreamTrackPlayer::handleRouteChangeForReason(RouteChangeReason reason, const QString&)
{
    // Tests m_hasBegunPlaying rather than the sound, since a stream held by a call is silent yet
    // must still react to lost headphones.
    if (reason != RouteChangeReason::OldDeviceUnavailable || !m_hasBegunPlaying)
        return;
    RQ_WARN(Playback, "Live stream: old audio device unavailable");
    // Nor may the end of a call bring the stream back on the speaker: it finds the stream paused by itself.
    m_resumesAfterInterruption = false;
    pauseByItself();
    reportStateChange();
}

void LiveStreamTrackPlayer::pauseByItself()
{
    m_hasPausedItself = true;
    // Not pause(), which would clear the flag just set and count as a command.
    audio().pause();
}

void LiveStreamTrackPlayer::reportStateChange()
{
    if (const auto listener = delegate())
        listener->trackPlayerStateChanged(*this, -1);
}

} // namespace vzt::radio
