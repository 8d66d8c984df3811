#pragma once

#include "platform/media/Player.h"
#include "radio/audio/players/RQAVPlayerItem.h"
#include "radio/audio/session/PersistentAudioSession.h"

#include <span>

namespace vzt::radio {

class RQAVPlayer;

/// The delegate may drop the player from inside any of these.
class RQAVPlayerDelegate {
public:
    virtual ~RQAVPlayerDelegate() = default;

    virtual void rqavPlayerBeganBuffering(RQAVPlayer&) { }
    virtual void rqavPlayerEndedBuffering(RQAVPlayer&) { }
    virtual void rqavPlayerLoaded(RQAVPlayer&, float /*fraction*/) { }
    virtual void rqavPlayerProgressed(RQAVPlayer&, float /*seconds*/) { }
    /// Also sent, with the same status, when an interruption begins or ends.
    virtual void rqavPlayerStatusChanged(RQAVPlayer&, media::PlayerItem::Status) { }
    /// Also sent by `play` and when a pause takes effect.
    virtual void rqavPlayerRateChange(RQAVPlayer&, float /*rate*/) { }
    virtual void rqavPlayerFinishedPlaying(RQAVPlayer&) { }
    /// Sent when a pause begins, and again when it takes effect.
    virtual void rqavPlayerPaused(RQAVPlayer&) { }
};

/// Plays one track, and pauses for interruptions and lost headphones. On the main thread.
///
/// It loads its item from the moment it is made, so a player that is made ahead of time sounds within a few
/// milliseconds of `play`.
class RQAVPlayer : public media::Player, public PersistentAudioSessionDelegate, public RQAVPlayerItemDelegate {
public:
    explicit RQAVPlayer(std::shared_ptr<RQAVPlayerItem> item);
    ~RQAVPlayer() override;

    void setDelegate(std::weak_ptr<RQAVPlayerDelegate> delegate) { m_delegate = std::move(delegate); }

    /// Also withdraws a pause that is still fading out.
    void play() override;
    void pause() override { pauseWithCompletionBlock({}); }
    /// Fades out, pauses and calls `completion`, always at a later turn. The player lives until then.
    void pauseWithCompletionBlock(std::function<void()> completion);
    void pauseImmediately();

    bool isPlaying() const { return rate() != 0 && !m_isPausing; }
    bool isPausing() const { return m_isPausing; }
    bool isBuffering() const { return m_isBuffering; }
    bool hasStartedPlaying() const { return m_hasStartedPlaying; }
    bool wasPlayingWhenInterrupted() const { return m_wasPlayingWhenInterrupted; }
    /// From `play` until a pause or the end of the item.
    bool isMeantToPlay() const { return m_isMeantToPlay; }

    /// Goes to the whole second at or before this fraction of the duration.
    bool seekToPosition(float fraction);

    /// The form with a host time passes straight to the platform: it reports nothing and starts no progress timer.
    using Player::setRate;
    void setRate(float rate) override;
    float lastRate() const { return m_lastRate; }
    /// While held, both speed up in steps. Ending either plays at normal speed, also from a pause.
    void beginFastForward();
    void endFastForward() { setRate(1); }
    void beginRewind();
    void endRewind() { setRate(1); }

    /// Both replace the item's ramps, and so does a pause. Times are seconds of the item.
    void setCrossfadeDuration(float seconds);
    void rampVolumeFromValue(float from, float to, float startTime, float length);
    float crossfadeDuration() const { return m_crossfadeDuration; }

    void startProgressTimer();
    void stopProgressTimer() { m_progressTimer.stop(); }
    /// Ends the progress reports, and stops listening for the end of the item and to the audio session.
    void stopObserving();

    static QString stringForStatus(media::PlayerItem::Status status);

protected:
    void setUp() override;

private:
    void handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType) override;
    void handleRouteChangeForReason(RouteChangeReason reason, const QString& previousRoute) override;
    void rqavPlayerItemPlaybackBufferEmpty(RQAVPlayerItem& item) override;
    void rqavPlayerItemPlaybackLikelyToKeepUp(RQAVPlayerItem& item) override;
    void rqavPlayerItemLoaded(RQAVPlayerItem& item) override;
    void rqavPlayerItemStatusChange(RQAVPlayerItem& item) override;
    void rqavPlayerItemError(RQAVPlayerItem& item) override;

    void beginObserving();
    void didFinishPlaying();
    void progressTick();
    void moveRateToIndex(size_t index, std::span<const float> rates);
    Seconds pauseFadeLength() const;
    void restoreVolume();

    template <class... Parameters>
    void tell(void (RQAVPlayerDelegate::*call)(RQAVPlayer&, Parameters...), Parameters... arguments);

    std::weak_ptr<RQAVPlayerDelegate> m_delegate;
    Subscription m_itemEnded;
    Timer m_progressTimer;
    Timer m_progressLockOut;
    Timer m_variableRateTimer;
    float m_crossfadeDuration = 0;
    float m_lastRate = 0;
    /// Tells a fade that is still wanted from one that `play` has overtaken.
    int m_playCount = 0;
    bool m_isBuffering = false;
    bool m_isPausing = false;
    bool m_hasStartedPlaying = false;
    bool m_wasPlayingWhenInterrupted = false;
    /// From `play` until a pause or the end: only then may the end of a stall start the player again.
    bool m_isMeantToPlay = false;
};

} // namespace vzt::radio
