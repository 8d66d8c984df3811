#include "networking/image/KPImageRequestOperationsSource.h"

#include <set>

namespace vzt {

KPImageRequestOperationsSource::KPImageRequestOperationsSource(
    std::shared_ptr<KPImageRequest> request, std::shared_ptr<KPImageCache> cache, KPNetworkRequestClass requestClass)
    : m_request(std::move(request))
    , m_cache(std::move(cache))
    , m_networkRequestClass(std::move(requestClass))
{
    buildOperations();
}

void KPImageRequestOperationsSource::buildOperations()
{
    const TransformRequest& primary = m_request->primaryTransform();
    std::set<TransformRequest> toBeMade;
    for (const auto& transformRequest : m_request->imageTransformRequests()) {
        if (transformRequest != primary && !isCached(transformRequest))
            toBeMade.insert(transformRequest);
    }
    buildPrimary(!toBeMade.empty());

    KPImageRequestCompletionOperation::DataSources dataSources;
    for (const auto& transformRequest : m_request->imageTransformRequests()) {
        if (transformRequest == primary)
            dataSources.push_back(m_primaryResult);
        else if (toBeMade.contains(transformRequest))
            dataSources.push_back(addTransform(transformRequest, m_primaryBytes));
        else
            dataSources.push_back(addCacheLoad(transformRequest, false));
    }

    m_completion = make<KPImageRequestCompletionOperation>(m_request, std::move(dataSources));
    for (const auto& operation : m_backgroundOperations)
        m_completion->addDependency(operation);
}

void KPImageRequestOperationsSource::buildPrimary(bool feedsOthers)
{
    const TransformRequest& primary = m_request->primaryTransform();
    const auto adopt = [this](const auto& operation) {
        m_primaryBytes = operation;
        m_primaryResult = operation;
    };

    if (!feedsOthers && m_request->primaryTransformOption == KPImageRequest::PrimaryTransformOption::Transient)
        m_primaryResult = std::make_shared<KPImageTransientTransformDataSource>(primary->cacheKey);
    else if (isCached(primary))
        adopt(addCacheLoad(primary, feedsOthers));
    else
        adopt(addTransform(primary, addDownload()));
}

bool KPImageRequestOperationsSource::isCached(const TransformRequest& transformRequest) const
{
    return m_cache->hasImageForRequest(*transformRequest) && m_cache->isImageCurrentForRequest(*transformRequest);
}

std::shared_ptr<KPImageRequestCacheLoadOperation> KPImageRequestOperationsSource::addCacheLoad(
    const TransformRequest& transformRequest, bool loadData)
{
    auto load = make<KPImageRequestCacheLoadOperation>(transformRequest, m_cache, loadData);
    m_backgroundOperations.push_back(load);
    return load;
}

std::shared_ptr<KPImageRequestTransformOperation> KPImageRequestOperationsSource::addTransform(
    const TransformRequest& transformRequest, std::shared_ptr<KPImageRequestTransformDataSource> dataSource)
{
    auto transform = make<KPImageRequestTransformOperation>(transformRequest, std::move(dataSource));
    m_backgroundOperations.push_back(transform);
    m_backgroundOperations.push_back(make<KPImageRequestCacheOperation>(transform, m_cache));
    return transform;
}

std::shared_ptr<KPImageRequestPipelineWaitOperation> KPImageRequestOperationsSource::addDownload()
{
    auto wait = make<KPImageRequestPipelineWaitOperation>(m_request->primaryTransform(), m_cache);
    m_backgroundOperations.push_back(wait);

    m_networkRequest = m_networkRequestClass(m_request->request(),
        KPNetworkCallback::callbackWithTransformBlock(
            nullptr, [wait](const std::shared_ptr<KPNetworkResponse>& response) { wait->setResponse(response); }));
    m_networkRequest->cachesResponse = false;
    m_networkRequest->configuration = KPHTTPOperationConfiguration{
        .priority = m_request->priority, .cachePolicy = KPHTTPCachePolicyIgnoreCache | KPHTTPCachePolicyDoNotStore};
    return wait;
}

} // namespace vzt
