/*
 * Chooses, from a request's cache policy bits, whether a stored answer may stand in for the
 * network at each stage of a load. `cachedResponseForLoadState` serves the moments before a
 * transfer, after a "not modified" reply and after a failure. `KPConditionalGetHelper` prepares
 * the middle case by sending the stored answer's validators with the request. Both use the same
 * policy test, so a conditional request goes out only where its "not modified" reply can be
 * answered from the cache.
 */
#include "networking/cache/KPHTTPCacheLoader.h"

namespace vzt {
namespace {

int cachePolicyOf(const KPNetworkRequest& request)
{
    return request.configuration ? request.configuration->cachePolicy : 0;
}

} // namespace

KPHTTPCacheLoader::KPHTTPCacheLoader(std::shared_ptr<KPNetworkRequest> request, std::shared_ptr<KPHTTPCache> cache)
    : m_request(std::move(request))
    , m_cache(cache ? std::move(cache) : KPHTTPCache::sharedHTTPCache())
{
}

std::shared_ptr<KPCachedNetworkResponse> KPHTTPCacheLoader::cachedResponseForLoadState(LoadState state) const
{
    const int policy = cachePolicyOf(*m_request);
    // The ignore bit overrides every other policy bit, in all three states.
    if (!m_cache || (policy & KPHTTPCachePolicyIgnoreCache))
        return nullptr;

    switch (state) {
    case LoadState::BeforeTransfer:
        return canPreloadResponseForCachePolicy(policy) ? m_cache->responseForRequest(*m_request, false) : nullptr;
    // Expiry is ignored here and after a failure: the server has just confirmed the stored answer,
    // or there is no newer one to be had.
    case LoadState::NotModified:
        return canLoadIfNotModifiedForCachePolicy(policy) ? m_cache->responseForRequest(*m_request, true) : nullptr;
    case LoadState::Failed:
        return canLoadOnErrorForCachePolicy(policy) ? m_cache->responseForRequest(*m_request, true) : nullptr;
    }
    return nullptr;
}

bool KPHTTPCacheLoader::canPreloadResponseForCachePolicy(int policy) const
{
    if (policy & KPHTTPCachePolicyPreloadAvailable)
        return true;
    // Testing currency first leaves an expired answer stored, so that it can still be revalidated
    // or used after an error. Going straight to `responseForRequest` would delete it.
    return (policy & KPHTTPCachePolicyPreloadIfCurrent) && m_cache && m_cache->isResponseCurrentForRequest(*m_request);
}

bool KPHTTPCacheLoader::canLoadIfNotModifiedForCachePolicy(int policy)
{
    // Preload-if-current is included because an answer that has expired under it is the one worth
    // revalidating.
    return policy & (KPHTTPCachePolicyPreloadIfCurrent | KPHTTPCachePolicyLoadIfNotModified);
}

bool KPHTTPCacheLoader::canLoadOnErrorForCachePolicy(int policy)
{
    return policy & KPHTTPCachePolicyLoadOnError;
}

bool KPConditionalGetHelper::canUseConditionalGetForRequest(const KPNetworkRequest& request)
{
    return request.requestType() == KPRequestType::Get
        && KPHTTPCacheLoader::canLoadIfNotModifiedForCachePolicy(cachePolicyOf(request));
}

bool KPConditionalGetHelper::configureConditionalGetRequest(
    http::Request& outgoing, const KPNetworkRequest& request, KPHTTPCache* cache)
{
    if (!cache || !canUseConditionalGetForRequest(request))
        return false;
    // Expiry is ignored because an expired answer can still supply validators, and an honouring
    // lookup would delete it.
    const auto stored = cache->responseForRequest(request, true);
    if (!stored || !stored->urlResponse)
        return false;

    if (const auto tag = stored->urlResponse->headers.find("Etag"))
        outgoing.headers.set("If-None-Match", *tag);
    if (const auto date = stored->urlResponse->headers.find("Last-Modified"))
        outgoing.headers.set("If-Modified-Since", *date);
    return true;
}

} // namespace vzt
