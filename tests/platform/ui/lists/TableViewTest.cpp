/*
 * Drives a table of thirty rows through simulated touches, data changes and reloads, and checks
 * cells, frames, spoken hints and the order of the model. One Menu serves as both data source and
 * delegate, so a test edits its rows first and then tells the table, which asks Menu again. The
 * fixture fixes the geometry the numbers rest on: a header of 100 points, rows of 44, a footer of
 * 80, in a window of 375 by 667.
 */
#include "platform/ui/lists/TableView.h"

#include "platform/ui/controls/Label.h"
#include "tests/support/ui/TestWindow.h"

namespace vzt::ui {
namespace {

struct Menu : TableViewDataSource, TableViewDelegate {
    int tableViewNumberOfRowsInSection(TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        // Dequeuing gives null until a cell can be reused. The label is added just once, when the
        // cell is made, and found again by its tag.
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            ++made;
            cell = make<TableViewCell>("row");
            cell->contentView()->add<Label>(QRectF(15, 0, 200, 44))->setTag(1);
        }
        // Set on each request, as a reused cell still shows the text of its former row. The cast
        // relies on tag 1 belonging to the label.
        static_cast<Label&>(*cell->viewWithTag(1)).setText(rows.at(path.row()));
        return cell;
    }
    bool rowIsItem(TableView&, IndexPath path) override { return rows.at(path.row()) != "No Results"; }
    bool tableViewCanMoveRowAtIndexPath(TableView&, IndexPath) override { return true; }
    void tableViewMoveRowAtIndexPath(TableView&, IndexPath from, IndexPath to) override
    {
        ++moves;
        rows.move(from.row(), to.row());
    }
    qreal tableViewHeightForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        // The row "No Results" takes no height, yet its text is still expected on screen.
        return rows.at(path.row()) == "No Results" ? 0 : table.rowHeight();
    }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen << rows.at(path.row()); }

    QStringList rows;
    QStringList chosen;
    int made = 0;
    int moves = 0;
};

class TableViewTest : public testing::Test {
protected:
    TableViewTest()
    {
        for (int i = 0; i < 30; ++i)
            menu->rows << QString("Row %1").arg(i);
        table->setDataSource(menu);
        table->setDelegate(menu);
        // Header and footer come with no width; the table is expected to stretch them, as the
        // footer is later found 375 wide.
        table->setTableHeaderView(make<View>(QRectF(0, 0, 0, 100)));
        table->setTableFooterView(make<View>(QRectF(0, 0, 0, 80)));
        // Lays the cells out now, so that a test can ask for one without letting time pass first.
        table->layoutIfNeeded();
    }

    // The middle of a row in window coordinates, which holds while the table is unscrolled: row 2
    // lies at 100 + 2 * 44 + 22 = 210.
    static QPointF handleOf(int row) { return {350, 122.0 + 44 * row}; }
    void expectCellsMatchRows()
    {
        // Lets running animations end, since the frames below are compared exactly.
        screen.advance(1s);
        for (const IndexPath row : table->indexPathsForVisibleItems()) {
            const auto cell = table->cellForRowAtIndexPath(row);
            EXPECT_EQ(cell->viewWithTag(1)->accessibilityText(), menu->rows[row.row()]);
            EXPECT_EQ(cell->frame(), QRectF(0, 100 + 44 * row.row(), 375, 44));
        }
    }

    // The order matters: the table is shown on the screen by its own initializer, so the screen
    // must be built first.
    test::TestWindow screen;
    std::shared_ptr<Menu> menu = std::make_shared<Menu>();
    std::shared_ptr<TableView> table = screen.show(make<TableView>());
};

TEST_F(TableViewTest, RowsLieBetweenHeaderAndFooterAndHandMadeCellsAreReused)
{
    // 70 points below the header, and 70 / 44 falls in row 1.
    screen.tap({100, 170});
    EXPECT_EQ(menu->chosen, QStringList{"Row 1"});
    EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(1));
    EXPECT_EQ(table->tableFooterView()->frame(), QRectF(0, 100 + 30 * 44, 375, 80));

    table->scrollToRowAtIndexPath(IndexPath::forRow(29), ScrollPosition::Top, true);
    expectCellsMatchRows();
    // Row 29 starts at 1376, but the content is 1500 high, so the offset stops at 833.
    EXPECT_EQ(table->contentOffset().y(), 1500 - 667);
    // A window of 667 points touches at most 17 rows of 44: fifteen whole ones and a part at
    // either end.
    EXPECT_LE(menu->made, 17);

    menu->rows = {"No Results"};
    table->reloadData();
    screen.advance(1s);
    EXPECT_THAT(screen.texts(), testing::Contains("No Results"));
}

TEST_F(TableViewTest, EachRowTellsReadersItsPlaceAmongTheRows)
{
    const auto placeOf
        = [&](int row) { return table->cellForRowAtIndexPath(IndexPath::forRow(row))->accessibilityHint(); };
    EXPECT_EQ(placeOf(0), "1 of 30");
    EXPECT_EQ(placeOf(2), "3 of 30");
    // A reused cell tells its new place, and a row that others follow hears of their number as it changes.
    table->scrollToRowAtIndexPath(IndexPath::forRow(29), ScrollPosition::Top, false);
    screen.advance(1s);
    EXPECT_EQ(placeOf(29), "30 of 30");
    // The model shrinks before the table hears of it, so that the count it asks for agrees with
    // the deletion.
    menu->rows.removeFirst();
    table->deleteRowsAtIndexPaths({IndexPath::forRow(0)});
    screen.advance(1s);
    EXPECT_EQ(placeOf(28), "29 of 29");
    // Its own hint comes first.
    table->cellForRowAtIndexPath(IndexPath::forRow(28))->setAccessibilityHint("Unread");
    EXPECT_EQ(placeOf(28), "Unread. 29 of 29");
}

TEST_F(TableViewTest, ARowThatIsNoItemOfTheListTellsNoPlace)
{
    menu->rows = {"No Results"};
    table->reloadData();
    screen.advance(1s);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0))->accessibilityHint(), "");
    // The cell that stands for an item again tells its place.
    menu->rows = {"Row 0", "Row 1"};
    table->reloadData();
    screen.advance(1s);
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0))->accessibilityHint(), "1 of 2");
}

TEST_F(TableViewTest, RowsAreReorderedByTheirHandles)
{
    table->setEditing(true);
    screen.tap({100, 170});
    EXPECT_TRUE(menu->chosen.isEmpty());

    screen.press(handleOf(0));
    screen.moveTo(handleOf(2) + QPointF(0, 12));
    screen.advance(500ms);
    screen.saveScreenshot("reordering");
    // The finger has moved 100 points, past row 2, which gives way by one place from 188 to 144.
    // The model changes later, on release.
    EXPECT_EQ(table->cellForRowAtIndexPath({0, 2})->y(), 144);
    screen.release();
    expectCellsMatchRows();
    screen.drag(handleOf(4), handleOf(3));
    expectCellsMatchRows();
    // 15 points are less than half a row, so the order stays, yet this drag counts among the three
    // moves expected below.
    screen.drag(handleOf(6), handleOf(6) + QPointF(0, 15));
    expectCellsMatchRows();
    EXPECT_EQ(menu->rows.first(7), QStringList({"Row 1", "Row 2", "Row 0", "Row 4", "Row 3", "Row 5", "Row 6"}));
    EXPECT_EQ(menu->moves, 3);

    // Held at the edge, a row scrolls the table and so reaches its end.
    screen.press(handleOf(0));
    screen.moveTo({350, 660});
    screen.advance(4s);
    screen.release();
    expectCellsMatchRows();
    EXPECT_EQ(menu->rows.last(), "Row 1");
}

TEST_F(TableViewTest, AReloadDuringADragMovesNothing)
{
    table->setEditing(true);
    screen.advance(0s);
    screen.press(handleOf(5));
    screen.moveTo(handleOf(8));
    // The dragged row 5 no longer exists after this reload, so a move reported on release would
    // name a row the model lacks.
    menu->rows = {"Alone"};
    table->reloadData();
    screen.release();
    expectCellsMatchRows();
    EXPECT_EQ(menu->moves, 0);
}

} // namespace
} // namespace vzt::ui
