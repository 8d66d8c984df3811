#include "platform/ui/core/Keyboard.h"
#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Input.h"
#include "tests/support/application/Journey.h"
#include "tests/support/ui/HeardByReaders.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

class Keyboard : public test::Journey {
protected:
    /// Presses Tab, or another key, until the ring is on an element whose name holds `name`, and answers what it is
    /// on.
    QString tabTo(const QString& name, const QString& key = "Tab")
    {
        constexpr int kMostStops = 60;
        for (int stop = 0; stop < kMostStops; ++stop) {
            if (driver.run("key " + key) != kDone)
                return "no Tab";
            if (focused().contains(name))
                return focused();
        }
        return "never reached " + name;
    }

    static QString focused()
    {
        const auto view = ui::keyboard::focusedView();
        return view ? ui::accessibilityName(*view) : QString();
    }

    static QString readersAt()
    {
        const auto view = ui::readersPosition();
        return view ? ui::accessibilityName(*view) : QString();
    }

    bool isMenuOpen()
    {
        driver.settle();
        return application->viewDeckController()->isLeftSideOpen();
    }

    const QString kArticleBody = "The Marrow Bay cannery will take on forty";
};

TEST_F(Keyboard, TopStoriesTheArticleAndTheMenuWorkWithTheKeyboardAlone)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);

    // Backwards from the foot of the screen, so that the list stays where it is.
    EXPECT_TRUE(tabTo(news::kPlainStory.headline, "Shift+Tab").startsWith(news::kPlainStory.headline));
    saveScreenshot("keyboard-top-stories");
    ASSERT_EQ(driver.run("key Return\nwait '" + kArticleBody + "'"), kDone);
    saveScreenshot("keyboard-article");
    ASSERT_EQ(driver.run("key Escape\ngone '" + kArticleBody + "'"), kDone);
    EXPECT_EQ(driver.wait(news::kPlainStory.headline), kDone);

    EXPECT_EQ(tabTo("Menu", "Shift+Tab"), "Menu");
    ASSERT_EQ(driver.run("key Return\nwait Settings"), kDone);
    ASSERT_TRUE(isMenuOpen());
    EXPECT_EQ(tabTo("Weather"), "Weather");
    saveScreenshot("keyboard-menu");
    ASSERT_EQ(driver.run("key Return"), kDone);
    EXPECT_FALSE(isMenuOpen());
    EXPECT_EQ(driver.run("gone Settings\nwait Weather"), kDone);

    EXPECT_EQ(tabTo("Menu"), "Menu");
    ASSERT_EQ(driver.run("key Space\nwait Settings"), kDone);
    ASSERT_TRUE(isMenuOpen());
    // Escape ends a search first, and then closes the menu.
    EXPECT_EQ(tabTo("Search"), "Search");
    ASSERT_EQ(driver.run("key Return\ntype bridge\nkey Return\nwait 'Story from Local'"), kDone);
    ASSERT_EQ(driver.run("key Escape\ngone 'Story from Local'"), kDone);
    EXPECT_TRUE(isMenuOpen());
    ASSERT_EQ(driver.run("key Escape"), kDone);
    EXPECT_FALSE(isMenuOpen());
}

TEST_F(Keyboard, WhileAVideoPlaysAtTheTopOfAListTheMenuStaysWithinReach)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    EXPECT_EQ(tabTo("Menu"), "Menu");
    ASSERT_EQ(driver.run("key Return\nwait Settings"), kDone);
    EXPECT_EQ(tabTo("Video"), "Video");
    ASSERT_EQ(driver.run("key Return\ngone Settings\nwait 'Sea wall repairs begin'"), kDone);
    EXPECT_TRUE(tabTo("Sea wall repairs begin").startsWith("Sea wall repairs begin"));
    ASSERT_EQ(driver.run("key Return\nwait 'Close video'"), kDone);
    driver.settle();
    const auto stack
        = std::dynamic_pointer_cast<ui::NavigationController>(application->viewDeckController()->centerController());
    ASSERT_TRUE(stack && stack->isNavigationBarHidden()) << "the bar gives way to the player";

    // The bar comes back over the player while the focus is on it, and goes again once it leaves.
    EXPECT_EQ(tabTo("Menu", "Shift+Tab"), "Menu");
    driver.settle();
    saveScreenshot("keyboard-bar-over-video");
    EXPECT_FALSE(stack->navigationBar()->isHidden());
    ASSERT_EQ(driver.run("key Return\nwait Settings"), kDone);
    ASSERT_TRUE(isMenuOpen());
    ASSERT_EQ(driver.run("key Escape"), kDone);
    EXPECT_FALSE(isMenuOpen());
    EXPECT_EQ(tabTo("Close video"), "Close video");
    driver.settle();
    EXPECT_TRUE(stack->navigationBar()->isHidden());
}

TEST_F(Keyboard, WithAReaderTheKeysActWhereEachNewScreenTookItThroughASearchAndAStory)
{
    const test::HeardByReaders readers;
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    EXPECT_EQ(tabTo("Menu", "Shift+Tab"), "Menu");
    ASSERT_EQ(driver.run("key Return\nwait Settings"), kDone);
    // The menu takes the reader to its search field, and Return and typing act there.
    EXPECT_TRUE(driver.waitUntil([] { return readersAt() == "Search"; }));
    EXPECT_EQ(focused(), "Search");
    ASSERT_EQ(driver.run("type ferry\nkey Return\nwait 'Retired ferry returns'"), kDone);
    EXPECT_TRUE(driver.waitUntil([] { return readersAt().contains("Story from"); }));
    EXPECT_EQ(focused(), readersAt());

    // A result opens, and once it is closed again the field still takes the keys.
    ASSERT_EQ(driver.run("key Return"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return bool(application->viewDeckController()->presentedViewController()); }));
    driver.settle();
    ASSERT_EQ(driver.run("key Escape"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !application->viewDeckController()->presentedViewController(); }));
    EXPECT_EQ(tabTo("Search", "Shift+Tab"), "Search");
    ASSERT_EQ(driver.run("key Return\ntype z\nkey BackSpace\ntype s"), kDone);
    const auto field = std::dynamic_pointer_cast<ui::TextField>(ui::keyboard::focusedView());
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "ferrys");
    EXPECT_TRUE(field->isEditing());
}

/// Keys that reach the window faster than frames, as a busy reader hands them on, go on from where the control that a
/// press took away stood: Cancel on the menu's search goes as it is pressed, and Tab with it reaches the tabs after it,
/// Shift+Tab the field before it, rather than the top of the menu or the screen.
TEST_F(Keyboard, TabPressedWithACancelThatGoesGoesOnFromWhereItStood)
{
    const test::HeardByReaders readers;
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    for (const auto& [tab, keysTo] : {std::pair(Qt::Key_Tab, "Sections"), std::pair(Qt::Key_Backtab, "Search")}) {
        SCOPED_TRACE(keysTo);
        EXPECT_EQ(tabTo("Menu"), "Menu");
        ASSERT_EQ(driver.run("key Return\nwait Settings"), kDone);
        ASSERT_TRUE(driver.waitUntil([] { return focused() == "Search"; }));
        ASSERT_EQ(driver.run("key Return\nwait Cancel"), kDone);
        EXPECT_EQ(tabTo("Cancel"), "Cancel");
        ui::input::key(Qt::Key_Return);
        ui::input::key(tab);
        driver.settle();
        EXPECT_EQ(focused(), QString(keysTo));
        ASSERT_EQ(driver.run("key Escape"), kDone);
        ASSERT_FALSE(isMenuOpen());
    }
}

TEST_F(Keyboard, TheNavigationDiscTakesTheKeyboardAndEscapeGivesItBackToItsButton)
{
    const test::HeardByReaders readers;
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    const auto disc = [&] { return application->viewDeckController()->presentedViewController(); };
    EXPECT_EQ(tabTo("Primary navigation"), "Primary navigation");

    // As a popup menu opens on its item, the disc opens with readers and the keyboard on the home screen shown.
    ASSERT_EQ(driver.run("key Return"), kDone);
    EXPECT_TRUE(driver.waitUntil([] { return readersAt() == "Top Stories"; }));
    EXPECT_EQ(focused(), "Top Stories");
    EXPECT_EQ(tabTo("Best Reads"), "Best Reads");

    ASSERT_EQ(driver.run("key Escape"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !disc(); }));
    EXPECT_TRUE(driver.waitUntil([] { return readersAt() == "Primary navigation"; }));
    EXPECT_EQ(focused(), "Primary navigation");

    // A home screen chosen by keys is shown, and readers and the keyboard go on from its title.
    ASSERT_EQ(driver.run("key Return"), kDone);
    EXPECT_TRUE(driver.waitUntil([] { return focused() == "Top Stories"; }));
    EXPECT_EQ(tabTo("Best Reads"), "Best Reads");
    ASSERT_EQ(driver.run("key Return"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !disc(); }));
    EXPECT_EQ(driver.wait(news::kBestRead.headline), kDone);
    EXPECT_TRUE(driver.waitUntil([] { return readersAt() == "Best Reads"; })) << readersAt().toStdString();
    EXPECT_TRUE(tabTo(news::kBestRead.headline).startsWith(news::kBestRead.headline));
}

TEST_F(Keyboard, WithNoReaderTheNavigationDiscOpensWithTheRingOnItsHomeScreen)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    const auto disc = [&] { return application->viewDeckController()->presentedViewController(); };
    EXPECT_EQ(tabTo("Primary navigation", "Shift+Tab"), "Primary navigation");

    // A sighted user sees where the keys are as the disc opens, and Tab goes on from there.
    ASSERT_EQ(driver.run("key Return"), kDone);
    EXPECT_TRUE(driver.waitUntil([] { return focused() == "Top Stories"; })) << focused().toStdString();
    saveScreenshot("keyboard-navigation-disc");
    ASSERT_EQ(driver.run("key Tab"), kDone);
    EXPECT_EQ(focused(), "Best Reads");
    ASSERT_EQ(driver.run("key Escape"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !disc(); }));
    EXPECT_EQ(focused(), "Primary navigation");
}

} // namespace
} // namespace vzt
