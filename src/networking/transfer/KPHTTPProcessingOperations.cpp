#include "networking/transfer/KPHTTPProcessingOperations.h"

#include "networking/cache/KPHTTPCache.h"

#include <algorithm>

namespace vzt {

KPHTTPTransformOperation::KPHTTPTransformOperation(
    std::shared_ptr<KPNetworkCallback> callback, std::shared_ptr<KPNetworkResponse> response)
    : m_callback(std::move(callback))
    , m_response(std::move(response))
{
}

void KPHTTPTransformOperation::main()
{
    m_processed = KPNetworkResponse::networkResponseWithResponse(*m_response);
    const auto& transform = m_callback->dataTransformBlock();
    if (transform && !m_response->error)
        m_processed->data = transform(m_response->body(), *m_response, m_processed->error);
}

KPHTTPCachingOperation::KPHTTPCachingOperation(
    std::shared_ptr<KPNetworkRequest> request, std::shared_ptr<KPNetworkResponse> response, Transforms transforms)
    : m_request(std::move(request))
    , m_response(std::move(response))
    , m_transforms(std::move(transforms))
{
}

void KPHTTPCachingOperation::setUp()
{
    Operation::setUp();
    for (const auto& transform : m_transforms)
        addDependency(transform);
}

void KPHTTPCachingOperation::main()
{
    if (!areTransformsSuccessful())
        return;
    auto cache = m_request->configuration ? m_request->configuration->cache.lock() : nullptr;
    if (!cache)
        cache = KPHTTPCache::sharedHTTPCache();
    if (cache)
        cache->storeResponse(*m_response, *m_request);
}

bool KPHTTPCachingOperation::areTransformsSuccessful() const
{
    return std::ranges::all_of(m_transforms, [](const auto& transform) {
        const auto result = transform->processedResponse();
        return result && !result->error && result->data.isValid();
    });
}

KPHTTPCompletionOperation::KPHTTPCompletionOperation(
    std::shared_ptr<KPNetworkCallback> callback, std::shared_ptr<KPHTTPTransformOperation> transformOperation)
    : m_callback(std::move(callback))
    , m_transformOperation(std::move(transformOperation))
{
}

void KPHTTPCompletionOperation::setUp()
{
    Operation::setUp();
    addDependency(m_transformOperation);
}

void KPHTTPCompletionOperation::main()
{
    if (const auto completion = m_callback->completionBlock()) {
        completion(m_transformOperation->processedResponse());
        m_callback->setCompletionBlock(nullptr);
    }
}

} // namespace vzt
