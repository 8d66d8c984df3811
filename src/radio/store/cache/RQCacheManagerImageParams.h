#pragma once

#include "platform/foundation/Url.h"
#include "radio/catalogue/items/RQActivities.h"

#include <QImage>

#include <variant>

namespace vzt::radio {

class RQHost;

enum class RQCacheImageType { Artist = 0, Album, Track, Playlist, Station, Facebook, Activity };

/// Whatever can have a picture.
using ImageSubject = std::variant<std::monostate, Url, std::shared_ptr<RQHost>, std::shared_ptr<CatalogueItem>,
    std::shared_ptr<RQActivity>>;

/// Names one picture of one item. Size classes are those of `RQItemImageUrlConstructor`.
struct RQCacheManagerImageParams {
    RQCacheManagerImageParams() = default;
    RQCacheManagerImageParams(int size, RQCacheImageType type, QString cacheId);
    RQCacheManagerImageParams(const ImageSubject& item, int size);

    /// The identifier of its `kNotifyCacheImageReady`.
    QString notificationId() const;

    int size = 0;
    RQCacheImageType type = RQCacheImageType::Artist;
    /// Without one, nothing is stored, fetched or announced.
    QString cacheId;
    /// When it is empty, the cache works it out.
    QString url;
};

struct RQCacheManagerImageResponse {
    /// Null when none is cached.
    QImage image;
    bool expired = false;
};

} // namespace vzt::radio
