#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "platform/foundation/Url.h"

#include <vector>

namespace vzt::media {
class MoviePlayer;
}

namespace vzt::radio {

class RQAudioURLPlayer;

class RQAudioPlayerHLSDelegate {
public:
    virtual ~RQAudioPlayerHLSDelegate() = default;

    virtual void audioPlayerHLSPostNotification(RQAudioURLPlayer& player, const QString& name) = 0;
    virtual void audioPlayerHLSProgress(RQAudioURLPlayer&, float /*seconds*/) { }
    /// A stream that has an end has reached it. Not sent after a failure.
    virtual void audioPlayerHLSFinishedPlaying(RQAudioURLPlayer& player) = 0;
};

/// Plays one live stream. Such a stream has no position of its own, so progress is the wall time spent playing. On the
/// main thread.
class RQAudioURLPlayer : public Object {
public:
    explicit RQAudioURLPlayer(const Url& url);
    ~RQAudioURLPlayer() override;

    void setDelegate(std::weak_ptr<RQAudioPlayerHLSDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<media::MoviePlayer>& player() const { return m_player; }

    void play();
    void pause();
    void stop();
    /// A live stream always plays at full volume.
    void setVolume(float) { }

    double progress() const;
    double duration() const;
    bool isPlaying() const;
    bool isPaused() const;
    bool isStalled() const;

protected:
    void setUp() override;

private:
    static double currentTime() { return clock::secondsSince1970(); }

    void startPlaybackTime();
    void startPauseTime();
    void notificationLoadStateChanged();
    void notificationPlaybackStateChanged();
    void notificationPlaybackFinished(const Notification& notification);
    void timerPlaybackFired();

    const std::shared_ptr<media::MoviePlayer> m_player;
    std::weak_ptr<RQAudioPlayerHLSDelegate> m_delegate;
    std::vector<Subscription> m_observations;
    Timer m_playbackTimer;
    std::optional<double> m_startTime;
    std::optional<double> m_currentPausedStartTime;
    /// Only the pauses that have ended.
    double m_runningPausedTime = 0;
};

} // namespace vzt::radio
