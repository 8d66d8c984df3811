#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/ads/AdsDesk.h"

// The home screens chosen from the navigation disc and worked by keys alone.

namespace vzt {
namespace {

class HomeScreensByEar : public test::HeardAloud {
protected:
    /// Opens the application, with no advertisement to pass over, and by keys the screen of the navigation disc's
    /// that is named `screen`, which readers are taken to.
    void openFromDisc(const QString& screen)
    {
        newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        tabTo("Primary navigation");
        afterPressing("Return", "Top Stories");
        tabTo(screen);
        afterPressing("Return", screen + " label");
    }
};

TEST_F(HomeScreensByEar, TheDailyRewindsVideosAreEachOneStopNamedByItsHeadline)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openFromDisc("Daily Rewind"));

    // Each stop on the way is heard by its name, never as a bare button.
    const QString video = "Sea wall repairs begin";
    const QStringList reached = tabTo(video);
    EXPECT_TRUE(test::heard(reached, video + " push button.")) << reached.join(" | ").toStdString();
    EXPECT_FALSE(test::heard(reached, "push button.")) << reached.join(" | ").toStdString();

    // Pressed as soon as it is heard, it plays, and the keys go to the player.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Close video"), "Close video push button."));
}

TEST_F(HomeScreensByEar, ABestReadsCardIsHeardAsItShowsAndItsHandleOpensTheAuthorsPage)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openFromDisc("Best Reads"));

    // The card is named by its title; the author's handle under it is a link of its own, read where it is pressed.
    const QString card = "Ferry terminal clock ticks again after nine years";
    const QStringList reached = tabTo(card);
    EXPECT_TRUE(test::heard(reached, card + " push button.")) << reached.join(" | ").toStdString();
    const QStringList handle = afterPressing("Tab", "link");
    EXPECT_TRUE(test::heard(handle, "ilsevarrow link.")) << handle.join(" | ").toStdString();

    // Return opens the author's page in the browser, which readers are taken to; closing it gives the keys back to the
    // handle.
    const QStringList opened = afterPressing("Return", "Close");
    EXPECT_TRUE(test::heard(opened, "Close push button.")) << opened.join(" | ").toStdString();
    // The page is the author's own, and Tab reads it.
    const QStringList page = tabTo("Ilse Varrow");
    EXPECT_TRUE(
        test::heardWithin(page, "Ilse Varrow document frame VZT NEWS Ilse Varrow Covers the council and the harbour."))
        << page.join(" | ").toStdString();
    tabTo("Close", "shift+Tab");
    const QStringList back = afterPressing("Return", "link");
    EXPECT_TRUE(test::heard(back, "ilsevarrow link.")) << back.join(" | ").toStdString();
    EXPECT_EQ(focused(), "ilsevarrow");
}

} // namespace
} // namespace vzt
