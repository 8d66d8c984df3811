#pragma once

#include "networking/cache/KPCache.h"
#include "networking/cache/KPCachedNetworkResponse.h"
#include "networking/request/KPNetworkRequest.h"

#include <atomic>

namespace vzt {

/// Stored answers, each under its request's cache key. Safe on any thread.
class KPHTTPCache : public Object {
public:
    /// The home in use's, on disk, in "SharedKPHTTPCache" among its caches. Null when that folder cannot be made.
    static std::shared_ptr<KPHTTPCache> sharedHTTPCache();
    /// Null without a cache.
    static std::shared_ptr<KPHTTPCache> withCache(std::shared_ptr<KPCache> cache);

    explicit KPHTTPCache(std::shared_ptr<KPCache> cache);

    const std::shared_ptr<KPCache>& cache() const { return m_cache; }

    /// While set, every lookup ignores expiry.
    bool returnsExpiredResponses() const { return m_returnsExpiredResponses; }
    void setReturnsExpiredResponses(bool returnsExpired) { m_returnsExpiredResponses = returnsExpired; }

    /// Does nothing for an answer that may not be stored, and keeps quiet about a failure.
    void storeResponse(const KPNetworkResponse& response, const KPNetworkRequest& request);
    /// A lookup that honours expiry deletes the expired answer it meets.
    std::shared_ptr<KPCachedNetworkResponse> responseForRequest(const KPNetworkRequest& request, bool ignoreExpiration);
    bool isResponseCurrentForRequest(const KPNetworkRequest& request);
    std::optional<Error> removeAllResponses() { return m_cache->clear(); }

    static bool canStoreResponse(const KPNetworkResponse& response, const KPNetworkRequest& request);
    static QDateTime resolvedExpirationDateForResponse(
        const KPNetworkResponse& response, const KPNetworkRequest& request);

private:
    const std::shared_ptr<KPCache> m_cache;
    std::atomic<bool> m_returnsExpiredResponses = false;
};

} // namespace vzt
