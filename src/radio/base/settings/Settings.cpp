/*
 * Keeps the radio client's run-time state in one shared object and derives answers from it:
 * connection type, listening timeouts, audio format, sleep prevention and session counters. The
 * constructor loads preferences, subscribes to reachability and preference changes, and brings the
 * derived values up to date once. After that each setter stores its input and recomputes what
 * depends on it, so readers get a ready value. Network changes flow from the reachability object
 * through refreshReachability() to setNetworkConnectionType(), which informs the observers. Hosts,
 * addresses and identity strings are built by the members in SettingsIdentity.cpp.
 */
#include "radio/base/settings/Settings.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Indicators.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/http/RQReachability.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"

#include <algorithm>

namespace vzt::radio {
namespace {

// Lowest account level of each tier; a level between two of them belongs to the lower one.
constexpr int kBasicLevel = 1;
constexpr int kPlusLevel = 5;
constexpr int kPremiumLevel = 10;

} // namespace

Settings& Settings::sharedSettings()
{
    return sharedInstanceOf<Settings>();
}

// Nothing in here may ask for the shared settings: they do not exist yet.
Settings::Settings()
    : m_overrideDomain(Prefs::getStringPrefForKey(kPrefOverrideDomain))
    , m_reachability(RQReachability::reachabilityForInternetConnection())
{
    // Subscribed before the notifier starts, so that a change it reports right away is not missed.
    // The refresh below supplies the first value, since a notification only comes with a change.
    m_reachabilityChanged = notifications().observe(kRQNetworkReachabilityChangedNotification, m_reachability.get(),
        [this](const Notification&) { reachabilityChanged(); });
    m_reachability->startNotifier();
    refreshReachability();

    m_preventSleepChanged = Prefs::addObserver(kPrefPreventSleep, [this](const QVariant&) { updatePreventSleep(); });
    updatePreventSleep();
    checkPermanentId();
    // Looks like a no-op but tidies the stored override: one that equals the production domain is
    // dropped, and the client then follows the configured domain again.
    setDomain(getDomain());

    // A length below 1 leaves the built-in default in place.
    if (const int length = Prefs::getIntegerPrefForKey(kPrefDebugInterstitialAdAudioSessionLength); length >= 1)
        interstitialAdAudioSessionLength = length;
    bannerAdUseTestIDs = Prefs::getBoolPrefForKey(kPrefDebugBannerAdUseTestIDs);
    interstitialAdUseTestIDs = Prefs::getBoolPrefForKey(kPrefDebugInterstitialAdUseTestIDs);

    appLaunchTime = clock::secondsSince1970();
    helpVideoUrl = webPageUrl(currentApplicationUIType() == ApplicationUIType::Tablet ? "/iPadVideo" : "/iPhoneVideo");
}

void Settings::setNetworkConnectionType(NetworkConnectionType type)
{
    // Stored before posting, so an observer that reads networkConnectionType() gets the new value.
    m_networkConnectionType = type;
    m_observers.post(kSettingsKeyPathNetworkConnectionType);
}

Subscription Settings::observeNetworkConnectionType(std::function<void()> observer)
{
    return m_observers.observe(
        kSettingsKeyPathNetworkConnectionType, [observer = std::move(observer)](const Notification&) { observer(); });
}

// The debug switch wins over the real status. Every path ends in setNetworkConnectionType(), so
// the observers are told even when a refresh finds nothing new.
void Settings::refreshReachability()
{
    if (m_debugForceNoNetwork) {
        RQ_INFO(Settings, "Debug - set reachability override to NONE");
        return setNetworkConnectionType(NetworkConnectionType::None);
    }
    switch (m_reachability->currentReachabilityStatus()) {
    case NetworkStatus::NotReachable: return setNetworkConnectionType(NetworkConnectionType::None);
    case NetworkStatus::ReachableViaWiFi: return setNetworkConnectionType(NetworkConnectionType::WiFi);
    case NetworkStatus::ReachableViaWWAN: return setNetworkConnectionType(NetworkConnectionType::Cellular);
    }
}

void Settings::reachabilityChanged()
{
    RQ_INFO(Settings, "Reachability changed (%@)",
        dbgReachabilityStringForCode(m_reachability->currentReachabilityStatus()));
    refreshReachability();
}

QString Settings::dbgReachabilityStringForCode(NetworkStatus status)
{
    switch (status) {
    case NetworkStatus::NotReachable: return "NotReachable";
    case NetworkStatus::ReachableViaWiFi: return "ReachableViaWiFi";
    case NetworkStatus::ReachableViaWWAN: return "ReachableViaWWAN";
    }
    return "unknown";
}

// Refreshes at once, so that switching the override off brings back the real status without
// waiting for a network change.
void Settings::setDebugForceNoNetwork(bool force)
{
    m_debugForceNoNetwork = force;
    refreshReachability();
}

// Tests the highest tier first, because a premium level would also pass the lower checks. Level 7,
// for example, gets the Plus timeout, and level 0 the anonymous one.
unsigned Settings::currentAyslTimeout() const
{
    const int level = accountLevel();
    if (level >= kPremiumLevel)
        return ayslTimeoutPremium;
    if (level >= kPlusLevel)
        return ayslTimeoutPlus;
    return level >= kBasicLevel ? ayslTimeoutBasic : ayslTimeoutAnonymous;
}

// Like its three siblings, can only shorten the timeout: with 7200 in force, 3600 takes effect and
// 9000 is ignored.
void Settings::decreaseAyslTimeoutAnonymous(unsigned timeout)
{
    ayslTimeoutAnonymous = std::min(ayslTimeoutAnonymous, timeout);
}

void Settings::decreaseAyslTimeoutBasic(unsigned timeout)
{
    ayslTimeoutBasic = std::min(ayslTimeoutBasic, timeout);
}

void Settings::decreaseAyslTimeoutPlus(unsigned timeout)
{
    ayslTimeoutPlus = std::min(ayslTimeoutPlus, timeout);
}

void Settings::decreaseAyslTimeoutPremium(unsigned timeout)
{
    ayslTimeoutPremium = std::min(ayslTimeoutPremium, timeout);
}

void Settings::setStreamingPingTime(double seconds)
{
    constexpr double kShortestPingTime = 30;
    // 45 is kept, while 29 and 121 both become 120. Not-a-number fails both comparisons and
    // becomes 120 too.
    m_streamingPingTime = seconds >= kShortestPingTime && seconds <= kLongestPingTime ? seconds : kLongestPingTime;
}

bool Settings::prefetchingAllowed() const
{
    return m_prefetchingAllowed && canSupportPrefetching();
}

void Settings::setPrefetchingDefault(bool enabled)
{
    m_prefetchingDefault = enabled;
    // The first default is written as if the listener had chosen it. A later, different default
    // therefore changes prefetchingDefault() but no longer the preference.
    if (!Prefs::keyExists(kPrefPrefetchEnabled))
        Prefs::setBoolPref(enabled, kPrefPrefetchEnabled);
}

AudioFormatType Settings::currentAudioFormatType() const
{
    const auto quality = Prefs::getStringPrefForKey(kPrefAudioQuality);
    if (forceLowBitRate || !quality || *quality == "AACv1_64")
        return AudioFormatType::AACv1_64;
    if (*quality == "MP3_128")
        return AudioFormatType::MP3_128;
    // The stored choice is left alone when the level is too low, so the higher rate returns by
    // itself once the account reaches Plus.
    if (*quality == "MP3_320")
        return accountLevel() >= kPlusLevel ? AudioFormatType::MP3_320 : AudioFormatType::MP3_128;

    RQ_WARN(Settings, "Somehow, the audio quality preference is unset. Using 64kbps.");
    return AudioFormatType::AACv1_64;
}

QString Settings::currentAudioFormatTypeString() const
{
    // The dereference relies on currentAudioFormatType() returning only formats that have a name.
    return *stringForAudioFormatType(currentAudioFormatType());
}

void Settings::setCurrentAudioFormatType(AudioFormatType type)
{
    const auto name = stringForAudioFormatType(type);
    // An unknown format has no name, and an invalid variant is passed on in its place.
    Prefs::setPref(name ? *name : QVariant(), kPrefAudioQuality);
}

std::optional<QString> Settings::stringForAudioFormatType(AudioFormatType type)
{
    switch (type) {
    case AudioFormatType::MP3_128: return "MP3_128";
    case AudioFormatType::AACv1_64: return "AACv1_64";
    case AudioFormatType::MP3_320: return "MP3_320";
    }
    RQ_WARN(Settings, "Requested unknown audio format type: %ld", type);
    return std::nullopt;
}

void Settings::setPreventSleepForSync(bool prevent)
{
    m_preventSleepForSync = prevent;
    updatePreventSleep();
}

void Settings::setPreventSleepForAirbiquity(bool prevent)
{
    m_preventSleepForAirbiquity = prevent;
    updatePreventSleep();
}

// Any one of the three reasons is enough. The idle timer is touched only when the combined result
// changes: if a car link ends while the preference is still on, nothing is called.
void Settings::updatePreventSleep()
{
    const bool prevent
        = Prefs::getBoolPrefForKey(kPrefPreventSleep) || m_preventSleepForSync || m_preventSleepForAirbiquity;
    if (std::exchange(m_preventSleep, prevent) != prevent)
        indicators::setIdleTimerDisabled(prevent);
}

double Settings::appElapsedTime() const
{
    return clock::secondsSince1970() - appLaunchTime;
}

int Settings::beaconSession()
{
    // Zero means that no number has been taken in this process. The first call turns a stored 41
    // into 42, and later calls return 42 again. The sum is made in 64 bits, so that adding to the
    // largest int does not overflow.
    if (m_beaconSession == 0)
        m_beaconSession = int(qint64(Prefs::getIntegerPrefForKey(kPrefBeaconSession)) + 1);
    Prefs::setIntegerPref(m_beaconSession, kPrefBeaconSession);
    return m_beaconSession;
}

} // namespace vzt::radio
