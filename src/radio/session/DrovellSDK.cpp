/*
 * Turns an application's simple calls into work for the start-up state machine and the play
 * manager. What the listener wants is held in m_wantsToPlay, apart from what is happening, so a
 * play asked for too early is remembered and carried out when the start-up finishes. Notifications
 * from the player come back through handlers that settle the skip, error and background-task state
 * and then tell the delegate. The play manager's answers are used for playback queries only once
 * the start-up is complete; until then they give empty or zero values.
 */
#include "radio/session/DrovellSDK.h"

#include "platform/foundation/LifeCycle.h"
#include "radio/audio/session/PersistentAudioSession.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogFactory.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/playback/PlayManagerMarkTwo.h"
#include "radio/playback/patterns/TrackPattern.h"
#include "radio/playback/players/TrackPlayer.h"
#include "radio/store/cache/CacheManager.h"

namespace vzt::radio {
namespace {

PlayManagerMarkTwo& playManager()
{
    return PlayManagerMarkTwo::instance();
}

} // namespace

void DrovellSDK::setUp()
{
    m_stateMachine = make<AppStateMachine>();
    m_stateMachine->setDelegate(shared(this));
    // The preference is what setDebugLogging saved, so the answer carries over from an earlier
    // run.
    m_debugLogging = Prefs::getBoolPrefForKey(kPrefLogToConsole);

    using namespace Notifications;
    registerForNotification(kNotifyPlayStateChanged, this, [this](const Notification&) { onPlayStateChanged(); });
    registerForNotification(kNotifyTrackDataReady, this, [this](const Notification&) { onNewTrack(); });
    // The station has given up, or was stopped: nothing is on its way any more.
    registerForNotification(kNotifyPlayerStopped, this, [this](const Notification&) {
        // Only a stop that nobody asked for is an error: pause and stop clear m_wantsToPlay before
        // they reach the play manager, so their own notification ends here.
        if (!m_wantsToPlay || playManager().isPlaying())
            return;
        // Cleared before setInError, which then gives back the background task, since nothing is
        // wanted any more.
        m_wantsToPlay = false;
        setInError(true);
    });
    registerForNotification(kNotifyPlayProgressChanged, this, [this](const Notification&) {
        tellDelegate([this](auto& delegate) { delegate.drovellSDKProgressChanged(*this); });
    });
    const auto preparing = [this](const Notification&) {
        tellDelegate([this](auto& delegate) { delegate.drovellSDKTrackChanged(*this, false); });
    };
    registerForNotification(kNotifyPrepareNextTrack, this, preparing);
    m_termination = notifications().observe(
        kApplicationWillTerminateNotification, guarded(this, [this](const Notification&) { shutdown(); }));
    registerForNotification(kNotifyCacheImageReady, this, [this](const Notification& notification) {
        if (notification.userInfo.contains("_image"))
            tellDelegate([this](auto& delegate) { delegate.drovellSDKArtChanged(*this); });
    });
}

// Locking the weak pointer keeps the delegate alive for the length of the call; without a delegate
// the call is dropped.
template <class Call>
void DrovellSDK::tellDelegate(Call call)
{
    if (const auto delegate = m_delegate.lock())
        call(*delegate);
}

void DrovellSDK::initialize()
{
    if (std::exchange(m_initialized, true))
        return;
    RQ_INFO(DrovellSDK, "Initialised");
}

QString DrovellSDK::stationName() const
{
    // A name set by the application wins, even before the start-up. Otherwise the answer stays
    // empty until there is a play manager with a station to ask.
    if (!m_stationName.isEmpty() || !m_stateMachine->isStartupComplete())
        return m_stationName;
    const auto station = playManager().theCurrentStation();
    return station ? orEmpty(station->stationName) : QString();
}

void DrovellSDK::setStationIdentifier(const QString& identifier)
{
    if (identifier == m_stationIdentifier)
        return;
    m_stationIdentifier = identifier;
    // While paused or stopped the identifier is only stored; the next play compares it with the
    // loaded station and switches then.
    if (m_stateMachine->isStartupComplete() && (isPlaying() || m_wantsToPlay))
        playStation();
}

void DrovellSDK::commit()
{
    initialize();
    // The flag is set before the address is checked, so a commit without an address still counts.
    // A later play or wake can then begin the start-up once there is one, because start checks
    // again.
    if (std::exchange(m_committed, true))
        return;
    if (!Settings::sharedSettings().hasService()) {
        RQ_WARN(DrovellSDK, "The radio service has no address; the radio stays off");
        return;
    }
    m_startTimer.start(kStartDelay, guarded(this, [this] { start(); }));
}

void DrovellSDK::start()
{
    // A play or wake can come within the start delay; stopping the timer keeps the delayed start
    // from following it.
    m_startTimer.stop();
    if (m_committed && Settings::sharedSettings().hasService())
        m_stateMachine->startupSequence_start();
}

void DrovellSDK::setDebugLogging(bool on)
{
    m_debugLogging = on;
    Prefs::setBoolPref(on, kPrefLogToConsole);
    RQLogFactory::sharedFactory().OverrideLogLevel(on ? LogLevel::Info : LogLevel::Fatal);
}

// Records the wish first, then does what the state allows. When running it plays at once; while
// starting it leaves the rest to appStateMachineDidFinishStartup; when idle or failed it begins
// the start-up. Before commit only the wish is kept, and the start-up that commit brings will
// honour it.
void DrovellSDK::play()
{
    if (!Settings::sharedSettings().hasService()) {
        RQ_WARN(DrovellSDK, "The radio service has no address; nothing to play");
        return setInError(true);
    }
    m_wantsToPlay = true;
    // Each play gets a fresh wait for stations, even if an earlier one ran out.
    m_stationWaitIsOver = false;
    holdWhileTuningIn();
    if (m_stateMachine->isStartupComplete())
        return playStation();
    if (m_stateMachine->isStarting())
        return;
    // Not yet begun, or failed: begin now rather than wait.
    setInError(false);
    if (m_committed)
        start();
}

void DrovellSDK::pause()
{
    // Both flags go, so that neither a start-up still under way nor a later recovery begins to
    // play after a pause.
    m_wantsToPlay = m_playsAfterRecovery = false;
    stopAwaitingStations();
    if (m_stateMachine->isStartupComplete())
        playManager().pause();
    // Called directly because before the start-up is complete the play manager is not asked to
    // pause, yet the background task must be released and the delegate told.
    onPlayStateChanged();
}

void DrovellSDK::skip()
{
    if (!canSkip() || m_skipping)
        return;
    m_skipping = true;
    // Kept so that onPlayStateChanged can tell a change that still concerns the old track from one
    // that shows the skip is done.
    m_skippedTrack = playManager().currentTrack().get();
    playManager().skip();
}

void DrovellSDK::stop()
{
    m_wantsToPlay = m_playsAfterRecovery = false;
    stopAwaitingStations();
    holdWhileTuningIn();
    if (m_stateMachine->isStartupComplete())
        playManager().stop();
}

void DrovellSDK::wake()
{
    // Leaves the states Idle and Failed, the two from which a start-up can begin.
    if (!m_stateMachine->isStartupComplete() && !m_stateMachine->isStarting())
        start();
}

void DrovellSDK::playStation()
{
    setInError(false);
    const auto current = playManager().theCurrentStation();
    // A loaded station that matches is resumed rather than loaded anew. With no identifier set,
    // whatever station is loaded will do.
    if (current && (m_stationIdentifier.isEmpty() || RQStation::stationPartForSid(current->sid) == m_stationIdentifier))
        return playManager().play();

    const auto station = m_stationIdentifier.isEmpty() ? m_stateMachine->setLoadObjectFromBestFit()
                                                       : RQStation::stationFromId(m_stationIdentifier);
    // Only a free choice can gain from waiting; a station asked for by identifier that cannot be
    // found is an error straight away.
    if (!station && m_stationIdentifier.isEmpty() && awaitStations())
        return;
    // The choice is settled, so later changes of the station listing must not call this method
    // again.
    stopAwaitingStations();
    if (!station) {
        RQ_ERROR(DrovellSDK, "No station to play (%@)", m_stationIdentifier);
        m_wantsToPlay = false;
        return setInError(true);
    }
    // The application's name only fills a gap; a name the station already has is kept.
    if (!hasText(station->stationName) && !m_stationName.isEmpty())
        station->stationName = m_stationName;
    RQ_INFO(DrovellSDK, "Playing station %@", station->sid);
    playManager().setShouldPlayAutomatically(true);
    playManager().playObject(station);
}

bool DrovellSDK::isPlaying() const
{
    return m_stateMachine->isStartupComplete() && playManager().isPlaying();
}

bool DrovellSDK::canSkip() const
{
    return m_stateMachine->isStartupComplete() && playManager().currentTrack() && playManager().canSkip();
}

// Begins the wait on the first call and keeps it on later ones. Each listing change runs
// playStation again, which comes back here if there is still nothing to choose. A change after 4
// seconds finds the timer active and does not restart it, so the wait still ends 15 seconds after
// it began.
bool DrovellSDK::awaitStations()
{
    if (m_stationWaitIsOver)
        return false;
    if (m_stationWait.isActive())
        return true;
    // Nothing has been played here yet: the service's list of what this listener played comes after the start-up.
    RQ_INFO(DrovellSDK, "Waiting for a station to choose");
    Notifications::registerForNotification(kNotifyStationListingChanged, this, [this](const Notification&) {
        if (m_wantsToPlay)
            playStation();
    });
    m_stationWait.start(kStationWait, guarded(this, [this] {
        // The timer is no longer active by now, so stopAwaitingStations would leave the registration behind.
        Notifications::unregisterForNotification(kNotifyStationListingChanged, this);
        // Set before playStation, whose next call to awaitStations then answers false, so that a
        // choice still missing ends in an error instead of a second wait.
        m_stationWaitIsOver = true;
        if (m_wantsToPlay)
            playStation();
    }));
    return true;
}

void DrovellSDK::stopAwaitingStations()
{
    if (!m_stationWait.isActive())
        return;
    m_stationWait.stop();
    Notifications::unregisterForNotification(kNotifyStationListingChanged, this);
}

void DrovellSDK::holdWhileTuningIn()
{
    // Run again whenever the wish or the playing may have changed. m_tuningIn records whether a
    // task is held, so repeated calls neither begin a second one nor end one twice.
    const bool tuningIn = m_wantsToPlay && !isPlaying();
    if (tuningIn && m_tuningIn == lifecycle::BackgroundTask::Invalid)
        m_tuningIn = lifecycle::beginBackgroundTask();
    else if (!tuningIn && m_tuningIn != lifecycle::BackgroundTask::Invalid)
        lifecycle::endBackgroundTask(std::exchange(m_tuningIn, lifecycle::BackgroundTask::Invalid));
}

void DrovellSDK::setInError(bool inError)
{
    holdWhileTuningIn();
    // The delegate hears only of a real change, while the background task above is looked at on
    // every call.
    if (std::exchange(m_inError, inError) != inError)
        tellDelegate([this](auto& delegate) { delegate.drovellSDKPlayStateChanged(*this); });
}

bool DrovellSDK::isInterrupted() const
{
    // All of it must hold: with no track loaded, or with sound already playing, an interrupted
    // session does not count. togglePlayPause relies on this to play rather than pause during an
    // interruption.
    return m_wantsToPlay && m_stateMachine->isStartupComplete() && playManager().currentTrack()
        && !playManager().isPlaying() && PersistentAudioSession::sharedSession().isInterrupted();
}

void DrovellSDK::onPlayStateChanged()
{
    // Paused without being asked, as when the headphones are pulled out: one play resumes it.
    if (m_wantsToPlay && m_stateMachine->isStartupComplete() && playManager().isPaused())
        m_wantsToPlay = false;
    holdWhileTuningIn();
    const auto track = m_stateMachine->isStartupComplete() ? playManager().currentTrack() : nullptr;
    // The state can change while the skipped track is still current, and then the skip goes on.
    // Another track, or none, ends it.
    if (m_skipping && track.get() != m_skippedTrack)
        m_skipping = false;
    tellDelegate([this](auto& delegate) { delegate.drovellSDKPlayStateChanged(*this); });
}

void DrovellSDK::onNewTrack()
{
    // Cleared without comparing tracks, so the skip also ends when the new item is the same track
    // again.
    m_skipping = false;
    if (const auto track = playManager().currentTrack())
        askForArt(track);
    tellDelegate([this](auto& delegate) { delegate.drovellSDKTrackChanged(*this, true); });
}

void DrovellSDK::prefetchUpNextArt()
{
    const auto pattern = m_stateMachine->isStartupComplete() ? playManager().currentTrackPattern() : nullptr;
    const auto onDeck = pattern && pattern->onDeckTrackPlayer() ? pattern->onDeckTrackPlayer()->track() : nullptr;
    // So that the next track's picture is there when it starts.
    if (onDeck && std::exchange(m_upNextArtTrack, onDeck.get()) != onDeck.get())
        askForArt(onDeck);
}

std::optional<DrovellSDK_Track> DrovellSDK::currentTrack() const
{
    if (!m_stateMachine->isStartupComplete())
        return std::nullopt;
    const auto pattern = playManager().currentTrackPattern();
    // Taken from the player rather than straight from the play manager, because the serial that
    // tells two plays of one track apart belongs to the player.
    const auto player = pattern ? pattern->currentTrackPlayer() : nullptr;
    const auto track = player ? player->track() : nullptr;
    if (!track)
        return std::nullopt;

    DrovellSDK_Track shown;
    shown.item = player->serial();
    shown.title = orEmpty(track->title());
    shown.artist = orEmpty(track->artistName());
    shown.album = orEmpty(track->albumName);
    // Streaming is tested first, so a track that is both streaming and an ad is shown as a stream.
    shown.type = track->isStreamingType() ? QStringLiteral("stream")
        : track->isAdType()               ? QStringLiteral("ad")
                                          : QStringLiteral("track");
    shown.trackId = orEmpty(track->tid);
    shown.duration = track->isStreamingType() ? 0 : currentTrackDuration();
    return shown;
}

double DrovellSDK::currentTrackTimeElapsed() const
{
    return m_stateMachine->isStartupComplete() ? playManager().timeElapsed() : 0;
}

double DrovellSDK::currentTrackDuration() const
{
    if (!m_stateMachine->isStartupComplete())
        return 0;
    // The player's own figure is preferred once it is above zero. Until then the track's text
    // serves: "245" gives 245 seconds, and text that is no number gives 0.
    if (const double duration = playManager().duration(); duration > 0)
        return duration;
    const auto track = playManager().currentTrack();
    return track ? orEmpty(track->tlen).toDouble() : 0;
}

QString DrovellSDK::artUrlOf(const RQTrack& track) const
{
    return orEmpty(track.fullImageUrlForSize(kArtSizeClass));
}

// Asks by address when the track has one, else by album. With neither, nothing is fetched.
void DrovellSDK::askForArt(const std::shared_ptr<RQTrack>& track)
{
    if (const QString url = artUrlOf(*track); !url.isEmpty()) {
        // Pictures by address are announced under their address alone; one registration each, until it arrives.
        using namespace Notifications;
        // Asking twice for one address would otherwise leave two handlers and tell the delegate
        // twice.
        unregisterForNotification(kNotifyArbitraryImageReady, url, this);
        registerForNotification(kNotifyArbitraryImageReady, url, this, [this, url](const Notification&) {
            unregisterForNotification(kNotifyArbitraryImageReady, url, this);
            tellDelegate([this](auto& delegate) { delegate.drovellSDKArtChanged(*this); });
        });
        // Fetched only after registering, so that a picture announced at once is not missed.
        return CacheManager::sharedManager().fetchArbitraryImageForUrl(url);
    }
    if (hasText(track->albumId()))
        fetchArtForAlbum(*track->albumId());
}

// Tries the picture by address, then the one the track carries, then the album picture in the
// cache. An address whose picture has not arrived does not stop the search, so a later source can
// serve meanwhile.
QImage DrovellSDK::getArtForCurrentTrack()
{
    const auto track = m_stateMachine->isStartupComplete() ? playManager().currentTrack() : nullptr;
    if (!track)
        return {};
    CacheManager& cache = CacheManager::sharedManager();
    if (const QString url = artUrlOf(*track); !url.isEmpty())
        if (const QImage art = cache.getArbitraryImage(url); !art.isNull())
            return art;
    if (!track->albumArt.isNull())
        return track->albumArt;
    return hasText(track->albumId())
        ? cache.getCacheImageType(RQCacheImageType::Album, *track->albumId(), kArtSizeClass)
        : QImage();
}

QImage DrovellSDK::getArtForUpNextTrack()
{
    // What comes next is read from the current track's own up-next fields, so without a current
    // track there is no picture.
    const auto track = m_stateMachine->isStartupComplete() ? playManager().currentTrack() : nullptr;
    if (!track)
        return {};
    if (!track->upNextAlbumArt.isNull())
        return track->upNextAlbumArt;
    return hasText(track->upNextAlbumId)
        ? CacheManager::sharedManager().getCacheImageType(RQCacheImageType::Album, *track->upNextAlbumId, kArtSizeClass)
        : QImage();
}

void DrovellSDK::fetchArtForAlbum(const QString& albumId)
{
    CacheManager::sharedManager().fetchCacheImageType(RQCacheImageType::Album, albumId, kArtSizeClass);
}

void DrovellSDK::shutdown()
{
    m_startTimer.stop();
    // Read beforehand, because the state may have moved on by the time the callback runs; a player
    // that never started is not stopped.
    const bool started = m_stateMachine->isStartupComplete();
    m_stateMachine->shutdown([started] {
        if (started)
            playManager().stop();
    });
}

void DrovellSDK::resumePlaybackIfRequired()
{
    // A play that was waiting when the start-up failed becomes a wish again, and the flag is used
    // up.
    if (std::exchange(m_playsAfterRecovery, false))
        m_wantsToPlay = true;
    if (m_wantsToPlay)
        playStation();
}

void DrovellSDK::appStateMachineDidFinishStartup(AppStateMachine&)
{
    // The result is not needed: the call makes sure that the instance exists before a play or the
    // delegate asks for it.
    playManager();
    // Set directly rather than through setInError, since the delegate is told below in any case.
    m_inError = false;
    resumePlaybackIfRequired();
    tellDelegate([this](auto& delegate) { delegate.drovellSDKPlayStateChanged(*this); });
}

void DrovellSDK::appStateMachineStartupFailed(AppStateMachine&, Failure)
{
    // An alert's "Try Again" may still bring the start-up home, and then what was asked for plays.
    m_playsAfterRecovery = std::exchange(m_wantsToPlay, false);
    setInError(true);
}

} // namespace vzt::radio
