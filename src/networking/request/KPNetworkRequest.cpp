/*
 * Builds requests and derives the texts that identify them: one for sharing a transfer, one for
 * the cache. The shorter factories fill in defaults and pass through the helpers, and all end in
 * requestWithURLRequest. The ids are worked out on each call from the current members, so a change
 * to the URL, method or stream also changes what the request is matched with.
 */
#include "networking/request/KPNetworkRequest.h"

namespace vzt {

std::shared_ptr<KPNetworkRequest> KPNetworkRequest::requestWithURL(const Url& url, Callback callback)
{
    return requestWithURL(url, KPRequestType::Get, std::move(callback));
}

std::shared_ptr<KPNetworkRequest> KPNetworkRequest::requestWithURL(
    const Url& url, KPRequestType type, Callback callback)
{
    return requestWithURL(url, type, {}, std::move(callback));
}

std::shared_ptr<KPNetworkRequest> KPNetworkRequest::requestWithURL(
    const Url& url, KPRequestType type, const KPRequestParameters& parameters, Callback callback)
{
    return requestWithURLRequest(
        KPNSMutableURLRequestHelper::requestWithURL(url, type, parameters), std::move(callback));
}

std::shared_ptr<KPNetworkRequest> KPNetworkRequest::requestForMultiPartFormPost(
    const Url& url, const KPRequestParameters& parameters, const KPMultipartFormData& formData, Callback callback)
{
    return requestWithURLRequest(
        KPNSMutableURLRequestHelper::multipartPostRequestWithURL(url, parameters, formData), std::move(callback));
}

std::shared_ptr<KPNetworkRequest> KPNetworkRequest::requestWithURLRequest(http::Request urlRequest, Callback callback)
{
    return make<KPNetworkRequest>(std::move(urlRequest), std::move(callback));
}

KPNetworkRequest::KPNetworkRequest(http::Request request, Callback requestCallback)
    : urlRequest(std::move(request))
    , callback(std::move(requestCallback))
{
}

KPRequestType KPNetworkRequest::requestType() const
{
    // Letter case does not matter: "get" gives Get. A verb outside the table, such as HEAD, gives
    // Other and so is never merged.
    return KPNSMutableURLRequestHelper::requestTypeFromVerb(urlRequest.method);
}

QString KPNetworkRequest::uniqueId() const
{
    // Only a GET can share its transfer, and not when it writes to a stream, since the other
    // callers would get no body from it.
    if (requestType() != KPRequestType::Get || (configuration && configuration->outputStream))
        return KPNetworkingUniqueIdCannotCoalesce;
    // The caching flag is part of the id, so a request that must not be cached does not join one
    // that may be.
    return className() + '|' + urlRequest.url.toString() + '|' + (cachesResponse ? "YES" : "NO");
}

Url KPNetworkRequest::cacheURL() const
{
    // A null URL counts as not set, so passing one to setCacheURL brings back the request's own.
    return m_cacheURL ? m_cacheURL : urlRequest.url;
}

QString KPNetworkRequest::cacheKey() const
{
    // Here an empty key does count as set and is returned as it is.
    return m_cacheKey.value_or(cacheURL().toString());
}

} // namespace vzt
