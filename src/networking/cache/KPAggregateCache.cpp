/*
 * Joins two caches behind the `KPCache` interface. A store goes to the caches that its type bits
 * name and a removal to both, while a read asks the memory cache first and fills it from the
 * persistent one on a miss. `affectedCachesForCacheType` leaves out a null cache, so the loops
 * need no check of their own. No lock here spans both caches, so another thread can see a change
 * in one before the other.
 */
#include "networking/cache/KPAggregateCache.h"

#include <algorithm>

namespace vzt {

KPAggregateCache::KPAggregateCache(std::shared_ptr<KPCache> memoryCache, std::shared_ptr<KPCache> persistentCache)
    : m_memoryCache(std::move(memoryCache))
    , m_persistentCache(std::move(persistentCache))
{
}

bool KPAggregateCache::addObject(const Item& item, const QString& key, std::optional<Error>* error, int cacheType)
{
    // This overload does not pass through the base class's `addObject`, so it has to make the
    // checks itself.
    if (!isObjectValid(item, error) || !isKeyValid(key, error))
        return false;
    bool wasAdded = false;
    // `|=` does not short-circuit, so the second cache is tried even after the first took the
    // item. Type 3 tries both, 2 only the persistent one, and 0 none, which answers false without
    // an error.
    for (KPCache* cache : affectedCachesForCacheType(cacheType))
        wasAdded |= cache->addObject(item, key, error);
    return wasAdded;
}

bool KPAggregateCache::addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error)
{
    return addObject(item, key, error, defaultCacheType);
}

bool KPAggregateCache::hasObjectForKey(const QString& key)
{
    return std::ranges::any_of(allCaches(), [&](KPCache* cache) { return cache->hasObjectForKey(key); });
}

void KPAggregateCache::removeObjectForKey(const QString& key)
{
    for (KPCache* cache : allCaches())
        cache->removeObjectForKey(key);
}

bool KPAggregateCache::isObjectCurrentForKey(const QString& key)
{
    return std::ranges::any_of(allCaches(), [&](KPCache* cache) { return cache->isObjectCurrentForKey(key); });
}

KPCache::Item KPAggregateCache::cacheItemForKey(const QString& key)
{
    if (Item item = m_memoryCache ? m_memoryCache->cacheItemForKey(key) : nullptr)
        return item;

    Item item = m_persistentCache ? m_persistentCache->cacheItemForKey(key) : nullptr;
    // A refused copy costs only the speed of the next read, so the result is ignored.
    if (item && m_memoryCache)
        m_memoryCache->addObject(item, key);
    return item;
}

std::optional<Error> KPAggregateCache::clear()
{
    std::optional<Error> failure;
    // A failure does not stop the loop. If both caches fail, the persistent one's error is
    // returned, as it comes last.
    for (KPCache* cache : allCaches()) {
        if (auto error = cache->clear())
            failure = std::move(error);
    }
    return failure;
}

std::vector<KPCache*> KPAggregateCache::affectedCachesForCacheType(int cacheType) const
{
    std::vector<KPCache*> caches;
    if ((cacheType & Memory) && m_memoryCache)
        caches.push_back(m_memoryCache.get());
    if ((cacheType & Persistent) && m_persistentCache)
        caches.push_back(m_persistentCache.get());
    return caches;
}

} // namespace vzt
