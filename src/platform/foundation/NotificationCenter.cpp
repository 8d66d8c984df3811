/*
 * Keeps observers by notification name and calls their handlers directly from `post`. Registering
 * returns a subscription whose callback marks the observer inactive and removes it. The mutex
 * guards only the table and is not held during handlers, so a handler may observe, post or cancel.
 */
#include "platform/foundation/NotificationCenter.h"

#include <QHash>

#include <atomic>
#include <mutex>
#include <vector>

namespace vzt {
namespace {

struct Observer {
    // Only compared as an address, never followed.
    const Object* sender = nullptr;
    NotificationCenter::Handler handler;
    std::atomic<bool> isActive = true;
};

} // namespace

struct NotificationCenter::State {
    std::mutex mutex;
    QHash<QString, std::vector<std::shared_ptr<Observer>>> observers;
};

NotificationCenter::NotificationCenter()
    : m_state(std::make_shared<State>())
{
}

NotificationCenter& NotificationCenter::defaultCenter()
{
    static auto& center = *new NotificationCenter;
    return center;
}

Subscription NotificationCenter::observe(const QString& name, Handler handler)
{
    return observe(name, nullptr, std::move(handler));
}

Subscription NotificationCenter::observe(const QString& name, const Object* sender, Handler handler)
{
    const auto observer = std::make_shared<Observer>(sender, std::move(handler));
    const std::lock_guard lock(m_state->mutex);
    m_state->observers[name].push_back(observer);

    // The callback shares the state, so a subscription may outlive its center.
    return Subscription([state = m_state, name, observer] {
        // A post already under way holds its own copy of the list, so removal alone would not stop
        // it; the flag does.
        observer->isActive = false;
        const std::lock_guard lock(state->mutex);
        auto& observers = state->observers[name];
        std::erase(observers, observer);
        if (observers.empty())
            state->observers.remove(name);
    });
}

void NotificationCenter::post(const QString& name, std::shared_ptr<Object> object, QVariantMap userInfo)
{
    post(Notification{name, std::move(object), std::move(userInfo)});
}

void NotificationCenter::post(const Notification& notification)
{
    std::unique_lock lock(m_state->mutex);
    // The copied list shares the observers, so they stay alive until this post ends.
    const auto observers = m_state->observers.value(notification.name);
    lock.unlock();

    for (const auto& observer : observers) {
        if (observer->isActive && (!observer->sender || observer->sender == notification.object.get()))
            observer->handler(notification);
    }
}

} // namespace vzt
