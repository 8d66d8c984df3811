#pragma once

#include <QMap>
#include <QString>

#include <optional>

/// The installation's settings: every host, key and certificate. Read from an INI file; safe on any thread.
///
/// Keys before the first section stand alone ("SERVER_URL"); others are "section/key". Values are taken as written.
namespace vzt::configuration {

inline const QString kServerUrl = QStringLiteral("SERVER_URL");

/// Empty when not set.
QString value(const QString& key);
/// A section's entries, without the section's name in the keys.
QMap<QString, QString> section(const QString& name);
QMap<QString, QString> all();
void setValue(const QString& key, const QString& value);
/// Puts `entries` in the place of every entry, as when one settings file after another is read.
void replaceAll(QMap<QString, QString> entries);

/// Adds the file's entries. Answers a one-line complaint when it cannot be read.
std::optional<QString> load(const QString& path);
QString defaultPath();
/// The text of a file that `load` reads as `entries`.
QByteArray toIni(const QMap<QString, QString>& entries);

} // namespace vzt::configuration

/// What the program knows about itself.
namespace vzt::bundle {

QString identifier();
QString displayName();
/// The version that readers see, and the build's own number.
QString shortVersion();
QString buildVersion();

/// The text for `key` in the reader's language, from strings/<language>/<table>.json among the resources. A missing
/// key gives the key.
QString localizedString(const QString& key, const QString& table = QStringLiteral("Localizable"));

} // namespace vzt::bundle
