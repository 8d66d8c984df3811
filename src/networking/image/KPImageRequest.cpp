/*
 * Holds what is wanted of one URL: an ordered list of transform requests, one of which may be the
 * primary. A new request starts with an identity transform as its primary, and further ones are
 * appended behind it. The order matters beyond this class, since the completion pairs results with
 * transform requests by index. KPImageManager works on a copy, which keeps that order.
 */
#include "networking/image/KPImageRequest.h"

#include "networking/operations/ReleaseOnMainThread.h"

#include <algorithm>

namespace vzt {

std::shared_ptr<KPImageRequest> KPImageRequest::imageRequestWithURL(
    const Url& url, CompletionBlock completion, const std::vector<TransformRequest>& transformRequests)
{
    if (!url)
        return nullptr;
    auto request = make<KPImageRequest>(http::Request{.url = url}, std::move(completion));
    for (const auto& transformRequest : transformRequests)
        request->addTransformRequest(transformRequest);
    return request;
}

std::shared_ptr<KPImageRequest> KPImageRequest::imageRequestWithURL(
    const Url& url, CompletionBlock completion, float maximumSize)
{
    const auto thumbnail = KPImageTransformRequest::transformRequestWithURL(
        url, KPImageTransform::transformWithMaximumSize(maximumSize));
    auto request = imageRequestWithURL(url, std::move(completion), {thumbnail});
    // The list now holds the identity primary and the thumbnail. As a transient, the full-size
    // image is made only if the thumbnail has to be computed from it.
    if (request)
        request->primaryTransformOption = PrimaryTransformOption::Transient;
    return request;
}

KPImageRequest::KPImageRequest(http::Request request, CompletionBlock completion, KPImageCachePolicy policy)
    : m_request(std::move(request))
    , m_completionBlock(std::move(completion))
{
    // Reads m_request.url because the parameter has been moved from. The member must be set by
    // now, as adding the transform derives its cache key from that URL.
    setPrimaryTransform(
        KPImageTransformRequest::transformRequestWithURL(m_request.url, KPImageTransform::identityTransform(), policy));
}

KPImageRequest::~KPImageRequest()
{
    // The last reference may be dropped on another thread, and what the block captured should be
    // destroyed on the main one.
    releaseOnMainThread(m_completionBlock);
}

std::shared_ptr<KPImageRequest> KPImageRequest::copy() const
{
    auto result = make<KPImageRequest>(m_request, m_completionBlock);
    // The constructor has added an identity primary of its own, which would otherwise appear as an
    // extra transform in the copy.
    result->removeTransformRequest(result->primaryTransform());
    result->priority = priority;
    result->primaryTransformOption = primaryTransformOption;
    for (const auto& transformRequest : m_transformRequests) {
        result->m_transformRequests.push_back(transformRequest->copy());
        // The primary is matched by pointer: from A and B with A as primary come A' and B' with A'
        // as primary. If A is listed twice, its first copy is taken. A removed primary stays null.
        if (transformRequest == m_primaryTransform && !result->m_primaryTransform)
            result->m_primaryTransform = result->m_transformRequests.back();
    }
    return result;
}

void KPImageRequest::addTransformRequest(const TransformRequest& transformRequest)
{
    if (!transformRequest)
        return;
    // The key is written into the caller's object, and one that is already set is kept.
    if (transformRequest->cacheKey.isEmpty())
        transformRequest->cacheKey = cacheKeyForTransformRequest(*transformRequest);
    m_transformRequests.push_back(transformRequest);
}

// Taken by value, since a reference to an element of the list would change while erase shifts the
// others down.
void KPImageRequest::removeTransformRequest(TransformRequest transformRequest)
{
    std::erase(m_transformRequests, transformRequest);
    if (transformRequest == m_primaryTransform)
        m_primaryTransform = nullptr;
}

QString KPImageRequest::cacheKeyForTransformRequest(const KPImageTransformRequest& transformRequest) const
{
    return KPImageTransformRequest::defaultCacheKeyForImageURL(m_request.url, *transformRequest.transform);
}

void KPImageRequest::setPrimaryTransform(const TransformRequest& transformRequest)
{
    // A former primary stays in the list as an ordinary transform. Null is not added, and so
    // merely leaves the request without a primary.
    if (std::ranges::find(m_transformRequests, transformRequest) == m_transformRequests.end())
        addTransformRequest(transformRequest);
    m_primaryTransform = transformRequest;
}

} // namespace vzt
