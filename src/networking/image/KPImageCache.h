#pragma once

#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPMemoryCache.h"
#include "networking/image/KPImageTransformRequest.h"

#include <QImage>

namespace vzt {

/// An image file's bytes, and the image they decode to.
struct KPImageCacheItem {
    QByteArray data;
    QImage image;
};

/// A disk cache whose files hold the bytes themselves.
class KPImageDiskCache : public KPDiskCache {
public:
    using KPDiskCache::diskPathForKey;
    using KPDiskCache::KPDiskCache;

    /// Nothing without a file. A lookup that honours expiry deletes an expired one.
    std::optional<QString> diskPathForKey(const QString& key, bool ignoreExpiration);

protected:
    bool isObjectValid(const Item& item, std::optional<Error>* error) const override;
    std::optional<QByteArray> contentsForObject(const QVariant& object) const override { return object.toByteArray(); }
    QVariant objectForContents(const QByteArray& contents) const override { return contents; }
};

/// Decoded images in memory and their files on disk, under the keys of transform requests. Safe on any thread.
class KPImageCache : public Object {
public:
    /// The disk level is "SharedKPImageCache" among the caches.
    KPImageCache();

    KPMemoryCache& memoryCache() const { return *m_memoryCache; }
    KPImageDiskCache& diskCache() const { return *m_diskCache; }

    bool hasImageForRequest(const KPImageTransformRequest& request);
    bool isImageCurrentForRequest(const KPImageTransformRequest& request);
    /// Both ignore expiry.
    QImage imageForRequest(const KPImageTransformRequest& request);
    std::optional<QByteArray> imageDataForRequest(const KPImageTransformRequest& request);

    /// Stores in the levels that the request's policy names, and answers whether all of them took the item.
    bool cacheItem(
        const KPImageCacheItem& item, const KPImageTransformRequest& request, std::optional<Error>* error = nullptr);
    bool addImageToMemoryCache(const QImage& image, const KPImageTransformRequest& request);
    void removeImageForRequest(const KPImageTransformRequest& request);
    std::optional<Error> clearImagesWithAvailability(int availability);

    quint32 diskCacheCapacity() const { return m_diskCache->diskCapacity(); }
    void setDiskCacheCapacity(quint32 bytes) { m_diskCache->setDiskCapacity(bytes); }

private:
    const std::shared_ptr<KPMemoryCache> m_memoryCache;
    const std::shared_ptr<KPImageDiskCache> m_diskCache;
};

} // namespace vzt
