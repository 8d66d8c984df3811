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

bool isCell(const QAccessibleInterface* element)
{
    const QAccessible::Role role = element->role();
    return role == QAccessible::Cell || role == QAccessible::ColumnHeader || role == QAccessible::RowHeader;
}

bool isTable(const QAccessibleInterface* element)
{
    return element->role() == QAccessible::Table;
}

/// Children that have gone, or that the engine has not made yet, are left out.
QAccessibleInterface* childOf(const QAccessibleInterface& element, int index)
{
    QAccessibleInterface* child = element.child(index);
    return child && child->isValid() ? child : nullptr;
}

} // namespace

TableGrid TableGrid::of(QAccessibleInterface* table)
{
    TableGrid grid;
    if (!table || !table->isValid() || !isTable(table))
        return grid;
    grid.m_table = table;
    int read = 0;
    const std::function<void(const QAccessibleInterface&, int)> readRows
        = [&](const QAccessibleInterface& within, int depth) {
              for (int index = 0; index < within.childCount() && read < kMostElements; ++index, ++read) {
                  QAccessibleInterface* child = childOf(within, index);
                  // A table within a table is a table of its own.
                  if (!child || isTable(child) || isCell(child))
                      continue;
                  if (child->role() != QAccessible::Row) {
                      if (depth < kDeepestRow)
                          readRows(*child, depth + 1);
                      continue;
                  }
                  std::vector<QAccessibleInterface*>& row = grid.m_rows.emplace_back();
                  for (int place = 0; place < child->childCount() && read < kMostElements; ++place, ++read) {
                      QAccessibleInterface* cell = childOf(*child, place);
                      if (cell && isCell(cell))
                          row.push_back(cell);
                  }
                  grid.m_columns = std::max(grid.m_columns, int(row.size()));
              }
          };
    readRows(*table, 0);
    return grid;
}

std::optional<std::pair<TableGrid, std::pair<int, int>>> TableGrid::around(QAccessibleInterface* cell)
{
    if (!cell || !cell->isValid() || !isCell(cell))
        return std::nullopt;
    QAccessibleInterface* table = cell->parent();
    for (int depth = 0; table && !isTable(table) && depth < kDeepestCell; ++depth)
        table = table->parent();
    TableGrid grid = of(table);
    for (int row = 0; row < grid.rowCount(); ++row) {
        const auto& cells = grid.m_rows[size_t(row)];
        if (const auto found = std::ranges::find(cells, cell); found != cells.end())
            return std::pair(std::move(grid), std::pair(row, int(found - cells.begin())));
    }
    return std::nullopt;
}

QAccessibleInterface* TableGrid::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0)
        return nullptr;
    const auto& cells = m_rows[size_t(row)];
    return column < int(cells.size()) ? cells[size_t(column)] : nullptr;
}

QAccessibleInterface* TableGrid::columnHeader(int column) const
{
    for (int row = 0; row < rowCount(); ++row) {
        QAccessibleInterface* cell = cellAt(row, column);
        if (cell && cell->role() == QAccessible::ColumnHeader)
            return cell;
    }
    return nullptr;
}

QAccessibleInterface* TableGrid::rowHeader(int row) const
{
    for (int column = 0; column < columnCount(); ++column) {
        QAccessibleInterface* cell = cellAt(row, column);
        if (cell && cell->role() == QAccessible::RowHeader)
            return cell;
    }
    return nullptr;
}

namespace {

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
    std::optional<QDBusMessage> interfacesOf(QAccessibleInterface& element) const
    {
        const bool isTableCell = TableGrid::around(&element).has_value();
        if (!isTable(&element) && !isTableCell)
            return std::nullopt;
        QStringList interfaces{"org.a11y.atspi.Accessible", "org.a11y.atspi.Component"};
        if (element.actionInterface() || element.valueInterface())
            interfaces << "org.a11y.atspi.Action";
        if (element.textInterface())
            interfaces << "org.a11y.atspi.Text";
        if (element.editableTextInterface())
            interfaces << "org.a11y.atspi.EditableText";
        if (element.valueInterface())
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
        const auto [row, column] = around->second;
        const QMap<QString, QString> attributes{
            {"table-cell-index", QString::number(row * around->first.columnCount() + column)}};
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
        const auto textOf = [](QAccessibleInterface* cell) { return cell ? cell->text(QAccessible::Name) : QString(); };
        if (member == "NRows")
            return reply(grid.rowCount(), isProperty);
        if (member == "NColumns")
            return reply(columns, isProperty);
        if (member == "Caption" || member == "Summary")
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
        if (member == "GetRowExtentAt" || member == "GetColumnExtentAt")
            return reply(grid.cellAt(first, second) ? 1 : 0, false);
        if (member == "GetRowHeader")
            return reply(reference(grid.rowHeader(first)), false);
        if (member == "GetColumnHeader")
            return reply(reference(grid.columnHeader(first)), false);
        if (member == "GetRowDescription")
            return reply(textOf(grid.rowHeader(first)), false);
        if (member == "GetColumnDescription")
            return reply(textOf(grid.columnHeader(first)), false);
        if (member == "GetSelectedRows" || member == "GetSelectedColumns")
            return reply(QVariant::fromValue(QList<int>()), false);
        if (member == "GetRowColumnExtentsAtIndex") {
            const auto place = placeOf(first);
            const bool found = place && grid.cellAt(place->row, place->column);
            return m_call.createReply(QVariantList{
                found, found ? place->row : -1, found ? place->column : -1, found ? 1 : 0, found ? 1 : 0, false});
        }
        // Nothing in a table of the page is chosen, nor can be.
        return reply(false, false);
    }

    std::optional<QDBusMessage> cellAnswer(
        const TableGrid& grid, std::pair<int, int> place, const QString& member, bool isProperty) const
    {
        const auto [row, column] = place;
        QAccessibleInterface* cell = grid.cellAt(row, column);
        if (member == "Position")
            return reply(QVariant::fromValue(CellPlace{row, column}), isProperty);
        if (member == "RowSpan" || member == "ColumnSpan")
            return reply(1, isProperty);
        if (member == "Table")
            return reply(reference(grid.table()), isProperty);
        if (member == "GetRowColumnSpan")
            return m_call.createReply(QVariantList{row, column, 1, 1});
        // A header has no headers of its own.
        std::vector<QAccessibleInterface*> headers;
        QAccessibleInterface* header
            = member == "GetColumnHeaderCells" ? grid.columnHeader(column) : grid.rowHeader(row);
        if (header && header != cell && cell->role() != header->role())
            headers.push_back(header);
        return reply(references(headers), false);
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
