#pragma once

#include "platform/foundation/LifeCycle.h"
#include "radio/session/AppStateMachine.h"

#include <QImage>

namespace vzt::radio {

class DrovellSDK;
class RQTrack;

/// What the application shows of a track.
struct DrovellSDK_Track {
    QString title;
    QString artist;
    QString album;
    /// "stream" for a live station, else "track" or "ad".
    QString type;
    QString trackId;
    /// Which of the items that the radio has moved on to this is: each has a number of its own, though its track or
    /// title be the same as the one before.
    quint64 item = 0;
    /// In seconds; zero when unknown or live.
    double duration = 0;

    bool isStream() const { return type == u"stream"; }
};

/// Called on the main thread.
class DrovellSDKDelegate {
public:
    virtual ~DrovellSDKDelegate() = default;
    /// Playing, paused, stalled or in error changed.
    virtual void drovellSDKPlayStateChanged(DrovellSDK&) { }
    /// The current track changed; or, with `isCurrent` false, the next one is being prepared.
    virtual void drovellSDKTrackChanged(DrovellSDK&, bool /*isCurrent*/) { }
    virtual void drovellSDKProgressChanged(DrovellSDK&) { }
    /// The current track's artwork has arrived.
    virtual void drovellSDKArtChanged(DrovellSDK&) { }
};

/// The radio package as an application sees it: configure it once, then play a station and follow what plays.
/// Main thread only.
///
///     auto& radio = DrovellSDK::sharedInstance();
///     radio.initialize();
///     radio.setApplicationCode("news");
///     radio.setStationIdentifier(id);
///     radio.commit();
class DrovellSDK : public Object, public AppStateMachineDelegate {
public:
    /// The start-up waits this long after `commit`, so that the application's first frame never waits for it.
    static constexpr Seconds kStartDelay = 1s;
    /// The size class of the artwork asked for.
    static constexpr int kArtSizeClass = 8;
    /// How long a play with no station asked for waits for the service's recently played to choose from.
    static constexpr Seconds kStationWait = 15s;

    static DrovellSDK& sharedInstance() { return sharedInstanceOf<DrovellSDK>(); }

    // Configuration. Nothing happens before `commit`.
    void initialize();
    void setApplicationCode(const QString& code) { m_applicationCode = code; }
    const QString& applicationCode() const { return m_applicationCode; }
    void setStationName(const QString& name) { m_stationName = name; }
    /// The one set, else that of the station loaded.
    QString stationName() const;
    /// The station that `play` plays. Changing it while playing switches to it.
    void setStationIdentifier(const QString& identifier);
    const QString& stationIdentifier() const { return m_stationIdentifier; }
    /// Starts the package, unless the service has no address.
    void commit();
    bool isCommitted() const { return m_committed; }
    void setDebugLogging(bool on);
    bool debugLogging() const { return m_debugLogging; }

    void setDelegate(std::weak_ptr<DrovellSDKDelegate> delegate) { m_delegate = std::move(delegate); }
    AppStateMachine& stateMachine() const { return *m_stateMachine; }

    /// Starts what was asked for once the package is ready; after a failed start-up it tries again.
    void play();
    void pause();
    void togglePlayPause() { isPlaying() || (m_wantsToPlay && !isInterrupted()) ? pause() : play(); }
    /// Moves on, unless the track may not be skipped or a skip is already under way.
    void skip();
    void stop();
    /// Begins the start-up now, or again after a failure, without playing. Nothing without a service.
    void wake();

    bool isPlaying() const;
    /// The start-up failed, or the station gave up.
    bool isInError() const { return m_inError; }
    bool wantsToPlay() const { return m_wantsToPlay; }
    /// It wants to play, but an interruption such as a call holds the sound until it ends.
    bool isInterrupted() const;
    bool canSkip() const;
    bool isSkipping() const { return m_skipping; }

    std::optional<DrovellSDK_Track> currentTrack() const;
    double currentTrackTimeElapsed() const;
    double currentTrackDuration() const;

    /// Null until it has arrived; `drovellSDKArtChanged` tells when.
    QImage getArtForCurrentTrack();
    QImage getArtForUpNextTrack();
    void fetchArtForAlbum(const QString& albumId);

    /// For a process about to end.
    void shutdown();

    void appStateMachineDidFinishStartup(AppStateMachine&) override;
    void appStateMachineStartupFailed(AppStateMachine&, Failure failure) override;

protected:
    void setUp() override;

private:
    void start();
    /// Plays the station asked for, or the best fit when none was.
    void playStation();
    /// Answers false when the wait for stations to choose from is over.
    bool awaitStations();
    void stopAwaitingStations();
    /// Once started, plays what the listener asked for meanwhile.
    void resumePlaybackIfRequired();
    /// Keeps a process in the background alive from a play until the first sound, or until nothing is wanted.
    void holdWhileTuningIn();
    void setInError(bool inError);
    void onPlayStateChanged();
    void onNewTrack();
    QString artUrlOf(const RQTrack& track) const;
    void askForArt(const std::shared_ptr<RQTrack>& track);
    void prefetchUpNextArt();
    template <class Call>
    void tellDelegate(Call call);

    std::shared_ptr<AppStateMachine> m_stateMachine;
    std::weak_ptr<DrovellSDKDelegate> m_delegate;
    QString m_applicationCode;
    QString m_stationName;
    QString m_stationIdentifier;
    bool m_initialized = false;
    bool m_committed = false;
    bool m_debugLogging = false;
    bool m_wantsToPlay = false;
    /// Play was asked for when the start-up failed.
    bool m_playsAfterRecovery = false;
    bool m_inError = false;
    bool m_skipping = false;
    /// The track that the skip left.
    RQTrack* m_skippedTrack = nullptr;
    /// The on-deck track whose picture was last asked for. Only compared.
    const RQTrack* m_upNextArtTrack = nullptr;
    Timer m_startTimer;
    Timer m_stationWait;
    bool m_stationWaitIsOver = false;
    lifecycle::BackgroundTask m_tuningIn = lifecycle::BackgroundTask::Invalid;
    Subscription m_termination;
};

} // namespace vzt::radio
