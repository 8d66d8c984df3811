#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

/// Property lists hold booleans, integers, reals, `QString`, `QDateTime`, `QByteArray`, `QVariantList` (or
/// `QStringList`) and `QVariantMap`.
namespace vzt::plist {

/// Whether `root` and all that it holds are of those kinds, without writing anything out.
bool canHold(const QVariant& root);
/// Nothing when `root` holds a value of another kind, null included.
std::optional<QByteArray> toXml(const QVariant& root);
/// Nothing when `xml` is damaged.
std::optional<QVariant> fromXml(const QByteArray& xml);

/// The same in the compact binary form.
std::optional<QByteArray> toBinary(const QVariant& root);
std::optional<QVariant> fromBinary(const QByteArray& bytes);

/// Replaces the file atomically, in XML.
bool writeFile(const QString& path, const QVariant& root);
/// Nothing when the file is missing, unreadable or damaged.
std::optional<QVariant> readFile(const QString& path);

} // namespace vzt::plist
