/*
 * Provides the steps of an image request, linked as operations. On the download path, a wait
 * operation is held until the response arrives, transform operations turn its bytes or another
 * transform's result into an image, and cache operations store what succeeded. On the cached path,
 * a load operation reads the entry instead. The completion operation then either starts the
 * request over after a cache miss or gathers the results into one response for the completion
 * block. Errors travel along as values: a transform takes over the error of its data source.
 */
#include "networking/image/KPImageRequestOperations.h"

#include "networking/image/ImageDecoding.h"

#include <algorithm>

namespace vzt {

KPImageRequestPipelineWaitOperation::KPImageRequestPipelineWaitOperation(
    KPImageRequest::TransformRequest request, std::shared_ptr<KPImageCache> cache)
    : m_request(std::move(request))
    , m_cache(std::move(cache))
{
    // The hold keeps the operation from starting until setResponse or cancel gives it up, because
    // main needs the response.
    addHold();
}

void KPImageRequestPipelineWaitOperation::setResponse(std::shared_ptr<KPNetworkResponse> response)
{
    // Must be stored before the hold is released, as main may start on another thread right after
    // that.
    m_response = std::move(response);
    setNetworkDataFetched();
}

void KPImageRequestPipelineWaitOperation::cancel()
{
    // The operation is marked cancelled before it is let go, since m_response may still be null
    // then. Without the release, a cancelled request would wait for a response that might not
    // come.
    Operation::cancel();
    setNetworkDataFetched();
}

void KPImageRequestPipelineWaitOperation::setNetworkDataFetched()
{
    // A response and a cancel can arrive together, and the exchange lets just one of them release
    // the single hold.
    if (!m_networkDataFetched.exchange(true))
        releaseHold();
}

void KPImageRequestPipelineWaitOperation::main()
{
    if (m_response->error) {
        // After a failed download even an expired file is good enough, and the network error is
        // passed on only when there is none. An empty body, by contrast, is an error at once.
        m_data = m_cache->imageDataForRequest(*m_request);
        if (!m_data)
            m_error = m_response->error;
    } else if (m_response->body().isEmpty()) {
        m_error = Error{"KPImageManagerErrorDomain", 0, "Empty data received for image"};
    } else {
        m_data = m_response->body();
    }
}

KPImageRequestTransformOperation::KPImageRequestTransformOperation(
    KPImageRequest::TransformRequest request, std::shared_ptr<KPImageRequestTransformDataSource> dataSource)
    : m_request(std::move(request))
    , m_dataSource(std::move(dataSource))
{
}

void KPImageRequestTransformOperation::setUp()
{
    Operation::setUp();
    addDependency(m_dataSource);
}

void KPImageRequestTransformOperation::main()
{
    m_error = m_dataSource->error();
    // A source with neither an error nor data leaves this operation without an image, data or
    // error.
    if (m_error || !m_dataSource->data())
        return;

    m_data = m_request->transform->processImageWithData(*m_dataSource->data());
    if (m_data)
        m_image = uprightImageFromData(*m_data);
    if (m_image.isNull()) {
        // Data and image stand or fall together: the cache operation looks only at the data, so
        // bytes that do not decode must not remain.
        m_data.reset();
        m_error = Error{"KPImageManagerDomain"};
    }
}

KPImageTransformResponse KPImageRequestTransformOperation::transformResponse() const
{
    return {m_request->cacheKey, false, m_image, m_error};
}

KPImageRequestCacheOperation::KPImageRequestCacheOperation(
    std::shared_ptr<KPImageRequestTransformOperation> dataSource, std::shared_ptr<KPImageCache> cache)
    : m_dataSource(std::move(dataSource))
    , m_cache(std::move(cache))
{
}

void KPImageRequestCacheOperation::setUp()
{
    Operation::setUp();
    addDependency(m_dataSource);
}

void KPImageRequestCacheOperation::main()
{
    // The result of the store is ignored, so a full or failing cache does not spoil the response.
    if (m_dataSource->data())
        m_cache->cacheItem({*m_dataSource->data(), m_dataSource->image()}, m_dataSource->request());
}

KPImageRequestCacheLoadOperation::KPImageRequestCacheLoadOperation(
    KPImageRequest::TransformRequest request, std::shared_ptr<KPImageCache> cache, bool loadData)
    : m_request(std::move(request))
    , m_cache(std::move(cache))
    , m_loadData(loadData)
{
    setQueuePriority(QueuePriority::High);
}

void KPImageRequestCacheLoadOperation::main()
{
    m_image = m_cache->imageForRequest(*m_request);
    if (m_loadData)
        m_data = m_cache->imageDataForRequest(*m_request);
    // A missed entry is removed from both levels, so the next round does not count on it again and
    // makes the image anew.
    if (missedCache())
        m_cache->removeImageForRequest(*m_request);
}

KPImageTransformResponse KPImageRequestCacheLoadOperation::transformResponse() const
{
    return {m_request->cacheKey, true, m_image};
}

KPImageTransientTransformDataSource::KPImageTransientTransformDataSource(QString cacheKey)
    : m_cacheKey(std::move(cacheKey))
{
}

KPImageRequestCompletionOperation::KPImageRequestCompletionOperation(
    std::shared_ptr<KPImageRequest> request, DataSources dataSources)
    : m_request(std::move(request))
    , m_dataSources(std::move(dataSources))
{
    setQueuePriority(QueuePriority::VeryHigh);
}

void KPImageRequestCompletionOperation::main()
{
    // Taking the handler out of the member frees the manager and job it captured once main
    // returns. When it is called, the completion block is left to the new round, so the caller
    // hears of the request once.
    const Task cacheMissHandler = std::exchange(m_cacheMissHandler, nullptr);
    if (cacheMissHandler && std::ranges::any_of(m_dataSources, &KPImageRequestCompletionDataSource::missedCache))
        cacheMissHandler();
    else if (m_request->completionBlock())
        m_request->completionBlock()(response());
}

KPImageResponse KPImageRequestCompletionOperation::response() const
{
    KPImageResponse response{.imageURL = m_request->request().url};
    const auto& transformRequests = m_request->imageTransformRequests();
    // Results are matched to transform requests by index below, so lists of different length yield
    // just the URL and an error.
    if (m_dataSources.size() != transformRequests.size()) {
        response.error = Error{"KPImageErrorDomain"};
        return response;
    }

    bool hasChosen = false;
    for (size_t index = 0; index < m_dataSources.size(); ++index) {
        const KPImageTransformResponse result = m_dataSources[index]->transformResponse();
        response.imageTransformResponses.append(result);
        // A failed transform is listed among the responses but not among the images, so images can
        // be shorter, and its indexes need not match.
        if (result.image.isNull())
            continue;
        response.images.append(result.image);
        if (!hasChosen) {
            response.image = result.image;
            // The first image that is not the primary's wins, and the primary's serves only until
            // one is found. With a primary P and a thumbnail T, both orders give T; if T failed, P
            // remains.
            hasChosen = transformRequests[index] != m_request->primaryTransform();
        }
    }
    return response;
}

} // namespace vzt
