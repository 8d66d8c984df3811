#pragma once

#include "networking/image/KPImageManager.h"
#include "networking/image/KPImageRequestOperations.h"

namespace vzt {

/// Builds the operations of one image request, from what the cache holds at this moment.
class KPImageRequestOperationsSource {
public:
    KPImageRequestOperationsSource(std::shared_ptr<KPImageRequest> request, std::shared_ptr<KPImageCache> cache,
        KPNetworkRequestClass requestClass);

    const std::vector<std::shared_ptr<Operation>>& backgroundOperations() const { return m_backgroundOperations; }
    const std::shared_ptr<KPImageRequestCompletionOperation>& completionOperation() const { return m_completion; }
    /// Null when nothing has to be downloaded.
    const std::shared_ptr<KPNetworkRequest>& networkRequest() const { return m_networkRequest; }

private:
    using TransformRequest = KPImageRequest::TransformRequest;

    void buildOperations();
    void buildPrimary(bool feedsOthers);
    bool isCached(const TransformRequest& transformRequest) const;
    std::shared_ptr<KPImageRequestCacheLoadOperation> addCacheLoad(
        const TransformRequest& transformRequest, bool loadData);
    std::shared_ptr<KPImageRequestTransformOperation> addTransform(
        const TransformRequest& transformRequest, std::shared_ptr<KPImageRequestTransformDataSource> dataSource);
    std::shared_ptr<KPImageRequestPipelineWaitOperation> addDownload();

    const std::shared_ptr<KPImageRequest> m_request;
    const std::shared_ptr<KPImageCache> m_cache;
    const KPNetworkRequestClass m_networkRequestClass;

    std::shared_ptr<KPImageRequestTransformDataSource> m_primaryBytes;
    std::shared_ptr<KPImageRequestCompletionDataSource> m_primaryResult;
    std::vector<std::shared_ptr<Operation>> m_backgroundOperations;
    std::shared_ptr<KPImageRequestCompletionOperation> m_completion;
    std::shared_ptr<KPNetworkRequest> m_networkRequest;
};

} // namespace vzt
