#pragma once

#include "content/config/VZTDaypart.h"
#include "platform/foundation/Object.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace vzt {

/// Its object is a `VZTStoryFontSize`.
inline const QString VZTAppSettingsStoryFontSizeDidChangeNotification
    = QStringLiteral("VZTAppSettingsStoryFontSizeDidChangeNotification");
inline const QString VZTAppSettingsHideUnreadBadgesDidChangeNotification
    = QStringLiteral("VZTAppSettingsHideUnreadBadgesDidChangeNotification");

/// Tags that tell the push service what the reader has switched off.
inline constexpr QLatin1String kNoBadgeTag("no-badge");
inline constexpr QLatin1String kNoRichAlertsTag("no-rich-alerts");

struct VZTStoryFontSize : Object {
    explicit VZTStoryFontSize(int size)
        : step(size)
    {
    }

    const int step;
};

/// Carries the choices that concern pushes to the followed topics and to the reader's engagement profile.
class VZTSubscriptionProfile {
public:
    virtual ~VZTSubscriptionProfile() = default;
    virtual void setTag(const QString& tag, bool isPresent) = 0;
    virtual void setPushSubscribed(bool isSubscribed) = 0;
};

/// The reader's choices and the application's small bits of launch state. Safe on any thread.
class VZTAppSettings {
public:
    /// Set once at start-up, before any setting is read.
    static void setSubscriptionProfile(std::shared_ptr<VZTSubscriptionProfile> profile);

    /// Tells on the main thread whether the file holds every setting changed so far.
    static void whenSaved(std::function<void(bool isSaved)> told);
    static QString filePath();

    /// Migrates after an installation and after each change of version.
    static void ensureMigratedSettings();
    static void migrateSettingsToFourPointTwelve();

    /// As it was at the first call.
    static QString baseServerURL();
    static QString urlCacheDBName();
    static QString dbVersion();

    /// A step from -1 to 2; 0 is the regular size.
    static int storyFontSize();
    static void setStoryFontSize(int step);
    /// The first read of each of these four stores its default through the setter, with all that the setter does.
    static bool shouldPresentDailyRewindScreenAtNight();
    static void setShouldPresentDailyRewindScreenAtNight(bool present);
    static bool shouldHideUnreadBadges();
    static void setShouldHideUnreadBadges(bool hide);
    static bool isAutoplayEnabled();
    static void setIsAutoplayEnabled(bool enabled);
    static bool isNotificationsEnabled();
    /// On another thread than the main one it takes effect later.
    static void setIsNotificationsEnabled(bool enabled);

    /// Null when there is none.
    static QString nameOfFavoriteLocalStation();
    static void setNameOfFavoriteLocalStation(const QString& name);
    static QVariantMap sectionsOrdering();
    static void setSectionsOrdering(const QVariantMap& ordering);

    static bool firstRun();
    static void setNoLongerFirstRun();
    static bool shouldPresentTutorial();
    static void setShouldPresentTutorial(bool present);
    static bool welcomeMessageHasBeenGenerated();
    static void setWelcomeMessageHasBeenGenerated(bool generated);
    /// Always true: the coach mark is no longer shown.
    static bool storyCoachMarkHasBeenGenerated() { return true; }
    static void setStoryCoachMarkHasBeenGenerated(bool generated);
    static int numberOfAttemptsToMigrateStories();
    static void setNumberOfAttemptsToMigrateStories(int attempts);

    /// What is known of the previous session lasts only as long as the process.
    static QVariantMap unsynchronizedSettings();
    static std::optional<QDateTime> previousSessionEndedDate();
    static void setPreviousSessionEndedDate(const QDateTime& date);
    static VZTDaypartType previousSessionDayPart();
    static void setPreviousSessionDayPart(VZTDaypartType dayPart);
    /// Also true at exactly that many hours, and when no session has ended yet.
    static bool hoursSincePreviousSessionEndedExceeds(int hours);

    /// The configuration's day part, without the daily rewind where the reader has switched that off.
    static VZTDaypartType currentDayPartAdjustedForSettingsPreferences();
    static bool currentTimeOccursWithinEveningEdition();

    /// A null key is ignored.
    static void addReadStoryKey(const QString& key);
    static void clearReadStoryKey(const QString& key);
    static bool isStoryRead(const QString& key);
    static QStringList readStoryKeys();
    static void updateReadStoryKeys(const QStringList& keys);
};

} // namespace vzt
