/*
 * Decides which network answers may be stored and for how long, and keeps them in any `KPCache` as
 * archived records. `storeResponse` asks `canStoreResponse`, archives a `KPCachedNetworkResponse`
 * and files it under the request's cache key with the resolved expiry. `responseForRequest`
 * reverses this and treats an unreadable record as a miss. Server headers affect both decisions
 * only when the request's configuration respects them.
 */
#include "networking/cache/KPHTTPCache.h"

#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPHTTPServerCacheValidator.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HomeInstance.h"

namespace vzt {
namespace {

KPHTTPOperationConfiguration configurationOf(const KPNetworkRequest& request)
{
    return request.configuration.value_or(KPHTTPOperationConfiguration());
}

/// The headers that have a say in caching: none unless the request respects them.
http::Headers respectedHeaders(const KPNetworkResponse& response, const KPNetworkRequest& request)
{
    // Without a head there is nothing to read, so a missing `urlResponse` counts like headers that
    // are not respected.
    const bool areRespected = configurationOf(request).shouldRespectCacheControlHeaders && response.urlResponse;
    return areRespected ? response.urlResponse->headers : http::Headers();
}

/// The shared answers of one home.
struct HomeCache {
    // A folder that cannot be made yields a null disk cache, which `withCache` passes on as null,
    // so users of the shared cache must check for it. The archive classes are needed to decode the
    // records again.
    const std::shared_ptr<KPHTTPCache> cache = KPHTTPCache::withCache(KPDiskCache::withDiskPath(
        files::cachesDirectory() + "/SharedKPHTTPCache", KPCachedNetworkResponse::archiveClasses()));
};

} // namespace

std::shared_ptr<KPHTTPCache> KPHTTPCache::sharedHTTPCache()
{
    return homeInstanceOf<HomeCache>().cache;
}

std::shared_ptr<KPHTTPCache> KPHTTPCache::withCache(std::shared_ptr<KPCache> cache)
{
    return cache ? make<KPHTTPCache>(std::move(cache)) : nullptr;
}

KPHTTPCache::KPHTTPCache(std::shared_ptr<KPCache> cache)
    : m_cache(std::move(cache))
{
}

void KPHTTPCache::storeResponse(const KPNetworkResponse& response, const KPNetworkRequest& request)
{
    if (!canStoreResponse(response, request))
        return;
    const QVariant record = archived(KPCachedNetworkResponse::cachedResponseWithResponse(response));
    m_cache->addObject(
        make<KPCacheItem>(record, resolvedExpirationDateForResponse(response, request)), request.cacheKey());
}

std::shared_ptr<KPCachedNetworkResponse> KPHTTPCache::responseForRequest(
    const KPNetworkRequest& request, bool ignoreExpiration)
{
    // Either the argument or the cache-wide flag is enough to ignore expiry. With neither, an
    // expired record is removed by the lookup and null comes back.
    const auto response = unarchived<KPCachedNetworkResponse>(
        m_cache->objectForKey(request.cacheKey(), ignoreExpiration || m_returnsExpiredResponses));
    // Nothing is stored without data, so such a record is damaged.
    return response && response->data.isValid() ? response : nullptr;
}

bool KPHTTPCache::isResponseCurrentForRequest(const KPNetworkRequest& request)
{
    // Goes by the stored expiry alone: `setReturnsExpiredResponses` does not change this answer,
    // and an expired record stays in place.
    return m_cache->isObjectCurrentForKey(request.cacheKey());
}

bool KPHTTPCache::canStoreResponse(const KPNetworkResponse& response, const KPNetworkRequest& request)
{
    // The body of a streamed answer is not in the response; storing that would serve an empty one later.
    const KPHTTPOperationConfiguration configuration = configurationOf(request);
    if (!request.cachesResponse || (configuration.cachePolicy & KPHTTPCachePolicyDoNotStore)
        || configuration.outputStream)
        return false;
    // An answer that came from the cache is refused because storing it again would give old data a
    // new expiry.
    if (response.error || !response.data.isValid() || response.isCachedResult)
        return false;
    return KPHTTPServerCacheValidator::canCacheResponseWithHeaders(respectedHeaders(response, request));
}

QDateTime KPHTTPCache::resolvedExpirationDateForResponse(
    const KPNetworkResponse& response, const KPNetworkRequest& request)
{
    // A date from respected headers wins. Otherwise the configured interval counts from now, so
    // 300 s gives a record that is current for five minutes.
    return KPHTTPServerCacheValidator::expirationDateForHeaders(respectedHeaders(response, request))
        .value_or(expirationDateIn(configurationOf(request).expirationTimeInterval));
}

} // namespace vzt
