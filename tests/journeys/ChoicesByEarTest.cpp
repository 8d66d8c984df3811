#include "tests/journeys/HeardAloud.h"

// A row of choices by keys alone, as a desktop's radio buttons: Tab comes to the chosen one and leaves the row, and the
// arrows choose the next one, heard chosen, with the keyboard going with the choice.

namespace vzt {
namespace {

/// What the reader says of a radio button that is chosen, after its name.
const QString kChosen = "selected radio button";

/// Whether the reader said the choice's name and then that it is chosen, as it tells a radio button. If not, what was
/// said.
testing::AssertionResult heardChosen(const QStringList& said, const QString& name)
{
    for (qsizetype at = 0; at + 1 < said.size(); ++at) {
        if (test::heard({said[at]}, name) && test::heard({said[at + 1]}, kChosen))
            return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << name.toStdString() << " was not heard chosen in '"
                                       << said.join("' '").toStdString() << "'";
}

class ChoicesByEar : public test::HeardAloud {
protected:
    /// Opens the menu by keys.
    void openMenu()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        tabTo("Menu");
        afterPressing("Return", "Search");
    }

    /// What was said until the reader told that a choice is chosen, which it says after the choice's name.
    QStringList untilChosen(QStringList said)
    {
        if (!said.join(' ').contains(kChosen)) {
            (void)heard.waitFor(kChosen, test::kKeyPatience);
            said << told("then");
        }
        return said;
    }
};

TEST_F(ChoicesByEar, TheMenusTabsAreOneStopWhoseArrowsChooseAndAreHeardSelected)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openMenu());
    EXPECT_TRUE(heardChosen(untilChosen(tabTo("Sections")), "Sections"));
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Right", "Shows")), "Shows"));
    EXPECT_EQ(focused(), "Shows");
    // Tab leaves the row, and Shift+Tab comes back to the one chosen.
    press("Tab");
    EXPECT_NE(focused(), "Radio");
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("shift+Tab", "Shows")), "Shows"));
    // The arrows come round at the ends: Left from the first chooses the last.
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Left", "Sections")), "Sections"));
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Left", "Radio")), "Radio"));
    EXPECT_EQ(focused(), "Radio");
}

TEST_F(ChoicesByEar, TheVideoScreensSectionsAreChosenByTheArrowsWithTheKeyboardKept)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openMenu());
    tabTo("Video");
    afterPressing("Return", "Featured");
    EXPECT_TRUE(heardChosen(untilChosen(tabTo("Featured")), "Featured"));
    // The strip is built again with each section's list; the keyboard stays on the choice, which is heard chosen.
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Right", "Sections")), "Sections"));
    EXPECT_EQ(focused(), "Sections");
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Right", "Shows")), "Shows"));
    ASSERT_EQ(driver.wait("Morning Tide"), drive::kDone);
    EXPECT_EQ(focused(), "Shows");
    EXPECT_TRUE(heardChosen(untilChosen(afterPressing("Left", "Sections")), "Sections"));
    EXPECT_EQ(focused(), "Sections");
}

} // namespace
} // namespace vzt
