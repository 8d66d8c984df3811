#pragma once

#include <QHash>
#include <QList>
#include <QStringList>

namespace vzt::newsroom::news {

/// One entry of the texts in copy/: a line `[kind name] key=value key="two words"` and the lines under it.
struct Record {
    QString kind;
    QString name;
    QHash<QString, QString> values;
    QStringList lines;

    QString operator[](const char* key) const { return values.value(key); }
    QStringList list(const char* key) const { return values.value(key).split(',', Qt::SkipEmptyParts); }
    QString title() const { return lines.value(0); }
    QString summary() const { return lines.value(1); }
    int id() const { return values.value("id").toInt(); }
};

using Records = QList<const Record*>;

/// The texts are read on first use and never change. Safe on any thread.
namespace copy {

/// A file that the build puts beside the program.
QString filePath(const QString& name);

/// In the order in which they are written. The kind "item" stands for everything that a feed can list.
Records all(const QString& kind);
const Record* find(const QString& kind, const QString& name);
/// For a name that the texts themselves use. A wrong one is a fault in them, and ends the program.
const Record& get(const QString& kind, const QString& name);
Records items(const QStringList& names);
const Record* itemWithId(int id);

} // namespace copy
} // namespace vzt::newsroom::news
