/*
 * Reads and writes the app's settings through static functions over the user defaults, except for
 * the end and day part of the previous session, which live in memory only. Some setters also
 * update the push profile or post a notification, after the value is stored. Several flags store
 * their default on the first read, by way of their own setter, so a getter can have the effects of
 * a change. One mutex guards the profile and the session values, another the updates of the read
 * stories.
 */
#include "content/settings/VZTAppSettings.h"

#include "content/config/VZTConfig.h"
#include "content/text/VZTDateUtil.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/UserDefaults.h"

#include <mutex>

namespace vzt {

namespace {

// These texts are the names under which values are already stored; a changed key makes the old
// value look absent.
constexpr QLatin1String kVersionKey("kVZTAppSettingsVersion");
constexpr QLatin1String kStoryFontSizeKey("kVZTAppSettingsStoryFontSizeKey");
constexpr QLatin1String kWelcomeMessageKey("kVZTAppSettingsWelcomeMessageHasBeenGeneratedKey");
constexpr QLatin1String kTutorialKey("kVZTAppSettingsShouldPresentTutorialKey");
constexpr QLatin1String kDailyRewindKey("kVZTAppSettingsPresentDailyRewindScreenKey");
constexpr QLatin1String kHideUnreadBadgesKey("kVZTAppSettingsHideUnreadBadgesKey");
constexpr QLatin1String kNotificationsKey("kVZTAppSettingsEnableNotificationsKey");
constexpr QLatin1String kAutoplayKey("kVZTAppSettingsEnableAutoplayKey");
constexpr QLatin1String kCoachMarkKey("kVZTAppStoryCoachMarkHasBeenGeneratedKey");
constexpr QLatin1String kMigrationAttemptsKey("kVZTNumberOfAttemptsToMigrateStoriesKey");
constexpr QLatin1String kReadArticlesKey("kVZTReadArticlesSetKey");
constexpr QLatin1String kHasPreviouslyRunKey("kVZTAppHasPreviouslyRunKey");
constexpr QLatin1String kFavoriteStationKey("FAVORITE_LOCAL_STATION_NAME");
constexpr QLatin1String kSessionEndedDateKey("kVZTAppSettingsPreviousSessionEndedDateKey");
constexpr QLatin1String kSessionDayPartKey("kVZTAppSettingsPreviousSessionDayPartKey");

// The span crosses midnight, and both hours belong to it in full.
constexpr int kFirstEveningHour = 20;
constexpr int kLastEveningHour = 2;

struct ProcessState {
    std::mutex mutex;
    // Session values, which are gone when the process ends.
    QVariantMap unsynchronized;
    std::shared_ptr<VZTSubscriptionProfile> profile;
    /// Held from reading the list of read stories until it is written back.
    std::mutex readStoriesMutex;
};

ProcessState& state()
{
    // Never deleted, so that code running while the process exits can still lock the mutexes. The
    // static initialisation is itself thread-safe.
    static auto* const instance = new ProcessState;
    return *instance;
}

UserDefaults& defaults()
{
    return UserDefaults::standard();
}

std::shared_ptr<VZTSubscriptionProfile> subscriptionProfile()
{
    // Hands out a shared pointer, so callers use the profile after the lock is released. It stays
    // alive if it is replaced meanwhile, and observers it calls can come back into these settings
    // without a deadlock.
    const std::scoped_lock lock(state().mutex);
    return state().profile;
}

void setUnsynchronized(const QString& key, const QVariant& value)
{
    const std::scoped_lock lock(state().mutex);
    state().unsynchronized.insert(key, value);
}

bool flagStoringDefault(const QString& key, bool defaultValue, void (*setter)(bool))
{
    // Tests for presence first, because a stored false must not be replaced by a default of true.
    if (defaults().contains(key))
        return defaults().boolean(key);
    // Goes through the setter and not straight to the store, so its side effects happen too: the
    // first shouldHideUnreadBadges() stores false, sets the profile's tag to false and posts the
    // change notification.
    setter(defaultValue);
    return defaultValue;
}

} // namespace

void VZTAppSettings::whenSaved(std::function<void(bool isSaved)> told)
{
    defaults().whenWritten(std::move(told));
}

QString VZTAppSettings::filePath()
{
    return defaults().path();
}

void VZTAppSettings::setSubscriptionProfile(std::shared_ptr<VZTSubscriptionProfile> profile)
{
    // Null is accepted: the setters test for it and then change only the stored value.
    const std::scoped_lock lock(state().mutex);
    state().profile = std::move(profile);
}

void VZTAppSettings::ensureMigratedSettings()
{
    // An absent version differs as well, so this runs on a new installation and once after each
    // change of version.
    if (defaults().string(kVersionKey) != bundle::shortVersion())
        migrateSettingsToFourPointTwelve();
}

void VZTAppSettings::migrateSettingsToFourPointTwelve()
{
    // Turns a stored number into a boolean, for instance 2 into true and 0 into false. An absent
    // value must stay absent, or the default of true would no longer be applied on the first read.
    if (defaults().contains(kNotificationsKey))
        defaults().setValue(kNotificationsKey, defaults().integer(kNotificationsKey) != 0);
    // Written last, so a migration that is cut short runs again at the next call.
    defaults().setValue(kVersionKey, bundle::shortVersion());
}

QString VZTAppSettings::baseServerURL()
{
    // Read at each use: the configuration can be loaded again while the process lives.
    return configuration::value(configuration::kServerUrl);
}

QString VZTAppSettings::urlCacheDBName()
{
    return QStringLiteral("vzt_news_ur_cache.sqlite");
}

QString VZTAppSettings::dbVersion()
{
    return bundle::buildVersion();
}

int VZTAppSettings::storyFontSize()
{
    return int(defaults().integer(kStoryFontSizeKey));
}

void VZTAppSettings::setStoryFontSize(int step)
{
    // Stored before the notification goes out, so observers that read the setting get the new
    // step.
    defaults().setValue(kStoryFontSizeKey, step);
    notifications().post(VZTAppSettingsStoryFontSizeDidChangeNotification, make<VZTStoryFontSize>(step));
}

bool VZTAppSettings::shouldPresentDailyRewindScreenAtNight()
{
    return flagStoringDefault(kDailyRewindKey, true, setShouldPresentDailyRewindScreenAtNight);
}

void VZTAppSettings::setShouldPresentDailyRewindScreenAtNight(bool present)
{
    defaults().setValue(kDailyRewindKey, present);
}

bool VZTAppSettings::shouldHideUnreadBadges()
{
    return flagStoringDefault(kHideUnreadBadgesKey, false, setShouldHideUnreadBadges);
}

void VZTAppSettings::setShouldHideUnreadBadges(bool hide)
{
    defaults().setValue(kHideUnreadBadgesKey, hide);
    if (const auto profile = subscriptionProfile())
        profile->setTag(kNoBadgeTag, hide);
    // Carries no value, so observers have to read the setting, which is already stored by now.
    notifications().post(VZTAppSettingsHideUnreadBadgesDidChangeNotification);
}

bool VZTAppSettings::isAutoplayEnabled()
{
    return flagStoringDefault(kAutoplayKey, true, setIsAutoplayEnabled);
}

void VZTAppSettings::setIsAutoplayEnabled(bool enabled)
{
    defaults().setValue(kAutoplayKey, enabled);
}

bool VZTAppSettings::isNotificationsEnabled()
{
    // On another thread the first read returns true at once, but the default is stored only when
    // the main queue gets to it.
    return flagStoringDefault(kNotificationsKey, true, setIsNotificationsEnabled);
}

void VZTAppSettings::setIsNotificationsEnabled(bool enabled)
{
    // Off the main thread nothing has changed yet when this returns; a caller that reads the
    // setting straight away can still see the old value.
    if (!isMainThread()) {
        qWarning("WARNING: This should only be called on the main thread. It will get dispatched there now, but it'll "
                 "be asynchronous - is that what you wanted?");
        mainQueue().post([enabled] { setIsNotificationsEnabled(enabled); });
        return;
    }
    // Stored first: the profile's observers may read the setting, and a read of an absent one comes back here.
    defaults().setValue(kNotificationsKey, enabled);
    if (const auto profile = subscriptionProfile()) {
        // The tag has the opposite sense of the setting: switching notifications off sets it.
        profile->setTag(kNoRichAlertsTag, !enabled);
        profile->setPushSubscribed(enabled);
    }
}

QString VZTAppSettings::nameOfFavoriteLocalStation()
{
    return defaults().string(kFavoriteStationKey).value_or(QString());
}

void VZTAppSettings::setNameOfFavoriteLocalStation(const QString& name)
{
    // A null name is passed on as an invalid QVariant, an empty one as a text.
    defaults().setValue(kFavoriteStationKey, name.isNull() ? QVariant() : name);
}

QVariantMap VZTAppSettings::sectionsOrdering()
{
    // The ordering belongs to VZTConfig, which both this and the setter merely call.
    return VZTConfig::sectionsOrdering();
}

void VZTAppSettings::setSectionsOrdering(const QVariantMap& ordering)
{
    VZTConfig::setSectionsOrdering(ordering);
}

bool VZTAppSettings::firstRun()
{
    // The stored flag has the opposite sense, so this turns false once setNoLongerFirstRun has
    // been called.
    return !defaults().boolean(kHasPreviouslyRunKey);
}

void VZTAppSettings::setNoLongerFirstRun()
{
    defaults().setValue(kHasPreviouslyRunKey, true);
}

bool VZTAppSettings::shouldPresentTutorial()
{
    // An absent value counts as true, but unlike flagStoringDefault this doesn't store it.
    return !defaults().contains(kTutorialKey) || defaults().boolean(kTutorialKey);
}

void VZTAppSettings::setShouldPresentTutorial(bool present)
{
    defaults().setValue(kTutorialKey, present);
}

bool VZTAppSettings::welcomeMessageHasBeenGenerated()
{
    return defaults().boolean(kWelcomeMessageKey);
}

void VZTAppSettings::setWelcomeMessageHasBeenGenerated(bool generated)
{
    defaults().setValue(kWelcomeMessageKey, generated);
}

void VZTAppSettings::setStoryCoachMarkHasBeenGenerated(bool generated)
{
    defaults().setValue(kCoachMarkKey, generated);
}

int VZTAppSettings::numberOfAttemptsToMigrateStories()
{
    return int(defaults().integer(kMigrationAttemptsKey));
}

void VZTAppSettings::setNumberOfAttemptsToMigrateStories(int attempts)
{
    defaults().setValue(kMigrationAttemptsKey, attempts);
}

QVariantMap VZTAppSettings::unsynchronizedSettings()
{
    // Returns a copy made under the lock, so callers can read it without holding the mutex.
    const std::scoped_lock lock(state().mutex);
    return state().unsynchronized;
}

std::optional<QDateTime> VZTAppSettings::previousSessionEndedDate()
{
    const QDateTime date = unsynchronizedSettings().value(kSessionEndedDateKey).toDateTime();
    // No value is returned until a session's end has been set in this process.
    return date.isValid() ? std::optional(date) : std::nullopt;
}

void VZTAppSettings::setPreviousSessionEndedDate(const QDateTime& date)
{
    setUnsynchronized(kSessionEndedDateKey, date);
}

VZTDaypartType VZTAppSettings::previousSessionDayPart()
{
    // Without a stored day part toInt() gives 0, so the result is the day part numbered 0.
    return VZTDaypartType(unsynchronizedSettings().value(kSessionDayPartKey).toInt());
}

void VZTAppSettings::setPreviousSessionDayPart(VZTDaypartType dayPart)
{
    setUnsynchronized(kSessionDayPartKey, int(dayPart));
}

bool VZTAppSettings::hoursSincePreviousSessionEndedExceeds(int hours)
{
    const auto ended = previousSessionEndedDate();
    // An exact match counts too: with 4 hours, a session that ended 4 hours ago gives true. So
    // does an unknown end, which treats a fresh process as a long absence.
    return !ended || clock::since(*ended) >= std::chrono::hours(hours);
}

VZTDaypartType VZTAppSettings::currentDayPartAdjustedForSettingsPreferences()
{
    const auto config = VZTConfig::current();
    const VZTDaypartType dayPart = config ? config->currentDaypartEnum() : VZTDaypartType::TopStories;
    // The setting is consulted only for the daily rewind, so the other day parts don't cause its
    // default to be stored.
    if (dayPart == VZTDaypartType::DailyRewind && !shouldPresentDailyRewindScreenAtNight())
        return VZTDaypartType::TopStories;
    return dayPart;
}

bool VZTAppSettings::currentTimeOccursWithinEveningEdition()
{
    const int hour = VZTDateUtil::hourOf(clock::now());
    // Joined by "or" because the span wraps round midnight: hours 20 to 23 and 0 to 2 match, so
    // 2:59 is still inside and 3:00 is not.
    return shouldPresentDailyRewindScreenAtNight() && (hour >= kFirstEveningHour || hour <= kLastEveningHour);
}

void VZTAppSettings::addReadStoryKey(const QString& key)
{
    // Covers the read and the write together; otherwise two threads adding different keys could
    // each write a list without the other's key. The mutex isn't recursive, so readStoryKeys and
    // updateReadStoryKeys must not take it themselves.
    const std::scoped_lock lock(state().readStoriesMutex);
    // A null key or one already listed causes no write. New keys go to the end, so the list stays
    // in the order of reading.
    if (const QStringList keys = readStoryKeys(); !key.isNull() && !keys.contains(key))
        updateReadStoryKeys(keys + QStringList{key});
}

void VZTAppSettings::clearReadStoryKey(const QString& key)
{
    const std::scoped_lock lock(state().readStoriesMutex);
    // removeAll returns how many entries it removed, so the list is written only if the key was
    // there.
    if (QStringList keys = readStoryKeys(); !key.isNull() && keys.removeAll(key) > 0)
        updateReadStoryKeys(keys);
}

bool VZTAppSettings::isStoryRead(const QString& key)
{
    // Fetches and searches the whole list at each call, so the cost grows with the number of
    // stories read.
    return readStoryKeys().contains(key);
}

QStringList VZTAppSettings::readStoryKeys()
{
    return defaults().value(kReadArticlesKey).toStringList();
}

void VZTAppSettings::updateReadStoryKeys(const QStringList& keys)
{
    // Replaces the whole list, so callers must pass every key that is to stay.
    defaults().setValue(kReadArticlesKey, keys);
}

} // namespace vzt
