/*
 * Joins a memory level of decoded images with a disk level of encoded bytes, both addressed by the
 * transform request's cache key. Lookups try memory first, then read and decode the file, and may
 * put the result back into memory. Stores go to the levels whose bits the request's policy sets.
 * Expiry is counted from the moment an entry is added to a level.
 */
#include "networking/image/KPImageCache.h"

#include "networking/image/ImageDecoding.h"
#include "platform/foundation/Files.h"

namespace vzt {
namespace {

// A request without a policy is kept nowhere. With availability 3 both levels match, with 2 only
// the disk.
bool isKeptIn(KPImageCacheAvailability level, const KPImageTransformRequest& request)
{
    return request.cachePolicy && (request.cachePolicy->availability & level);
}

} // namespace

std::optional<QString> KPImageDiskCache::diskPathForKey(const QString& key, bool ignoreExpiration)
{
    // The removal must come before the lookup below, which then finds no file for an expired key
    // and answers nothing.
    if (!ignoreExpiration && !isObjectCurrentForKey(key))
        removeObjectForKey(key);
    return hasObjectForKey(key) ? std::optional(diskPathForKey(key)) : std::nullopt;
}

bool KPImageDiskCache::isObjectValid(const Item& item, std::optional<Error>* error) const
{
    // The base check runs first, and the item is dereferenced only when it passes. Only byte
    // arrays are accepted, because contentsForObject writes them out as they are.
    return KPDiskCache::isObjectValid(item, error) && item->object().typeId() == QMetaType::QByteArray;
}

KPImageCache::KPImageCache()
    : m_memoryCache(make<KPMemoryCache>())
    , m_diskCache(make<KPImageDiskCache>(files::cachesDirectory() + "/SharedKPImageCache"))
{
}

bool KPImageCache::hasImageForRequest(const KPImageTransformRequest& request)
{
    return m_memoryCache->hasObjectForKey(request.cacheKey) || m_diskCache->hasObjectForKey(request.cacheKey);
}

bool KPImageCache::isImageCurrentForRequest(const KPImageTransformRequest& request)
{
    return m_memoryCache->isObjectCurrentForKey(request.cacheKey)
        || m_diskCache->isObjectCurrentForKey(request.cacheKey);
}

QImage KPImageCache::imageForRequest(const KPImageTransformRequest& request)
{
    if (const QVariant kept = m_memoryCache->objectForKey(request.cacheKey, true); kept.isValid())
        return kept.value<QImage>();

    const auto data = imageDataForRequest(request);
    const QImage image = data ? uprightImageFromData(*data) : QImage();
    // Bytes that do not decode leave a null image, which addImageToMemoryCache refuses, so a
    // damaged file never puts an entry into memory.
    if (isKeptIn(KPImageCacheAvailabilityMemory, request))
        addImageToMemoryCache(image, request);
    return image;
}

std::optional<QByteArray> KPImageCache::imageDataForRequest(const KPImageTransformRequest& request)
{
    // Passing true keeps an expired file from being deleted, so its bytes can still serve when a
    // download fails.
    const auto path = m_diskCache->diskPathForKey(request.cacheKey, true);
    return path ? files::read(*path) : std::nullopt;
}

bool KPImageCache::cacheItem(
    const KPImageCacheItem& item, const KPImageTransformRequest& request, std::optional<Error>* error)
{
    // Memory comes first, and a refusal there ends the store before the disk is touched. With
    // availability 1 the result is that of memory alone; without a policy, or with no bit set, it
    // is false. An image already in memory stays there when the disk store fails.
    const bool inMemory = isKeptIn(KPImageCacheAvailabilityMemory, request);
    if (inMemory && !addImageToMemoryCache(item.image, request))
        return false;
    if (!isKeptIn(KPImageCacheAvailabilityDisk, request))
        return inMemory;
    if (item.data.isEmpty())
        return false;
    // The policy can be dereferenced here because isKeptIn has just answered true for the disk.
    return m_diskCache->addObject(
        make<KPCacheItem>(item.data, expirationDateIn(request.cachePolicy->expiration)), request.cacheKey, error);
}

bool KPImageCache::addImageToMemoryCache(const QImage& image, const KPImageTransformRequest& request)
{
    if (image.isNull() || !request.cachePolicy)
        return false;
    return m_memoryCache->addObject(
        make<KPCacheItem>(QVariant::fromValue(image), expirationDateIn(request.cachePolicy->expiration)),
        request.cacheKey);
}

void KPImageCache::removeImageForRequest(const KPImageTransformRequest& request)
{
    // With the file gone first, an imageForRequest that misses memory between these two lines
    // finds nothing on disk to put back.
    m_diskCache->removeObjectForKey(request.cacheKey);
    m_memoryCache->removeObjectForKey(request.cacheKey);
}

std::optional<Error> KPImageCache::clearImagesWithAvailability(int availability)
{
    if (availability & KPImageCacheAvailabilityMemory)
        m_memoryCache->clear();
    // Only the disk can report an error, since clearing memory always succeeds.
    return availability & KPImageCacheAvailabilityDisk ? m_diskCache->clear() : std::nullopt;
}

} // namespace vzt
