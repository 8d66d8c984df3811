#include "platform/foundation/UserDefaults.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Queue.h"

#include <map>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace vzt {
namespace {

const QString kNewValueKey = QStringLiteral("value");

/// The value as it will read after a restart, so that writing it again then counts as no change.
QVariant normalised(const QVariant& value)
{
    return value.typeId() == QMetaType::QStringList ? value.toList() : value;
}

/// Writes every file of defaults in turn, each one synced before it replaces the old, so that neither a crash nor a
/// power cut can leave a part of one.
SerialQueue& disk()
{
    static auto& queue = *new SerialQueue("defaults");
    return queue;
}

} // namespace

struct UserDefaults::State {
    /// With the mutex held. The map in memory stays what every reader here sees; the disk follows it. Only a copy of
    /// the map is taken here: the worker turns it into text, so a change costs its caller no more than the value
    /// itself.
    void save(Written written)
    {
        // Saves that come while the disk is busy are folded into one of the newest contents.
        const bool isQueued = unwritten.has_value();
        unwritten = stored;
        if (written)
            waiting.push_back(std::move(written));
        if (isQueued)
            return;
        ++writesUnderWay;
        disk().post([this] { write(); });
    }

    /// With the mutex held.
    void saveIfUnsure(Written written)
    {
        // The file may still lack the values after a failed write, and one on its way may yet fail.
        if (!isSaved || writesUnderWay > 0)
            save(std::move(written));
        else if (written)
            mainQueue().post([written = std::move(written)] { written(true); });
    }

    void write()
    {
        std::unique_lock lock(mutex);
        const QVariantMap contents = *std::exchange(unwritten, std::nullopt);
        std::vector<Written> told = std::exchange(waiting, {});
        lock.unlock();
        const auto xml = plist::toXml(contents);
        const bool isWritten = xml && files::write(path, *xml, files::Access::OwnerOnly);
        lock.lock();
        isSaved = isWritten;
        --writesUnderWay;
        lock.unlock();
        for (Written& written : told)
            mainQueue().post([written = std::move(written), isWritten] { written(isWritten); });
    }

    QString path;
    std::mutex mutex;
    QVariantMap stored;
    QVariantMap registered;
    std::optional<QVariantMap> unwritten;
    /// Those who wait to hear how the write of `unwritten` goes.
    std::vector<Written> waiting;
    /// Whether the last write of the file succeeded.
    bool isSaved = true;
    /// Writes on the disk's queue or running.
    int writesUnderWay = 0;
    NotificationCenter changes;
};

UserDefaults& UserDefaults::standard()
{
    static const QString name = bundle::identifier();
    return group(name);
}

UserDefaults& UserDefaults::group(const QString& name)
{
    // Each home has defaults of its own; those of a home that the process has left live on for whoever holds them.
    static std::mutex mutex;
    static auto& groups = *new std::map<std::pair<QString, QString>, UserDefaults>;

    const std::lock_guard lock(mutex);
    const std::pair key(files::homeDirectory(), name);
    if (const auto found = groups.find(key); found != groups.end())
        return found->second;
    return groups.try_emplace(key, files::libraryDirectory() + "/Preferences/" + name + ".plist").first->second;
}

UserDefaults::UserDefaults(const QString& path)
    : m_state(std::make_unique<State>())
{
    m_state->path = path;
    m_state->stored = plist::readFile(path).value_or(QVariant()).toMap();
}

UserDefaults::~UserDefaults()
{
    waitUntilSaved();
}

void UserDefaults::waitUntilSaved()
{
    disk().runAndWait([] {});
}

void UserDefaults::registerDefaults(const QVariantMap& defaults)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->registered.insert(defaults);
}

QVariant UserDefaults::value(const QString& key) const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->stored.value(key, m_state->registered.value(key));
}

std::optional<QString> UserDefaults::string(const QString& key) const
{
    const QVariant found = value(key);
    const bool isText = found.canConvert<QString>() && found.typeId() != QMetaType::QByteArray
        && found.typeId() != QMetaType::QDateTime;
    return isText ? std::optional(found.toString()) : std::nullopt;
}

std::optional<QDateTime> UserDefaults::date(const QString& key) const
{
    const QVariant found = value(key);
    return found.typeId() == QMetaType::QDateTime ? std::optional(found.toDateTime()) : std::nullopt;
}

bool UserDefaults::boolean(const QString& key) const
{
    return boolOf(value(key));
}

qint64 UserDefaults::integer(const QString& key) const
{
    return integerOf(value(key));
}

double UserDefaults::real(const QString& key) const
{
    return doubleOf(value(key));
}

QStringList UserDefaults::keys() const
{
    const std::lock_guard lock(m_state->mutex);
    return m_state->stored.keys();
}

bool UserDefaults::setValue(const QString& key, const QVariant& value, Written written)
{
    const QVariant newValue = normalised(value);
    std::unique_lock lock(m_state->mutex);
    if (m_state->stored.value(key) == newValue) {
        m_state->saveIfUnsure(std::move(written));
        return true;
    }

    if (!newValue.isValid())
        m_state->stored.remove(key);
    else if (plist::canHold(newValue))
        m_state->stored.insert(key, newValue);
    else
        return false; // One value that no property list can hold would make every later save fail.
    m_state->save(std::move(written));
    lock.unlock();

    m_state->changes.post(key, nullptr, {{kNewValueKey, this->value(key)}});
    return true;
}

void UserDefaults::whenWritten(Written written)
{
    const std::lock_guard lock(m_state->mutex);
    m_state->saveIfUnsure(std::move(written));
}

QString UserDefaults::path() const
{
    return m_state->path;
}

Subscription UserDefaults::observe(const QString& key, std::function<void(const QVariant&)> handler)
{
    return m_state->changes.observe(
        key, [handler = std::move(handler)](const Notification& change) { handler(change.userInfo[kNewValueKey]); });
}

} // namespace vzt
