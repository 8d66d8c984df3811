#include "tests/journeys/HeardAloud.h"

// The navigation disc opened, closed and chosen from by keys alone: the keyboard goes into the disc as it opens,
// as into a desktop's popup menu, and comes back to the button that opened it.

namespace vzt {
namespace {

class NavigationDiscByEar : public test::HeardAloud { };

TEST_F(NavigationDiscByEar, TheDiscTakesTheKeyboardAndEscapeGivesItBack)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    tabTo("Primary navigation");

    EXPECT_TRUE(test::heard(afterPressing("Return", "Top Stories"), "Top Stories push button"));
    EXPECT_EQ(focused(), "Top Stories");

    EXPECT_TRUE(test::heard(afterPressing("Escape", "Primary navigation"), "Primary navigation push button"));
    EXPECT_EQ(focused(), "Primary navigation");

    // A home screen chosen from the disc by keys is heard by its title.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Top Stories"), "Top Stories push button"));
    tabTo("Daily Rewind");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Daily Rewind label"), "Daily Rewind label"));
}

} // namespace
} // namespace vzt
