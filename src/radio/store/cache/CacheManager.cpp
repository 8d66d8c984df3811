/*
 * Keeps item pictures in tables, one for each pairing of type and size, and announces what arrives
 * or fails. A fetch first posts the cached picture, then asks the service if that is missing or
 * outdated; the answer returns as a notification, is decoded on a worker and is stored back on the
 * main queue. Ids of pending fetches stop a second request for the same picture, so success,
 * failure and a dropped request each have to clear theirs. Changes to the tables start one shared
 * timer that saves them together.
 */
#include "radio/store/cache/CacheManager.h"

#include "platform/foundation/Display.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Queue.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Lmtime.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"
#include "radio/store/cache/CacheTable.h"
#include "radio/store/files/RQStorage.h"

// The tables and the item images. The kinds that live in memory are in CacheManagerKeyed.cpp.
namespace vzt::radio {
namespace {

using enum RQCacheImageType;

// Five days.
constexpr Seconds kExpiryPeriod = 432000s;
constexpr Seconds kSaveDelay = 120s;
constexpr int kImagesPerTable = 200;
constexpr int kStoryImages = 20;
// A type left out here has no table, so a picture of that type is neither kept nor announced.
constexpr std::array kTypesWithTables = {Album, Track, Artist, Playlist, Station, Activity};
// Indexes into the size names in nameOfCacheImageCacheType(). 2 is not among them, so "_icon" has
// no table.
constexpr std::array kSizesWithTables = {1, 3, 5, 4, 6, 7, 8, 9, 10, 0};

std::vector<CacheTableDefinition> cacheTableDefinitions()
{
    std::vector<CacheTableDefinition> tables = {{"StoryImage", kExpiryPeriod, kStoryImages}};
    for (const char* name :
        {"ArtistUrlImage", "AlbumInfo", "ArtistInfo", "TrackInfo", "FacebookImage", "ArbitraryImage"})
        tables.push_back({name, kExpiryPeriod});
    // Six types in ten sizes give 60 tables, 67 with the seven above.
    for (const RQCacheImageType type : kTypesWithTables) {
        for (const int size : kSizesWithTables)
            tables.push_back({CacheManager::nameOfCacheImageCacheType(type, size), kExpiryPeriod, kImagesPerTable});
    }
    return tables;
}

/// How long an image whose address has changed goes without another refresh.
Seconds expiryLockoutTime()
{
    return Settings::sharedSettings().debugForceModifyStation ? 10s : 600s;
}

std::shared_ptr<RQPlayable> itemNamedBy(const RQCacheManagerImageParams& params)
{
    // The item is built from its id only to be asked for an image address. Types without a case
    // give null, and their address stays as it was.
    switch (params.type) {
    case Station: return RQStation::stationFromSid(params.cacheId);
    case Playlist: return RQPlaylist::playlistFromUri(params.cacheId);
    case Artist: return make<RQArtist>(params.cacheId, std::nullopt);
    case Album: {
        const auto album = make<RQAlbum>();
        album->albumId = params.cacheId;
        return album;
    }
    default: return nullptr;
    }
}

void fixUpCacheParamsUrl(RQCacheManagerImageParams& params)
{
    // An address the caller gave is kept; only an empty one is filled in.
    if (const auto item = params.url.isEmpty() ? itemNamedBy(params) : nullptr)
        params.url = orEmpty(item->fullImageUrlForSize(params.size));
}

/// Empty unless it is a playlist's image.
QString playlistLmtime(const RQCacheManagerImageParams& params)
{
    return params.type == Playlist ? orEmpty(RQPlaylist::playlistFromUri(params.cacheId)->lmtime) : QString();
}

/// Another caller's context gives a record without a cache id, which every operation ignores.
RQCacheManagerImageParams contextOf(const Notification& notification)
{
    return notification.userInfo["_context"].value<RQCacheManagerImageParams>();
}

} // namespace

CacheManager& CacheManager::sharedManager()
{
    return sharedInstanceOf<CacheManager>();
}

CacheManager::CacheManager()
    : m_cacheDir(files::cachesDirectory() + "/CacheManager")
{
}

CacheManager::~CacheManager() = default;

void CacheManager::setUp()
{
    // The tables must exist before the clean-up, which deletes whatever has no table: in the other
    // order it would empty the whole cache directory.
    constructCaches();
    deleteUnknownFiles();
    m_memoryWarning = notifications().observe(
        kApplicationDidReceiveMemoryWarningNotification, [this](const Notification&) { onLowMemoryWarning(); });
    Notifications::registerForNotification(kNotifyFetchImageSuccess, this, [this](const Notification& notification) {
        const QByteArray data = notification.userInfo["_data"].toByteArray();
        decodeThen(data, [this, data, params = contextOf(notification)](const QImage& image) {
            storeCacheImage(image, data, params);
        });
    });
    Notifications::registerForNotification(kNotifyFetchImageFailure, this, [this](const Notification& notification) {
        setCacheImageError(notification.userInfo["_error"].toInt(), contextOf(notification));
    });
}

// Also run on a clear and on a memory warning, where each new table replaces and frees the old
// one, together with its entries.
void CacheManager::constructCaches()
{
    for (const CacheTableDefinition& definition : cacheTableDefinitions())
        m_cacheContents[definition.cacheId]
            = std::make_unique<CacheTable>(definition, m_cacheDir, [this] { queueSave(); });
}

void CacheManager::deleteUnknownFiles()
{
    for (const QString& name : namesInDirectory(m_cacheDir)) {
        // A table that keeps files sorts out its own directory. Anything else goes, including what
        // lies under the name of a table that keeps none.
        if (const CacheTable* table = getCacheDict(name); table && table->keepsFiles()) {
            table->deleteUnknownFiles();
        } else {
            RQ_INFO(CacheManager, "Deleting unknown cache path(%@)", m_cacheDir + '/' + name);
            RQStorage::deletePath(m_cacheDir + '/' + name);
        }
    }
}

CacheTable* CacheManager::getCacheDict(const QString& name)
{
    const auto found = m_cacheContents.find(name);
    return found == m_cacheContents.end() ? nullptr : found->second.get();
}

QString CacheManager::nameOfCacheImageCacheType(RQCacheImageType type, int size)
{
    static const QStringList types = {"_artist", "_album", "_track", "_playlist", "_station", "_facebook", "_activity"};
    static const QStringList sizes
        = {"_temp", "_44", "_icon", "_125", "_202", "_225", "_250", "_320", "_320_Full", "_350", "_film"};
    // The parts bring their own underscore: "_album" and "_125" give "CacheImage__album__125". The
    // order of the lists has to match the type and size values, and a value outside them becomes
    // "_". Directories are matched by these names, so renaming one gets its old files deleted at
    // the next start.
    return stringWithFormat("CacheImage_%@_%@", {types.value(int(type), "_"), sizes.value(size, "_")});
}

CacheTable* CacheManager::tableFor(const ImageParams& params)
{
    return params.cacheId.isEmpty() ? nullptr : getCacheDict(nameOfCacheImageCacheType(params.type, params.size));
}

void CacheManager::queueSave()
{
    // A running timer is left alone, so steady changes cannot put the save off: changes at 0 and
    // 100 seconds are both written at 120.
    if (!m_cacheSaveTimer.isActive())
        m_cacheSaveTimer.start(kSaveDelay, [this] { saveAllCaches(); });
}

void CacheManager::saveAllCaches()
{
    m_cacheSaveTimer.stop();
    for (const auto& [name, table] : m_cacheContents)
        table->save();
}

void CacheManager::clearCache()
{
    // The files go first, so the new tables cannot pick up old ones.
    RQStorage::deletePath(m_cacheDir);
    constructCaches();
}

void CacheManager::onLowMemoryWarning()
{
    // Rebuilding drops the tables from memory, so changes still waiting for the timer have to be
    // written before it.
    saveAllCaches();
    constructCaches();
}

std::optional<RQCacheManagerImageResponse> CacheManager::getCacheImage(ImageParams params)
{
    // Three outcomes: no value without an id, a null image for a miss, and otherwise the image
    // with its outdated flag.
    if (params.cacheId.isEmpty())
        return std::nullopt;
    CacheTable* table = tableFor(params);
    const CacheEntry* entry = table ? table->retrieveImageForItem(params.cacheId, display::scale()) : nullptr;
    if (!entry || !entry->contents.isValid())
        return RQCacheManagerImageResponse();
    return RQCacheManagerImageResponse{entry->contents.value<QImage>(), isOutdated(*entry, params)};
}

bool CacheManager::isOutdated(const CacheEntry& entry, ImageParams& params) const
{
    if (entry.isExpired())
        return true;
    // A playlist that has changed since is outdated; one that has not may still have moved to another address.
    const QString lmtime = playlistLmtime(params);
    if (!lmtime.isEmpty() && !entry.lmtime.isEmpty()) {
        // A date that cannot be read decides nothing, and the check goes on to the address.
        const QDateTime stored = dateFromLmtime(entry.lmtime);
        const QDateTime current = dateFromLmtime(lmtime);
        if (stored.isValid() && current.isValid() && stored < current)
            return true;
    }

    fixUpCacheParamsUrl(params);
    const bool hasMoved = !params.url.isEmpty() && params.url != entry.url;
    // A new address alone counts only once the lockout has passed, or an address that keeps
    // changing would cause a fetch at every look. With 600 seconds, an image requested at 1000 is
    // still current at 1600 and outdated after that.
    return hasMoved && entry.requested + expiryLockoutTime().count() < clock::secondsSince1970();
}

void CacheManager::fetchCacheImage(ImageParams params)
{
    const auto cached = getCacheImage(params);
    if (!cached)
        return;
    if (!cached->image.isNull())
        internalPostCacheImage(params, "_image", cached->image);
    if (cached->image.isNull() || cached->expired)
        internalFetchCacheImage(std::move(params));
}

QImage CacheManager::getCacheImageType(RQCacheImageType type, const QString& id, int size)
{
    const ImageParams params(size, type, id);
    const auto cached = getCacheImage(params).value_or(RQCacheManagerImageResponse());
    if (cached.expired && Settings::sharedSettings().haveNetworkConnection()) {
        // An image is only marked expired when its table was found, so the table is there.
        // Stamping the time before the fetch holds off further refreshes for a moved address, even
        // if this one fails.
        tableFor(params)->getFileCacheForItem(id)->requested = clock::secondsSince1970();
        internalFetchCacheImage(params);
    }
    return cached.image;
}

void CacheManager::internalFetchCacheImage(ImageParams params)
{
    if (m_pendingFetches.contains(params.notificationId()))
        return;
    // Marked before the service is asked: if the request were dropped during the call, a mark set
    // afterwards would never be cleared.
    m_pendingFetches.insert(params.notificationId());
    fixUpCacheParamsUrl(params);
    // The parameters travel as the context and come back in the notification, which is how the
    // answer finds its table.
    StreamingService::streamingService().fetchImage(params.url, QVariant::fromValue(params));
}

void CacheManager::imageRequestWasDropped(const ImageParams& params)
{
    m_pendingFetches.remove(params.notificationId());
}

void CacheManager::setCacheImage(const QByteArray& data, ImageParams params)
{
    storeCacheImage(QImage::fromData(data), data, std::move(params));
}

void CacheManager::storeCacheImage(const QImage& image, const QByteArray& data, ImageParams params)
{
    // Cleared before the checks below, so a picture that cannot be stored does not block later
    // fetches.
    m_pendingFetches.remove(params.notificationId());
    CacheTable* table = tableFor(params);
    CacheEntry* entry = table ? table->addImage(image, data, params.cacheId) : nullptr;
    if (!entry)
        return;

    fixUpCacheParamsUrl(params);
    // Address, time and lmtime are what isOutdated() compares with later; the time also starts a
    // new lockout.
    entry->url = params.url;
    entry->requested = clock::secondsSince1970();
    entry->lmtime = playlistLmtime(params);
    internalPostCacheImage(params, "_image", entry->contents);
}

void CacheManager::setCacheImage(const QByteArray& data, RQCacheImageType type, const QString& id, int size)
{
    setCacheImage(data, {size, type, id});
}

void CacheManager::decodeThen(const QByteArray& data, std::function<void(const QImage&)> next)
{
    globalQueue().post([data, next = guarded(this, std::move(next))]() mutable {
        // QImage, unlike QPixmap, may be created off the main thread. The result goes back to the
        // main queue because the tables and the pending set have no locks.
        mainQueue().post([next = std::move(next), image = QImage::fromData(data)]() mutable { next(image); });
    });
}

void CacheManager::setCacheImageError(int code, const ImageParams& params)
{
    if (params.cacheId.isEmpty())
        return;
    // Lets the next fetch try again. A picture already cached stays as it is.
    m_pendingFetches.remove(params.notificationId());
    internalPostCacheImage(params, "Error", code);
}

void CacheManager::setCacheImageError(int code, RQCacheImageType type, const QString& id, int size)
{
    setCacheImageError(code, {size, type, id});
}

void CacheManager::internalPostCacheImage(const ImageParams& params, const QString& key, const QVariant& value)
{
    const QVariantMap info
        = {{key, value}, {"_type", int(params.type)}, {"_id", params.cacheId}, {"_size", params.size}};
    // The first post is for those waiting on this one picture, the second for those following them
    // all.
    Notifications::postNotification(kNotifyCacheImageReady, params.notificationId(), shared(this), info);
    Notifications::postNotification(kNotifyCacheImageReady, shared(this), info);
}

void CacheManager::expireCacheImage(RQCacheImageType type, const QString& id, int size)
{
    CacheTable* table = tableFor({size, type, id});
    if (CacheEntry* entry = table ? table->retrieveImageForItem(id, display::scale()) : nullptr) {
        // The picture stays and is still answered until a fresh one arrives. Zero for the request
        // time lifts the lockout as well, since 0 + 600 is long past.
        entry->expiry = entry->requested = 0;
        // The entry was changed directly, so the table has to be told, or the change could be lost
        // when the tables are rebuilt.
        table->queueSave();
    }
}

void CacheManager::expireCacheImage(RQCacheImageType type, const QString& id)
{
    // Sizes that hold no such picture are passed over.
    for (const int size : kSizesWithTables)
        expireCacheImage(type, id, size);
}

} // namespace vzt::radio
