/*
 * Implements the storage steps of KPCache over a hash in memory, with no file behind it.
 */
#pragma once

#include "networking/cache/KPCache.h"

#include <mutex>

namespace vzt {

/// A cache without a limit, which a memory warning empties.
class KPMemoryCache : public KPCache {
public:
    bool hasObjectForKey(const QString& key) override { return cacheItemForKey(key) != nullptr; }
    void removeObjectForKey(const QString& key) override;
    Item cacheItemForKey(const QString& key) override;
    std::optional<Error> clear() override;

protected:
    void setUp() override;
    bool addValidatedObject(const Item& item, const QString& key, std::optional<Error>* error) override;

private:
    // Guards m_cacheNodes. It is not recursive, so code that holds it must not call clear or
    // cacheItemForKey.
    std::mutex m_mutex;
    QHash<QString, Item> m_cacheNodes;
    Subscription m_memoryWarning;
};

} // namespace vzt
