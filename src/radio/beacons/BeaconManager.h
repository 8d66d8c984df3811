#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"
#include "radio/beacons/BeaconItem.h"
#include "radio/beacons/RQKBeaconModuleProtocol.h"

#include <QSizeF>

namespace vzt::radio {

class BeaconPlayback;

/// How the application last left the foreground, as the next start finds it.
enum class ShutdownState { Foreground = 0, BackgroundPlaying = 1, BackgroundIdle = 2, Terminated = 3 };

/// What a crash beacon carries.
struct RQCrashRecord {
    QString simpleReason;
};

/// Turns the radio's usage events into beacons, a code with fields, and offers each to the live and the bulk module.
/// It also watches the application's life so that the next start can tell how this run ended. Main thread only.
class BeaconManager : public Object {
public:
    /// Made on first use, from any thread, and kept for the life of the process.
    static BeaconManager& defaultManager();

    // Dispatch

    /// Offers the beacon to every module, live first, unless `disableAllBeacons`.
    void fireBeacon(BeaconCode code, const QVariantMap& data = {});
    const std::vector<std::shared_ptr<RQKBeaconModuleProtocol>>& modules() const { return m_modules; }
    /// Replaces the modules, for tests.
    void setModules(std::vector<std::shared_ptr<RQKBeaconModuleProtocol>> modules) { m_modules = std::move(modules); }
    bool disableAllBeacons = false;
    /// How many preset slots hold a locked playable. Playback supplies it; without a source there are none.
    void setLockedPresetSource(std::function<int()> source) { m_lockedPresetSource = std::move(source); }

    // Session

    void beaconClientStart();
    /// Start-up finished with the category tree from the service.
    void beaconLoadingComplete();
    void beaconFirstTrackStarted();
    /// Repeats every day from then on.
    void beaconUserSettings();
    void beaconAccountCreationFailedInClient(const QString& text);
    void beaconAccountCreationFailedInServer(long code);
    void beaconLoginPageForReason(const QString& reason);

    // Playback

    void beaconStationStart(const RQStation* station);
    /// Pause, resume, skip, previous and shuffle: the playable's fields over the track's.
    void beaconPlaybackEvent(BeaconCode code, const RQTrack* track, const RQPlayable* playable);
    /// A restart: the current track's and station's fields.
    void beaconPlaybackEvent(BeaconCode code, const BeaconPlayback& playManager);
    /// Leaves the seconds out when they are negative.
    void beaconPlaybackStoppedForReason(const QString& reason, long secondsWaited);
    void beaconPlaybackError(const QString& text, bool retry);
    void beaconRating(int rating, const RQTrack* track, const RQStation* station);
    void beaconRating(int rating, const RQArtist* artist, const RQStation* station);
    void beaconCrash(const RQCrashRecord& crash);

    // Screens, dialogs and searches

    void beaconPage(const QString& page, const QVariantMap& data = {});
    void beaconPageSecondaryId(const QString& page, const OptionalText& secondaryId);
    void beaconPageForItem(const QString& page, const BeaconItem& item);
    void beaconDialogSelection(const OptionalText& name, const OptionalText& option, const OptionalText& message);
    void beaconDialogShow(int dialogId);
    void beaconDialogSelectionButtonText(int dialogId, const OptionalText& buttonText);
    void beaconStartFullSearchWithText(const OptionalText& text, bool tones = false);
    void beaconClickOnSearchSuggestion(const OptionalText& suggestion, const OptionalText& typed, bool tones = false);
    void beaconPredictiveSearchClick(const BeaconItem& item, const OptionalText& section);
    void beaconFullSearchClick(const BeaconItem& item, const OptionalText& typed, bool tones = false);
    /// Fires nothing without both a page and an area.
    void beaconAction(int action, const OptionalText& area, const OptionalText& page, const BeaconItem& item,
        long index, const QVariantMap& data);
    void beaconAction(int action, const OptionalText& area, const OptionalText& page, const BeaconItem& item,
        const QVariantMap& data = {});
    void beaconAction(int action, const OptionalText& area, const OptionalText& page, const QVariantMap& data = {});

    // Ads. The size is left out when it is zero.

    void beaconAdRequestType(int adType, unsigned long requestId, const OptionalText& cause,
        const OptionalText& position, QSizeF size, const OptionalText& targeting);
    void beaconAdDisplayType(
        int adType, unsigned long requestId, const OptionalText& cause, const OptionalText& position, QSizeF size);
    void beaconAdClickType(int adType, unsigned long requestId);
    void beaconAdDismissType(int adType, unsigned long requestId);

    // Names

    static QString nameForAdType(int adType);
    static OptionalText stringForSize(QSizeF size);
    static QString stringForAction(int action);
    static OptionalText dialogIdFromBeaconDialogId(int dialogId);

    // State

    ShutdownState shutdownStateOnStartup() const { return m_shutdownStateOnStartup; }
    bool isPlaying = false;
    bool isInBackground = false;
    /// The sign-in path taken before loading completed. Nothing in this application signs in by hand.
    bool didSeeSignUp = false;
    bool didSeeSignIn = false;
    bool didSeeSsoSignIn = false;
    bool didSeeSsoPair = false;
    OptionalText activeSsoNetwork;
    /// The account of this process's last station start.
    OptionalText beaconedStationAccount;

protected:
    void setUp() override;

private:
    void storeShutdownState(ShutdownState state);
    void onPlayStateChangedNotification(const Notification& notification);
    void didEnterBackground();
    void willEnterForeground();
    void willTerminate();
    QString loadingCompleteStatus() const;
    QString ssoNetworkName(const char* facebook, const char* googlePlus) const;

    std::vector<std::shared_ptr<RQKBeaconModuleProtocol>> m_modules;
    std::function<int()> m_lockedPresetSource;
    ShutdownState m_shutdownStateOnStartup = ShutdownState::Foreground;
    bool m_wasPlaying = false;
    Timer m_userSettingsTimer;
    std::vector<Subscription> m_subscriptions;
};

} // namespace vzt::radio

Q_DECLARE_METATYPE(vzt::radio::RQCrashRecord)
