/*
 * Gives each stored preference a compile-time name, so that readers and writers share one
 * spelling. The text in quotes is what identifies a value on disk; a constant can be renamed
 * freely, but different text would leave the old value behind unread. `Prefs` registers defaults
 * for some keys and lists those that an account reset clears, so a new key may need an entry there
 * too.
 */
#pragma once

#include <QString>

/// The keys of the radio's preferences. The values are stored on readers' devices and must not change.
namespace vzt::radio {

// Playback and listening
inline constexpr QLatin1String kPrefLastStation("drovell_laststationplayed");
// Cleared together with the last station and the cached flag, so the three do not outlive one
// another after a reset of the listener's choices.
inline constexpr QLatin1String kPrefLastStationName("drovell_laststationplayedname");
inline constexpr QLatin1String kPrefWasLastStationCached("drovell_waslaststationplayedcached");
inline constexpr QLatin1String kPrefAutoPlay("drovell_autoplay");
inline constexpr QLatin1String kPrefBlockAutoPlay("drovell_blockautoplay");
// True by default. A value stored as text is converted to a boolean when the preferences are first
// used.
inline constexpr QLatin1String kPrefVolumeNormalization("drovell_volumenormalization");
// False by default, and converted from text like the one above.
inline constexpr QLatin1String kPrefExtraBuffering("drovell_extrabuffering");
inline constexpr QLatin1String kPrefPreventSleep("drovell_preventsleep");
// False by default. A reset of the listener's choices leaves it alone, unlike most of its
// neighbours.
inline constexpr QLatin1String kPrefMobileNetworkRefresh("drovell_mobilenetworkrefresh");
// Also survives that reset.
inline constexpr QLatin1String kPrefUseDarkTheme("drovell_useDarkTheme");
inline constexpr QLatin1String kPrefAudioQuality("drovell_audioQuality");
// The stored text repeats the constant's prefix, as in several keys below. It is part of the name
// on disk, so it has to stay.
inline constexpr QLatin1String kPrefPrefetchEnabled("drovell_kPrefPrefetchEnabled");
/// A list of search-result dictionaries.
inline constexpr QLatin1String kPrefRecentSearches("drovell_recentsearches2");
/// This and the next two are whole seconds since 2001.
inline constexpr QLatin1String kPrefLastAudioAdPlayTime("drovell_aad1");
inline constexpr QLatin1String kPrefLastAudioPlayStartTime("drovell_lastaudtime");
inline constexpr QLatin1String kPrefLastInterstitialAdShowTime("drovell_vad1");
// Kept apart from the time above, but cleared in the same reset.
inline constexpr QLatin1String kPrefLastInterstitialAdShowTimeUnsent("drovell_vad1un");
// This and the next survive an account reset.
inline constexpr QLatin1String kPrefTritonForce("drovell_tritonforce");
inline constexpr QLatin1String kPrefUseTritonTestUrl("drovell_tritontesturl");
inline constexpr QLatin1String kHasShownTonesHelp("drovell_kHasShownTonesHelp");

// Identity, account and service
inline constexpr QLatin1String kPrefPermanentUUID("drovell_permuuid");
inline constexpr QLatin1String kPrefSemiPermanentUUID("drovell_semipermuuid");
// Not among the keys that a reset clears, so an overridden domain stays in force for the next
// account.
inline constexpr QLatin1String kPrefOverrideDomain("drovell_overridedomain");
// This and the next are removed by the `Cookies` flag, not by `ListenerChoices`.
inline constexpr QLatin1String kPrefSessionCookies("drovell_sessioncookies");
inline constexpr QLatin1String kPrefDebugCookies("drovell_debugcookies");
// Survives a reset, so it speaks for the device and not for the current account.
inline constexpr QLatin1String kPrefHasEverLoggedIn("drovell_haseverloggedin");
// Neither deletion flag removes it, even when the cookies go.
inline constexpr QLatin1String kPrefWSTokenDate("drovell_wstokenDate");
// This and the next two caches are cleared with the listener's choices, so that one account's data
// is not served to another.
inline constexpr QLatin1String kPrefSettingsCache("drovell_settingsCache");
inline constexpr QLatin1String kPrefUserPolicyCache("drovell_userPolicyCache");
inline constexpr QLatin1String kPrefUserContentCache("drovell_userContentCache");
/// This and the next are whole seconds since 1970.
inline constexpr QLatin1String kPrefReferenceServerTime("drovell_refservertime");
inline constexpr QLatin1String kPrefReferenceClientTime("drovell_refclienttime");
// Survives a reset, while the two welcome and onboarding keys below are cleared by it.
inline constexpr QLatin1String kPrefLastVersion("drovell_lastversion");
inline constexpr QLatin1String kPrefAccountEligibleForWelcome("drovell_kPrefAccountEligibleForWelcome");
inline constexpr QLatin1String kPrefOnboardingShowCount("drovell_kPrefOnboardingShowCount");
inline constexpr QLatin1String kPrefShowCrashReport("drovell_showCrashReport");
inline constexpr QLatin1String kPrefForceVerizon("drovell_kPrefForceVerizon");
inline constexpr QLatin1String kPrefForceVerizonOff("drovell_kPrefForceVerizonOff");
/// Absent counts as true.
inline constexpr QLatin1String kPrefUseV6("drovell_kPrefUseV6");

// Beacons and session counting
inline constexpr QLatin1String kPrefBeaconSession("drovell_beaconsession");
// This and the next are false by default, so `keyExists` is true for them even before the first
// write.
inline constexpr QLatin1String kPrefBeaconedTrack("drovell_beaconedtrack");
inline constexpr QLatin1String kPrefBeaconedStation("drovell_beaconedstation");
inline constexpr QLatin1String kPrefShutdownState("drovell_shutdownstate");
// Starts from a registered default of 0.
inline constexpr QLatin1String kPrefAppStartCount("drovell_appstartcount");

// Logging and debugging
inline constexpr QLatin1String kPrefLogLevelOverrideDefault("drovell_logLevelOverrideDefault");
// A dictionary from logger name to level number, such as 3 for Warn.
inline constexpr QLatin1String kPrefLogLevelOverrides("drovell_logLevelOverrides");
// Read when the log factory is built, so a change has no effect on the running process.
inline constexpr QLatin1String kPrefLogToConsole("drovell_logToConsole");
// A dictionary from configuration name to the value that is forced for it.
inline constexpr QLatin1String kPrefDebugRemoteConfigOverride("drovell_kPrefDebugRemoteConfigOverride");
// Holds the number of an `ApplicationUIType`: 0 for not forced, 1 for tablet, 2 for phone.
inline constexpr QLatin1String kPrefDebugForcedApplicationUIType("drovell_debugForcedApplicationUIType");
inline constexpr QLatin1String kPrefDebugForceWSTokenExpiry("drovell_debugForceWSTokenExpiry");
inline constexpr QLatin1String kPrefDebugForceSlowConnection("drovell_debugForceSlowConnection");
// Written as 0 or 1 and read as a boolean.
inline constexpr QLatin1String kPrefDebugShowBrightProgress("drovell_debugShowBrightProgress");
inline constexpr QLatin1String kPrefDebugBannerAdUseTestIDs("drovell_debugBannerAdUseTestIDs");
inline constexpr QLatin1String kPrefDebugInterstitialAdUseTestIDs("drovell_debugInterstitialAdUseTestIDs");
inline constexpr QLatin1String kPrefDebugInterstitialAdAudioSessionLength(
    "drovell_debugInterstitialAdAudioSessionLength");

// Ad values that replace the service's when they are stored
inline constexpr QLatin1String kPrefDebugBannerAdNetworks("drovell_debugBannerAdNetworks");
// Like the other keys of this section, it is not cleared by an account reset, so a stored
// replacement stays until it is deleted by name.
inline constexpr QLatin1String kPrefDebugInterstitialAdNetworks("drovell_debugInterstitialAdNetworks");
inline constexpr QLatin1String kPrefDebugBannerAdTiers("drovell_debugBannerAdTiers");
inline constexpr QLatin1String kPrefDebugInterstitialAdTiers("drovell_debugInterstitialAdTiers");
inline constexpr QLatin1String kPrefDebugBannerAdPresent("drovell_debugBannerAdPresent");
inline constexpr QLatin1String kPrefDebugInterstitialAdPresent("drovell_debugInterstitialAdPresent");
inline constexpr QLatin1String kPrefDebugBannerAdDisplayTriggers("drovell_debugBannerAdDisplayTriggers");
inline constexpr QLatin1String kPrefDebugInterstitialAdDisplayTriggers("drovell_debugInterstitialAdDisplayTriggers");
inline constexpr QLatin1String kPrefDebugInterstitialAdTestTimeout("drovell_debugInterstitialAdTestTimeout");
inline constexpr QLatin1String kPrefDebugInterstitialAdTestMaxTimeout("drovell_debugInterstitialAdTestMaxTimeout");
inline constexpr QLatin1String kPrefDebugInterstitialAdTestMinOpportunities(
    "drovell_debugInterstitialAdTestMinOpportunities");
inline constexpr QLatin1String kPrefDebugInterstitialAdTestAudioTimeout("drovell_debugInterstitialAdTestAudioTimeout");

} // namespace vzt::radio
