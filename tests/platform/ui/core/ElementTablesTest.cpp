#include "platform/ui/core/ElementTables.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace vzt::ui {
namespace {

/// An element of a page as the web engine hands it over: a role, a name and children, and no table interfaces.
class PageElement : public QAccessibleInterface {
public:
    PageElement(QAccessible::Role role, QString name = {})
        : m_role(role)
        , m_name(std::move(name))
    {
    }

    PageElement& add(std::unique_ptr<PageElement> child)
    {
        child->m_parent = this;
        return *m_children.emplace_back(std::move(child));
    }
    PageElement& add(QAccessible::Role role, const QString& name = {})
    {
        return add(std::make_unique<PageElement>(role, name));
    }
    PageElement& row(const QStringList& cells, QAccessible::Role role = QAccessible::Cell)
    {
        PageElement& row = add(QAccessible::Row);
        for (const QString& cell : cells)
            row.add(cell.startsWith('#') ? QAccessible::RowHeader : role, cell);
        return row;
    }
    PageElement* child(int index) const override { return m_children.at(size_t(index)).get(); }
    PageElement& at(const QRect& box)
    {
        m_box = box;
        return *this;
    }

    bool isValid() const override { return true; }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return m_parent; }
    int childCount() const override { return int(m_children.size()); }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text) const override { return m_name; }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override { return m_box; }
    QAccessible::Role role() const override { return m_role; }
    QAccessible::State state() const override { return {}; }

private:
    QAccessible::Role m_role;
    QString m_name;
    PageElement* m_parent = nullptr;
    QRect m_box;
    std::vector<std::unique_ptr<PageElement>> m_children;
};

QString nameOf(QAccessibleInterface* element)
{
    return element ? element->text(QAccessible::Name) : "-";
}

/// Rows count wherever they stand within the table, in groups or not, and cells by their place in their rows; a table
/// within a cell is a table of its own; the widest row gives the columns, and a shorter one has nothing past its end.
TEST(TableGrid, FindsRowsInGroupsAndCellsByTheirPlace)
{
    PageElement table(QAccessible::Table);
    table.row({"Day", "Low", "High"}, QAccessible::ColumnHeader);
    PageElement& body = table.add(QAccessible::Grouping);
    body.row({"#Today", "10:02", "16:15"});
    PageElement& last = body.row({"#Tomorrow", "10:51"});
    PageElement& inner = last.child(1)->add(QAccessible::Table);
    inner.row({"inner"});
    table.add(QAccessible::StaticText, "Source: the harbour office");

    const TableGrid grid = TableGrid::of(&table);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(nameOf(grid.cellAt(1, 2)), "16:15");
    EXPECT_EQ(nameOf(grid.cellAt(2, 2)), "-");
    EXPECT_EQ(nameOf(grid.cellAt(3, 0)), "-");
    EXPECT_EQ(nameOf(grid.cellAt(-1, 0)), "-");
    EXPECT_EQ(nameOf(grid.columnHeader(1)), "Low");
    EXPECT_EQ(nameOf(grid.rowHeader(2)), "#Tomorrow");
    EXPECT_EQ(nameOf(grid.rowHeader(0)), "-");

    const auto around = TableGrid::around(last.child(1));
    ASSERT_TRUE(around);
    EXPECT_EQ(around->first.table(), &table);
    EXPECT_EQ(around->second, (CellSpan{2, 1, 1, 1}));
    const auto innerCell = TableGrid::around(inner.child(0)->child(0));
    ASSERT_TRUE(innerCell);
    EXPECT_EQ(innerCell->first.table(), &inner);
    EXPECT_EQ(innerCell->second, (CellSpan{0, 0, 1, 1}));

    EXPECT_FALSE(TableGrid::around(&body)) << "a group of rows is no cell";
    EXPECT_EQ(TableGrid::of(&body).rowCount(), 0) << "nor a table";
    PageElement stray(QAccessible::Cell, "alone");
    EXPECT_FALSE(TableGrid::around(&stray)) << "a cell outside a table has no place";
}

/// Where the cells lie tells how many places each takes: a header over two columns, and a row header down two rows,
/// push the cells after them on, and a cell's headers are those of every column it takes.
TEST(TableGrid, ReadsSpansFromWhereTheCellsLie)
{
    // Columns start at x 0, 100 and 200; rows at y 0, 30 and 60.
    PageElement table(QAccessible::Table);
    PageElement& top = table.add(QAccessible::Row).at({0, 0, 300, 30});
    top.add(QAccessible::ColumnHeader, "Day").at({0, 0, 100, 30});
    top.add(QAccessible::ColumnHeader, "Tides").at({100, 0, 200, 30});
    PageElement& middle = table.add(QAccessible::Row).at({0, 30, 300, 30});
    middle.add(QAccessible::RowHeader, "Weekend").at({0, 30, 100, 60});
    middle.add(QAccessible::Cell, "10:02").at({100, 30, 100, 30});
    middle.add(QAccessible::Cell, "16:15").at({200, 30, 100, 30});
    PageElement& bottom = table.add(QAccessible::Row).at({0, 60, 300, 30});
    bottom.add(QAccessible::Cell, "both tides late").at({101, 61, 198, 29});

    const TableGrid grid = TableGrid::of(&table);
    EXPECT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.columnCount(), 3);
    EXPECT_EQ(nameOf(grid.cellAt(0, 2)), "Tides");
    EXPECT_EQ(nameOf(grid.cellAt(2, 0)), "Weekend");
    EXPECT_EQ(nameOf(grid.cellAt(2, 2)), "both tides late");
    EXPECT_EQ(grid.spanOf(top.child(1)), (CellSpan{0, 1, 1, 2}));
    EXPECT_EQ(grid.spanOf(middle.child(0)), (CellSpan{1, 0, 2, 1}));
    EXPECT_EQ(grid.spanOf(middle.child(2)), (CellSpan{1, 2, 1, 1}));
    const auto late = grid.spanOf(bottom.child(0));
    ASSERT_TRUE(late);
    EXPECT_EQ(*late, (CellSpan{2, 1, 1, 2}));
    EXPECT_EQ(grid.headersOf(*late, true), std::vector<QAccessibleInterface*>{top.child(1)});
    EXPECT_EQ(grid.headersOf(*late, false), std::vector<QAccessibleInterface*>{middle.child(0)});
    EXPECT_TRUE(grid.headersOf(*grid.spanOf(top.child(0)), true).empty()) << "nothing stands above it";

    // A cell that lies nowhere, as in a page not laid out, leaves every cell one place.
    bottom.add(QAccessible::Cell, "unplaced");
    const TableGrid unplaced = TableGrid::of(&table);
    EXPECT_EQ(unplaced.spanOf(top.child(1)), (CellSpan{0, 1, 1, 1}));
    EXPECT_EQ(nameOf(unplaced.cellAt(2, 1)), "unplaced");
}

/// Under two rows of headers a cell's headers come nearest first, in its rows and in its columns: readers name a cell
/// by its first, which is then the header of its own column rather than of the group of columns above it.
TEST(TableGrid, HeadersComeNearestFirst)
{
    // Columns start at x 0, 100 and 200; rows at y 0, 30, 60 and 90.
    PageElement table(QAccessible::Table);
    PageElement& groups = table.add(QAccessible::Row).at({0, 0, 300, 30});
    groups.add(QAccessible::ColumnHeader, "Day").at({0, 0, 100, 60});
    groups.add(QAccessible::ColumnHeader, "Tides").at({100, 0, 200, 30});
    PageElement& heads = table.add(QAccessible::Row).at({0, 30, 300, 30});
    heads.add(QAccessible::ColumnHeader, "High").at({100, 30, 100, 30});
    heads.add(QAccessible::ColumnHeader, "Low").at({200, 30, 100, 30});
    PageElement& monday = table.add(QAccessible::Row).at({0, 60, 300, 30});
    monday.add(QAccessible::RowHeader, "Monday").at({0, 60, 100, 30});
    monday.add(QAccessible::RowHeader, "Spring").at({100, 60, 100, 30});
    monday.add(QAccessible::Cell, "16:15").at({200, 60, 100, 30});
    PageElement& tuesday = table.add(QAccessible::Row).at({0, 90, 300, 30});
    tuesday.add(QAccessible::RowHeader, "Tuesday").at({0, 90, 100, 30});
    tuesday.add(QAccessible::Cell, "no tides").at({100, 90, 200, 30});

    const TableGrid grid = TableGrid::of(&table);
    using Headers = std::vector<QAccessibleInterface*>;
    const auto low = grid.spanOf(monday.child(2));
    ASSERT_TRUE(low);
    EXPECT_EQ(grid.headersOf(*low, true), (Headers{heads.child(1), groups.child(1)}));
    EXPECT_EQ(grid.headersOf(*low, false), (Headers{monday.child(1), monday.child(0)}));
    const auto both = grid.spanOf(tuesday.child(1));
    ASSERT_TRUE(both);
    EXPECT_EQ(grid.headersOf(*both, true), (Headers{heads.child(0), heads.child(1), groups.child(1)}));
    EXPECT_EQ(grid.headersOf(*grid.spanOf(heads.child(0)), true), Headers{groups.child(1)});
    // A column's own header, and a row's, is the one nearest its content.
    EXPECT_EQ(nameOf(grid.columnHeader(0)), "Day");
    EXPECT_EQ(nameOf(grid.columnHeader(2)), "Low");
    EXPECT_EQ(nameOf(grid.rowHeader(2)), "Spring");
}

} // namespace
} // namespace vzt::ui
