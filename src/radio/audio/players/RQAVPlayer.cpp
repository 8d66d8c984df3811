/*
 * Adds fading pauses, stepped fast-forward and rewind, progress reports and volume ramps to the
 * platform's player. News arrives from the item's value changes, from the notification that the
 * item has ended and from the audio session, all connected in `setUp`; what the owner should hear
 * goes out through `tell`. `m_isMeantToPlay` records the wish to play apart from the actual rate,
 * so that a stall can end in playing again while a pause stays a pause. Because a delegate call
 * may release the player, methods hold a strong reference or make that call last.
 */
#include "radio/audio/players/RQAVPlayer.h"

#include "platform/foundation/NotificationCenter.h"
#include "radio/base/log/RQLogger.h"

#include <cmath>

namespace vzt::radio {
namespace {

using Delegate = RQAVPlayerDelegate;
using Status = media::PlayerItem::Status;

constexpr float kFastForwardRates[] = {4, 8, 16, 24};
constexpr float kRewindRates[] = {-4, -8, -16, -24};
constexpr Seconds kVariableRateChangeTime = 3s;
constexpr Seconds kProgressInterval = 200ms;
// Longer than the progress interval, so at least one tick after a seek is dropped and an outdated
// position is not reported.
constexpr Seconds kSeekLockOut = 250ms;
constexpr Seconds kPauseFade = 300ms;
/// A pause fades only within this span of the end.
constexpr Seconds kFadingEnd = 2s;

// Cuts start and length to whole milliseconds, so 12.3456 seconds becomes 12.345.
media::VolumeRamp rampOf(float from, float to, double start, double length)
{
    const auto inWholeMilliseconds = [](double seconds) { return Seconds(std::trunc(seconds * 1000) / 1000); };
    return {from, to, {inWholeMilliseconds(start), inWholeMilliseconds(length)}};
}

} // namespace

RQAVPlayer::RQAVPlayer(std::shared_ptr<RQAVPlayerItem> item)
    : Player(std::move(item))
{
}

RQAVPlayer::~RQAVPlayer()
{
    RQ_INFO(RQAVPlayer, "Destroying object %@", this);
    stopObserving();
}

void RQAVPlayer::setUp()
{
    Player::setUp();
    RQ_INFO(RQAVPlayer, "Creating object %@", this);
    // The constructor accepts nothing but an `RQAVPlayerItem`, which is what makes this downcast
    // valid.
    static_cast<RQAVPlayerItem&>(*currentItem()).setItemDelegate(shared(this));
    beginObserving();
}

// `Parameters` is deduced from both the member pointer and the arguments, so the two must agree
// exactly; this is why callers cast to `float` first. The locked pointer keeps the delegate alive
// during the call, and without a delegate nothing happens.
template <class... Parameters>
void RQAVPlayer::tell(void (RQAVPlayerDelegate::*call)(RQAVPlayer&, Parameters...), Parameters... arguments)
{
    if (const auto delegate = m_delegate.lock())
        ((*delegate).*call)(*this, arguments...);
}

void RQAVPlayer::beginObserving()
{
    PersistentAudioSession::sharedSession().addDelegate(shared(this));
    // Bound to this player's own item, so the end of another item is not taken for ours.
    m_itemEnded = notifications().observe(media::kPlayerItemDidPlayToEndTimeNotification, currentItem().get(),
        guarded(this, [this](const Notification&) { didFinishPlaying(); }));
}

void RQAVPlayer::stopObserving()
{
    PersistentAudioSession::sharedSession().removeDelegate(this);
    m_itemEnded.cancel();
    stopProgressTimer();
}

void RQAVPlayer::play()
{
    RQ_INFO(RQAVPlayer, "Play command received");
    // Overtakes a fade in progress: its delayed step compares this count with the one it captured
    // and then leaves the player running.
    ++m_playCount;
    // The fade has already put a ramp down to silence on the item, which would mute the resumed
    // sound if it stayed.
    if (std::exchange(m_isPausing, false))
        restoreVolume();
    m_hasStartedPlaying = true;
    m_isMeantToPlay = true;
    startProgressTimer();
    // Comes last because it reports a rate change, on which the delegate may drop the player.
    Player::play();
}

// Marks the pause at once, so `isPlaying` is false during the fade, but stops the player only in
// the delayed step. `completion` runs even if `play` has overtaken the pause, so it does not prove
// that the player is paused.
void RQAVPlayer::pauseWithCompletionBlock(std::function<void()> completion)
{
    m_isPausing = true;
    m_isMeantToPlay = false;
    const Seconds fade = pauseFadeLength();
    rampVolumeFromValue(1, 0, currentTime().count(), fade.count());
    after(fade, [this, self = shared(this), playCount = m_playCount, completion = std::move(completion)] {
        if (playCount == m_playCount) {
            m_isPausing = false;
            pauseImmediately();
            // Done after the player has stopped, so the restored volume is not heard until the
            // next `play`.
            restoreVolume();
        }
        if (completion)
            completion();
    });
    tell(&Delegate::rqavPlayerPaused);
}

void RQAVPlayer::pauseImmediately()
{
    // `Player::pause` reports a rate change before the last call here, and the delegate may let go
    // of the player in between.
    const auto self = shared(this);
    m_isMeantToPlay = false;
    stopProgressTimer();
    Player::pause();
    tell(&Delegate::rqavPlayerPaused);
}

Seconds RQAVPlayer::pauseFadeLength() const
{
    const auto duration = currentItem()->duration();
    return duration && *duration - currentTime() > kFadingEnd ? 0s : kPauseFade;
}

void RQAVPlayer::restoreVolume()
{
    // A ramp of no length jumps to full volume at the current position and replaces the fade that
    // a pause has left on the item.
    rampVolumeFromValue(0, 1, currentTime().count(), 0);
}

// Half of a 215-second track is 107.5, which seeks to 107. An unknown duration counts as zero and
// seeks to the start. The lock-out begins before the seek, so that ticks during it stay silent.
bool RQAVPlayer::seekToPosition(float fraction)
{
    m_progressLockOut.start(kSeekLockOut, [] {});
    seekToTime(Seconds(std::trunc(fraction * currentItem()->duration().value_or(0s).count())));
    return true;
}

void RQAVPlayer::setRate(float rate)
{
    Player::setRate(rate);
    // A newly set rate ends any stepping in progress, so a pending step cannot override it.
    m_variableRateTimer.stop();
    m_lastRate = rate;
    tell(&Delegate::rqavPlayerRateChange, this->rate());
}

void RQAVPlayer::beginFastForward()
{
    // Also true when paused or rewinding, so both go straight to the first step; a rate already
    // above normal is left alone.
    if (rate() <= 1)
        moveRateToIndex(0, kFastForwardRates);
}

void RQAVPlayer::beginRewind()
{
    if (rate() >= 0)
        moveRateToIndex(0, kRewindRates);
}

// Sets one step and schedules the next: fast-forward runs at 4, then 8 after 3 seconds, 16 after 6
// and 24 after 9, where it stays. The timer must be started after `setRate`, which stops it. The
// span points to the constant tables, so it is still valid when the timer fires.
void RQAVPlayer::moveRateToIndex(size_t index, std::span<const float> rates)
{
    const auto self = shared(this);
    RQ_INFO(RQAVPlayer, "Changing playback rate to %f (index-%ld)", rates[index], index);
    setRate(rates[index]);
    if (index + 1 < rates.size())
        m_variableRateTimer.start(kVariableRateChangeTime, [this, index, rates] { moveRateToIndex(index + 1, rates); });
}

void RQAVPlayer::setCrossfadeDuration(float seconds)
{
    // A fade of no length is left out: where the duration is only an estimate, it would silence the last of the track.
    QList<media::VolumeRamp> ramps;
    // For 5 seconds on a 200-second track, the sound rises from 0 to 5 and falls from 195 to 200.
    // Without a known duration there is just the rise. Zero leaves the list empty, which removes
    // existing ramps.
    if (seconds > 0) {
        ramps << rampOf(0, 1, 0, seconds);
        if (const Seconds duration = currentItem()->duration().value_or(0s); duration > 0s)
            ramps << rampOf(1, 0, duration.count() - seconds, seconds);
    }
    currentItem()->setVolumeRamps(std::move(ramps));
    m_crossfadeDuration = seconds;
}

void RQAVPlayer::rampVolumeFromValue(float from, float to, float startTime, float length)
{
    currentItem()->setVolumeRamps({rampOf(from, to, startTime, length)});
}

void RQAVPlayer::startProgressTimer()
{
    // A repeated `play` must not restart the interval and so delay the next report.
    if (!m_progressTimer.isActive())
        m_progressTimer.startRepeating(kProgressInterval, guarded(this, [this] { progressTick(); }));
}

void RQAVPlayer::progressTick()
{
    if (!m_progressLockOut.isActive())
        tell(&Delegate::rqavPlayerProgressed, float(currentTime().count()));
}

void RQAVPlayer::didFinishPlaying()
{
    // Rewinding to the start is announced as an end too.
    if (m_lastRate < 0)
        return;
    // The state is settled before the delegate hears of the end, since it may start or drop the
    // player in that call.
    m_isMeantToPlay = false;
    m_variableRateTimer.stop();
    stopProgressTimer();
    tell(&Delegate::rqavPlayerFinishedPlaying);
}

QString RQAVPlayer::stringForStatus(Status status)
{
    switch (status) {
    case Status::ReadyToPlay: return "ready to play";
    case Status::Failed: return "failed";
    default: return "Unknown";
    }
}

void RQAVPlayer::handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType)
{
    if (event == InterruptionEvent::Began) {
        // False for a player that is already fading out, so a pause chosen before the interruption
        // is not marked for resuming.
        if (isPlaying()) {
            m_wasPlayingWhenInterrupted = true;
            pause();
        }
    } else if (endType == InterruptionEndType::ShouldResume && std::exchange(m_wasPlayingWhenInterrupted, false)) {
        play();
    }
    tell(&Delegate::rqavPlayerStatusChanged, status());
}

void RQAVPlayer::handleRouteChangeForReason(RouteChangeReason reason, const QString&)
{
    if (reason == RouteChangeReason::OldDeviceUnavailable) {
        RQ_WARN(RQAVPlayer, "AudioRouteChange: Old device unavailable.");
        // Unlike an interruption, this sets no flag for resuming, so connecting another device
        // does not start the sound.
        pause();
    } else {
        RQ_INFO(RQAVPlayer, "Unhandled audio route change: %lu", reason);
    }
}

void RQAVPlayer::rqavPlayerItemPlaybackBufferEmpty(RQAVPlayerItem& item)
{
    if (item.isPlaybackBufferEmpty()) {
        RQ_WARN(RQAVPlayer, "Playback buffer is empty.  Buffering.");
        tell(&Delegate::rqavPlayerBeganBuffering);
        m_isBuffering = true;
        return;
    }
    RQ_INFO(RQAVPlayer, "Playback buffer has caught up.  Ending buffering.");
    tell(&Delegate::rqavPlayerEndedBuffering);
    m_isBuffering = false;
    // A pause clears `m_isMeantToPlay` as soon as it begins, so a refilled buffer cannot undo it.
    if (!isPlaying() && m_isMeantToPlay)
        play();
}

void RQAVPlayer::rqavPlayerItemPlaybackLikelyToKeepUp(RQAVPlayerItem& item)
{
    if (!item.isPlaybackLikelyToKeepUp()) {
        RQ_WARN(RQAVPlayer, "RQAVPlayer playback is falling behind!");
        return;
    }
    RQ_INFO(RQAVPlayer, "RQAVPlayer playback is likely to keep up ");
    // The flag prevents a second announcement when the buffer's own change has already ended the
    // stall.
    if (m_isBuffering) {
        tell(&Delegate::rqavPlayerEndedBuffering);
        m_isBuffering = false;
    }
}

void RQAVPlayer::rqavPlayerItemLoaded(RQAVPlayerItem& item)
{
    // An unknown duration becomes zero and returns early, which also avoids dividing by it.
    const Seconds duration = item.duration().value_or(0s);
    if (item.loadedTimeRanges().isEmpty() || duration <= 0s)
        return;
    // Looks at the first range alone: 30 seconds loaded of 240 is reported as 0.125.
    const Seconds loaded = item.loadedTimeRanges().first().duration;
    RQ_DEBUG(RQAVPlayer, "Loaded duration: %f", loaded.count());
    tell(&Delegate::rqavPlayerLoaded, float(loaded / duration));
}

void RQAVPlayer::rqavPlayerItemStatusChange(RQAVPlayerItem& item)
{
    RQ_INFO(RQAVPlayer, "RQAVPlayer status change: %@", stringForStatus(item.status()));
    tell(&Delegate::rqavPlayerStatusChanged, item.status());
}

void RQAVPlayer::rqavPlayerItemError(RQAVPlayerItem& item)
{
    RQ_ERROR(RQAVPlayer, "RQAVPlayer error: %@", item.error());
}

} // namespace vzt::radio
