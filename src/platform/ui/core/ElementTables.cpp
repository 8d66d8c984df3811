#include "platform/ui/core/ElementTables.h"

#include "platform/ui/core/ElementCalls.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>

#include <algorithm>
#include <functional>

namespace vzt::ui {
namespace {

const QString kTable = QStringLiteral("org.a11y.atspi.Table");
const QString kTableCell = QStringLiteral("org.a11y.atspi.TableCell");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kElementsPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
/// Where readers find no element.
const QString kNoElement = QStringLiteral("/org/a11y/atspi/null");

/// So many elements of a table, and so deep within it, at most are read: whatever a page holds, an answer comes at
/// once.
constexpr int kMostElements = 10'000;
constexpr int kDeepestRow = 4;
constexpr int kDeepestCell = 6;

/// An element as readers name it: the connection that offers it, and its path there.
struct BusElement {
    QString service;
    QDBusObjectPath path;
};

QDBusArgument& operator<<(QDBusArgument& argument, const BusElement& element)
{
    argument.beginStructure();
    argument << element.service << element.path;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BusElement& element)
{
    argument.beginStructure();
    argument >> element.service >> element.path;
    argument.endStructure();
    return argument;
}

/// A cell's place, row first.
struct CellPlace {
    int row = 0;
    int column = 0;
};

QDBusArgument& operator<<(QDBusArgument& argument, const CellPlace& place)
{
    argument.beginStructure();
    argument << place.row << place.column;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, CellPlace& place)
{
    argument.beginStructure();
    argument >> place.row >> place.column;
    argument.endStructure();
    return argument;
}

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<BusElement>();
        qDBusRegisterMetaType<QList<BusElement>>();
        qDBusRegisterMetaType<CellPlace>();
        qDBusRegisterMetaType<QMap<QString, QString>>();
        return true;
    }();
    (void)registered;
}

[[gnu::no_sanitize("vptr")]] bool isCell(const QAccessibleInterface* element)
{
    const QAccessible::Role role = element->role();
    return role == QAccessible::Cell || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
}

[[gnu::no_sanitize("vptr")]] bool isTable(const QAccessibleInterface* element)
{
    return element->role() == QAccessible::Table;
}

/// Children that have gone, or that the engine has not made yet, are left out.
[[gnu::no_sanitize("vptr")]] QAccessibleInterface* childOf(const QAccessibleInterface& element, int index)
{
    QAccessibleInterface* child = element.child(index);
    return child && child->isValid() ? child : nullptr;
}

} // namespace

namespace {

/// Within so many pixels, two edges are one.
constexpr int kEdgeTolerance = 2;
/// A table's places that its cells' spans may fill at most; past it, each cell takes one.
constexpr qsizetype kMostPlaces = 100'000;

/// The distinct values, in order, of edges that lie within the tolerance of one another.
std::vector<int> edgesOf(std::vector<int> values)
{
    std::ranges::sort(values);
    std::vector<int> edges;
    for (const int value : values) {
        if (edges.empty() || value - edges.back() > kEdgeTolerance)
            edges.push_back(value);
    }
    return edges;
}

/// How many of the edges lie within the span from `first` to `end`, one at least.
int edgesWithin(const std::vector<int>& edges, int first, int end)
{
    const auto from = std::ranges::lower_bound(edges, first - kEdgeTolerance);
    const auto to = std::ranges::lower_bound(edges, end - kEdgeTolerance);
    return std::max(1, int(to - from));
}

struct ReadRow {
    QAccessibleInterface* element = nullptr;
    std::vector<QAccessibleInterface*> cells;
};

/// The rows within an element, and within the groups of rows it holds, each with its cells; `read` counts the elements
/// read so far, which stops at a bound however large the page's table.
[[gnu::no_sanitize("vptr")]] void readRows(
    const QAccessibleInterface& within, int depth, std::vector<ReadRow>& rows, int& read)
{
    for (int index = 0; index < within.childCount() && read < kMostElements; ++index, ++read) {
        QAccessibleInterface* child = childOf(within, index);
        // A table within a table is a table of its own.
        if (!child || isTable(child) || isCell(child))
            continue;
        if (child->role() != QAccessible::Row) {
            if (depth < kDeepestRow)
                readRows(*child, depth + 1, rows, read);
            continue;
        }
        ReadRow& row = rows.emplace_back(ReadRow{child, {}});
        for (int place = 0; place < child->childCount() && read < kMostElements; ++place, ++read) {
            QAccessibleInterface* cell = childOf(*child, place);
            if (cell && isCell(cell))
                row.cells.push_back(cell);
        }
    }
}

/// How many rows and columns each cell takes, row by row, from where the cells and rows lie; unset where any of them
/// lies nowhere.
[[gnu::no_sanitize("vptr")]] std::optional<std::vector<std::vector<std::pair<int, int>>>> spansOf(
    const std::vector<ReadRow>& rows)
{
    std::vector<int> lefts;
    std::vector<int> tops;
    for (const ReadRow& row : rows) {
        if (row.element->rect().isEmpty())
            return std::nullopt;
        tops.push_back(row.element->rect().top());
        for (const QAccessibleInterface* cell : row.cells) {
            if (cell->rect().isEmpty())
                return std::nullopt;
            lefts.push_back(cell->rect().left());
        }
    }
    const std::vector<int> columnEdges = edgesOf(std::move(lefts));
    const std::vector<int> rowEdges = edgesOf(std::move(tops));
    std::vector<std::vector<std::pair<int, int>>> spans;
    qsizetype places = 0;
    for (const ReadRow& row : rows) {
        auto& rowSpans = spans.emplace_back();
        for (const QAccessibleInterface* cell : row.cells) {
            const QRect box = cell->rect();
            const int across = edgesWithin(columnEdges, box.left(), box.left() + box.width());
            const int down = edgesWithin(rowEdges, box.top(), box.top() + box.height());
            places += qsizetype(across) * down;
            rowSpans.emplace_back(down, across);
        }
    }
    return places <= kMostPlaces ? std::optional(std::move(spans)) : std::nullopt;
}

} // namespace

[[gnu::no_sanitize("vptr")]] TableGrid TableGrid::of(QAccessibleInterface* table)
{
    TableGrid grid;
    if (!table || !table->isValid() || !isTable(table))
        return grid;
    grid.m_table = table;
    // A caption stands first within its table, where the engine gives it as a heading of the table's own.
    if (QAccessibleInterface* first = table->childCount() > 0 ? childOf(*table, 0) : nullptr;
        first && first->role() == QAccessible::Heading)
        grid.m_caption = first;
    std::vector<ReadRow> rows;
    int read = 0;
    readRows(*table, 0, rows, read);

    const auto spans = spansOf(rows);
    for (size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
        const int row = int(rowIndex);
        if (int(grid.m_places.size()) <= row)
            grid.m_places.resize(rowIndex + 1);
        int column = 0;
        for (size_t cellIndex = 0; cellIndex < rows[rowIndex].cells.size(); ++cellIndex) {
            QAccessibleInterface* cell = rows[rowIndex].cells[cellIndex];
            // A cell takes the next place in its row that no cell above spans.
            while (grid.cellAt(row, column))
                ++column;
            const auto [down, across] = spans ? (*spans)[rowIndex][cellIndex] : std::pair(1, 1);
            for (int spanned = row; spanned < row + down; ++spanned) {
                if (int(grid.m_places.size()) <= spanned)
                    grid.m_places.resize(size_t(spanned) + 1);
                auto& places = grid.m_places[size_t(spanned)];
                if (int(places.size()) < column + across)
                    places.resize(size_t(column + across));
                std::fill_n(places.begin() + column, across, cell);
            }
            grid.m_spans.emplace_back(cell, CellSpan{row, column, down, across});
            column += across;
            grid.m_columns = std::max(grid.m_columns, column);
        }
    }
    return grid;
}

[[gnu::no_sanitize("vptr")]] std::optional<std::pair<TableGrid, CellSpan>> TableGrid::around(QAccessibleInterface* cell)
{
    if (!cell || !cell->isValid() || !isCell(cell))
        return std::nullopt;
    QAccessibleInterface* table = cell->parent();
    for (int depth = 0; table && !isTable(table) && depth < kDeepestCell; ++depth)
        table = table->parent();
    TableGrid grid = of(table);
    const std::optional<CellSpan> span = grid.spanOf(cell);
    return span ? std::optional(std::pair(std::move(grid), *span)) : std::nullopt;
}

QAccessibleInterface* TableGrid::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return nullptr;
    const auto& places = m_places[size_t(row)];
    return column < int(places.size()) ? places[size_t(column)] : nullptr;
}

std::optional<CellSpan> TableGrid::spanOf(const QAccessibleInterface* cell) const
{
    const auto found = std::ranges::find(m_spans, cell, &std::pair<const QAccessibleInterface*, CellSpan>::first);
    return found == m_spans.end() ? std::nullopt : std::optional(found->second);
}

[[gnu::no_sanitize("vptr")]] QAccessibleInterface* TableGrid::headerAlong(int row, int column, bool down) const
{
    const QAccessible::Role role = down ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    QAccessibleInterface* header = nullptr;
    for (int place = 0; place < (down ? rowCount() : columnCount()); ++place) {
        QAccessibleInterface* cell = down ? cellAt(place, column) : cellAt(row, place);
        if (cell && cell->role() == role)
            header = cell;
        // The headers before the first cell of content end there.
        else if (cell && header)
            break;
    }
    return header;
}

QAccessibleInterface* TableGrid::columnHeader(int column) const
{
    return column >= 0 && column < columnCount() ? headerAlong(0, column, true) : nullptr;
}

QAccessibleInterface* TableGrid::rowHeader(int row) const
{
    return row >= 0 && row < rowCount() ? headerAlong(row, 0, false) : nullptr;
}

[[gnu::no_sanitize("vptr")]] std::vector<QAccessibleInterface*> TableGrid::headersOf(
    const CellSpan& span, bool columns) const
{
    std::vector<QAccessibleInterface*> headers;
    const QAccessible::Role role = columns ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    const int first = columns ? span.column : span.row;
    // Nearest first: readers speak the first header of a cell as they come to it, and the one next to the cell names
    // its own column, where one that spans it and its neighbours names only their group.
    for (int before = (columns ? span.row : span.column) - 1; before >= 0; --before) {
        for (int place = first; place < first + (columns ? span.columns : span.rows); ++place) {
            QAccessibleInterface* header = columns ? cellAt(before, place) : cellAt(place, before);
            if (header && header->role() == role && std::ranges::find(headers, header) == headers.end())
                headers.push_back(header);
        }
    }
    return headers;
}

namespace {

[[gnu::no_sanitize("vptr")]] QString nameOf(QAccessibleInterface* cell)
{
    return cell ? cell->text(QAccessible::Name) : QString();
}

class TableAnswers {
public:
    TableAnswers(const QDBusMessage& call, const QString& service)
        : m_call(call)
        , m_service(service)
    {
    }

    std::optional<QDBusMessage> answer()
    {
        QAccessibleInterface* element = elementOf(m_call);
        if (!element || m_call.type() != QDBusMessage::MethodCallMessage)
            return std::nullopt;
        QString interface = m_call.interface();
        QString member = m_call.member();
        const bool isProperty = interface == kProperties && member == "Get";
        if (isProperty) {
            interface = m_call.arguments().value(0).toString();
            member = m_call.arguments().value(1).toString();
        }
        if (interface == "org.a11y.atspi.Accessible" && member == "GetInterfaces")
            return interfacesOf(*element);
        if (interface == "org.a11y.atspi.Accessible" && member == "GetAttributes")
            return attributesOf(*element);
        if (interface == kTable && (isProperty || interface == m_call.interface())) {
            if (!isTable(element))
                return notOffered();
            return tableAnswer(TableGrid::of(element), member, isProperty);
        }
        if (interface == kTableCell && (isProperty || interface == m_call.interface())) {
            const auto around = TableGrid::around(element);
            if (!around)
                return notOffered();
            return cellAnswer(around->first, around->second, member, isProperty);
        }
        return std::nullopt;
    }

private:
    QDBusMessage reply(const QVariant& value, bool isProperty) const
    {
        return m_call.createReply(isProperty ? QVariant::fromValue(QDBusVariant(value)) : value);
    }

    QDBusMessage notOffered() const
    {
        return m_call.createErrorReply(
            QDBusError::UnknownInterface, m_call.path() + " is not of a table, nor a cell in one");
    }

    BusElement referenceTo(QAccessibleInterface* element) const
    {
        if (!element)
            return {m_service, QDBusObjectPath(kNoElement)};
        return {m_service, QDBusObjectPath(kElementsPrefix + QString::number(QAccessible::uniqueId(element)))};
    }

    QVariant reference(QAccessibleInterface* element) const { return QVariant::fromValue(referenceTo(element)); }

    QVariant references(const std::vector<QAccessibleInterface*>& elements) const
    {
        QList<BusElement> list;
        for (QAccessibleInterface* element : elements)
            list.append(referenceTo(element));
        return QVariant::fromValue(list);
    }

    /// The bridge's own interfaces for the element, and those that tables and their cells have here.
    [[gnu::no_sanitize("vptr")]] std::optional<QDBusMessage> interfacesOf(QAccessibleInterface& element) const
    {
        const bool isTableCell = TableGrid::around(&element).has_value();
        if (!isTable(&element) && !isTableCell)
            return std::nullopt;
        // Asked straight, not through the header's typed helpers, which the sanitizers would check apart from here.
        const bool hasValue = element.interface_cast(QAccessible::ValueInterface) != nullptr;
        QStringList interfaces{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
        if (hasValue || element.interface_cast(QAccessible::ActionInterface))
            interfaces << "org.a11y.atspi.Action";
        if (element.interface_cast(QAccessible::TextInterface))
            interfaces << "org.a11y.atspi.Text";
        if (element.interface_cast(QAccessible::EditableTextInterface))
            interfaces << "org.a11y.atspi.EditableText";
        if (hasValue)
            interfaces << "org.a11y.atspi.Value";
        interfaces << (isTableCell ? kTableCell : kTable);
        return m_call.createReply(interfaces);
    }

    /// A cell's index in its table, which readers of rows of cells take from its attributes rather than from its place
    /// among its row's children.
    std::optional<QDBusMessage> attributesOf(QAccessibleInterface& element) const
    {
        const auto around = TableGrid::around(&element);
        if (!around)
            return std::nullopt;
        const CellSpan& span = around->second;
        const QMap<QString, QString> attributes{
            {"table-cell-index", QString::number(span.row * around->first.columnCount() + span.column)}};
        return m_call.createReply(QVariant::fromValue(attributes));
    }

    std::optional<QDBusMessage> tableAnswer(const TableGrid& grid, const QString& member, bool isProperty) const
    {
        const QVariantList arguments = m_call.arguments();
        const int first = isProperty ? 0 : arguments.value(0).toInt();
        const int second = isProperty ? 0 : arguments.value(1).toInt();
        const int columns = grid.columnCount();
        // A cell's index counts the cells before it, row by row.
        const auto placeOf = [&](int index) {
            return index >= 0 && columns > 0 && index < grid.rowCount() * columns
                ? std::optional(CellPlace{index / columns, index % columns})
                : std::nullopt;
        };
        if (member == "NRows")
            return reply(grid.rowCount(), isProperty);
        if (member == "NColumns")
            return reply(columns, isProperty);
        if (member == "Caption")
            return reply(reference(grid.caption()), isProperty);
        // The engine makes no element of a summary.
        if (member == "Summary")
            return reply(reference(nullptr), isProperty);
        if (member == "NSelectedRows" || member == "NSelectedColumns")
            return reply(0, isProperty);
        if (member == "GetAccessibleAt")
            return reply(reference(grid.cellAt(first, second)), false);
        if (member == "GetIndexAt")
            return reply(grid.cellAt(first, second) ? first * columns + second : -1, false);
        if (member == "GetRowAtIndex" || member == "GetColumnAtIndex") {
            const auto place = placeOf(first);
            return reply(!place ? -1 : member == "GetRowAtIndex" ? place->row : place->column, false);
        }
        if (member == "GetRowExtentAt" || member == "GetColumnExtentAt") {
            const auto span = grid.spanOf(grid.cellAt(first, second));
            return reply(!span ? 0 : member == "GetRowExtentAt" ? span->rows : span->columns, false);
        }
        if (member == "GetRowHeader")
            return reply(reference(grid.rowHeader(first)), false);
        if (member == "GetColumnHeader")
            return reply(reference(grid.columnHeader(first)), false);
        if (member == "GetRowDescription")
            return reply(nameOf(grid.rowHeader(first)), false);
        if (member == "GetColumnDescription")
            return reply(nameOf(grid.columnHeader(first)), false);
        if (member == "GetSelectedRows" || member == "GetSelectedColumns")
            return reply(QVariant::fromValue(QList<int>()), false);
        if (member == "GetRowColumnExtentsAtIndex") {
            const auto place = placeOf(first);
            const auto span = place ? grid.spanOf(grid.cellAt(place->row, place->column)) : std::nullopt;
            return m_call.createReply(QVariantList{span.has_value(), span ? span->row : -1, span ? span->column : -1,
                span ? span->rows : 0, span ? span->columns : 0, false});
        }
        // Nothing in a table of the page is chosen, nor can be.
        return reply(false, false);
    }

    std::optional<QDBusMessage> cellAnswer(
        const TableGrid& grid, const CellSpan& span, const QString& member, bool isProperty) const
    {
        if (member == "Position")
            return reply(QVariant::fromValue(CellPlace{span.row, span.column}), isProperty);
        if (member == "RowSpan")
            return reply(span.rows, isProperty);
        if (member == "ColumnSpan")
            return reply(span.columns, isProperty);
        if (member == "Table")
            return reply(reference(grid.table()), isProperty);
        if (member == "GetRowColumnSpan")
            return m_call.createReply(QVariantList{span.row, span.column, span.rows, span.columns});
        return reply(references(grid.headersOf(span, member == "GetColumnHeaderCells")), false);
    }

    const QDBusMessage& m_call;
    QString m_service;
};

} // namespace

std::optional<QDBusMessage> tableAnswerTo(const QDBusMessage& call, const QString& service)
{
    registerTypes();
    // Whatever its arguments: a call that is not its method's own is refused before it comes here, and a missing
    // number reads as 0.
    return TableAnswers(call, service).answer();
}

} // namespace vzt::ui
