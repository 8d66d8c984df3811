#pragma once

#include "networking/image/KPImageCachePolicy.h"
#include "networking/image/KPImageTransform.h"
#include "platform/foundation/Url.h"

namespace vzt {

/// One image wanted of a download: how to make it, and under which key and policy to cache it.
class KPImageTransformRequest : public Object {
public:
    using Transform = std::shared_ptr<KPImageTransform>;
    using Policy = std::optional<KPImageCachePolicy>;

    /// Both are null without a transform.
    static std::shared_ptr<KPImageTransformRequest> transformRequestWithTransform(
        Transform transform, Policy policy = {});
    static std::shared_ptr<KPImageTransformRequest> transformRequestWithURL(
        const Url& url, Transform transform, Policy policy = {});
    /// Empty when the URL or the signature is.
    static QString defaultCacheKeyForImageURL(const Url& url, const KPImageTransform& transform);

    KPImageTransformRequest(Transform imageTransform, Policy policy, QString key);

    std::shared_ptr<KPImageTransformRequest> copy() const;

    /// Never null.
    const Transform transform;
    /// The manager fills in its default when there is none.
    Policy cachePolicy;
    QString cacheKey;
};

} // namespace vzt
