#include "platform/foundation/Configuration.h"

#include "platform/foundation/Device.h"
#include "platform/foundation/Files.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <mutex>

namespace vzt {
namespace {

struct Entries {
    std::mutex mutex;
    QMap<QString, QString> values;
};

Entries& entries()
{
    static auto& entries = *new Entries;
    return entries;
}

QJsonObject stringTable(const QString& language, const QString& table)
{
    static std::mutex mutex;
    static auto& tables = *new QHash<QString, QJsonObject>;

    const QString name = "strings/" + language + '/' + table + ".json";
    const std::lock_guard lock(mutex);
    if (!tables.contains(name))
        tables[name] = QJsonDocument::fromJson(files::read(files::resourcePath(name)).value_or("")).object();
    return tables[name];
}

} // namespace

QString configuration::value(const QString& key)
{
    const std::lock_guard lock(entries().mutex);
    return entries().values.value(key);
}

QMap<QString, QString> configuration::section(const QString& name)
{
    const QString prefix = name + '/';
    const std::lock_guard lock(entries().mutex);
    const auto& values = entries().values;

    QMap<QString, QString> found;
    for (auto entry = values.lowerBound(prefix); entry != values.end() && entry.key().startsWith(prefix); ++entry)
        found.insert(entry.key().mid(prefix.size()), entry.value());
    return found;
}

QMap<QString, QString> configuration::all()
{
    const std::lock_guard lock(entries().mutex);
    return entries().values;
}

void configuration::setValue(const QString& key, const QString& value)
{
    const std::lock_guard lock(entries().mutex);
    entries().values.insert(key, value);
}

void configuration::replaceAll(QMap<QString, QString> values)
{
    const std::lock_guard lock(entries().mutex);
    entries().values = std::move(values);
}

// QSettings would split values at commas and cut them at semicolons, which addresses and keys may contain.
std::optional<QString> configuration::load(const QString& path)
{
    const auto contents = files::read(path);
    if (!contents)
        return "cannot read the configuration file " + path;

    QString prefix;
    int number = 0;
    for (const QString& rawLine : QString::fromUtf8(*contents).split('\n')) {
        ++number;
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith('#') || line.startsWith(';'))
            continue;

        if (line.startsWith('[') && line.endsWith(']')) {
            const QString name = line.mid(1, line.size() - 2).trimmed();
            prefix = name == "General" ? QString() : name + '/';
        } else if (const qsizetype equals = line.indexOf('='); equals > 0) {
            setValue(prefix + line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
        } else {
            return path + ':' + QString::number(number) + ": expected [section] or key=value";
        }
    }
    return std::nullopt;
}

QString configuration::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/vztnews/vztnews.conf";
}

QByteArray configuration::toIni(const QMap<QString, QString>& entries)
{
    QMap<QString, QString> sections;
    for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
        const qsizetype slash = entry.key().indexOf('/');
        sections[slash < 0 ? QString() : entry.key().left(slash)]
            += entry.key().mid(slash + 1) + '=' + entry.value() + '\n';
    }

    QString text;
    for (auto section = sections.begin(); section != sections.end(); ++section)
        text += (section.key().isEmpty() ? QString() : "\n[" + section.key() + "]\n") + section.value();
    return text.toUtf8();
}

QString bundle::identifier()
{
    return QStringLiteral("com.vztnews.VZTNews");
}

QString bundle::displayName()
{
    return QStringLiteral("VZT News");
}

QString bundle::shortVersion()
{
    return QStringLiteral(VZT_VERSION);
}

QString bundle::buildVersion()
{
    return QStringLiteral("1");
}

QString bundle::localizedString(const QString& key, const QString& table)
{
    for (const QString& language : {device::language(), QStringLiteral("en")}) {
        if (const QJsonValue text = stringTable(language, table).value(key); text.isString())
            return text.toString();
    }
    return key;
}

} // namespace vzt
