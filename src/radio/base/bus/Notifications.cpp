#include "radio/base/bus/Notifications.h"

#include "platform/foundation/Queue.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace vzt::radio::Notifications {
namespace {

struct Registration {
    std::weak_ptr<const Object> target;
    QString name;
    const Object* sender = nullptr;
    Subscription subscription;
};

/// Registrations always end outside the lock, since freeing a handler can free objects that unregister in turn.
class Registry {
public:
    static Registry& shared()
    {
        static auto* const registry = new Registry;
        return *registry;
    }

    void add(const Object* target, Registration registration)
    {
        std::vector<Registration> ended;
        const std::lock_guard lock(m_mutex);
        m_registrations.emplace(target, std::move(registration));
        if (m_registrations.size() < m_nextSweep)
            return;

        // Sweeping only when the table has doubled keeps registration constant in time.
        ended = take({m_registrations.begin(), m_registrations.end()},
            [](const Registration& entry) { return entry.target.expired(); });
        m_nextSweep = kFirstSweep + 2 * m_registrations.size();
    }

    using Filter = std::function<bool(const Registration&)>;

    void remove(const Object* target, const Filter& matches)
    {
        std::vector<Registration> ended;
        const std::lock_guard lock(m_mutex);
        ended = take(m_registrations.equal_range(target), matches);
    }

private:
    using Table = std::unordered_multimap<const Object*, Registration>;
    static constexpr size_t kFirstSweep = 64;

    std::vector<Registration> take(std::pair<Table::iterator, Table::iterator> range, const Filter& matches)
    {
        std::vector<Registration> taken;
        for (auto next = range.first; next != range.second;) {
            const auto entry = next++;
            if (matches(entry->second))
                taken.push_back(std::move(m_registrations.extract(entry).mapped()));
        }
        return taken;
    }

    std::mutex m_mutex;
    Table m_registrations;
    size_t m_nextSweep = kFirstSweep;
};

} // namespace

QString identifiedName(const QString& name, const QString& identifier)
{
    return name + ':' + identifier;
}

void registerForNotification(const QString& name, const Object* target, Handler handler, const Object* from)
{
    auto subscription = notifications().observe(name, from, guarded(target, std::move(handler)));
    Registry::shared().add(target, {target->weak_from_this(), name, from, std::move(subscription)});
}

void registerForNotification(
    const QString& name, const QString& identifier, const Object* target, Handler handler, const Object* from)
{
    registerForNotification(identifiedName(name, identifier), target, std::move(handler), from);
}

void unregisterForNotification(const QString& name, const Object* target, const Object* from)
{
    Registry::shared().remove(
        target, [&](const Registration& entry) { return entry.name == name && (!from || entry.sender == from); });
}

void unregisterForNotification(const QString& name, const QString& identifier, const Object* target, const Object* from)
{
    unregisterForNotification(identifiedName(name, identifier), target, from);
}

void unregisterForAllNotifications(const Object* target)
{
    Registry::shared().remove(target, [](const Registration&) { return true; });
}

void postNotification(const QString& name, std::shared_ptr<Object> object, QVariantMap userInfo)
{
    notifications().post(name, std::move(object), std::move(userInfo));
}

void postNotification(
    const QString& name, const QString& identifier, std::shared_ptr<Object> object, QVariantMap userInfo)
{
    postNotification(identifiedName(name, identifier), std::move(object), std::move(userInfo));
}

void postNotificationOnMain(const QString& name, std::shared_ptr<Object> object, QVariantMap userInfo)
{
    mainQueue().post([notification = Notification{name, std::move(object), std::move(userInfo)}] {
        notifications().post(notification);
    });
}

void postNotificationOnMain(
    const QString& name, const QString& identifier, std::shared_ptr<Object> object, QVariantMap userInfo)
{
    postNotificationOnMain(identifiedName(name, identifier), std::move(object), std::move(userInfo));
}

} // namespace vzt::radio::Notifications
