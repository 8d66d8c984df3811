#include "tests/journeys/HeardAloud.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::kSpeechPatience;

/// A story whose table has two rows of headers, one over a group of columns.
constexpr news::KnownItem kTollsStory{"tolls", 48100103, "Who pays for the bridge? Tolls stay frozen, for now"};

/// A table within a story, heard as a blind reader goes through it cell by cell.
class TableByEar : public test::HeardAloud { };

/// The arrows go into the story's table from the embed and on from cell to cell: the reader hears the table's size as
/// it enters, each new column's header with the cell, each new row whole, and the cell's place when asking where it
/// is. At the table's edge the keyboard stays in it; Tab leaves it for the story, and Shift+Tab comes back to it.
TEST_F(TableByEar, TheArrowsGoFromCellToCellWithHeadersAndPlaces)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStoryOnDesktop(news::kEmbedsStory));
    tabTo("Expected crowds");
    // The embed is a frame that reads its table once, not a name that repeats it.
    const QString table = "Night Highlight Starts Thursday Switching on 7pm";
    const QStringList tabbed = afterPressing("Tab", table);
    EXPECT_TRUE(test::heard(tabbed, "document frame " + table + " Friday Lantern walk 6pm Saturday Boat parade 8pm"));
    EXPECT_TRUE(test::heardOnce(tabbed, table));

    const QStringList entering = afterPressing("Down", "Night");
    EXPECT_TRUE(test::heard(entering, "table with 4 rows 3 columns"));
    EXPECT_TRUE(test::heard(entering, "Night table column header"));
    const QStringList nextRow = afterPressing("Down", "7pm");
    for (const QString cell : {"Thursday", "Switching on", "7pm"})
        EXPECT_TRUE(test::heard(nextRow, cell)) << "the whole row";
    EXPECT_TRUE(test::heard(afterPressing("Right", "Switching on"), "Highlight column header Switching on"));
    EXPECT_TRUE(test::heard(afterPressing("End", "7pm"), "Starts column header 7pm"));
    EXPECT_TRUE(test::heard(afterPressing("Home", "Thursday"), "Night column header Thursday"));
    // Past the first column the keyboard stays on the cell, and the story stays.
    press("Left");
    EXPECT_TRUE(test::heard(afterPressing("KP_Enter", "row 2 of 4"), "column 1 of 3 row 2 of 4"));
    EXPECT_TRUE(test::heard(afterPressing("Down", "6pm"), "Lantern walk"));

    const QString after = "1. Come by bus or ferry. 2. Start at the library and walk downhill. 3. Save the cannery for "
                          "last.";
    const QStringList leaving = afterPressing("Tab", "Come by bus");
    EXPECT_TRUE(test::heard(leaving, "leaving table"));
    EXPECT_TRUE(test::heard(leaving, after + " label"));
    EXPECT_TRUE(test::heardOnce(afterPressing("shift+Tab", table), table));
    // Back in, the arrows go on from the cell last reached.
    const QStringList back = afterPressing("Up", "6pm");
    EXPECT_TRUE(test::heard(back, "table with 4 rows 3 columns"));
    EXPECT_TRUE(test::heard(back, "Lantern walk"));
}

/// Under two rows of headers, the arrows into a cell tell the header of its own column, which readers speak first of
/// a cell's headers, rather than the one over the group of columns that it shares with its neighbours.
TEST_F(TableByEar, ACellUnderTwoRowsOfHeadersIsHeardWithItsOwnColumnsHeader)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStoryOnDesktop(kTollsStory));
    tabTo("Where the money comes from");
    afterPressing("Down", "Source");
    EXPECT_TRUE(test::heard(afterPressing("Down", "64%"), "64%"));
    EXPECT_TRUE(test::heard(afterPressing("Right", "2.7m"), "Amount column header 2.7m"));
    EXPECT_TRUE(test::heard(afterPressing("Right", "64%"), "Share column header 64%"));
}

} // namespace
} // namespace vzt
