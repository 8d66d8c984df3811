#pragma once

#include "platform/foundation/Url.h"
#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// Where a picture is: a path at the image service that still needs a size, a complete address, both or neither.
struct RQItemImageURL {
    OptionalText imageServicesBaseURL;
    Url completeRawURL;

    bool isEmpty() const { return !hasText(imageServicesBaseURL) && !completeRawURL; }
    bool operator==(const RQItemImageURL&) const = default;
};

inline constexpr int kCacheImageTypeArtist = 0;
inline constexpr int kCacheImageTypeAlbum = 1;

/// The identifier under which `kNotifyCacheImageReady` announces one image, as a `QImage` under "_image".
QString notificationIdForCacheImageType(int imageType, const QString& id, int sizeClass);

} // namespace vzt::radio
