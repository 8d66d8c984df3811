#pragma once

#include "networking/cache/KPHTTPCache.h"

namespace vzt {

/// Decides by a request's cache policy whether a stored answer may stand in at some moment of its transfer.
class KPHTTPCacheLoader {
public:
    enum class LoadState { BeforeTransfer = 0, NotModified = 1, Failed = 2 };

    /// Without a cache it takes the shared one.
    KPHTTPCacheLoader(std::shared_ptr<KPNetworkRequest> request, std::shared_ptr<KPHTTPCache> cache);

    /// Null when there is no cache at all.
    KPHTTPCache* cache() const { return m_cache.get(); }
    std::shared_ptr<KPCachedNetworkResponse> cachedResponseForLoadState(LoadState state) const;

    bool canPreloadResponseForCachePolicy(int policy) const;
    static bool canLoadIfNotModifiedForCachePolicy(int policy);
    static bool canLoadOnErrorForCachePolicy(int policy);

private:
    const std::shared_ptr<KPNetworkRequest> m_request;
    const std::shared_ptr<KPHTTPCache> m_cache;
};

namespace KPConditionalGetHelper {

bool canUseConditionalGetForRequest(const KPNetworkRequest& request);
/// Adds the stored answer's validators to `outgoing`, and answers whether there was an answer to take them from.
bool configureConditionalGetRequest(http::Request& outgoing, const KPNetworkRequest& request, KPHTTPCache* cache);

} // namespace KPConditionalGetHelper
} // namespace vzt
