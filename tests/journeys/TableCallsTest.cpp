#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/support/application/Journey.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::DesktopElement;

using namespace test::atspi;
using test::kOnTheDesktop;

class TableCalls : public test::Journey {
protected:
    static QString donePath() { return test::home() + "/table-read"; }

    /// In the relaunched process: opens a story and brings its table into sight, and holds it there until the reader is
    /// done.
    void showTable(const news::KnownItem& story, const QString& cell)
    {
        ASSERT_EQ(open(), kDone);
        ASSERT_EQ(
            driver.run(QString("open vztnewsiphone://link/story,%1\nwait Done 20\nsleep 2").arg(story.id)), kDone);
        // Down the story a drag at a time, until the table's page has shown its cell.
        const QString shows = QString("wait '%1' 10").arg(cell);
        for (int drag = 0; drag < 4 && driver.run(shows) != kDone; ++drag)
            ASSERT_EQ(driver.run("drag 187 600 187 150 400\nsleep 1"), kDone);
        ASSERT_EQ(driver.run(shows), kDone);
        driver.settle();
        std::printf("showing\n");
        std::fflush(stdout);
        ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(donePath()); }, 120s)) << "never read";
    }

    /// In the first process: the application on the reader's desktop, once its table has reached the reader.
    void launchAndRead(const QString& cell)
    {
        QFile::remove(donePath());
        reader = std::make_unique<test::DesktopReader>();
        ASSERT_EQ(reader->complaint(), "");
        application = test::relaunchAlongside(kOnTheDesktop, reader->environment());
        for (QByteArray line; !line.startsWith("showing");) {
            line = application->readLine(120s);
            ASSERT_FALSE(line.isEmpty()) << "the application stopped short";
        }
        ASSERT_TRUE(test::waitUntil(
            [&] {
                elements = reader->read();
                return !pathOf("cell", cell).isEmpty();
            },
            30s))
            << "the table never showed";
    }

    /// The first element of that role and name that the reader read.
    QString pathOf(const QString& role, const QString& name) const
    {
        const auto found = std::ranges::find_if(
            elements, [&](const DesktopElement& element) { return element.role == role && element.name == name; });
        return found == elements.end() ? QString() : found->path;
    }

    /// Lets the application end, and answers whether it did so well.
    bool finish()
    {
        files::write(donePath(), {});
        return application->wait(60s) == 0;
    }

    QVariant ask(
        const QString& path, const QString& interface, const QString& method, const QVariantList& arguments = {})
    {
        const QDBusMessage reply = reader->callElement(path, interface, method, arguments);
        EXPECT_EQ(reply.type(), QDBusMessage::ReplyMessage)
            << method.toStdString() << ": " << reply.errorMessage().toStdString();
        return reply.arguments().value(0);
    }

    QVariant property(const QString& path, const QString& interface, const QString& name)
    {
        return ask(path, kProperties, "Get", {interface, name}).value<QDBusVariant>().variant();
    }

    /// The path of an element that the answer names.
    static QString pathIn(const QVariant& reference) { return test::pathOfReference(reference); }

    static QStringList pathsIn(const QVariant& references) { return test::pathsOfReferences(references); }

    /// The place of a cell, row first.
    std::pair<int, int> positionOf(const QString& cell)
    {
        const auto position = property(cell, kTableCell, "Position").value<QDBusArgument>();
        int row = -1, column = -1;
        position.beginStructure();
        position >> row >> column;
        position.endStructure();
        return {row, column};
    }

    std::unique_ptr<test::DesktopReader> reader;
    std::unique_ptr<test::ChildProcess> application;
    std::vector<DesktopElement> elements;
};

/// The story's table and its cells answer as a table of the desktop's does, although the web engine's own elements
/// count no rows and place every cell first: its size, the cell at each place and each cell's place, index and
/// headers. A call that is not the method's own is refused, and one far out of the table answers with nothing there.
TEST_F(TableCalls, TheTableAndItsCellsAnswerTheirPlacesAndHeaders)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showTable(news::kEmbedsStory, "Switching on");
    ASSERT_NO_FATAL_FAILURE(launchAndRead("Lantern walk"));
    const QString table = pathOf("table", "");
    const QString cell = pathOf("cell", "Lantern walk");
    const QString header = pathOf("column header", "Highlight");
    ASSERT_FALSE(table.isEmpty());

    EXPECT_TRUE(ask(table, kAccessible, "GetInterfaces").toStringList().contains(kTable));
    EXPECT_EQ(property(table, kTable, "NRows"), 4);
    EXPECT_EQ(property(table, kTable, "NColumns"), 3);
    EXPECT_EQ(pathIn(property(table, kTable, "Caption")), kNoElement);
    EXPECT_EQ(pathIn(ask(table, kTable, "GetAccessibleAt", {2, 1})), cell);
    EXPECT_EQ(pathIn(ask(table, kTable, "GetColumnHeader", {1})), header);
    EXPECT_EQ(ask(table, kTable, "GetColumnDescription", {2}), "Starts");
    EXPECT_EQ(ask(table, kTable, "GetIndexAt", {2, 1}), 7);
    EXPECT_EQ(ask(table, kTable, "GetRowAtIndex", {7}), 2);
    EXPECT_EQ(ask(table, kTable, "GetColumnAtIndex", {7}), 1);
    EXPECT_EQ(ask(table, kTable, "GetRowExtentAt", {2, 1}), 1);
    EXPECT_EQ(reader->callElement(table, kTable, "GetRowColumnExtentsAtIndex", {5}).arguments(),
        (QVariantList{true, 1, 2, 1, 1, false}));

    const QStringList interfaces = ask(cell, kAccessible, "GetInterfaces").toStringList();
    EXPECT_TRUE(interfaces.contains(kTableCell) && interfaces.contains(kComponent))
        << interfaces.join(' ').toStdString();
    EXPECT_EQ(positionOf(cell), std::pair(2, 1));
    EXPECT_EQ(property(cell, kTableCell, "RowSpan"), 1);
    EXPECT_EQ(pathIn(property(cell, kTableCell, "Table")), table);
    EXPECT_EQ(pathsIn(ask(cell, kTableCell, "GetColumnHeaderCells")), QStringList{header});
    EXPECT_EQ(pathsIn(ask(cell, kTableCell, "GetRowHeaderCells")), QStringList());
    EXPECT_EQ(pathsIn(ask(header, kTableCell, "GetColumnHeaderCells")), QStringList()) << "a header has none";
    EXPECT_EQ(reader->callElement(cell, kTableCell, "GetRowColumnSpan").arguments(), (QVariantList{2, 1, 1, 1}));
    const auto attributes = qdbus_cast<QMap<QString, QString>>(ask(cell, kAccessible, "GetAttributes"));
    EXPECT_EQ(attributes.value("table-cell-index"), "7");

    // Far out of the table there is nothing; a row is no cell; a call with another method's arguments is refused.
    EXPECT_EQ(pathIn(ask(table, kTable, "GetAccessibleAt", {4, 0})), kNoElement);
    EXPECT_EQ(pathIn(ask(table, kTable, "GetColumnHeader", {-1})), kNoElement);
    EXPECT_EQ(ask(table, kTable, "GetRowAtIndex", {12}), -1);
    EXPECT_EQ(ask(table, kTable, "GetIndexAt", {2147483647, 2147483647}), -1);
    const QDBusMessage ofRow = reader->callElement(pathOf("row", ""), kTableCell, "GetColumnHeaderCells");
    EXPECT_EQ(ofRow.type(), QDBusMessage::ErrorMessage);
    for (const auto& [interface, method, arguments] : std::initializer_list<std::tuple<QString, QString, QVariantList>>{
             {kTable, "GetAccessibleAt", {2}}, {kTable, "GetRowHeader", {QString("one")}},
             {kTableCell, "GetRowColumnSpan", {1}}, {kTableCell, "GetPosition", {}}}) {
        const QDBusMessage refused = reader->callElement(cell, interface, method, arguments);
        EXPECT_EQ(refused.type(), QDBusMessage::ErrorMessage) << method.toStdString();
    }

    EXPECT_TRUE(finish());
}

/// A table whose headers span columns and rows: each cell stands in the place that the cells before and above leave it,
/// spans what it covers, and has every header above it in its columns, the nearest first. Its caption is its own,
/// before its rows.
TEST_F(TableCalls, CellsThatSpanPlacesTakeThemAll)
{
    if (test::relaunchStage() == kOnTheDesktop)
        return showTable(news::KnownItem{"tolls", 48100103, "Who pays for the bridge?"}, "2.7m");
    ASSERT_NO_FATAL_FAILURE(launchAndRead("2.7m"));
    // Named by its caption, which it answers as its own.
    const QString table = pathOf("table", "Where the money comes from");
    ASSERT_FALSE(table.isEmpty());
    const auto atTable = std::ranges::find(elements, table, &DesktopElement::path);
    const auto heading = std::find_if(
        atTable, elements.end(), [](const DesktopElement& element) { return element.role == "heading"; });
    ASSERT_NE(heading, elements.end());
    const QString caption = heading->path;
    const QString source = pathOf("column header", "Source");
    const QString year = pathOf("column header", "This year");
    const QString amount = pathOf("column header", "Amount");
    const QString cell = pathOf("cell", "2.7m");

    EXPECT_EQ(pathIn(property(table, kTable, "Caption")), caption);
    EXPECT_EQ(pathIn(property(table, kTable, "Summary")), kNoElement);
    EXPECT_EQ(property(table, kTable, "NRows"), 5);
    EXPECT_EQ(property(table, kTable, "NColumns"), 3);
    EXPECT_EQ(positionOf(source), std::pair(0, 0));
    EXPECT_EQ(property(source, kTableCell, "RowSpan"), 2);
    EXPECT_EQ(positionOf(year), std::pair(0, 1));
    EXPECT_EQ(property(year, kTableCell, "ColumnSpan"), 2);
    EXPECT_EQ(positionOf(amount), std::pair(1, 1));
    EXPECT_EQ(positionOf(cell), std::pair(2, 1));
    EXPECT_EQ(pathIn(ask(table, kTable, "GetAccessibleAt", {1, 0})), source);
    EXPECT_EQ(pathIn(ask(table, kTable, "GetAccessibleAt", {0, 2})), year);
    EXPECT_EQ(pathIn(ask(table, kTable, "GetColumnHeader", {1})), amount) << "the column's own";
    EXPECT_EQ(pathIn(ask(table, kTable, "GetColumnHeader", {0})), source);
    EXPECT_EQ(ask(table, kTable, "GetColumnExtentAt", {0, 2}), 2);
    EXPECT_EQ(pathsIn(ask(cell, kTableCell, "GetColumnHeaderCells")), (QStringList{amount, year}));
    EXPECT_EQ(pathsIn(ask(amount, kTableCell, "GetColumnHeaderCells")), QStringList{year});
    EXPECT_TRUE(finish());
}

} // namespace
} // namespace vzt
