/*
 * Serves artist, album, track and picture lookups from in-memory tables and asks the streaming
 * service for what is absent or out of date. One constant per kind names the table, the
 * notification, how the contents are read and which request refills them, so the public methods
 * pick a constant and convert the result. A fetch answers by notification, straight away on a hit
 * or once a setter is called with the answer; a get returns what is there now. Setters store first
 * and post second, while errors are posted under the same notification name without touching the
 * table.
 */
#include "platform/foundation/Display.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/service/StreamingService.h"
#include "radio/store/cache/CacheManager.h"
#include "radio/store/cache/CacheTable.h"

// The six kinds that live in memory, each under one key.
namespace vzt::radio {

// setImage keeps the address of a kind until its picture is decoded, so a kind has to outlive
// that. The constants below do, having static storage.
struct CacheManager::KeyedKind {
    /// A plain image is read at scale 1 and never refreshed.
    enum Contents { Info, ScreenImage, PlainImage };

    /// Also the key of the object in the notification.
    const char* table;
    QLatin1String notification;
    Contents contents;
    // A plain function pointer, so only a lambda without captures fits here.
    void (*askService)(const QString& key);
};

namespace {

using Kind = CacheManager::KeyedKind;

StreamingService& service()
{
    return StreamingService::streamingService();
}

constexpr Kind kArtistImage = {"ArtistUrlImage", kNotifyArtistUrlImageReady, Kind::ScreenImage,
    [](const QString& url) { service().fetchArtistImageForUrl(url); }};
constexpr Kind kAlbumInfo = {
    "AlbumInfo", kNotifyAlbumInfoReady, Kind::Info, [](const QString& albumId) { service().fetchAlbumInfo(albumId); }};
constexpr Kind kArtistInfo = {"ArtistInfo", kNotifyArtistInfoReady, Kind::Info,
    [](const QString& artistId) { service().fetchArtistInfo(artistId); }};
constexpr Kind kTrackInfo = {"TrackInfo", kNotifyTrackInfoReady, Kind::Info,
    [](const QString& songId) { service().fetchTrackInfoBySongId(songId); }};
constexpr Kind kProfileImage = {"FacebookImage", kNotifyFacebookImageReady, Kind::PlainImage,
    [](const QString& fbuid) { service().fetchFacebookImageForFbuid(fbuid); }};
constexpr Kind kArbitraryImage = {"ArbitraryImage", kNotifyArbitraryImageReady, Kind::PlainImage,
    [](const QString& url) { service().fetchArbitraryImageForUrl(url); }};

} // namespace

// Answers through the notification alone. A hit goes straight to post and a miss goes to the
// service. A stale hit does both: get sends the request while the old object is posted, so a
// listener may hear twice after one fetch.
void CacheManager::fetch(const Kind& kind, const QString& key)
{
    // An empty key names no item, so nothing is looked up, requested or posted.
    if (key.isEmpty())
        return;
    if (const QVariant object = get(kind, key); object.isValid())
        post(kind, object, key);
    else
        kind.askService(key);
}

// Gives an invalid QVariant on a miss without asking the service; requesting an absent object is
// left to fetch. The typed getters turn the invalid value into a null image or a null pointer
// through value().
QVariant CacheManager::get(const Kind& kind, const QString& key)
{
    CacheTable& table = *getCacheDict(kind.table);
    // Only a screen image takes the display's scale. At scale 2, a picture 200 pixels wide is then
    // drawn 100 units wide.
    const CacheEntry* entry = kind.contents == Kind::Info
        ? table.getFileCacheForItem(key)
        : table.retrieveImageForItem(key, kind.contents == Kind::ScreenImage ? display::scale() : 1);
    if (!entry)
        return {};

    // Copied before the request, because storing a new object under this key overwrites the entry
    // that the pointer leads to.
    const QVariant object = entry->contents;
    // A stale object is still returned. With an expiry of 1600, a get at 1700 hands out the old
    // object and asks for a new one; without a network it hands out the old one and asks for
    // nothing.
    if (kind.contents != Kind::PlainImage && entry->isExpired() && Settings::sharedSettings().haveNetworkConnection())
        kind.askService(key);
    return object;
}

void CacheManager::setObject(const Kind& kind, const QVariant& object, const QString& key)
{
    getCacheDict(kind.table)->addObject(object, key);
    post(kind, object, key);
}

// The table is filled inside the callback, which holds its own bytes and key, so the caller's need
// not live until it runs. For a null image addImage returns null, and then nothing is stored or
// posted.
void CacheManager::setImage(const Kind& kind, const QByteArray& data, const QString& key)
{
    decodeThen(data, [this, kind = &kind, data, key](const QImage& image) {
        if (const CacheEntry* entry = getCacheDict(kind->table)->addImage(image, data, key))
            post(*kind, entry->contents, key);
    });
}

// Listeners hear of a failure under the name and key they already watch, and tell it from a
// success by the "Error" field in place of the table's name. An object cached earlier stays
// available to get.
void CacheManager::setError(const Kind& kind, int code, const QString& key)
{
    Notifications::postNotification(kind.notification, key, shared(this), {{"Error", code}});
}

void CacheManager::post(const Kind& kind, const QVariant& object, const QString& key)
{
    Notifications::postNotification(kind.notification, key, shared(this), {{kind.table, object}});
}

void CacheManager::fetchArtistImageAtUrl(const QString& url)
{
    fetch(kArtistImage, url);
}

QImage CacheManager::getArtistImageAtUrl(const QString& url)
{
    return get(kArtistImage, url).value<QImage>();
}

void CacheManager::setArtistImage(const QByteArray& data, const QString& url)
{
    setImage(kArtistImage, data, url);
}

void CacheManager::setArtistImageError(int code, const QString& url)
{
    setError(kArtistImage, code, url);
}

void CacheManager::fetchAlbumInfo(const QString& albumId)
{
    fetch(kAlbumInfo, albumId);
}

std::shared_ptr<RQAlbum> CacheManager::getAlbumInfo(const QString& albumId)
{
    return get(kAlbumInfo, albumId).value<std::shared_ptr<RQAlbum>>();
}

void CacheManager::setAlbumInfo(const std::shared_ptr<RQAlbum>& album, const QString& albumId)
{
    // A null album is dropped. Once stored it would be a valid QVariant around a null pointer, and
    // fetch would post it as a hit instead of asking the service.
    if (album)
        setObject(kAlbumInfo, QVariant::fromValue(album), albumId);
}

void CacheManager::setAlbumInfoError(int code, const QString& albumId)
{
    setError(kAlbumInfo, code, albumId);
}

void CacheManager::fetchArtistInfo(const QString& artistId)
{
    fetch(kArtistInfo, artistId);
}

std::shared_ptr<RQArtist> CacheManager::getArtistInfo(const QString& artistId)
{
    return get(kArtistInfo, artistId).value<std::shared_ptr<RQArtist>>();
}

void CacheManager::setArtistInfo(const std::shared_ptr<RQArtist>& artist, const QString& artistId)
{
    // Null is dropped for the same reason as in setAlbumInfo.
    if (artist)
        setObject(kArtistInfo, QVariant::fromValue(artist), artistId);
}

void CacheManager::setArtistInfoError(int code, const QString& artistId)
{
    setError(kArtistInfo, code, artistId);
}

void CacheManager::fetchTrackInfo(const QString& songId)
{
    fetch(kTrackInfo, songId);
}

std::shared_ptr<RQTrack> CacheManager::getTrackInfo(const QString& songId)
{
    return get(kTrackInfo, songId).value<std::shared_ptr<RQTrack>>();
}

void CacheManager::setTrackInfo(const std::shared_ptr<RQTrack>& track, const QString& songId)
{
    if (track)
        setObject(kTrackInfo, QVariant::fromValue(track), songId);
}

void CacheManager::setTrackInfoError(int code, const QString& songId)
{
    setError(kTrackInfo, code, songId);
}

void CacheManager::fetchFacebookProfileImage(const QString& fbuid)
{
    fetch(kProfileImage, fbuid);
}

// However old it is, a stored picture is returned as it stands; only another
// setFacebookProfileImage for the same key replaces it here.
QImage CacheManager::getFacebookProfileImage(const QString& fbuid)
{
    return get(kProfileImage, fbuid).value<QImage>();
}

void CacheManager::setFacebookProfileImage(const QByteArray& data, const QString& fbuid)
{
    setImage(kProfileImage, data, fbuid);
}

void CacheManager::setFacebookProfileImageError(int code, const QString& fbuid)
{
    setError(kProfileImage, code, fbuid);
}

// The URL text itself is the key, so two spellings of one address are two entries.
void CacheManager::fetchArbitraryImageForUrl(const QString& url)
{
    fetch(kArbitraryImage, url);
}

QImage CacheManager::getArbitraryImage(const QString& url)
{
    return get(kArbitraryImage, url).value<QImage>();
}

void CacheManager::setArbitraryImage(const QByteArray& data, const QString& url)
{
    setImage(kArbitraryImage, data, url);
}

void CacheManager::setArbitraryImageError(int code, const QString& url)
{
    setError(kArbitraryImage, code, url);
}

} // namespace vzt::radio
