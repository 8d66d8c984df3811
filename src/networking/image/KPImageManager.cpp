/*
 * Runs image requests by copying them, building their operations through
 * KPImageRequestOperationsSource and spreading these over two queues. Background steps go to the
 * manager's own queue, and the completion goes to the main one. When a cache entry turns out to be
 * unusable, the completion calls back into run, which builds a fresh set of operations under the
 * same handle. The remaining methods pass through to the image cache.
 */
#include "networking/image/KPImageManager.h"

#include "networking/image/KPImageCancellableRequest.h"
#include "networking/image/KPImageRequestOperationsSource.h"

namespace vzt {

KPImageManager& KPImageManager::sharedImageManager()
{
    return sharedInstanceOf<KPImageManager>();
}

// The network manager may be null here, but executeImageRequest then answers null until
// setNetworkManager supplies one.
KPImageManager::KPImageManager(
    std::shared_ptr<KPNetworkManager> networkManager, std::shared_ptr<KPImageCache> imageCache)
    : m_networkManager(std::move(networkManager))
    , m_imageCache(imageCache ? std::move(imageCache) : make<KPImageCache>())
    , m_operationQueue(1)
{
}

std::shared_ptr<KPImageCancellableRequest> KPImageManager::executeImageRequest(
    const std::shared_ptr<KPImageRequest>& request)
{
    if (!m_networkManager || !request || !request->request().url || !request->primaryTransform())
        return nullptr;

    // The work uses a copy, so later changes to the caller's request do not reach it, and the
    // default policy is filled in without altering the caller's transform requests.
    const auto copy = request->copy();
    for (const auto& transformRequest : copy->imageTransformRequests()) {
        if (!transformRequest->cachePolicy)
            transformRequest->cachePolicy = m_defaultCachePolicy;
    }

    auto handle = make<KPImageCancellableRequest>();
    // Each miss removes an entry, so this many retries are enough even when all of them are damaged.
    run({copy, m_networkManager, handle}, int(copy->imageTransformRequests().size()));
    return handle;
}

void KPImageManager::run(const Job& job, int retries)
{
    const KPImageRequestOperationsSource source(job.request, m_imageCache, m_networkRequestClass);
    const auto& completion = source.completionOperation();
    // With two transforms the rounds have 2, 1 and 0 retries. The last has no handler, so its
    // completion reports whatever it has, and the caller is not left waiting. The captured self
    // keeps the manager alive until the handler is dropped.
    if (retries > 0)
        completion->setCacheMissHandler([self = shared(this), job, retries] { self->run(job, retries - 1); });

    // Everything joins the handle before it is queued, so a cancel reaches steps that have not
    // started. In a retry of a cancelled request, the new operations are cancelled as they join.
    for (const auto& operation : source.backgroundOperations())
        job.handle->addOperation(operation);
    job.handle->addOperation(completion);
    if (source.networkRequest())
        job.handle->setNetworkOperation(job.networkManager->executeRequest(source.networkRequest()));

    for (const auto& operation : source.backgroundOperations())
        m_operationQueue.addOperation(operation);
    OperationQueue::main().addOperation(completion);
}

bool KPImageManager::cacheItem(
    const KPImageCacheItem& item, const KPImageTransformRequest& request, std::optional<Error>* error)
{
    return m_imageCache->cacheItem(item, request, error);
}

void KPImageManager::removeImageForRequest(const KPImageTransformRequest& request)
{
    m_imageCache->removeImageForRequest(request);
}

std::optional<Error> KPImageManager::clearCacheForAvailability(int availability)
{
    return m_imageCache->clearImagesWithAvailability(availability);
}

quint32 KPImageManager::diskCacheCapacity() const
{
    return m_imageCache->diskCacheCapacity();
}

void KPImageManager::setDiskCacheCapacity(quint32 bytes)
{
    m_imageCache->setDiskCacheCapacity(bytes);
}

void KPImageManager::setNetworkRequestClass(KPNetworkRequestClass requestClass)
{
    // An empty function is dropped because the operations source is handed this member on every
    // run.
    if (requestClass)
        m_networkRequestClass = std::move(requestClass);
}

} // namespace vzt
