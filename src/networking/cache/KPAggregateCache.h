#pragma once

#include "networking/cache/KPCache.h"

namespace vzt {

/// A memory cache in front of a persistent one. Reading from the second copies the item into the first.
class KPAggregateCache : public KPCache {
public:
    enum CacheType { Memory = 1, Persistent = 2 };
    static constexpr int defaultCacheType = Memory | Persistent;

    /// Either may be null.
    KPAggregateCache(std::shared_ptr<KPCache> memoryCache, std::shared_ptr<KPCache> persistentCache);

    const std::shared_ptr<KPCache>& memoryCache() const { return m_memoryCache; }
    const std::shared_ptr<KPCache>& persistentCache() const { return m_persistentCache; }

    using KPCache::addObject;
    /// Tries every cache that the `CacheType` bits name, and answers whether any of them took the item.
    bool addObject(const Item& item, const QString& key, std::optional<Error>* error, int cacheType);

    bool hasObjectForKey(const QString& key) override;
    void removeObjectForKey(const QString& key) override;
    bool isObjectCurrentForKey(const QString& key) override;
    Item cacheItemForKey(const QString& key) override;
    std::optional<Error> clear() override;

protected:
    bool addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error) override;

private:
    std::vector<KPCache*> affectedCachesForCacheType(int cacheType) const;
    std::vector<KPCache*> allCaches() const { return affectedCachesForCacheType(Memory | Persistent); }

    const std::shared_ptr<KPCache> m_memoryCache;
    const std::shared_ptr<KPCache> m_persistentCache;
};

} // namespace vzt
