#pragma once

#include <QDBusMessage>

#include <optional>
#include <vector>

class QAccessibleInterface;

// Tables as readers take them: their rows and columns, each cell's place and headers.

namespace vzt::ui {

/// A table's cells by their rows, as its elements hold them: rows within the table, or within groups of rows, and cells
/// within rows. Each cell takes one row and one column, as the elements tell nothing of cells that span more.
class TableGrid {
public:
    /// The table's grid; empty for an element that is no table.
    static TableGrid of(QAccessibleInterface* table);
    /// The grid of the table that holds a cell, and the cell's place there; unset for an element that is no cell of a
    /// table.
    static std::optional<std::pair<TableGrid, std::pair<int, int>>> around(QAccessibleInterface* cell);

    QAccessibleInterface* table() const { return m_table; }
    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return m_columns; }
    /// Null outside the grid, and in a row's place that has no cell.
    QAccessibleInterface* cellAt(int row, int column) const;
    /// The first column header above or in the column, and the row header of the row; null where there is none.
    QAccessibleInterface* columnHeader(int column) const;
    QAccessibleInterface* rowHeader(int row) const;

private:
    QAccessibleInterface* m_table = nullptr;
    std::vector<std::vector<QAccessibleInterface*>> m_rows;
    int m_columns = 0;
};

/// Answers a reader's call to a table, to one of its cells, or for the interfaces that they have, from the cells that
/// the table holds: the web engine's own elements count no rows and give each cell the first place. `service` is the
/// connection's own name, by which readers reach the elements of the answer. Unset for any other call.
std::optional<QDBusMessage> tableAnswerTo(const QDBusMessage& call, const QString& service);

} // namespace vzt::ui
