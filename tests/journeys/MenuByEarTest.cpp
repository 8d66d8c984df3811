#include "tests/journeys/HeardAloud.h"

// The menu opened and closed by keys alone: as a desktop's popup, it gives the keyboard back to the button that opened
// it, unless a screen chosen in it took the button's place. Its tabs are chosen by the arrows.

namespace vzt {
namespace {

class MenuByEar : public test::HeardAloud {
protected:
    /// Opens the menu by keys, goes into its search field, and Tabs on to the Cancel that shows with it.
    void openTheSearchAndTabToItsCancel()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        tabTo("Menu");
        afterPressing("Return", "Search");
        press("Return");
        tabTo("Cancel");
    }
};

TEST_F(MenuByEar, ClosingTheMenuGivesTheKeyboardBackToItsButtonAndAChosenScreenIsHeardFromItsStart)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    tabTo("Menu");

    afterPressing("Return", "Search");
    EXPECT_TRUE(test::heard(afterPressing("Escape", "Menu"), "Menu push button."));
    EXPECT_EQ(focused(), "Menu");

    afterPressing("Return", "Search");
    tabTo("Close menu");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Menu"), "Menu push button."));
    EXPECT_EQ(focused(), "Menu");

    afterPressing("Return", "Search");
    tabTo("Local");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Local label"), "Local label."));
    EXPECT_NE(focused(), "Menu");
}

/// Cancel goes as it is pressed: the keyboard goes on to the tabs after the field, heard there, and works them, rather
/// than stay on the Cancel that went, where a key did nothing.
TEST_F(MenuByEar, CancellingASearchByKeysTakesTheKeyboardOnToTheTabs)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openTheSearchAndTabToItsCancel());

    const QStringList cancelled = afterPressing("Return", "Sections");
    EXPECT_TRUE(test::heardWithin(cancelled, "Sections")) << cancelled.join(" | ").toStdString();
    EXPECT_EQ(focused(), "Sections");
    const QStringList chosen = afterPressing("Right", "Shows");
    EXPECT_TRUE(test::heardWithin(chosen, "Shows")) << chosen.join(" | ").toStdString();
}

/// Return and Tab pressed at once on Cancel, faster than the reader hands keys on one by one: Tab goes on from where
/// Cancel stood, to the tabs, and is heard there.
TEST_F(MenuByEar, TabPressedAtOnceAfterCancelGoesOnToTheTabs)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openTheSearchAndTabToItsCancel());

    const QStringList cancelled = afterPressing("Return Tab", "Sections");
    EXPECT_TRUE(test::heardWithin(cancelled, "Sections")) << cancelled.join(" | ").toStdString();
    EXPECT_EQ(focused(), "Sections");
}

TEST_F(MenuByEar, TheRadioTabIsHeardChosenAndTellsOfNoItemUntilOneBegins)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    tabTo("Menu");
    afterPressing("Return", "Search");
    tabTo("Sections");
    afterPressing("Right", "Shows");

    // The panel shows what the radio would play; nothing begins, so nothing is told as beginning.
    QStringList chosen = afterPressing("Right", "selected radio button");
    EXPECT_TRUE(test::heard(chosen, "Radio.")) << chosen.join(" | ").toStdString();
    EXPECT_TRUE(test::heard(chosen, "selected radio button")) << chosen.join(" | ").toStdString();
    (void)heard.waitFor("notification", test::kKeyPatience);
    chosen << told("then");
    EXPECT_FALSE(test::heardWithin(chosen, "notification")) << chosen.join(" | ").toStdString();
    ASSERT_FALSE(radioControl().isPlaying());

    // Tab goes on into the radio's own screen.
    const QStringList reached = afterPressing("Tab", "push button");
    EXPECT_TRUE(test::heard(reached, "Play push button.")) << reached.join(" | ").toStdString();
}

} // namespace
} // namespace vzt
