/*
 * Turns the body of a settings answer into values in the shared Settings. The parser reads the XML
 * into a ServerSettings, from which the helpers copy ad rules and session values; debug
 * preferences are laid over the ad rules in between. The body is checked completely before any
 * setting is touched, so a bad one changes only the cache. Values the service left out are handled
 * field by field: some get a default, some keep what was there, and others are copied as they are.
 */
#include "radio/base/settings/SettingsDocument.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/settings/SettingsXmlParser.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/base/text/Strings.h"

#include <algorithm>
#include <limits>

namespace vzt::radio {
namespace {

// Stand in for a lock time that the service gives as zero.
constexpr int kDefaultFetchLockSeconds = 5;
constexpr int kDefaultDismissalLockSeconds = 10;

// An empty set means that the service named no tiers, not that no tier gets ads, so the default
// tiers apply.
QSet<int> tiersFrom(const QSet<QString>& tiers)
{
    return tiers.isEmpty() ? AdSettings::defaultAdTiers() : DrovellMiscUtil::numericalSetFromStringSet(tiers);
}

void copyBannerAds(const ServerSettings& server, AdSettings& ads)
{
    ads.displayBannerAdsSetting = server.bannerAdPresent;
    ads.bannerAdNetworks = server.bannerAdNetworks;
    ads.bannerAdTiers = tiersFrom(server.bannerAdTiers);
    ads.bannerAdTrackDelay = server.bannerAdTrackDelay;
    ads.bannerAdDisplayTriggers = DrovellMiscUtil::adTriggersFromSValues(server.bannerAdShowOn);
    ads.bannerAdDismissTime = server.bannerAdAutoDismissTime;
    ads.bannerAdMinRequestInterval = server.bannerAdMinRequestInterval;
    ads.bannerAdMinDisplayInterval = server.bannerAdMinDisplayInterval;
    ads.bannerAdMinDismissLockoutInterval = server.bannerAdMinDismissLockout;
    ads.bannerAdMinDismissGracePeriod = server.bannerAdMinDismissGracePeriod;

    // The adMarvel values are taken only when banners are on and that network is listed. Otherwise
    // the ones from an earlier document stay in place.
    if (server.bannerAdPresent && server.bannerAdNetworks.contains("admarvel")) {
        ads.adMarvelAreas = server.adMarvelAreas;
        // Zero counts as "not given": a lock of 0 becomes 5 seconds here and 10 for the dismissal
        // below, while any other number is used unchanged.
        ads.adMarvelFetchLockTimeout = server.adMarvelFetchLock ? server.adMarvelFetchLock : kDefaultFetchLockSeconds;
        ads.adMarvelDismissalLockTimeout
            = server.adMarvelDismissalLock ? server.adMarvelDismissalLock : kDefaultDismissalLockSeconds;
    }
}

void copyInterstitialAds(const ServerSettings& server, AdSettings& ads)
{
    ads.displayInterstitialAdsSetting = server.videoAdPresent;
    ads.interstitialAdNetworks = server.videoAdNetworks;
    ads.interstitialAdTiers = tiersFrom(server.videoAdTiers);
    ads.interstitialAdTrackDelay = server.videoAdTrackDelay;
    ads.interstitialAdDisplayTriggers = DrovellMiscUtil::adTriggersFromSValues(server.videoAdShowOn);
    ads.interstitialAdMinDisplayInterval = server.videoAdMinDisplayInterval;
    ads.interstitialAdMaxDisplayInterval = server.videoAdMaxDisplayInterval;
    ads.interstitialAdMinDisplayOpportunities = server.videoAdMinDisplayOpportunities;
    ads.interstitialAdMinDisplayIntervalAfterAudio = server.videoAdMinDisplayIntervalAfterAudio;
}

// The overloads are picked by the type of the setting. In each, a missing preference leaves the
// service's value alone. For sets, one that is present replaces the whole value and is not merged
// with it.
void overrideFromPref(QSet<QString>& setting, const QString& key)
{
    setting = Prefs::getSetPrefForKey(key).value_or(setting);
}

void overrideFromPref(QSet<int>& setting, const QString& key)
{
    if (const auto members = Prefs::getSetPrefForKey(key))
        setting = DrovellMiscUtil::numericalSetFromStringSet(*members);
}

void overrideFromPref(bool& setting, const QString& key)
{
    // The key is checked first, because a plain read could not tell a stored false from no
    // override.
    if (Prefs::keyExists(key))
        setting = Prefs::getBoolPrefForKey(key);
}

// The preference is read as an integer, so an override can only be a whole number although the
// setting is a double.
void overrideFromPref(double& setting, const QString& key)
{
    if (Prefs::keyExists(key))
        setting = Prefs::getIntegerPrefForKey(key);
}

// Has to run after both copy functions, which would otherwise write the service's values over the
// overrides.
void applyAdOverrides(AdSettings& ads)
{
    overrideFromPref(ads.bannerAdNetworks, kPrefDebugBannerAdNetworks);
    overrideFromPref(ads.interstitialAdNetworks, kPrefDebugInterstitialAdNetworks);
    overrideFromPref(ads.bannerAdTiers, kPrefDebugBannerAdTiers);
    overrideFromPref(ads.interstitialAdTiers, kPrefDebugInterstitialAdTiers);
    overrideFromPref(ads.displayBannerAdsSetting, kPrefDebugBannerAdPresent);
    overrideFromPref(ads.displayInterstitialAdsSetting, kPrefDebugInterstitialAdPresent);
    overrideFromPref(ads.bannerAdDisplayTriggers, kPrefDebugBannerAdDisplayTriggers);
    overrideFromPref(ads.interstitialAdDisplayTriggers, kPrefDebugInterstitialAdDisplayTriggers);
    overrideFromPref(ads.interstitialAdMinDisplayInterval, kPrefDebugInterstitialAdTestTimeout);
    overrideFromPref(ads.interstitialAdMaxDisplayInterval, kPrefDebugInterstitialAdTestMaxTimeout);
    overrideFromPref(ads.interstitialAdMinDisplayOpportunities, kPrefDebugInterstitialAdTestMinOpportunities);
    overrideFromPref(ads.interstitialAdMinDisplayIntervalAfterAudio, kPrefDebugInterstitialAdTestAudioTimeout);
}

// Converts hours to seconds: "2" gives 7200. A missing text, or a number below 1, keeps the
// timeout in force. The product is made in 64 bits and capped at the largest unsigned, which is
// reached from 1193047 hours on; without that it would wrap to a short timeout.
void copyTimeout(const std::optional<QString>& hoursText, unsigned& seconds)
{
    constexpr qint64 kSecondsPerHour = 3600;
    if (const int hours = intValue(hoursText.value_or(QString())); hours >= 1)
        seconds = std::min<qint64>(hours * kSecondsPerHour, std::numeric_limits<unsigned>::max());
}

void copySessionValues(const ServerSettings& server, Settings& settings)
{
    settings.anonymousLoginAllowed = server.allowAnon;
    settings.setPrefetchingAllowed(server.prefetchAllowed);
    // Also fills in the listener's preference if there is none yet, so the first document received
    // can decide it.
    settings.setPrefetchingDefault(server.prefetchDefault);
    settings.canShowWelcomeTour = server.welcomeTourEnabled;

    RQ_INFO(StreamingService, "AYSL values received (%@:%@:%@:%@)", server.ayslAnonymous, server.ayslBasic,
        server.ayslPlus, server.ayslPremium);
    // Writes the fields directly and can therefore lengthen a timeout as well, undoing an earlier
    // decreaseAyslTimeout call. Each level is independent: one that is missing does not hold back
    // the others.
    copyTimeout(server.ayslAnonymous, settings.ayslTimeoutAnonymous);
    copyTimeout(server.ayslBasic, settings.ayslTimeoutBasic);
    copyTimeout(server.ayslPlus, settings.ayslTimeoutPlus);
    copyTimeout(server.ayslPremium, settings.ayslTimeoutPremium);

    RQ_INFO(StreamingService, "Help values received: video(%@) station(%@)", server.helpVideoUrl, server.helpStationId);
    // Both are assigned without a check, so the defaults that Settings starts with do not outlast
    // a good document.
    settings.helpVideoUrl = server.helpVideoUrl;
    settings.helpStationId = server.helpStationId;
}

} // namespace

bool applySettingsDocument(const QByteArray& body, std::shared_ptr<Object> sender)
{
    // A body that cannot be read must not be tried again at every start.
    Prefs::deletePrefForKey(kPrefSettingsCache);

    SettingsXmlParser parser;
    const qsizetype firstLineEnd = body.indexOf('\n');
    // The checks run from left to right: a body without a line break is refused before anything is
    // parsed, and the parser sees only what follows the first break. Nothing has been copied at
    // this point, so returning here leaves the settings untouched.
    if (firstLineEnd < 0 || !stringFromUTF8(body) || !parser.parseData(body.mid(firstLineEnd + 1))) {
        Notifications::postNotificationOnMain(kNotifyFetchSettingsFailure, std::move(sender));
        return false;
    }

    // The whole body is stored, first line included, because applying it from the cache comes
    // through here again and skips a line again.
    Prefs::setPref(body, kPrefSettingsCache);
    Settings& settings = Settings::sharedSettings();
    // The parser is itself the ServerSettings that the helpers read. The order matters for the
    // ads: copy first, then override.
    copyBannerAds(parser, settings);
    copyInterstitialAds(parser, settings);
    applyAdOverrides(settings);
    copySessionValues(parser, settings);
    Notifications::postNotificationOnMain(kNotifyFetchSettingsSuccess, std::move(sender));
    return true;
}

} // namespace vzt::radio
