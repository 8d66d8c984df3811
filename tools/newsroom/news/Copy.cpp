/*
 * Reads the newsroom's text files into records and looks them up by kind, name or id. The first
 * lookup reads the files, in a fixed order, into one list that lasts until the program ends; the
 * pointers and references handed out lead into that list and so stay valid. Lookups go through the
 * list from the start, so the first of two equal records wins.
 */
#include "tools/newsroom/news/Copy.h"

#include "platform/foundation/Files.h"

#include <QDir>
#include <QRegularExpression>

namespace vzt::newsroom::news {
namespace {

Record recordHeadedBy(const QString& line)
{
    // Both alternatives capture into group 2, so a quoted value arrives without its quotes and a
    // bare one ends at the next space.
    static const auto& value = *new QRegularExpression(R"re((\w+)=(?|"([^"]*)"|(\S+)))re");
    const QString head = line.mid(1).section(']', 0, 0);
    Record record{.kind = head.section(' ', 0, 0), .name = head.section(' ', 1)};
    for (const auto& match : value.globalMatch(line))
        record.values.insert(match.captured(1), match.captured(2));
    return record;
}

QList<Record> readRecords()
{
    QList<Record> records;
    for (const char* file : {"pages.txt", "people.txt", "pictures.txt", "stories.txt"}) {
        const auto text = files::read(copy::filePath(file));
        if (!text)
            qFatal("The newsroom cannot read %s", qPrintable(copy::filePath(file)));
        for (const QString& line : QString::fromUtf8(*text).split('\n', Qt::SkipEmptyParts)) {
            // A text line joins the record begun last, even one from the file before, so each file
            // should open with a heading. Blank lines and those that start with "#" are dropped.
            if (line.startsWith('['))
                records.append(recordHeadedBy(line));
            else if (!line.startsWith('#'))
                records.last().lines.append(line);
        }
    }
    return records;
}

const QList<Record>& records()
{
    static const auto& records = *new QList<Record>(readRecords());
    return records;
}

bool isOfKind(const Record& record, const QString& kind)
{
    // Having a section is what makes a record an item, whatever its own kind is.
    return kind == u"item" ? record.values.contains(QStringLiteral("section")) : record.kind == kind;
}

} // namespace

QString copy::filePath(const QString& name)
{
    return QDir::cleanPath(files::resourcePath("../vztnews-newsroom/news/" + name));
}

Records copy::all(const QString& kind)
{
    Records found;
    for (const Record& record : records()) {
        if (isOfKind(record, kind))
            found.append(&record);
    }
    return found;
}

const Record* copy::find(const QString& kind, const QString& name)
{
    for (const Record& record : records()) {
        if (record.name == name && isOfKind(record, kind))
            return &record;
    }
    return nullptr;
}

const Record& copy::get(const QString& kind, const QString& name)
{
    const Record* record = find(kind, name);
    if (!record)
        qFatal("The newsroom's texts have no %s \"%s\"", qPrintable(kind), qPrintable(name));
    return *record;
}

// Keeps the order of the names and any repeats.
Records copy::items(const QStringList& names)
{
    Records found;
    for (const QString& name : names)
        found.append(&get("item", name));
    return found;
}

const Record* copy::itemWithId(int id)
{
    for (const Record* item : all("item")) {
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

} // namespace vzt::newsroom::news
