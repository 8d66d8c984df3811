/*
 * Reads and writes the radio's preferences through the application's defaults, converting between
 * stored variants and C++ types. Access goes through `store()`, which migrates old values and
 * registers defaults before the first use of a store. The typed setters end in `setPref` and the
 * typed getters start from `getPrefForKey`, so a rule for all writes or reads belongs in those
 * two.
 */
#include "radio/base/settings/Prefs.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/UserDefaults.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>

namespace vzt::radio::Prefs {
namespace {

/// Early versions stored two switches as text.
void convertLegacySwitches(UserDefaults& defaults)
{
    // Text is converted and a stored boolean is left alone, so running this again at the next
    // start changes nothing. Exactly "yes" becomes true and any other text false.
    for (const auto key : {kPrefVolumeNormalization, kPrefExtraBuffering}) {
        if (const QVariant value = defaults.value(key); value.typeId() == QMetaType::QString)
            defaults.setValue(key, value.toString() == "yes");
    }
}

// Runs while `store()` holds its mutex, so it must work on `defaults` directly. Calling a function
// such as `setPref` from here would enter `store()` again and deadlock.
void prepare(UserDefaults& defaults)
{
    convertLegacySwitches(defaults);
    // These apply while nothing is stored under the key.
    defaults.registerDefaults({
        {kPrefVolumeNormalization, true},
        {kPrefExtraBuffering, false},
        {kPrefMobileNetworkRefresh, false},
        {kPrefPreventSleep, false},
        {"drovell_displayvolumecontrol", false},
        {kPrefBeaconedTrack, false},
        {kPrefBeaconedStation, false},
        {kPrefAppStartCount, 0},
        {"drovell_orientationtype", 0},
    });
    defaults.remove("drovell_hassentmillennialcreatebeacon");
}

/// Prepared once in each home.
UserDefaults& store()
{
    static std::mutex mutex;
    static auto& prepared = *new std::set<const UserDefaults*>;
    UserDefaults& defaults = UserDefaults::standard();
    // Held through the preparation, so no other thread can read a value before it is converted and
    // the defaults are registered.
    const std::lock_guard lock(mutex);
    // `second` is true just for the first insertion of this store's address.
    if (prepared.insert(&defaults).second)
        prepare(defaults);
    return defaults;
}

/// The keys without a constant are left over from earlier versions.
QStringList listenerChoiceKeys()
{
    // A new preference that belongs to the listener has to be added here, or it carries over to
    // the next account. Deleted keys fall back to their registered defaults: volume normalization
    // reads as true again.
    return {kPrefLastStation, kPrefLastStationName, kPrefWasLastStationCached, kPrefAutoPlay, kPrefBlockAutoPlay,
        "drovell_lastmenu", "drovell_tabmydrovell", "drovell_tabstations", "drovell_taboffline",
        "drovell_haschangedrefreshtrackinfo", "drovell_refreshtrackinfo", "drovell_recentsearches", kPrefRecentSearches,
        kPrefPreventSleep, kPrefVolumeNormalization, "drovell_displayvolumecontrol", kPrefAudioQuality,
        kPrefExtraBuffering, "drovell_refreshlastdate", "drovell_refreshlaststatus", kPrefLastInterstitialAdShowTime,
        "drovell_vadOpp", kPrefLastInterstitialAdShowTimeUnsent, kPrefLastAudioPlayStartTime, kPrefLastAudioAdPlayTime,
        "drovell_orientationtype", "drovell_fordsyncpresets", "drovell_savedSelectedStationCategoryIndex",
        "drovell_gpuserimage", "drovell_gpusername", kPrefUserContentCache, kPrefUserPolicyCache, kPrefSettingsCache,
        kPrefPrefetchEnabled, kPrefOnboardingShowCount, "drovell_kPrefShowedWelcomeTour",
        kPrefAccountEligibleForWelcome, "drovell_kHasShownHamburger", kHasShownTonesHelp,
        "drovell_hasPlayedArtistRadio", "drovell_kPrefCacheDebug"};
}

} // namespace

void setPref(const QVariant& value, const QString& key)
{
    // An empty key is ignored, so the write is dropped without a sign to the caller.
    if (!key.isEmpty())
        store().setValue(key, value);
}

void setBoolPref(bool value, const QString& key)
{
    setPref(value, key);
}

void setIntegerPref(int value, const QString& key)
{
    setPref(value, key);
}

void setSetPref(const QSet<QString>& members, const QString& key)
{
    // A `QSet` has no fixed order, so equal sets may be stored as differently ordered lists.
    setPref(QVariantList(members.begin(), members.end()), key);
}

void setSetPref(const QSet<int>& members, const QString& key)
{
    setPref(QVariantList(members.begin(), members.end()), key);
}

void deletePrefForKey(const QString& key)
{
    store().remove(key);
}

QVariant getPrefForKey(const QString& key)
{
    return store().value(key);
}

std::optional<QString> getStringPrefForKey(const QString& key)
{
    const QVariant value = getPrefForKey(key);
    // The type must match exactly: a stored number 5 yields nothing, not "5".
    return value.typeId() == QMetaType::QString ? std::optional(value.toString()) : std::nullopt;
}

std::optional<QVariantMap> getDictPrefForKey(const QString& key)
{
    const QVariant value = getPrefForKey(key);
    return value.typeId() == QMetaType::QVariantMap ? std::optional(value.toMap()) : std::nullopt;
}

std::optional<QVariantList> getArrayPrefForKey(const QString& key)
{
    const QVariant value = getPrefForKey(key);
    // A list made up of strings alone may arrive as a `QStringList`, which counts as a list too.
    const bool isList = value.typeId() == QMetaType::QVariantList || value.typeId() == QMetaType::QStringList;
    return isList ? std::optional(value.toList()) : std::nullopt;
}

std::optional<QSet<QString>> getSetPrefForKey(const QString& key)
{
    const auto list = getArrayPrefForKey(key);
    // Keeps an absent set apart from an empty one: a stored empty list gives an empty set.
    if (!list)
        return std::nullopt;

    QSet<QString> members;
    // Numbers come back as text, so a set stored as 1 and 2 is read as "1" and "2". Duplicates
    // collapse.
    for (const QVariant& member : *list)
        members.insert(member.toString());
    return members;
}

bool getBoolPrefForKey(const QString& key)
{
    return boolOf(getPrefForKey(key));
}

int getIntegerPrefForKey(const QString& key)
{
    using Limits = std::numeric_limits<int>;
    // Limits the value before narrowing it: 3000000000 becomes 2147483647, where a plain cast
    // would give -1294967296.
    return int(std::clamp<qint64>(integerOf(getPrefForKey(key)), Limits::min(), Limits::max()));
}

bool keyExists(const QString& key)
{
    return store().contains(key);
}

Subscription addObserver(const QString& key, std::function<void(const QVariant&)> observer)
{
    // Watches the store that is standard at the time of this call.
    return store().observe(key, std::move(observer));
}

void deleteAllPrefs(unsigned flags)
{
    // The flags are bits and combine: 3 clears both groups, 0 clears nothing. Keys go one by one,
    // so another thread may see a reset that is half done.
    if (flags & ListenerChoices) {
        for (const QString& key : listenerChoiceKeys())
            deletePrefForKey(key);
    }
    if (flags & Cookies) {
        deletePrefForKey(kPrefSessionCookies);
        deletePrefForKey(kPrefDebugCookies);
    }
}

} // namespace vzt::radio::Prefs
