/*
 * Checks the stored settings, the evening and daypart rules that depend on them, and the bundle
 * name that the application shares with its watch bundles. The settings are static functions over
 * shared defaults, so a value written by one statement is seen by those after it. The first test
 * also runs in a relaunched process to find out what was kept. The daypart test needs the clock
 * and the current configuration in place before it asks for a daypart.
 */
#include "content/config/VZTConfig.h"
#include "content/settings/VZTAppSettings.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

using Settings = VZTAppSettings;

TEST(Settings, ChoicesSurviveARestartButTheSessionDoesNot)
{
    // The relaunched process takes only this branch and reads what the statements below stored in
    // the first one.
    if (test::isRelaunched()) {
        EXPECT_EQ(Settings::storyFontSize(), -1);
        EXPECT_FALSE(Settings::isAutoplayEnabled() || Settings::shouldPresentTutorial() || Settings::firstRun());
        EXPECT_EQ(Settings::readStoryKeys(), QStringList{"7"});
        EXPECT_TRUE(Settings::hoursSincePreviousSessionEndedExceeds(2));
        return;
    }
    clock::setFrozen(true);
    EXPECT_TRUE(Settings::isAutoplayEnabled() && Settings::shouldPresentTutorial() && Settings::firstRun());
    // The log has to exist before the size is set, or it would miss the notification.
    const test::NotificationLog resized(VZTAppSettingsStoryFontSizeDidChangeNotification);
    Settings::setStoryFontSize(-1);
    EXPECT_EQ(resized.last().objectAs<VZTStoryFontSize>()->step, -1);
    Settings::setIsAutoplayEnabled(false);
    Settings::setShouldPresentTutorial(false);
    Settings::setNoLongerFirstRun();
    // The repeated 7 is kept once and the empty key is ignored. With 8 cleared afterwards, the
    // relaunched process finds just 7.
    for (const QString& key : {QString("7"), QString("8"), QString("7"), QString()})
        Settings::addReadStoryKey(key);
    Settings::clearReadStoryKey("8");

    // Exactly two hours, 7200 s, already counts as exceeding 2, and 7199 s does not. The clock is
    // frozen so that no time passes between setting the date and asking.
    Settings::setPreviousSessionEndedDate(clock::now().addSecs(-2 * 3600));
    EXPECT_TRUE(Settings::hoursSincePreviousSessionEndedExceeds(2));
    Settings::setPreviousSessionEndedDate(clock::now().addSecs(-2 * 3600 + 1));
    EXPECT_FALSE(Settings::hoursSincePreviousSessionEndedExceeds(2));
    EXPECT_TRUE(test::relaunch());
}

TEST(Settings, MigratesOnceForEachVersion)
{
    const QString key = "kVZTAppSettingsEnableNotificationsKey";
    UserDefaults& defaults = UserDefaults::standard();
    defaults.setValue(key, 3);
    Settings::ensureMigratedSettings();
    EXPECT_EQ(defaults.value(key).typeId(), QMetaType::Bool);
    EXPECT_TRUE(Settings::isNotificationsEnabled());

    // The first call turned the 3 into a boolean. The same value written again stays a number,
    // which shows that the migration does not run twice.
    defaults.setValue(key, 3);
    Settings::ensureMigratedSettings();
    EXPECT_EQ(defaults.integer(key), 3);
}

TEST(Settings, TheNightSwitchGovernsOnlyTheDailyRewind)
{
    for (const auto& [time, isEvening] :
        {std::pair{QTime(19, 59), false}, {{20, 0}, true}, {{2, 59}, true}, {{3, 0}, false}}) {
        // The evening runs from 20:00 over midnight until just before 03:00. The last round leaves
        // the clock at 03:00 on 5 March 2016, a Saturday, which the daypart checks below rely on.
        clock::setNow(QDateTime({2016, 3, 5}, time, Qt::UTC));
        EXPECT_EQ(Settings::currentTimeOccursWithinEveningEdition(), isEvening) << time.hour();
    }

    const auto hours = make<VZTDaypartSchedule>();
    hours->setEndTime(23);
    hours->setDaypartType("dailyrewind");
    const auto saturday = make<VZTDaypart>();
    saturday->setDayOfWeekComponent(7);
    saturday->setSchedule({hours});
    VZTConfig::setCurrent(make<VZTConfig>());
    VZTConfig::current()->setDayparts({saturday});

    EXPECT_EQ(Settings::currentDayPartAdjustedForSettingsPreferences(), VZTDaypartType::DailyRewind);
    Settings::setShouldPresentDailyRewindScreenAtNight(false);
    EXPECT_EQ(Settings::currentDayPartAdjustedForSettingsPreferences(), VZTDaypartType::TopStories);
    // The schedule shares this object, so the change takes effect at once. The switch is still
    // off, but it replaces only the daily rewind with top stories.
    hours->setDaypartType("saturdayMorningEdition");
    EXPECT_EQ(Settings::currentDayPartAdjustedForSettingsPreferences(), VZTDaypartType::SaturdayMorningEdition);
}

TEST(BundleID, WatchBundlesShareTheApplicationsName)
{
    EXPECT_EQ(VZTBundleIDHelper::sanitizeBundleId("a.b.watchkitapp.watchkitextension"), "a.b");
    // The watch suffix is removed at the end of the name only; in the middle it stays.
    EXPECT_EQ(VZTBundleIDHelper::sanitizeBundleId("a.watchkitapp.b"), "a.watchkitapp.b");
}

} // namespace
} // namespace vzt
