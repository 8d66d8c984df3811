#pragma once

#include "platform/foundation/Timer.h"
#include "radio/playback/patterns/TrackPatternDelegate.h"
#include "radio/playback/players/TrackPlayer.h"

namespace vzt::radio {

/// Plays what a playable holds, one track after another: a current track and, fetched ahead, the track on deck, which
/// takes over the moment the current one ends. Subclasses say where the tracks come from. On the main thread.
class TrackPattern : public Object, public TrackPlayerDelegate {
public:
    /// Failed tracks in a row, or refusals of the service, after which the pattern gives up.
    static constexpr int kMostFailuresInARow = 3;
    /// The first wait before a call that failed on the network is made again; it doubles up to the longest.
    static constexpr Seconds kFirstRetryDelay = 1s;
    static constexpr Seconds kLongestRetryDelay = 30s;

    explicit TrackPattern(std::shared_ptr<RQPlayable> playable);
    ~TrackPattern() override;

    void setDelegate(std::weak_ptr<TrackPatternDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<RQPlayable>& playable() const { return m_playable; }
    const std::shared_ptr<TrackPlayer>& currentTrackPlayer() const { return m_current; }
    const std::shared_ptr<TrackPlayer>& onDeckTrackPlayer() const { return m_onDeck; }
    std::shared_ptr<RQTrack> currentTrack() const;

    /// Begins loading; the first track plays once it can when `playsAutomatically`.
    void start(bool playsAutomatically);
    bool hasStarted() const { return m_hasStarted; }
    void play();
    void pause();
    virtual void skip();
    virtual void previous() { }
    virtual void shuffle() { }
    void restartCurrentTrack();
    /// Ends the current track for `reason` and tells the service. Nothing plays afterwards, and a second stop does
    /// nothing.
    void stop(StopSkipReason reason);

    /// Whether the listener wants it to play, and sound is coming.
    bool isPlaying() const;
    bool isPaused() const { return !m_wantsToPlay; }
    /// It wanted to play and has been paused since, by the listener or by the loss of the sound's way out.
    bool hasBeenPaused() const { return m_hasBeenPaused; }
    bool isStalled() const;
    bool hasGivenUp() const { return m_hasGivenUp; }
    virtual bool canSkip() const;

    /// Whether a network failure of the service deserves another try.
    static bool isRetryable(int code);

protected:
    /// The pattern's first loading, once.
    virtual void loadInitialTracks() = 0;
    /// Asks for what follows, reporting how the last track played. The answer comes to `tracksArrived`.
    virtual void requestTracksAfter(std::optional<RQTrackPlaybackStatus> lastStatus) = 0;
    /// Tells the service that listening has ended.
    virtual void endSession(const std::optional<RQTrackPlaybackStatus>& lastStatus, StopSkipReason reason) = 0;
    virtual void pausedOrResumed() { }
    /// The track on deck failed before its turn, and nothing took its place.
    virtual void passedOver() { }

    /// The current track stays when the answer names it again; a new one replaces it.
    void tracksArrived(const std::shared_ptr<RQTrack>& next, const std::shared_ptr<RQTrack>& onDeck);
    /// Ends the current track and lets the one on deck play.
    void advance(StopSkipReason reason);
    /// Calls `retry` later, waiting longer each time. Any arrival of tracks resets the wait.
    void retryLater(std::function<void()> retry);
    void cancelRetry() { m_retry.stop(); }
    /// Counts a failure; answers false, and gives up, when there have been too many in a row.
    bool countFailure();
    void giveUp();
    /// Nothing is left to play: playing ends, and the delegate hears as if the pattern had given up.
    void reachEnd();
    /// Ends the current track and drops the one on deck. The report on the current one, if any.
    std::optional<RQTrackPlaybackStatus> clearPlayers(StopSkipReason reason);
    void dropOnDeck();
    void tellStateChanged();
    std::shared_ptr<TrackPatternDelegate> delegate() const { return m_delegate.lock(); }

    void trackPlayerLoaded(TrackPlayer& player, float fraction) override;
    void trackPlayerStarted(TrackPlayer& player) override;
    void trackPlayerProgressed(TrackPlayer& player, double elapsed, double remaining) override;
    void trackPlayerStateChanged(TrackPlayer& player, int state) override;
    void trackPlayerBufferingBegan(TrackPlayer& player) override;
    void trackPlayerBufferingEnded(TrackPlayer& player) override;
    void trackPlayerError(TrackPlayer& player, const QVariantMap& error) override;
    void trackPlayerCompletedPlayback(TrackPlayer& player) override;

private:
    std::shared_ptr<TrackPlayer> playerFor(const std::shared_ptr<RQTrack>& track);
    void becomeCurrent(std::shared_ptr<TrackPlayer> player);
    /// The report on the current track, which it ends.
    std::optional<RQTrackPlaybackStatus> finishCurrent(StopSkipReason reason);
    void fetchOnDeck();

    const std::shared_ptr<RQPlayable> m_playable;
    std::weak_ptr<TrackPatternDelegate> m_delegate;
    std::shared_ptr<TrackPlayer> m_current;
    std::shared_ptr<TrackPlayer> m_onDeck;
    /// The current player that the delegate last heard of.
    std::weak_ptr<TrackPlayer> m_announced;
    Timer m_retry;
    Seconds m_retryDelay = kFirstRetryDelay;
    int m_failuresInARow = 0;
    bool m_hasStarted = false;
    bool m_wantsToPlay = false;
    bool m_hasBeenPaused = false;
    /// The playable heads the recently played once it has begun to sound.
    bool m_isInRecents = false;
    bool m_hasGivenUp = false;
    bool m_hasStopped = false;
};

} // namespace vzt::radio
