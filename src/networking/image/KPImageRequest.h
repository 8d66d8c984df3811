#pragma once

#include "networking/image/KPImageResponse.h"
#include "networking/image/KPImageTransformRequest.h"
#include "networking/operations/QueuePriority.h"
#include "platform/http/Message.h"

#include <vector>

namespace vzt {

/// The images wanted of one URL. The primary transform works on the download, and all others on the primary's result.
class KPImageRequest : public Object {
public:
    using CompletionBlock = std::function<void(const KPImageResponse&)>;
    using TransformRequest = std::shared_ptr<KPImageTransformRequest>;

    enum class PrimaryTransformOption {
        Required = 0,
        /// The primary is made only when another transform needs it.
        Transient = 1,
    };

    /// Both are null without a URL.
    static std::shared_ptr<KPImageRequest> imageRequestWithURL(
        const Url& url, CompletionBlock completion, const std::vector<TransformRequest>& transformRequests = {});
    /// A thumbnail of at most `maximumSize` pixels.
    static std::shared_ptr<KPImageRequest> imageRequestWithURL(
        const Url& url, CompletionBlock completion, float maximumSize);

    /// Begins with the identity transform as its primary, cached by `policy`.
    KPImageRequest(http::Request request, CompletionBlock completion, KPImageCachePolicy policy = {});
    ~KPImageRequest() override;

    /// With copies of the transform requests.
    std::shared_ptr<KPImageRequest> copy() const;

    const http::Request& request() const { return m_request; }
    const CompletionBlock& completionBlock() const { return m_completionBlock; }

    const std::vector<TransformRequest>& imageTransformRequests() const { return m_transformRequests; }
    /// One without a cache key is given the default key for this request's URL.
    void addTransformRequest(const TransformRequest& transformRequest);
    void removeTransformRequest(TransformRequest transformRequest);
    QString cacheKeyForTransformRequest(const KPImageTransformRequest& transformRequest) const;

    /// Null after it has been removed.
    const TransformRequest& primaryTransform() const { return m_primaryTransform; }
    void setPrimaryTransform(const TransformRequest& transformRequest);

    QueuePriority priority = QueuePriority::Normal;
    PrimaryTransformOption primaryTransformOption = PrimaryTransformOption::Required;

private:
    const http::Request m_request;
    CompletionBlock m_completionBlock;
    std::vector<TransformRequest> m_transformRequests;
    TransformRequest m_primaryTransform;
};

} // namespace vzt
