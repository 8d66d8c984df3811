#pragma once

#include "networking/image/KPImageCache.h"
#include "networking/image/KPImageRequest.h"
#include "networking/operations/Operation.h"
#include "networking/request/KPNetworkResponse.h"

// The steps of an image request. Each reads another only after that has finished.
namespace vzt {

/// A step whose bytes a transform can work on.
class KPImageRequestTransformDataSource : public Operation {
public:
    const std::optional<QByteArray>& data() const { return m_data; }
    const std::optional<Error>& error() const { return m_error; }

protected:
    std::optional<QByteArray> m_data;
    std::optional<Error> m_error;
};

/// What answers one transform request.
class KPImageRequestCompletionDataSource {
public:
    virtual ~KPImageRequestCompletionDataSource() = default;

    virtual KPImageTransformResponse transformResponse() const = 0;
    /// Whether it counted on a cache entry that turned out to be gone or damaged.
    virtual bool missedCache() const { return false; }
};

/// Holds the downloaded bytes. It is not ready until the download has answered or it is cancelled.
class KPImageRequestPipelineWaitOperation : public KPImageRequestTransformDataSource {
public:
    KPImageRequestPipelineWaitOperation(KPImageRequest::TransformRequest request, std::shared_ptr<KPImageCache> cache);

    /// A failed download falls back on the cached bytes, however old.
    void setResponse(std::shared_ptr<KPNetworkResponse> response);
    void cancel() override;

protected:
    void main() override;

private:
    void setNetworkDataFetched();

    const KPImageRequest::TransformRequest m_request;
    const std::shared_ptr<KPImageCache> m_cache;
    std::shared_ptr<KPNetworkResponse> m_response;
    std::atomic<bool> m_networkDataFetched = false;
};

/// Runs one transform and decodes its output.
class KPImageRequestTransformOperation : public KPImageRequestTransformDataSource,
                                         public KPImageRequestCompletionDataSource {
public:
    KPImageRequestTransformOperation(
        KPImageRequest::TransformRequest request, std::shared_ptr<KPImageRequestTransformDataSource> dataSource);

    const KPImageTransformRequest& request() const { return *m_request; }
    const QImage& image() const { return m_image; }
    KPImageTransformResponse transformResponse() const override;

protected:
    void setUp() override;
    void main() override;

private:
    const KPImageRequest::TransformRequest m_request;
    const std::shared_ptr<KPImageRequestTransformDataSource> m_dataSource;
    QImage m_image;
};

/// Stores a transform's result.
class KPImageRequestCacheOperation : public Operation {
public:
    KPImageRequestCacheOperation(
        std::shared_ptr<KPImageRequestTransformOperation> dataSource, std::shared_ptr<KPImageCache> cache);

protected:
    void setUp() override;
    void main() override;

private:
    const std::shared_ptr<KPImageRequestTransformOperation> m_dataSource;
    const std::shared_ptr<KPImageCache> m_cache;
};

/// Answers a transform request from the cache. An entry that cannot serve is removed.
class KPImageRequestCacheLoadOperation : public KPImageRequestTransformDataSource,
                                         public KPImageRequestCompletionDataSource {
public:
    KPImageRequestCacheLoadOperation(
        KPImageRequest::TransformRequest request, std::shared_ptr<KPImageCache> cache, bool loadData);

    KPImageTransformResponse transformResponse() const override;
    bool missedCache() const override { return m_image.isNull() || (m_loadData && !m_data); }

protected:
    void main() override;

private:
    const KPImageRequest::TransformRequest m_request;
    const std::shared_ptr<KPImageCache> m_cache;
    const bool m_loadData;
    QImage m_image;
};

/// Stands for a transient primary that nothing needed.
class KPImageTransientTransformDataSource : public KPImageRequestCompletionDataSource {
public:
    explicit KPImageTransientTransformDataSource(QString cacheKey);

    KPImageTransformResponse transformResponse() const override { return {m_cacheKey, true}; }

private:
    const QString m_cacheKey;
};

/// Builds the response and calls the request's completion block.
class KPImageRequestCompletionOperation : public Operation {
public:
    /// One for each transform request, in their order.
    using DataSources = std::vector<std::shared_ptr<KPImageRequestCompletionDataSource>>;

    KPImageRequestCompletionOperation(std::shared_ptr<KPImageRequest> request, DataSources dataSources);

    /// Runs in place of the completion block when a data source has missed the cache.
    void setCacheMissHandler(Task handler) { m_cacheMissHandler = std::move(handler); }

protected:
    void main() override;

private:
    KPImageResponse response() const;

    const std::shared_ptr<KPImageRequest> m_request;
    const DataSources m_dataSources;
    Task m_cacheMissHandler;
};

} // namespace vzt
