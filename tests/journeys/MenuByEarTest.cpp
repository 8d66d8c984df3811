#include "tests/journeys/HeardAloud.h"

// The menu opened and closed by keys alone: as a desktop's popup, it gives the keyboard back to the button that opened
// it, unless a screen chosen in it took the button's place.

namespace vzt {
namespace {

class MenuByEar : public test::HeardAloud { };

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

} // namespace
} // namespace vzt
