#pragma once

#include <QDBusMessage>

#include <optional>
#include <vector>

class QAccessibleInterface;

// Tables as readers take them: their rows and columns, each cell's place and headers.

namespace vzt::ui {

/// Where a cell stands in its table, and how many rows and columns it takes.
struct CellSpan {
    int row = 0;
    int column = 0;
    int rows = 1;
    int columns = 1;

    bool operator==(const CellSpan&) const = default;
};

/// A table's cells by their places, as its elements hold them: rows within the table, or within groups of rows, and
/// cells within rows, each taking the next place that no cell above spans. The elements say nothing of spans, so those
/// are read from where the cells lie: a cell takes as many columns as it covers columns' left edges, and as many rows
/// as it covers rows' tops. Where the cells lie nowhere, each takes one place.
class TableGrid {
public:
    /// The table's grid; empty for an element that is no table.
    static TableGrid of(QAccessibleInterface* table);
    /// The grid of the table that holds a cell, and where the cell stands there; unset for an element that is no cell
    /// of a table.
    static std::optional<std::pair<TableGrid, CellSpan>> around(QAccessibleInterface* cell);

    QAccessibleInterface* table() const { return m_table; }
    /// The element that the web engine makes of the table's caption, which comes before its rows; null without one.
    QAccessibleInterface* caption() const { return m_caption; }
    int rowCount() const { return int(m_places.size()); }
    int columnCount() const { return m_columns; }
    /// The cell that stands at or spans a place; null outside the grid, and where no cell does.
    QAccessibleInterface* cellAt(int row, int column) const;
    std::optional<CellSpan> spanOf(const QAccessibleInterface* cell) const;
    /// The header that names the column, or the row, alone: the last of the headers that come before its content, as
    /// a header over a group of columns stands above those of each; null where there is none.
    QAccessibleInterface* columnHeader(int column) const;
    QAccessibleInterface* rowHeader(int row) const;
    /// A cell's column headers, or its row headers: those above it in its columns, or before it in its rows, the
    /// nearest first.
    std::vector<QAccessibleInterface*> headersOf(const CellSpan& span, bool columns) const;

private:
    /// That header down a column, or along a row.
    QAccessibleInterface* headerAlong(int row, int column, bool down) const;

    QAccessibleInterface* m_table = nullptr;
    QAccessibleInterface* m_caption = nullptr;
    std::vector<std::vector<QAccessibleInterface*>> m_places;
    std::vector<std::pair<const QAccessibleInterface*, CellSpan>> m_spans;
    int m_columns = 0;
};

/// Answers a reader's call to a table, to one of its cells, or for the interfaces that they have, from the cells that
/// the table holds: the web engine's own elements count no rows and give each cell the first place. `service` is the
/// connection's own name, by which readers reach the elements of the answer. Unset for any other call.
std::optional<QDBusMessage> tableAnswerTo(const QDBusMessage& call, const QString& service);

} // namespace vzt::ui
