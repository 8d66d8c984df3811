#pragma once

#include "platform/foundation/Timer.h"
#include "radio/store/cache/RQCacheManagerImageParams.h"

#include <QSet>

#include <map>

namespace vzt::radio {

class CacheTable;
struct CacheEntry;

/// The radio's cache of pictures and info documents. The service does the fetching and hands the results back. What has
/// expired is still answered, while a fresh copy is fetched. Main thread only.
class CacheManager : public Object {
public:
    using ImageParams = RQCacheManagerImageParams;

    static CacheManager& sharedManager();

    CacheManager();
    ~CacheManager() override;

    // Item images, kept on disk. Each is announced by `kNotifyCacheImageReady`, identified and then plain, with
    // "_type",
    // "_id" and "_size", and either "_image" (a `QImage`) or "Error".

    /// Announces what is cached at once, and fetches when that is missing or expired.
    void fetchCacheImage(ImageParams params);
    void fetchCacheImageType(RQCacheImageType type, const QString& id, int size) { fetchCacheImage({size, type, id}); }
    /// Nothing without a cache id.
    std::optional<RQCacheManagerImageResponse> getCacheImage(ImageParams params);
    /// Refreshes an expired image, but fetches nothing for one that is not cached.
    QImage getCacheImageType(RQCacheImageType type, const QString& id, int size);
    /// Stores and announces at once. What the service fetched is decoded on a worker first, and announced after.
    void setCacheImage(const QByteArray& data, ImageParams params);
    void setCacheImage(const QByteArray& data, RQCacheImageType type, const QString& id, int size);
    void setCacheImageError(int code, const ImageParams& params);
    void setCacheImageError(int code, RQCacheImageType type, const QString& id, int size);
    /// The request will never run, so a later fetch asks again.
    void imageRequestWasDropped(const ImageParams& params);
    void expireCacheImage(RQCacheImageType type, const QString& id, int size);
    /// In every size.
    void expireCacheImage(RQCacheImageType type, const QString& id);
    static QString notificationIdForCacheImage(const ImageParams& params) { return params.notificationId(); }

    // Kept in memory only. Each kind is announced by its "Ready" notification, identified by the key, with the object
    // under its table's name or a code under "Error". A fetch announces what is cached, or else asks the service. A
    // picture that is set is decoded on a worker, and announced once it has been.

    void fetchArtistImageAtUrl(const QString& url);
    QImage getArtistImageAtUrl(const QString& url);
    void setArtistImage(const QByteArray& data, const QString& url);
    void setArtistImageError(int code, const QString& url);

    void fetchAlbumInfo(const QString& albumId);
    std::shared_ptr<RQAlbum> getAlbumInfo(const QString& albumId);
    void setAlbumInfo(const std::shared_ptr<RQAlbum>& album, const QString& albumId);
    void setAlbumInfoError(int code, const QString& albumId);

    void fetchArtistInfo(const QString& artistId);
    std::shared_ptr<RQArtist> getArtistInfo(const QString& artistId);
    void setArtistInfo(const std::shared_ptr<RQArtist>& artist, const QString& artistId);
    void setArtistInfoError(int code, const QString& artistId);

    void fetchTrackInfo(const QString& songId);
    std::shared_ptr<RQTrack> getTrackInfo(const QString& songId);
    void setTrackInfo(const std::shared_ptr<RQTrack>& track, const QString& songId);
    void setTrackInfoError(int code, const QString& songId);

    void fetchFacebookProfileImage(const QString& fbuid);
    QImage getFacebookProfileImage(const QString& fbuid);
    void setFacebookProfileImage(const QByteArray& data, const QString& fbuid);
    void setFacebookProfileImageError(int code, const QString& fbuid);

    void fetchArbitraryImageForUrl(const QString& url);
    QImage getArbitraryImage(const QString& url);
    void setArbitraryImage(const QByteArray& data, const QString& url);
    void setArbitraryImageError(int code, const QString& url);

    /// Trims the changed tables and writes their indexes. It happens by itself two minutes after a change.
    void saveAllCaches();
    void clearCache();

    /// Null for an unknown name. Good until the next clear or memory warning.
    CacheTable* getCacheDict(const QString& name);
    static QString nameOfCacheImageCacheType(RQCacheImageType type, int size);

    struct KeyedKind;

protected:
    void setUp() override;

private:
    void constructCaches();
    void deleteUnknownFiles();
    void queueSave();
    void onLowMemoryWarning();

    CacheTable* tableFor(const ImageParams& params);
    bool isOutdated(const CacheEntry& entry, ImageParams& params) const;
    void internalFetchCacheImage(ImageParams params);
    void internalPostCacheImage(const ImageParams& params, const QString& key, const QVariant& value);
    void storeCacheImage(const QImage& image, const QByteArray& data, ImageParams params);
    /// Decodes on a worker, since a picture can take longer than a frame, and goes on here with what it found.
    void decodeThen(const QByteArray& data, std::function<void(const QImage&)> next);

    void fetch(const KeyedKind& kind, const QString& key);
    QVariant get(const KeyedKind& kind, const QString& key);
    void setObject(const KeyedKind& kind, const QVariant& object, const QString& key);
    void setImage(const KeyedKind& kind, const QByteArray& data, const QString& key);
    void setError(const KeyedKind& kind, int code, const QString& key);
    void post(const KeyedKind& kind, const QVariant& object, const QString& key);

    const QString m_cacheDir;
    std::map<QString, std::unique_ptr<CacheTable>> m_cacheContents;
    /// By notification identifier.
    QSet<QString> m_pendingFetches;
    Timer m_cacheSaveTimer;
    Subscription m_memoryWarning;
};

} // namespace vzt::radio
