#pragma once

#include "platform/foundation/Timer.h"
#include "radio/audio/RQAudioPlayer.h"
#include "radio/service/RQTrackPlaybackStatus.h"

namespace vzt::radio {

class RQTrack;
class RQTrackContent;
class TrackPlayer;

/// What a track player tells its track pattern. On the main thread; the pattern may drop the player from inside.
class TrackPlayerDelegate {
public:
    virtual ~TrackPlayerDelegate() = default;

    virtual void trackPlayerLoaded(TrackPlayer&, float /*fraction*/) { }
    /// The first sound of the track.
    virtual void trackPlayerStarted(TrackPlayer&) { }
    virtual void trackPlayerProgressed(TrackPlayer&, double /*elapsed*/, double /*remaining*/) { }
    /// -1 when the engine does not say.
    virtual void trackPlayerStateChanged(TrackPlayer&, int /*state*/) { }
    virtual void trackPlayerRateChanged(TrackPlayer&, float /*rate*/) { }
    virtual void trackPlayerBufferingBegan(TrackPlayer&) { }
    virtual void trackPlayerBufferingEnded(TrackPlayer&) { }
    /// The track cannot be played, or stalled for too long.
    virtual void trackPlayerError(TrackPlayer&, const QVariantMap& /*error*/) { }
    virtual void trackPlayerCompletedPlayback(TrackPlayer&) { }
};

/// Plays one track, and fills in the report on how it played. This one plays through the stream player; subclasses
/// replace the fetch with their own engine. Times are in seconds. On the main thread.
class TrackPlayer : public Object, public RQAudioPlayerDelegate {
public:
    /// How long buffering may go on, once the track has started, before it counts as a failure.
    static constexpr Seconds kBufferingTimeout = 30s;

    TrackPlayer(std::shared_ptr<RQTrack> track, std::weak_ptr<TrackPlayerDelegate> delegate);
    ~TrackPlayer() override;

    const std::shared_ptr<RQTrack>& track() const { return m_track; }
    /// Tells this playing of its track from every other of the process, as two hourly bulletins under one title, or
    /// one song played twice, are told apart. Never 0.
    quint64 serial() const { return m_serial; }
    void setDelegate(std::weak_ptr<TrackPlayerDelegate> delegate) { m_delegate = std::move(delegate); }
    RQTrackPlaybackStatus& playbackStatus() { return m_status; }
    const RQTrackPlaybackStatus& playbackStatus() const { return m_status; }
    /// The report as it stands now, with the time played so far.
    RQTrackPlaybackStatus currentStatus() const;

    /// Starts loading without playing. Once is enough; later calls do nothing.
    void fetch();
    bool hasFetched() const { return m_hasFetched; }
    virtual void play();
    virtual void pause();
    virtual void stop();
    /// From the start, as if new.
    virtual void restart();

    virtual bool isPlaying() const;
    virtual bool isPaused() const;
    virtual bool isStalled() const;
    /// The engine paused without being asked, as it does when the headphones are pulled out: only `play` resumes it.
    virtual bool hasPausedItself() const;
    virtual double timeElapsed() const;
    virtual double duration() const;
    double timeRemainingInSeconds() const;
    virtual float percentLoaded() const;
    bool hasStarted() const { return m_status.hasStarted; }
    /// When the track's position 0 was, in seconds since 1970; 0 before it started.
    double startTime() const { return m_startTime; }
    bool hasCompleted() const { return m_hasCompleted; }
    bool hasFailed() const { return m_hasFailed; }

    /// The rendition in the listener's chosen format, or else the first one with an address.
    static std::shared_ptr<RQTrackContent> chosenContent(const RQTrack& track);
    /// The volume that the track's gain asks for, or 1 without normalisation.
    static float normalisedVolume(const RQTrack& track);

protected:
    void setUp() override;

    /// Loads the chosen content into the audio front.
    virtual void beginFetch();
    virtual void applyVolume(float volume);

    std::shared_ptr<TrackPlayerDelegate> delegate() const { return m_delegate.lock(); }
    RQAudioPlayer& audio() const { return *m_audio; }

    /// Each only once: the start is counted when the first sound is heard.
    void reportTrackStart();
    void reportProgress(double elapsed, double remaining);
    void reportCompletion();
    void reportError(const QVariantMap& error);
    void beginBuffering();
    void endBuffering();

    void audioPlayerFinishedPlaying() override;
    void audioPlayerProgress(float seconds) override;
    void audioPlayerDownloaded(float fraction) override;
    void audioPlayerBuffering() override;
    void audioPlayerStateChanged() override;
    void audioPlayerStreamError(const QVariantMap& error) override;

    bool m_playPending = false;

private:
    const std::shared_ptr<RQTrack> m_track;
    const quint64 m_serial;
    std::weak_ptr<TrackPlayerDelegate> m_delegate;
    std::shared_ptr<RQAudioPlayer> m_audio;
    RQTrackPlaybackStatus m_status;
    Timer m_bufferingTimeout;
    Subscription m_volumeNormalisation;
    /// On the scale of `clock::uptime`.
    std::optional<double> m_wantedStart;
    std::optional<double> m_bufferingSince;
    double m_startTime = 0;
    bool m_hasFetched = false;
    /// From `pause` until `play`.
    bool m_wasToldToPause = false;
    bool m_hasCompleted = false;
    bool m_hasFailed = false;
};

} // namespace vzt::radio
