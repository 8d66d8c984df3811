#pragma once

#include "radio/audio/session/PersistentAudioSession.h"
#include "radio/playback/players/TrackPlayer.h"

namespace vzt::radio {

/// Plays a live stream, which has no length: it counts as fully loaded once it plays.
///
/// A call holds the stream, and its end resumes it when the system suggests so. Losing the headphones pauses it until
/// the next `play`. The track pattern hears of each as a change of state, as it does from the other players.
class LiveStreamTrackPlayer : public TrackPlayer, public PersistentAudioSessionDelegate {
public:
    using TrackPlayer::TrackPlayer;
    ~LiveStreamTrackPlayer() override;

    void play() override;
    void pause() override;
    void stop() override;
    bool hasPausedItself() const override { return m_hasPausedItself; }
    bool hasBegunPlaying() const { return m_hasBegunPlaying; }

protected:
    void setUp() override;
    void beginFetch() override;
    void audioPlayerFinishedPlaying() override;

private:
    void handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType) override;
    void handleRouteChangeForReason(RouteChangeReason reason, const QString& previousRoute) override;
    void pauseByItself();
    void reportStateChange();

    /// From `play` until `pause`, `stop` or the end, whatever the session did meanwhile.
    bool m_hasBegunPlaying = false;
    /// Held for a call or paused for the headphones, until a command or the call's end decides.
    bool m_hasPausedItself = false;
    /// A call silenced the stream, and neither the listener nor the loss of the headphones has decided since.
    bool m_resumesAfterInterruption = false;
};

} // namespace vzt::radio
