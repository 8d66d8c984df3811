/*
 * Plays a track by one of two routes, chosen in beginFetch: HLS goes to the inherited audio(),
 * other content is loaded as an asset and gets a player of its own, m_player. While m_player is
 * null, the state queries fall back to TrackPlayer, which serves both HLS and a track still
 * loading. A play() that comes too early leaves m_playPending for the loading steps to act on.
 * Callbacks from m_player are passed on to the delegate.
 */
#include "radio/playback/players/RQAVTrackPlayer.h"

#include "platform/media/Asset.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/catalogue/items/RQTrack.h"

namespace vzt::radio {

void RQAVTrackPlayer::beginFetch()
{
    const auto content = chosenContent(*track());
    if (!content) {
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Network_FileNotFound}});
        return;
    }
    if (content->container == u"HLS") {
        audio().loadHLSURL(Url(*content->url));
        if (std::exchange(m_playPending, false))
            audio().play();
        return;
    }
    loadUrl(Url(*content->url));
}

void RQAVTrackPlayer::loadUrl(const Url& url)
{
    m_asset = make<media::Asset>(url);
    m_asset->loadDuration(guarded(this, [this] { makePlayer(); }));
}

void RQAVTrackPlayer::makePlayer()
{
    // The callback comes after a failed load as well, so the error is looked at before a player is
    // built.
    if (const auto& error = m_asset->error()) {
        reportError(
            {{kAudioErrorCodeKey, error->code}, {kAudioErrorIdKey, kRQAudioPlayerError_Network_CouldNotConnect}});
        return;
    }
    m_player = make<RQAVPlayer>(make<RQAVPlayerItem>(m_asset));
    m_player->setCrossfadeDuration(m_crossfadeDuration);
    m_player->setDelegate(std::weak_ptr<RQAVPlayerDelegate>(shared(this)));
    // Comes last, so that play() finds m_player with its delegate in place and takes the direct
    // way.
    if (std::exchange(m_playPending, false))
        play();
}

void RQAVTrackPlayer::play()
{
    m_isPaused = false;
    if (!m_player) {
        if (audio().hasHLSURLLoaded()) {
            TrackPlayer::play();
            return;
        }
        // Remembers the wanted start, and fetches.
        TrackPlayer::play();
        m_playPending = true;
        return;
    }
    TrackPlayer::play();
    m_playPending = false;
    // A fade from an earlier pause may have left the volume low.
    m_player->setVolume(1);
    SuspendPreventor::sharedPreventor().endPrevent();
    m_player->play();
}

void RQAVTrackPlayer::pause()
{
    // Otherwise a track that finishes loading after the pause would start by itself, from
    // makePlayer or rqavPlayerLoaded.
    m_playPending = false;
    // Set at once, although the sound is still fading, so that hasPausedItself() does not take a
    // commanded pause for the engine's own.
    m_isPaused = true;
    if (!m_player) {
        TrackPlayer::pause();
        return;
    }
    // Once the fade has ended, the pattern and the play manager say that it is paused.
    m_player->pauseWithCompletionBlock(guarded(this, [this] {
        // stop() may have taken m_player away during the fade, hence the second look.
        if (const auto listener = delegate(); listener && m_player)
            listener->trackPlayerStateChanged(*this, int(m_player->status()));
    }));
}

void RQAVTrackPlayer::stop()
{
    m_playPending = false;
    // Out of the member and without a delegate before it is paused, so the engine's last changes
    // reach no one.
    if (const auto player = std::exchange(m_player, nullptr)) {
        player->setDelegate({});
        player->pauseImmediately();
        player->stopObserving();
    }
    m_asset.reset();
    TrackPlayer::stop();
}

void RQAVTrackPlayer::restart()
{
    m_loaded = 0;
    TrackPlayer::restart();
}

bool RQAVTrackPlayer::isPlaying() const
{
    return m_player ? m_player->isPlaying() : TrackPlayer::isPlaying();
}

bool RQAVTrackPlayer::isPaused() const
{
    return m_player ? m_isPaused : TrackPlayer::isPaused();
}

bool RQAVTrackPlayer::isStalled() const
{
    return m_player ? m_player->isBuffering() : TrackPlayer::isStalled();
}

bool RQAVTrackPlayer::hasPausedItself() const
{
    if (!m_player)
        return TrackPlayer::hasPausedItself();
    // True when the engine had started, nobody called pause(), and yet it no longer means to play,
    // as after pulled-out headphones. Before the first start, or after a commanded pause, it is
    // false.
    return m_player->hasStartedPlaying() && !m_isPaused && !m_player->isMeantToPlay();
}

double RQAVTrackPlayer::timeElapsed() const
{
    return m_player ? m_player->currentTime().count() : TrackPlayer::timeElapsed();
}

double RQAVTrackPlayer::duration() const
{
    if (m_player)
        if (const auto length = m_player->currentItem()->duration())
            return length->count();
    return TrackPlayer::duration();
}

void RQAVTrackPlayer::seekToPosition(float fraction)
{
    // Without m_player, as for HLS, the request is dropped; the fast-forward and rewind calls
    // below do the same.
    if (m_player)
        m_player->seekToPosition(fraction);
}

void RQAVTrackPlayer::beginFastForward()
{
    if (m_player)
        m_player->beginFastForward();
}

void RQAVTrackPlayer::endFastForward()
{
    if (m_player)
        m_player->endFastForward();
}

void RQAVTrackPlayer::beginRewind()
{
    if (m_player)
        m_player->beginRewind();
}

void RQAVTrackPlayer::endRewind()
{
    if (m_player)
        m_player->endRewind();
}

void RQAVTrackPlayer::rqavPlayerLoaded(RQAVPlayer& player, float fraction)
{
    m_loaded = fraction;
    if (const auto listener = delegate())
        listener->trackPlayerLoaded(*this, fraction);
    // The flag is tested last, so it is used up only when the start can really happen. A report of
    // fraction 0 leaves it for the next one.
    if (fraction > 0 && !player.isPlaying() && std::exchange(m_playPending, false))
        play();
}

void RQAVTrackPlayer::rqavPlayerProgressed(RQAVPlayer&, float seconds)
{
    reportProgress(seconds, timeRemainingInSeconds());
}

void RQAVTrackPlayer::rqavPlayerStatusChanged(RQAVPlayer& player, media::PlayerItem::Status status)
{
    if (status == media::PlayerItem::Status::Failed) {
        // A failure goes out as an error alone, with no state change after it; the pattern answers
        // it by moving on.
        reportError({{kAudioErrorIdKey, kRQAudioPlayerError_Unknown}});
        return;
    }
    // Prerolling readies the media for a prompt start and suits only a player that stands still,
    // hence the test of the rate.
    if (player.rate() == 0 && status == media::PlayerItem::Status::ReadyToPlay)
        player.prerollAtRate(1);
    if (const auto listener = delegate())
        listener->trackPlayerStateChanged(*this, int(status));
}

void RQAVTrackPlayer::rqavPlayerRateChange(RQAVPlayer&, float rate)
{
    if (const auto listener = delegate())
        listener->trackPlayerRateChanged(*this, rate);
}

void RQAVTrackPlayer::rqavPlayerFinishedPlaying(RQAVPlayer&)
{
    // The listener may let go of this object while it handles the completion; this reference keeps
    // it alive to the end of the method.
    const auto keep = shared(this);
    reportCompletion();
    // Let go only after the report, so that timeElapsed() and duration() still answer from the
    // engine while the listener handles it. If the listener called stop() meanwhile, m_player is
    // already null.
    if (const auto player = std::exchange(m_player, nullptr))
        player->setDelegate({});
}

void RQAVTrackPlayer::rqavPlayerPaused(RQAVPlayer& player)
{
    // For a pause the engine made unasked, this report leads the pattern to ask hasPausedItself().
    if (const auto listener = delegate())
        listener->trackPlayerStateChanged(*this, int(player.status()));
}

} // namespace vzt::radio
