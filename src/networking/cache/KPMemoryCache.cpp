/*
 * Keeps items in a hash that one mutex guards, so lookups, stores, removals and the clearing on a
 * memory warning can come from different threads.
 */
#include "networking/cache/KPMemoryCache.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"

namespace vzt {

void KPMemoryCache::setUp()
{
    KPCache::setUp();
    m_memoryWarning = notifications().observe(
        kApplicationDidReceiveMemoryWarningNotification, guarded(this, [this](const Notification&) { clear(); }));
}

void KPMemoryCache::removeObjectForKey(const QString& key)
{
    const std::lock_guard lock(m_mutex);
    m_cacheNodes.remove(key);
}

KPCache::Item KPMemoryCache::cacheItemForKey(const QString& key)
{
    // An absent key yields a null item, which hasObjectForKey relies on.
    const std::lock_guard lock(m_mutex);
    return m_cacheNodes.value(key);
}

std::optional<Error> KPMemoryCache::clear()
{
    const std::lock_guard lock(m_mutex);
    m_cacheNodes.clear();
    return std::nullopt;
}

bool KPMemoryCache::addValidatedObject(const Item& item, const QString& key, std::optional<Error>*)
{
    // Replaces an item already under the key. Storing here cannot fail, so the error argument is
    // left untouched.
    const std::lock_guard lock(m_mutex);
    m_cacheNodes.insert(key, item);
    return true;
}

} // namespace vzt
