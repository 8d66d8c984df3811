/*
 * Takes the radio from launch to running: storage conversion if needed, then settings, sign-in,
 * policy and content. Steps mostly start a request and wait for a notification; the handlers
 * compare m_state with the step they belong to, so a late or repeated answer does not move the
 * start-up twice. Settings and sign-in failures end it and go to the delegate, while a failed
 * policy or content request falls back on what is stored. The same object refreshes content in the
 * foreground, resets account data and shuts down.
 */
#include "radio/session/AppStateMachine.h"

#include "platform/foundation/LifeCycle.h"
#include "radio/audio/session/PersistentAudioSession.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/base/device/RQSession.h"
#include "radio/base/http/RQReachability.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/beacons/BeaconCode.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/activities/RQActivitiesManager.h"
#include "radio/beacons/bulk/RQBulkBeaconLogger.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"
#include "radio/service/User.h"
#include "radio/session/CommonAlerts.h"
#include "radio/store/cache/CacheManager.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/categories/RQKHostsManager.h"
#include "radio/store/discover/DiscoverMusicFeedManager.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"
#include "radio/store/presets/PresetManagerV6.h"
#include "radio/store/recents/RQKRecentsManager.h"
#include "radio/store/recents/RecentSearches.h"
#include "radio/store/sync/StationTreeService.h"

#include <QDir>

namespace vzt::radio {
namespace {

StreamingService& service()
{
    return StreamingService::streamingService();
}

// Decides in onTokenFailure whether the token alert is shown: these codes are handled quietly, all
// others lead to it.
bool isNetworkFailure(int code)
{
    return code == -1001 || code == -1005 || code == -1009;
}

/// Tells the session whether this is the first start of the installation or of this version, and whether an account
/// was already signed in.
void noteStartOfVersion()
{
    const QString version = Settings::sharedSettings().clientVersion;
    // Has to be read before the new version is written below. With nothing stored, this is a new
    // installation but not a new version; with "6.1" stored and "6.2" running, it is the reverse.
    const auto previous = Prefs::getStringPrefForKey(kPrefLastVersion);
    RQSession& session = RQSession::sharedSession();
    session.isNewAppInstall = !previous;
    session.isNewAppVersion = previous && *previous != version;
    // Taken before sign-in, because a successful token fetch sets loggedIn and would hide what the
    // previous session left.
    session.wasLoggedInFromPreviousSession = User::sharedUser().loggedIn();
    Prefs::setPref(version, kPrefLastVersion);
}

void deleteFpth1XDirectory()
{
    const QString path = RQStoragePaths::getFpth1XDirectory();
    if (QDir(path).exists())
        RQStorage::deletePath(path);
}

} // namespace

// Has to run before the start-up begins, since the later steps go on only through these
// notifications.
void AppStateMachine::setUp()
{
    using namespace Notifications;
    registerForNotification(kNotifyFetchSettingsSuccess, this, [this](const Notification&) { onSettingsLoaded(true); });
    registerForNotification(
        kNotifyFetchSettingsFailure, this, [this](const Notification&) { onSettingsLoaded(false); });
    registerForNotification(kNotifyWSTokenFetchSuccess, this, [this](const Notification&) { onTokenSuccess(); });
    // Serves both token failures. A notification without a "code" reads as 0, which is not a
    // network failure.
    const auto tokenFailed = [this](const Notification& failure) { onTokenFailure(failure.userInfo["code"].toInt()); };
    registerForNotification(kNotifyWSTokenFetchFailure, this, tokenFailed);
    registerForNotification(kNotifyWSTokenFetchFailureNetwork, this, tokenFailed);
    // The beacon is sent in any state, but only a sign-in that belongs to the start-up can make it
    // fail.
    const auto signInFailed = [this](const Notification&) {
        BeaconManager::defaultManager().beaconLoginPageForReason("cookies");
        if (m_state == State::SigningIn)
            fail(AppStateMachineDelegate::Failure::SignIn);
    };
    registerForNotification(kNotifySigninFailure, this, signInFailed);
    registerForNotification(kNotifySigninFailureRevoked, this, signInFailed);
    registerForNotification(kNotifySigninFailureCredentials, this, signInFailed);
    registerForNotification(kNotifySigninFailureNetwork, this, [this](const Notification&) {
        if (m_state == State::SigningIn)
            fail(AppStateMachineDelegate::Failure::Network);
    });
    registerForNotification(kNotifyUserPolicySuccess, this, [this](const Notification&) {
        if (m_state == State::LoadingPolicy)
            loadContent();
    });
    registerForNotification(kNotifyUserPolicyFailure, this, [this](const Notification&) {
        // The stored policy serves until the service gives a new one.
        if (m_state != State::LoadingPolicy)
            return;
        service().fetchCachedUserPolicy();
        loadContent();
    });
    registerForNotification(kNotifyUserContentSuccess, this, [this](const Notification&) { onUserContentSuccess(); });
    registerForNotification(kNotifyUserContentFailure, this, [this](const Notification&) { onUserContentFailed(); });
    registerForNotification(kNotifySiteDegraded, this,
        [](const Notification&) { RQ_WARN(AppStateMachine, "The radio service is degraded"); });
    registerForNotification(kNotifySiteRecovered, this,
        [](const Notification&) { RQ_INFO(AppStateMachine, "The radio service has recovered"); });

    // Beacons are flushed on every return to the foreground. Content is refreshed only once
    // running, so a start-up in progress does not get a second set of requests.
    m_observations.push_back(
        notifications().observe(kApplicationWillEnterForegroundNotification, guarded(this, [this](const Notification&) {
            scheduleBeaconFlush();
            if (m_state == State::Running)
                fetchAllNewUserContent();
        })));
}

void AppStateMachine::moveTo(State state)
{
    m_state = state;
}

void AppStateMachine::startupSequence_start()
{
    // A second call during a start-up, or after it has finished, changes nothing.
    if (isStarting() || m_state == State::Running)
        return;
    RQ_INFO(AppStateMachine, "Start-up begins");
    RQStorage& storage = RQStorage::sharedStorage();
    if (!storage.needsConversion())
        return startupSequence_afterConversion();

    moveTo(State::Converting);
    RQActionCenter::defaultCenter().performAction(RQAction_StorageConvert::actionWithStorage(storage), shared(this),
        [this](const std::shared_ptr<RQAction>&) { storageConversionComplete(); });
}

void AppStateMachine::storageConversionComplete()
{
    startupSequence_afterConversion();
}

void AppStateMachine::startupSequence_afterConversion()
{
    // The static's initialiser runs once per process, so a repeated start-up does not go through
    // it again.
    static bool once = [] {
        PersistentAudioSession::sharedSession();
        return true;
    }();
    (void)once;
    deleteFpth1XDirectory();
    RQKRecentsManager::defaultManager();
    RecentSearches::sharedSearches().restoreRecentSearches();
    // Comes before settings and sign-in, which would change the logged-in state that it records.
    noteStartOfVersion();
    BeaconManager::defaultManager().beaconClientStart();
    loadSettings();
}

void AppStateMachine::loadSettings()
{
    // The state is set before the request, because onSettingsLoaded ignores an answer that arrives
    // in any other state.
    moveTo(State::LoadingSettings);
    // Settings from an earlier run let the start-up go on without the network; the first token
    // then triggers a fresh fetch. A missing or empty cache has to wait for the service.
    if (const auto stored = Prefs::getPrefForKey(kPrefSettingsCache);
        stored.isValid() && !stored.toByteArray().isEmpty())
        return service().handleSettingsData(stored.toByteArray());
    service().fetchSettings();
}

void AppStateMachine::onSettingsLoaded(bool success)
{
    if (m_state != State::LoadingSettings)
        return;
    if (!success)
        return fail(AppStateMachineDelegate::Failure::Settings);
    signIn();
}

// Picks the shortest way to a usable token. An account with an unexpired token goes straight to
// the policy, one without fetches a token, and without an account an anonymous one is requested.
void AppStateMachine::signIn()
{
    moveTo(State::SigningIn);
    User& user = User::sharedUser();
    if (hasText(user.accountID())) {
        // A token that is still good saves a round trip; the service asks for a new one when it is not.
        if (user.hasUnexpiredToken())
            return loadPolicy();
        return service().fetchWSToken();
    }
    // The setting only stops an installation that has been logged in before; one that never was
    // still gets an anonymous account.
    if (!Settings::sharedSettings().anonymousLoginAllowed && Prefs::getBoolPrefForKey(kPrefHasEverLoggedIn)) {
        RQ_ERROR(AppStateMachine, "No account, and anonymous sign-in is not allowed");
        return fail(AppStateMachineDelegate::Failure::SignIn);
    }
    service().signInAnonymous();
}

void AppStateMachine::onTokenSuccess()
{
    const User& user = User::sharedUser();
    RQ_INFO(AppStateMachine, "Token for account %@: tier %ld, promo %@, anonymous %@", user.accountID(),
        user.effectiveTier(), user.activePromo(), user.isAnonymousUser() ? "YES" : "NO");
    // The exchange comes first in the condition, so the flag is set even when the state then rules
    // out the fetch. The answer usually finds the start-up past LoadingSettings, where it no
    // longer drives the steps.
    if (!std::exchange(m_hadFirstToken, true) && m_state != State::LoadingSettings)
        service().fetchSettings();
    // A failed start-up goes on once a token has been had after all, through an alert's "Try Again".
    if (m_state == State::SigningIn || m_state == State::Failed)
        loadPolicy();
}

// A 401 for a logged-in user leads to a new anonymous account, in any state. A network failure
// ends a start-up but is only logged once running. Any other code also shows an alert: 412 during
// sign-in both fails the start-up and alerts, while 412 when running only alerts.
void AppStateMachine::onTokenFailure(int code)
{
    RQ_ERROR(AppStateMachine, "Token failure %ld", code);
    // Clearing the logged-in mark keeps a second 401 from asking for yet another account; it then
    // counts as an ordinary failure until a token is had.
    if (code == 401 && User::sharedUser().loggedIn()) {
        // The account is gone; a new one takes its place.
        User::sharedUser().setLoggedIn(false);
        return service().signInAnonymous();
    }
    const bool starting = m_state == State::SigningIn;
    if (isNetworkFailure(code)) {
        if (starting)
            fail(AppStateMachineDelegate::Failure::Network);
        return;
    }
    if (starting)
        fail(AppStateMachineDelegate::Failure::SignIn);
    CommonAlerts::sharedAlerts().showTokenFailure(code);
}

void AppStateMachine::loadPolicy()
{
    moveTo(State::LoadingPolicy);
    service().fetchUserPolicy();
}

void AppStateMachine::loadContent()
{
    moveTo(State::LoadingContent);
    // The timer bounds the wait for content. Whichever comes first, answer or timeout, leaves
    // LoadingContent, and the other then finds the state changed and does nothing.
    m_contentTimer.start(kContentWait, guarded(this, [this] { onUserContentFailed(); }));
    service().fetchUserContentAsRefresh(false);
}

void AppStateMachine::onUserContentSuccess()
{
    if (m_state != State::LoadingContent)
        return;
    m_contentTimer.stop();
    // These requests are sent but not waited for, so a slow or failed one does not hold up the
    // start.
    service().fetchRecentlyPlayed();
    service().fetchAccountFlags();
    service().fetchCachedItemsList();
    service().sendPushRegistration();
    finishedStartup();
}

void AppStateMachine::onUserContentFailed()
{
    if (m_state != State::LoadingContent)
        return;
    m_contentTimer.stop();
    RQ_WARN(AppStateMachine, "User content failed, loaded from server: %@",
        RQKCategoryStore::sharedStore().loadedFromServer() ? "YES" : "NO");
    // The content of an earlier start serves; without any, the radio can still play what it is asked to.
    service().fetchCachedUserContentAsRefresh(false);
    finishedStartup();
}

void AppStateMachine::finishedStartup()
{
    // Set before the delegate is told, so that it finds the machine already running.
    moveTo(State::Running);
    RQ_INFO(AppStateMachine, "Start-up finished, category tree from the server: %@",
        RQKCategoryStore::sharedStore().loadedFromServer() ? "YES" : "NO");
    // The beacon reports a real load only, not a start from cached content.
    if (RQKCategoryStore::sharedStore().loadedFromServer())
        BeaconManager::defaultManager().beaconLoadingComplete();
    scheduleBeaconFlush();
    // The delegate is held weakly; if it is gone, the start-up still finishes.
    if (const auto delegate = m_delegate.lock())
        delegate->appStateMachineDidFinishStartup(*this);
}

void AppStateMachine::scheduleBeaconFlush()
{
    m_beaconFlushTimer.start(kBeaconFlushDelay, [] { RQBulkBeaconLogger::defaultLogger().flush(); });
}

void AppStateMachine::fail(AppStateMachineDelegate::Failure failure)
{
    // Stopped so that no timeout is left pending for a start-up that has ended.
    m_contentTimer.stop();
    moveTo(State::Failed);
    RQ_ERROR(AppStateMachine, "Start-up failed (%ld)", int(failure));
    if (const auto delegate = m_delegate.lock())
        delegate->appStateMachineStartupFailed(*this, failure);
}

// Looks through the recently played items first and the top stations second, and returns the first
// item that is a station. Other kinds of item and absent categories are passed over; null means
// that neither list has a station.
std::shared_ptr<RQStation> AppStateMachine::setLoadObjectFromBestFit() const
{
    const RQKCategoryStore& store = RQKCategoryStore::sharedStore();
    for (const auto& category : {store.recentlyPlayed(), store.topStations()}) {
        if (!category)
            continue;
        for (const auto& item : category->itemList)
            if (auto station = std::dynamic_pointer_cast<RQStation>(item))
                return station;
    }
    return nullptr;
}

void AppStateMachine::fetchAllNewUserContent()
{
    // Policy and content are requested even when offline. Their answers arrive in Running, where
    // the start-up handlers ignore them.
    service().fetchUserPolicyAsRefresh(true);
    service().fetchUserContentAsRefresh(true);
    const auto reachability = RQReachability::reachabilityForInternetConnection();
    // No reachability object counts as offline, so the station tree and activities are not
    // requested.
    const bool online = reachability && reachability->currentReachabilityStatus() != NetworkStatus::NotReachable;
    if (online && Settings::sharedSettings().useV6()) {
        StationTreeService::instance().requestFullStationTree();
        RQActivitiesManager::sharedManager().fetchCurrentActivities();
    }
}

// True means that the URL is one of the client's launch addresses and was reported by a beacon.
// Nothing is opened here; that is left to the caller.
bool AppStateMachine::handleURL(const Url& url)
{
    if (!Settings::sharedSettings().isClientLaunchUrl(url.toString()))
        return false;
    BeaconManager::defaultManager().fireBeacon(BeaconCode::OpenedUrl, {{"url", url.toString()}});
    return true;
}

// Clears searches, presets, files, categories, hosts, feed, activities and cache in either case.
// Without the login, the account, its token and the cookies stay, and no new sign-in is made.
void AppStateMachine::resetAccountDataIncludingLogin(bool includingLogin)
{
    RQ_INFO(AppStateMachine, "Account reset, login too: %@", includingLogin ? "YES" : "NO");
    RQSession::sharedSession().wasLoggedInFromPreviousSession = false;
    RecentSearches::sharedSearches().clearRecentSearches();
    DevicePresetsModel::sharedPresets().deleteFromStorage();
    PresetManagerV6::sharedManager().clearAllPresets();
    RQStorage::sharedStorage().deleteFilesForAccountReset();
    Notifications::postNotification(kNotifyStationListingChanged);
    RQKCategoryStore::sharedStore().clear();
    RQKHostsManager::defaultManager().clear();
    DiscoverMusicFeedManager::sharedInstance().resetFeed();
    RQActivitiesManager::sharedManager().clearActivities();
    CacheManager::sharedManager().clearCache();
    if (!includingLogin)
        return;

    // Credentials and identity go before the new sign-in, so nothing of the old account is left
    // for it to pick up.
    service().clearCredentials();
    User::sharedUser().Clear(User::AccountDetails | User::Identity);
    if (m_state == State::Running || isStarting()) {
        // SigningIn makes the coming token lead on to policy and content, as in a normal start; in
        // Running, onTokenSuccess would stop short of that. A machine that is neither running nor
        // starting is only cleared.
        moveTo(State::SigningIn);
        service().signInAnonymous();
    }
}

void AppStateMachine::shutdown(const std::function<void()>& stopPlayback)
{
    RQ_INFO(AppStateMachine, "Shutting down");
    BeaconManager::defaultManager().beaconPlaybackStoppedForReason("died", -1);
    // An empty function may be passed when there is nothing to stop; calling it would throw.
    if (stopPlayback)
        stopPlayback();
    RQStorage::sharedStorage().backupCachedRadioDirectory();
    deleteFpth1XDirectory();
    m_contentTimer.stop();
    // Back in Idle, answers that are still on their way no longer match a start-up step and cannot
    // carry it on.
    moveTo(State::Idle);
}

} // namespace vzt::radio
