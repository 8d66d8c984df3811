#pragma once

#include "networking/KPNetworkManager.h"
#include "networking/image/KPImageCachePolicy.h"
#include "networking/operations/OperationQueue.h"

namespace vzt {

class KPImageCache;
class KPImageCancellableRequest;
class KPImageRequest;
class KPImageTransformRequest;
struct KPImageCacheItem;

/// Makes the request that downloads an image, which lets an owner use a subclass of its own.
using KPNetworkRequestClass
    = std::function<std::shared_ptr<KPNetworkRequest>(http::Request, KPNetworkRequest::Callback)>;

/// Turns a URL into one or more transformed images, from its cache or with a single download. Used on the main thread.
class KPImageManager : public Object {
public:
    static KPImageManager& sharedImageManager();

    /// Without an image cache it makes one in the standard place.
    explicit KPImageManager(
        std::shared_ptr<KPNetworkManager> networkManager = nullptr, std::shared_ptr<KPImageCache> imageCache = nullptr);

    void setNetworkManager(std::shared_ptr<KPNetworkManager> manager) { m_networkManager = std::move(manager); }
    /// Null, and no completion, without a network manager or when the request lacks a URL or a primary transform.
    std::shared_ptr<KPImageCancellableRequest> executeImageRequest(const std::shared_ptr<KPImageRequest>& request);

    const std::shared_ptr<KPImageCache>& imageCache() const { return m_imageCache; }
    bool cacheItem(
        const KPImageCacheItem& item, const KPImageTransformRequest& request, std::optional<Error>* error = nullptr);
    void removeImageForRequest(const KPImageTransformRequest& request);
    std::optional<Error> clearCacheForAvailability(int availability);
    quint32 diskCacheCapacity() const;
    void setDiskCacheCapacity(quint32 bytes);

    /// For transform requests that carry no policy.
    KPImageCachePolicy defaultCachePolicy() const { return m_defaultCachePolicy; }
    void setDefaultCachePolicy(KPImageCachePolicy policy) { m_defaultCachePolicy = policy; }
    /// An empty one is ignored.
    void setNetworkRequestClass(KPNetworkRequestClass requestClass);

private:
    struct Job {
        std::shared_ptr<KPImageRequest> request;
        std::shared_ptr<KPNetworkManager> networkManager;
        std::shared_ptr<KPImageCancellableRequest> handle;
    };

    /// Starts over, at most `retries` times, when a cache entry that it counted on turns out to be damaged.
    void run(const Job& job, int retries);

    std::shared_ptr<KPNetworkManager> m_networkManager;
    const std::shared_ptr<KPImageCache> m_imageCache;
    OperationQueue m_operationQueue;
    KPImageCachePolicy m_defaultCachePolicy;
    KPNetworkRequestClass m_networkRequestClass = &KPNetworkRequest::requestWithURLRequest;
};

} // namespace vzt
