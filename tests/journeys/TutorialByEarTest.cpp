#include "content/settings/VZTAppSettings.h"
#include "tests/journeys/HeardAloud.h"

// The tutorial paged through by keys alone, as a reader who has just installed the application meets it.

namespace vzt {
namespace {

class TutorialByEar : public test::HeardAloud {
protected:
    /// Launches as on a first run, when the tutorial shows, and takes the keys to its Next.
    void openTheTutorialOnNext()
    {
        VZTAppSettings::setShouldPresentTutorial(true);
        launch();
        ASSERT_EQ(driver.wait("Skip", 40s), drive::kDone);
        ASSERT_NO_FATAL_FAILURE(takeTheKeyboard());
        tabTo("Next");
    }
};

TEST_F(TutorialByEar, NextTurnsEachPageAndIsHeardAsCloseOnTheLastWhichClosesIt)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openTheTutorialOnNext());

    // Each page is heard by its title as it comes, and the keyboard stays on Next to turn the next.
    for (const QString title : {"daily rewind", "your inbox"}) {
        EXPECT_TRUE(test::heard(afterPressing("Return", title + " heading"), title + " heading"));
        EXPECT_EQ(focused(), "Next");
    }
    // On the last page the button that has the keyboard is Close, and the reader hears so.
    const QStringList last = untilPlace(afterPressing("Return", "Close"), "watch and read");
    EXPECT_TRUE(test::heard(last, "Close push button"));
    EXPECT_TRUE(test::heard(last, "watch and read heading"));
    EXPECT_EQ(focused(), "Close");

    // Close closes it, and the reader is on the top stories.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Top Stories"), "Top Stories label"));
    EXPECT_EQ(driver.run("gone Skip\n gone 'watch and read'"), drive::kDone);
}

/// Back onto the first page gives its place to Skip, which closes the tutorial: the reader hears that the keys are on
/// Skip, so that a second Return is not taken for another Back, and then the page that came.
TEST_F(TutorialByEar, BackOntoTheFirstPageIsHeardToLeaveTheKeysOnSkip)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openTheTutorialOnNext());
    afterPressing("Return", "daily rewind heading");
    tabTo("Back", "shift+Tab");

    const QStringList back = untilPlace(afterPressing("Return", "Skip"), "top stories");
    EXPECT_TRUE(test::heard(back, "top stories heading")) << back.join(" | ").toStdString();
    EXPECT_TRUE(test::heard(back, "Skip push button")) << back.join(" | ").toStdString();
    EXPECT_EQ(focused(), "Skip");
}

} // namespace
} // namespace vzt
