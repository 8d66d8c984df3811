/*
 * Turns calls and notifications into beacons, each a code with a map of fields, and hands them to
 * the modules through fireBeacon. The methods differ mainly in which fields they gather and in
 * which map wins when two hold the same key. Setting up reads how the previous run ended before it
 * marks this run as being in the foreground; the client start beacon relies on that reading.
 * Play-state and life-cycle notifications then keep the stored state current for the next start. A
 * few preferences remember across runs what has been reported before, while the sign-in flags and
 * the last station account last only for this process.
 */
#include "radio/beacons/BeaconManager.h"

#include "platform/foundation/LifeCycle.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/device/RQSession.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Strings.h"
#include "radio/beacons/BeaconPlayback.h"
#include "radio/beacons/bulk/RQKBeaconModule_DrovellBulkBeacons.h"
#include "radio/beacons/live/RQKBeaconModule_DrovellLiveBeacons.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/User.h"

namespace vzt::radio {

namespace {

constexpr Seconds kUserSettingsInterval = 24h;
/// Dialog messages are cut to this many characters.
constexpr int kDialogMessageLength = 32;
constexpr int kDialogTestGroups = 3;
// This id does have a name in dialogIdFromBeaconDialogId, so the dialog methods must test for it
// separately to keep it out of the beacons.
constexpr int kRateAppDialog = 0;

constexpr char kRQSsoProvider_Facebook[] = "facebook";
constexpr char kRQSsoProvider_GooglePlus[] = "googlePlus";

// Gives text, so the settings fields carry the words "true" and "false" and not a boolean variant.
QString trueOrFalse(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// Where both maps hold a key, the value from the second wins: {a: 1, b: 2} with {b: 3} gives {a:
// 1, b: 3}. The first map is taken by value, so the caller's copy stays as it was.
QVariantMap merged(QVariantMap base, const QVariantMap& over)
{
    base.insert(over);
    return base;
}

} // namespace

BeaconManager& BeaconManager::defaultManager()
{
    // A local static is initialised once even if several threads arrive together, so they all get
    // the same manager.
    static BeaconManager* const manager = [] {
        // Kept for the life of the process, so its registrations never end.
        auto* owner = new std::shared_ptr<BeaconManager>(make<BeaconManager>());
        return owner->get();
    }();
    return *manager;
}

void BeaconManager::setUp()
{
    Object::setUp();
    // The order of this list is the order in which fireBeacon calls the modules.
    m_modules = {make<RQKBeaconModule_DrovellLiveBeacons>(), make<RQKBeaconModule_DrovellBulkBeacons>()};

    // This must come before the store below, which overwrites the same preference. If the last run
    // left 1, the member keeps BackgroundPlaying for beaconClientStart while the preference goes
    // back to 0. Should this run then end without another store, the next start reads 0 and
    // reports "crash".
    m_shutdownStateOnStartup = ShutdownState(Prefs::getIntegerPrefForKey(kPrefShutdownState));
    storeShutdownState(ShutdownState::Foreground);

    auto& center = notifications();
    m_subscriptions.push_back(center.observe(kApplicationDidEnterBackgroundNotification,
        guarded(this, [this](const Notification&) { didEnterBackground(); })));
    m_subscriptions.push_back(center.observe(kApplicationWillEnterForegroundNotification,
        guarded(this, [this](const Notification&) { willEnterForeground(); })));
    m_subscriptions.push_back(center.observe(
        kApplicationWillTerminateNotification, guarded(this, [this](const Notification&) { willTerminate(); })));

    // Of these three registrations, the progress one lasts only until its first notification. Its
    // handler unregisters before it reports the first track, so later progress does not fire that
    // beacon again.
    Notifications::registerForNotification(kNotifyPlayStateChanged, this,
        [this](const Notification& notification) { onPlayStateChangedNotification(notification); });
    Notifications::registerForNotification(
        kNotifySignUpSuccess, this, [this](const Notification&) { fireBeacon(BeaconCode::UserRegistered); });
    Notifications::registerForNotification(kNotifyPlayProgressChanged, this, [this](const Notification&) {
        Notifications::unregisterForNotification(kNotifyPlayProgressChanged, this);
        beaconFirstTrackStarted();
    });
}

void BeaconManager::fireBeacon(BeaconCode code, const QVariantMap& data)
{
    // Only delivery stops here. The callers have already done their other work, so
    // beaconFirstTrackStarted, for example, still sets its preference while beacons are disabled.
    if (disableAllBeacons)
        return;
    // A copy, since a module may be replaced while it handles the beacon.
    const auto modules = m_modules;
    for (const auto& module : modules)
        module->handleBeacon(code, data);
}

// Session

void BeaconManager::beaconClientStart()
{
    // The order of the tests matters: a new install or version is reported as such whatever the
    // last run stored. Otherwise a stored 1 gives "dirty", 0 gives "crash", and 2 or 3 gives
    // "clean". Foreground means a crash because both entering the background and terminating
    // replace it.
    const RQSession& session = RQSession::sharedSession();
    QString status;
    if (session.isNewAppInstall)
        status = "install";
    else if (session.isNewAppVersion)
        status = "update";
    else if (m_shutdownStateOnStartup == ShutdownState::BackgroundPlaying)
        status = "dirty";
    else if (m_shutdownStateOnStartup == ShutdownState::Foreground)
        status = "crash";
    else
        status = "clean";
    RQ_INFO(BeaconManager, "Firing beacon clientStart");
    fireBeacon(BeaconCode::ClientStart, {{"status", status}});
    // This also starts the daily repeat of the settings beacon.
    beaconUserSettings();
}

// Picks one of two status words by the active network, so each caller passes its own pair. An
// unset network matches neither provider and gives "unknown".
QString BeaconManager::ssoNetworkName(const char* facebook, const char* googlePlus) const
{
    if (activeSsoNetwork == kRQSsoProvider_Facebook)
        return facebook;
    if (activeSsoNetwork == kRQSsoProvider_GooglePlus)
        return googlePlus;
    return "unknown";
}

// The first match wins, so the order ranks the paths: anonymous, then a login kept from the
// previous session, then sign-up, sign-in and single sign-on. With didSeeSignUp, didSeeSsoPair and
// "facebook" set, the result is "fblogincreate"; without the pair flag it is "create". The pair
// flag alone gives "unknown".
QString BeaconManager::loadingCompleteStatus() const
{
    if (User::sharedUser().isAnonymousUser())
        return "anon";
    if (RQSession::sharedSession().wasLoggedInFromPreviousSession)
        return "autologin";
    if (didSeeSignUp)
        return didSeeSsoPair ? ssoNetworkName("fblogincreate", "gplogincreate") : "create";
    if (didSeeSignIn)
        return didSeeSsoPair ? ssoNetworkName("fbloginpair", "gploginpair") : "login";
    if (didSeeSsoSignIn)
        return ssoNetworkName("fblogin", "gplogin");
    return "unknown";
}

void BeaconManager::beaconLoadingComplete()
{
    // The status must be worked out before the next line clears the flags it depends on.
    // activeSsoNetwork keeps its value, but it is read only when one of those flags is set again.
    const QString status = loadingCompleteStatus();
    didSeeSignUp = didSeeSignIn = didSeeSsoSignIn = didSeeSsoPair = false;
    RQ_INFO(BeaconManager, "Firing beacon loadingComplete");
    fireBeacon(BeaconCode::LoadingComplete, {{"status", status}});
}

void BeaconManager::beaconFirstTrackStarted()
{
    // The preference outlasts the process, so "install" is reported once and later runs report
    // "session".
    const bool install = !Prefs::getBoolPrefForKey(kPrefBeaconedTrack);
    if (install)
        Prefs::setBoolPref(true, kPrefBeaconedTrack);
    RQ_INFO(BeaconManager, "Firing beacon firstTrackStarted");
    fireBeacon(BeaconCode::FirstTrackStarted, {{"status", install ? "install" : "session"}});
}

void BeaconManager::beaconUserSettings()
{
    // The values are read anew at each firing, so a daily repeat reports the settings of that
    // moment, and a preset source supplied after the first beacon is picked up by the next.
    const QVariantMap data{
        {"nightMode", trueOrFalse(Prefs::getBoolPrefForKey(kPrefUseDarkTheme))},
        {"volNorm", trueOrFalse(Prefs::getBoolPrefForKey(kPrefVolumeNormalization))},
        {"mobileSync", trueOrFalse(Prefs::getBoolPrefForKey(kPrefMobileNetworkRefresh))},
        {"prefetch", trueOrFalse(Prefs::getBoolPrefForKey(kPrefPrefetchEnabled))},
        {"audioQuality", Settings::sharedSettings().currentAudioFormatTypeString()},
        // A number, which the bulk line writes empty.
        {"presetLocks", m_lockedPresetSource ? m_lockedPresetSource() : 0},
    };
    RQ_INFO(BeaconManager, "Firing user settings beacon");
    fireBeacon(BeaconCode::UserSettings, data);
    // The callback runs this same method, which starts the timer again, so each beacon schedules
    // the one after it.
    m_userSettingsTimer.start(kUserSettingsInterval, [this] { beaconUserSettings(); });
}

void BeaconManager::beaconAccountCreationFailedInClient(const QString& text)
{
    RQ_INFO(BeaconManager, "Firing beacon client creation failed");
    fireBeacon(BeaconCode::CreateAccountFailed, {{"error", text}, {"from", "client"}});
}

void BeaconManager::beaconAccountCreationFailedInServer(long code)
{
    RQ_INFO(BeaconManager, "Firing beacon client creation failed");
    // The code is sent as text, so 7 becomes "7". The "from" field tells it apart from a message
    // that arose in the client.
    fireBeacon(BeaconCode::CreateAccountFailed, {{"error", QString::number(code)}, {"from", "server"}});
}

void BeaconManager::beaconLoginPageForReason(const QString& reason)
{
    beaconPage("login", {{"source", reason}});
}

// Playback

void BeaconManager::beaconStationStart(const RQStation* station)
{
    const QVariantMap data = BeaconFields::dataForStation(station);
    const OptionalText account = User::sharedUser().accountID();
    QString startClass;
    // The first start ever is "firstEver". A later start in the same process under the same
    // account is "changeStation". After a relaunch or a change of account it is "firstSession",
    // since the remembered account is then empty or different. The class goes to the log line,
    // while the beacon carries the station's fields.
    if (!Prefs::getBoolPrefForKey(kPrefBeaconedStation)) {
        startClass = "firstEver";
        Prefs::setBoolPref(true, kPrefBeaconedStation);
    } else {
        // The first test is needed because two empty optionals compare equal. Without it, a start
        // with no account and none remembered would count as a change of station.
        startClass = beaconedStationAccount && beaconedStationAccount == account ? "changeStation" : "firstSession";
    }
    beaconedStationAccount = account;
    RQ_INFO(BeaconManager, "Firing beacon startStation: %@", startClass);
    fireBeacon(BeaconCode::StationStart, data);
}

void BeaconManager::beaconPlaybackEvent(BeaconCode code, const RQTrack* track, const RQPlayable* playable)
{
    fireBeacon(code, merged(BeaconFields::dataForTrack(track), BeaconFields::dataForPlayable(playable)));
}

void BeaconManager::beaconPlaybackEvent(BeaconCode code, const BeaconPlayback& playManager)
{
    RQ_INFO(BeaconManager, "Firing now playing beacon: %ld", code);
    fireBeacon(code, BeaconFields::dataForPlayback(playManager));
}

void BeaconManager::beaconPlaybackStoppedForReason(const QString& reason, long secondsWaited)
{
    QVariantMap data{{"reason", reason}};
    // Zero is a real value here and is sent as "0".
    if (secondsWaited >= 0)
        data.insert("secondsWaited", QString::number(secondsWaited));
    RQ_INFO(BeaconManager, "Firing playback stopped beacon");
    fireBeacon(BeaconCode::PlaybackStopped, data);
}

void BeaconManager::beaconPlaybackError(const QString& text, bool)
{
    RQ_INFO(BeaconManager, "Firing playback error <%@>", text);
    fireBeacon(BeaconCode::PlaybackError, {{"detail", text}});
}

void BeaconManager::beaconRating(int rating, const RQTrack* track, const RQStation* station)
{
    QVariantMap data = merged(BeaconFields::dataForTrack(track), BeaconFields::dataForStation(station));
    // Inserted after the merge, so "type" and "rating" replace any track or station field of the
    // same name. The artist overload does the same with "artist".
    data.insert("type", "song");
    data.insert("rating", QString::number(rating));
    fireBeacon(BeaconCode::Rating, data);
}

void BeaconManager::beaconRating(int rating, const RQArtist* artist, const RQStation* station)
{
    QVariantMap data = merged(BeaconFields::dataForArtist(artist), BeaconFields::dataForStation(station));
    data.insert("type", "artist");
    data.insert("rating", QString::number(rating));
    fireBeacon(BeaconCode::Rating, data);
}

void BeaconManager::beaconCrash(const RQCrashRecord& crash)
{
    RQ_INFO(BeaconManager, "Firing exception beacon <%@>", crash.simpleReason);
    // The whole record travels inside a QVariant, which depends on the metatype declaration in the
    // header. A module has to take it out as an RQCrashRecord, not as text.
    fireBeacon(BeaconCode::Exception, {{"crash", QVariant::fromValue(crash)}});
}

// Screens, dialogs and searches

void BeaconManager::beaconPage(const QString& page, const QVariantMap& data)
{
    QVariantMap fields = data;
    // Set last, so it replaces any "page" in the caller's data. The log line keeps the name as it
    // was given.
    fields.insert("page", BeaconFields::stringByBeaconifying(page));
    RQ_INFO(BeaconManager, "Firing page beacon (%@)", page);
    fireBeacon(BeaconCode::Page, fields);
}

void BeaconManager::beaconPageSecondaryId(const QString& page, const OptionalText& secondaryId)
{
    QVariantMap data;
    safeSetObject(data, secondaryId, "secondary");
    beaconPage(page, data);
}

void BeaconManager::beaconPageForItem(const QString& page, const BeaconItem& item)
{
    beaconPage(page, BeaconFields::pageDataForItem(item));
}

void BeaconManager::beaconDialogSelection(
    const OptionalText& name, const OptionalText& option, const OptionalText& message)
{
    QVariantMap data;
    if (hasText(name))
        data.insert("name", *name);
    // Only presence is tested, so a message that is set but empty still adds the field. One of 50
    // characters is cut to its first 32.
    if (message)
        data.insert("message", safeSubstringToIndex(*message, kDialogMessageLength));
    safeSetObject(data, option, "option");
    RQ_INFO(BeaconManager, "Firing dialog beacon (%@)", orEmpty(name));
    fireBeacon(BeaconCode::Dialog, data);
}

void BeaconManager::beaconDialogShow(int dialogId)
{
    // The rating prompt is not reported; neither are dialogs without a name.
    const auto name = dialogIdFromBeaconDialogId(dialogId);
    if (dialogId == kRateAppDialog || !name)
        return;
    RQ_INFO(BeaconManager, "Firing dialog beacon for dialog ID (%ld)", dialogId);
    fireBeacon(BeaconCode::Dialog,
        {{"dialogId", *name}, {"testGroup", User::sharedUser().getTestGroupWithNumberOfGroups(kDialogTestGroups)}});
}

void BeaconManager::beaconDialogSelectionButtonText(int dialogId, const OptionalText& buttonText)
{
    // The same filter as in beaconDialogShow, so a button press is reported only for a dialog
    // whose showing can be reported too.
    const auto name = dialogIdFromBeaconDialogId(dialogId);
    if (dialogId == kRateAppDialog || !name)
        return;
    QVariantMap data{
        {"dialogId", *name}, {"testGroup", User::sharedUser().getTestGroupWithNumberOfGroups(kDialogTestGroups)}};
    safeSetObject(data, buttonText, "buttonText");
    RQ_INFO(
        BeaconManager, "Firing dialog beacon for dialog ID (%ld) and button text (%@)", dialogId, orEmpty(buttonText));
    fireBeacon(BeaconCode::Dialog, data);
}

void BeaconManager::beaconStartFullSearchWithText(const OptionalText& text, bool tones)
{
    QVariantMap data;
    safeSetObject(data, text, "text");
    // The flag is not sent as a field; it only chooses the code.
    fireBeacon(tones ? BeaconCode::FullTonesSearch : BeaconCode::FullSearch, data);
}

void BeaconManager::beaconClickOnSearchSuggestion(const OptionalText& suggestion, const OptionalText& typed, bool tones)
{
    QVariantMap data;
    safeSetObject(data, suggestion, "suggestion");
    safeSetObject(data, typed, "typed");
    fireBeacon(tones ? BeaconCode::PredictiveTonesSearchClick : BeaconCode::PredictiveSearchClick, data);
}

void BeaconManager::beaconPredictiveSearchClick(const BeaconItem& item, const OptionalText& section)
{
    QVariantMap data = BeaconFields::actionDataForItem(item);
    // Inserted unconditionally, so "tab" is present even without a section.
    // beaconClickOnSearchSuggestion can fire the same code with a "suggestion" instead, so a
    // module must expect either set of fields.
    data.insert("tab", orEmpty(section));
    fireBeacon(BeaconCode::PredictiveSearchClick, data);
}

void BeaconManager::beaconFullSearchClick(const BeaconItem& item, const OptionalText& typed, bool tones)
{
    QVariantMap data = BeaconFields::actionDataForItem(item);
    safeSetObject(data, typed, "typed");
    fireBeacon(tones ? BeaconCode::FullTonesSearchClick : BeaconCode::FullSearchClick, data);
}

void BeaconManager::beaconAction(int action, const OptionalText& area, const OptionalText& page, const BeaconItem& item,
    long index, const QVariantMap& data)
{
    QVariantMap fields = data;
    // Replaces any "index" in the caller's data. The overload called next checks the page and area
    // and adds the remaining fields.
    fields.insert("index", QString::number(index));
    beaconAction(action, area, page, item, fields);
}

void BeaconManager::beaconAction(
    int action, const OptionalText& area, const OptionalText& page, const BeaconItem& item, const QVariantMap& data)
{
    // Only a missing value stops the beacon; a page or area that is present but empty passes.
    if (!page || !area)
        return;
    QVariantMap fields = data;
    fields.insert("page", BeaconFields::stringByBeaconifying(*page));
    fields.insert("area", BeaconFields::stringByBeaconifying(*area));
    fields.insert("action", stringForAction(action));
    // Later inserts win, so the item's fields override page, area and action, and those override
    // the caller's data.
    fields.insert(BeaconFields::actionDataForItem(item));
    fireBeacon(BeaconCode::Action, fields);
}

void BeaconManager::beaconAction(
    int action, const OptionalText& area, const OptionalText& page, const QVariantMap& data)
{
    // A default BeaconItem holds std::monostate, which stands for no subject.
    beaconAction(action, area, page, BeaconItem(), data);
}

// Ads

namespace {

// All four ad beacons start from these two fields, so the request, display, click and dismissal of
// one ad can be matched by "requestid".
QVariantMap adData(int adType, unsigned long requestId)
{
    return {{"type", BeaconManager::nameForAdType(adType)}, {"requestid", QString::number(requestId)}};
}

// Shared by the request and display beacons; clicks and dismissals carry no placement.
void addPlacement(QVariantMap& data, const OptionalText& cause, const OptionalText& position, QSizeF size)
{
    safeSetObject(data, cause, "cause");
    safeSetObject(data, position, "position");
    safeSetObject(data, BeaconManager::stringForSize(size), "size");
}

} // namespace

void BeaconManager::beaconAdRequestType(int adType, unsigned long requestId, const OptionalText& cause,
    const OptionalText& position, QSizeF size, const OptionalText& targeting)
{
    QVariantMap data = adData(adType, requestId);
    addPlacement(data, cause, position, size);
    safeSetObject(data, targeting, "targeting");
    RQ_INFO(BeaconManager, "Firing ad request beacon (%ld:%lu:%@)", adType, requestId, orEmpty(cause));
    fireBeacon(BeaconCode::AdRequest, data);
}

void BeaconManager::beaconAdDisplayType(
    int adType, unsigned long requestId, const OptionalText& cause, const OptionalText& position, QSizeF size)
{
    QVariantMap data = adData(adType, requestId);
    addPlacement(data, cause, position, size);
    RQ_INFO(BeaconManager, "Firing ad display beacon (%ld:%lu:%@)", adType, requestId, orEmpty(cause));
    fireBeacon(BeaconCode::AdDisplay, data);
}

void BeaconManager::beaconAdClickType(int adType, unsigned long requestId)
{
    RQ_INFO(BeaconManager, "Firing ad click beacon (%ld:%lu)", adType, requestId);
    fireBeacon(BeaconCode::AdClick, adData(adType, requestId));
}

void BeaconManager::beaconAdDismissType(int adType, unsigned long requestId)
{
    RQ_INFO(BeaconManager, "Firing ad dismiss beacon (%ld:%lu)", adType, requestId);
    fireBeacon(BeaconCode::AdDismiss, adData(adType, requestId));
}

// Names

QString BeaconManager::nameForAdType(int adType)
{
    // The ad type is the index into this list, so the order is part of the meaning: 1 is "banner",
    // while -1 and 3 are "unknown".
    static const QStringList names{"interstitial", "banner", "audio"};
    return adType >= 0 && adType < names.size() ? names[adType] : QStringLiteral("unknown");
}

OptionalText BeaconManager::stringForSize(QSizeF size)
{
    // isNull is true only when both sides are zero, and isValid fails when either is negative. So
    // 320 by 50 gives "320x50", 0 by 50 still gives "0x50", and a default QSizeF gives nothing.
    if (size.isNull() || !size.isValid())
        return std::nullopt;
    return stringWithFormat("%0.0fx%0.0f", {size.width(), size.height()});
}

QString BeaconManager::stringForAction(int action)
{
    // Indexed by the action number, as in nameForAdType: 2 is "swipe" and 3 is "unknown".
    static const QStringList names{"select", "longpress", "swipe"};
    return action >= 0 && action < names.size() ? names[action] : QStringLiteral("unknown");
}

// An id without a case here makes both dialog methods return without firing, so a new dialog needs
// an entry before it is reported.
OptionalText BeaconManager::dialogIdFromBeaconDialogId(int dialogId)
{
    switch (dialogId) {
    case 0: return "RATE_APP";
    case 1: return "ENJOYING_DROVELL";
    default: return std::nullopt;
    }
}

// Life cycle

void BeaconManager::storeShutdownState(ShutdownState state)
{
    // The number is read back by a later run, so the values of ShutdownState must stay stable once
    // stored.
    Prefs::setIntegerPref(int(state), kPrefShutdownState);
}

void BeaconManager::onPlayStateChangedNotification(const Notification& notification)
{
    const auto playManager = notification.objectAs<BeaconPlayback>();
    if (!playManager)
        return;
    isPlaying = playManager->isPlaying();
    // In the foreground the stored state is left alone. Otherwise a crash during foreground
    // playback would be reported as "dirty" at the next start.
    if (isInBackground) {
        RQ_INFO(BeaconManager, isPlaying ? "In background - playing" : "In background - idle");
        storeShutdownState(isPlaying ? ShutdownState::BackgroundPlaying : ShutdownState::BackgroundIdle);
    }
    // A stall counts as playing for the beacons but not for isPlaying. Going from playing to
    // stalled and back therefore fires nothing, although in the background the stall stores
    // BackgroundIdle.
    const bool playing = isPlaying || playManager->isStalled();
    if (playing == m_wasPlaying)
        return;
    // Updated before firing, so a play-state notification raised while a module handles the beacon
    // is compared with the new state.
    m_wasPlaying = playing;
    fireBeacon(playing ? BeaconCode::StartedPlaying : BeaconCode::StoppedPlaying);
}

void BeaconManager::didEnterBackground()
{
    isInBackground = true;
    RQ_INFO(BeaconManager, isPlaying ? "Entered background - playing" : "Entered background - idle");
    // isPlaying comes from the last play-state notification. Later changes in the background are
    // stored by onPlayStateChangedNotification.
    storeShutdownState(isPlaying ? ShutdownState::BackgroundPlaying : ShutdownState::BackgroundIdle);
}

void BeaconManager::willEnterForeground()
{
    RQ_INFO(BeaconManager, "Entered foreground");
    isInBackground = false;
    // Stored before the beacon goes out, so a run that ends while the modules handle it is already
    // marked as being in the foreground.
    storeShutdownState(ShutdownState::Foreground);
    fireBeacon(BeaconCode::EnteredForeground);
}

void BeaconManager::willTerminate()
{
    RQ_INFO(BeaconManager, "Clean shutdown");
    // With this flag cleared, a play-state change during shutdown cannot replace Terminated.
    // Otherwise a late notification could store BackgroundPlaying, and the next start would report
    // "dirty" instead of "clean".
    isInBackground = false;
    isPlaying = false;
    storeShutdownState(ShutdownState::Terminated);
}

} // namespace vzt::radio
