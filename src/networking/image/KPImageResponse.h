#pragma once

#include "platform/foundation/Error.h"
#include "platform/foundation/Url.h"

#include <QImage>
#include <QList>

namespace vzt {

/// The result of one transform request.
struct KPImageTransformResponse {
    QString cacheKey;
    bool isFromCache = false;
    QImage image;
    std::optional<Error> error;
};

struct KPImageResponse {
    Url imageURL;
    /// The first image that is not the primary's, or else the primary's. Null when none was made.
    QImage image;
    /// Every image made, and every result, in the order of the transform requests.
    QList<QImage> images;
    QList<KPImageTransformResponse> imageTransformResponses;
    /// Only for a fault of the pipeline itself. A failed download or transform shows in the transform responses.
    std::optional<Error> error;
};

} // namespace vzt
