/*
 * Opens the settings screen over a plain one, works it by taps and keys, and compares the result
 * with the stored settings. The tests cover storage across a restart, the order of alerts and
 * writes, what screen readers are told, and the buttons that lead elsewhere. Where the starting
 * value matters, a test stores it before open(), so that the screen is built from it.
 */
#include "features/settings/VZTSettingsViewController.h"

#include "content/config/VZTConfig.h"
#include "content/settings/VZTAppSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

class Settings : public test::ScreenFixture {
protected:
    void open()
    {
        // The callback given to the screen counts its disappearances, and the wait for the version
        // row makes sure that the screen is up before a test taps on it.
        show(make<VZTViewController>())
            ->presentViewController(make<VZTSettingsViewController>([this] { ++disappearances; }), true);
        ASSERT_EQ(driver.wait("App Version: "), drive::kDone);
        driver.settle();
    }

    int disappearances = 0;
};

TEST_F(Settings, ChoicesAreStoredAndSurviveARestart)
{
    // The body runs in two processes. The first makes the choices and calls relaunch(); the
    // relaunched one skips this block, so it can know the values below from storage alone.
    if (!test::isRelaunched()) {
        open();
        window.saveScreenshot("settings");
        // Badges and notifications are both turned one way and back, with an alert to dismiss
        // between, so the last choice must win: unread badges hidden, notifications off.
        ASSERT_EQ(driver.run("tap 'Story Font Size +2'\ntap 'Daily Rewind at Night Off'\ntap 'Autoplay Videos Off'\n"
                             "tap 'Hide Unread Badges Off'\nwait 'badge alerts'\ntap OK\ntap 'Hide Unread Badges On'\n"
                             "tap 'Notifications On'\nwait 'Notifications Enabled'\ntap OK\ntap 'Notifications Off'"),
            drive::kDone);
        EXPECT_TRUE(test::relaunch());
    }
    EXPECT_EQ(VZTAppSettings::storyFontSize(), 2);
    EXPECT_TRUE(VZTAppSettings::shouldHideUnreadBadges());
    EXPECT_FALSE(VZTAppSettings::shouldPresentDailyRewindScreenAtNight() || VZTAppSettings::isAutoplayEnabled()
        || VZTAppSettings::isNotificationsEnabled());
}

TEST_F(Settings, TheNotificationsAlertComesBeforeTheSettingAndTheBadgeAlertAfterIt)
{
    // Both settings start opposite to what the test taps, so that each tap is a change that gets
    // stored.
    VZTAppSettings::setIsNotificationsEnabled(false);
    VZTAppSettings::setShouldHideUnreadBadges(true);
    open();
    std::map<QString, bool> alertShownWhenStored;
    const auto record = [&](const QString& key, const QString& alert) {
        // The observer runs as the value is stored and notes whether the alert is on screen at
        // that moment. It copies key and alert, since the parameters are gone once record()
        // returns, and refers to the map, which is declared before the subscriptions and so
        // outlives them.
        return UserDefaults::standard().observe(
            key, [&, alert, key](const QVariant&) { alertShownWhenStored[key] = driver.sees(alert); });
    };
    const Subscription notifications = record("kVZTAppSettingsEnableNotificationsKey", "Notifications Enabled");
    const Subscription badges = record("kVZTAppSettingsHideUnreadBadgesKey", "badge alerts");
    ASSERT_EQ(driver.run("tap 'Notifications On'\nwait 'Notifications Enabled'\ntap OK\n"
                         "tap 'Hide Unread Badges Off'\nwait 'badge alerts'\ntap OK"),
        drive::kDone);
    // True means that the alert was already up when the value was written, false that the write
    // came first.
    EXPECT_EQ(alertShownWhenStored,
        (std::map<QString, bool>{
            {"kVZTAppSettingsEnableNotificationsKey", true}, {"kVZTAppSettingsHideUnreadBadgesKey", false}}));
}

TEST_F(Settings, ReadersHearEachOnAndOffSettingAsOneToggleThatTheKeyboardTurns)
{
    VZTAppSettings::setIsAutoplayEnabled(false);
    open();
    QStringList names;
    std::shared_ptr<ui::View> autoplay;
    for (const ui::ReadableElement& element : ui::readableElements()) {
        names << element.name;
        if (element.name == "Autoplay Videos")
            autoplay = element.view;
    }
    // Two separate choices, On and Off, would be read as two elements; the toggle has one name and
    // tells its state as checked or not.
    EXPECT_EQ(names.count("Autoplay Videos"), 1) << names.join(", ").toStdString();
    EXPECT_FALSE(names.contains("Autoplay Videos Off"));
    EXPECT_TRUE(names.contains("Story Font Size +2")) << "a choice of four stays a row of choices";
    ASSERT_TRUE(autoplay);
    EXPECT_EQ(ui::desktopRoleName(*autoplay), "check box");
    EXPECT_EQ(autoplay->accessibilityChecked(), false);

    // Gives up after 20 stops, so a toggle out of the keyboard's reach fails the check below
    // instead of looping for ever.
    for (int step = 0; step < 20 && ui::keyboard::focusedView() != autoplay; ++step)
        ASSERT_EQ(driver.run("key Tab"), drive::kDone);
    ASSERT_EQ(ui::keyboard::focusedView(), autoplay);
    ASSERT_EQ(driver.run("key Return\nskip 1"), drive::kDone);
    EXPECT_TRUE(VZTAppSettings::isAutoplayEnabled());
    EXPECT_EQ(autoplay->accessibilityChecked(), true);
}

TEST_F(Settings, ButtonsOpenWhatTheConfigurationNames)
{
    // Changed before open(), because the screen takes its buttons from the configuration.
    VZTConfig::current()->setPrivacyURL("");
    open();
    ASSERT_EQ(
        driver.run("tap 'Rate This App'\ntap 'Built by'\ntap 'Share This App'\nwait Mail\ntap Cancel"), drive::kDone);
    // Three buttons but two addresses: sharing brings up a sheet, which is cancelled.
    EXPECT_EQ(sys::openedUrls().size(), 2);
    // This tap is meant to find nothing, so it gets a short wait.
    EXPECT_FALSE(driver.tap("Privacy Policy", 300ms));

    ASSERT_EQ(driver.run("tap 'Terms of Use'\ngone 'App Version'"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil(
        [&] { return !newsroom.requests(Url(VZTConfig::current()->termsURL()).path()).isEmpty(); }, 30s));
    ASSERT_EQ(driver.run("tap Close\nwait 'App Version'\ntap Close\ngone 'App Version'"), drive::kDone);
    // The screen disappears once under the page of terms and once when it is closed itself.
    EXPECT_TRUE(driver.waitUntil([&] { return disappearances == 2; }));
}

} // namespace
} // namespace vzt
