#include "networking/image/KPImageTransformRequest.h"

namespace vzt {

std::shared_ptr<KPImageTransformRequest> KPImageTransformRequest::transformRequestWithTransform(
    Transform transform, Policy policy)
{
    return transformRequestWithURL({}, std::move(transform), policy);
}

std::shared_ptr<KPImageTransformRequest> KPImageTransformRequest::transformRequestWithURL(
    const Url& url, Transform transform, Policy policy)
{
    if (!transform)
        return nullptr;
    return make<KPImageTransformRequest>(transform, policy, defaultCacheKeyForImageURL(url, *transform));
}

QString KPImageTransformRequest::defaultCacheKeyForImageURL(const Url& url, const KPImageTransform& transform)
{
    const QString signature = transform.signature();
    return url && !signature.isEmpty() ? url.toString() + '.' + signature : QString();
}

KPImageTransformRequest::KPImageTransformRequest(Transform imageTransform, Policy policy, QString key)
    : transform(std::move(imageTransform))
    , cachePolicy(policy)
    , cacheKey(std::move(key))
{
}

std::shared_ptr<KPImageTransformRequest> KPImageTransformRequest::copy() const
{
    return make<KPImageTransformRequest>(transform, cachePolicy, cacheKey);
}

} // namespace vzt
