#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/ads/AdsDesk.h"

// The home screens chosen from the navigation disc and worked by keys alone.

namespace vzt {
namespace {

class HomeScreensByEar : public test::HeardAloud { };

TEST_F(HomeScreensByEar, TheDailyRewindsVideosAreEachOneStopNamedByItsHeadline)
{
    if (!isApplication())
        return runOnDesktop();
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    tabTo("Primary navigation");
    afterPressing("Return", "Top Stories");
    tabTo("Daily Rewind");
    afterPressing("Return", "Daily Rewind label");

    // Each stop on the way is heard by its name, never as a bare button.
    const QString video = "Sea wall repairs begin";
    const QStringList reached = tabTo(video);
    EXPECT_TRUE(test::heard(reached, video + " push button.")) << reached.join(" | ").toStdString();
    EXPECT_FALSE(test::heard(reached, "push button.")) << reached.join(" | ").toStdString();

    // Pressed as soon as it is heard, it plays, and the keys go to the player.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Close video"), "Close video push button."));
}

} // namespace
} // namespace vzt
