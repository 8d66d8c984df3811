/*
 * Carries the service's answers into the device's stores and caches. installStores() registers a
 * DeviceStores, which has no state of its own: a call looks up the shared store or cache it needs
 * and passes the data on. Some calls do more than forward: presets are replaced and written to
 * storage, station info is copied into a stored record, and an image request goes out with a
 * callback that tells the cache if it is dropped.
 */
#include "radio/store/Stores.h"

#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/ServiceStores.h"
#include "radio/store/cache/CacheManager.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKStation.h"
#include "radio/store/images/RQNetworkDelegate_ImageHandler.h"
#include "radio/store/presets/DevicePresetsModel.h"

namespace vzt::radio {
namespace {

class DeviceStores : public ServiceStores {
public:
    void populateStationList(const std::shared_ptr<StationListing>& listing, int genreStationCount) override
    {
        categories().populateStationList(listing, genreStationCount);
    }
    void populateCategoryMap(const std::optional<CategoryTree>& tree) override
    {
        // A missing tree is passed on as an empty one, so the category store is told in either
        // case.
        categories().populateCategoryMap(tree.value_or(CategoryTree()));
    }
    void populateRecents(const ListOf<RQPlayable>& recents) override { categories().populateRecents(recents); }
    void addCustomStation(const std::shared_ptr<RQStation>& station) override
    {
        categories().addCustomStation(station);
    }
    void replaceDevicePresets(
        const ListOf<DevicePresetStation>& stations, const ListOf<DevicePresetPlaylist>& playlists) override;
    void storeStationInfo(const QString& sid, const RQStation& station) override;

    void setAlbumInfo(const std::shared_ptr<RQAlbum>& album, const QString& key) override
    {
        cache().setAlbumInfo(album, key);
    }
    // The code goes in under the key a result would have had, so whoever waits on that key hears
    // of the failure too.
    void setAlbumInfoError(int code, const QString& key) override { cache().setAlbumInfoError(code, key); }
    void setArtistInfo(const std::shared_ptr<RQArtist>& artist, const QString& key) override
    {
        cache().setArtistInfo(artist, key);
    }
    void setArtistInfoError(int code, const QString& key) override { cache().setArtistInfoError(code, key); }
    void setTrackInfo(const std::shared_ptr<RQTrack>& track, const QString& key) override
    {
        cache().setTrackInfo(track, key);
    }
    void setTrackInfoError(int code, const QString& key) override { cache().setTrackInfoError(code, key); }
    void setArtistImage(const QByteArray& data, const QString& key) override { cache().setArtistImage(data, key); }
    void setArtistImageError(int code, const QString& key) override { cache().setArtistImageError(code, key); }
    void setFacebookProfileImage(const QByteArray& data, const QString& key) override
    {
        cache().setFacebookProfileImage(data, key);
    }
    void setFacebookProfileImageError(int code, const QString& key) override
    {
        cache().setFacebookProfileImageError(code, key);
    }
    void setArbitraryImage(const QByteArray& data, const QString& key) override
    {
        cache().setArbitraryImage(data, key);
    }
    void setArbitraryImageError(int code, const QString& key) override { cache().setArbitraryImageError(code, key); }
    void setCacheImage(const QByteArray& data, const std::shared_ptr<CatalogueItem>& item, int sizeClass) override
    {
        // Decodes the picture on the calling thread and stores it before returning, unlike
        // pictures that arrive by the fetch notification, which are decoded on a worker.
        cache().setCacheImage(data, {item, sizeClass});
    }
    void loadImageRequest(const std::shared_ptr<NetworkDelegate>& request, const QVariant& context) override;

private:
    static RQKCategoryStore& categories() { return RQKCategoryStore::sharedStore(); }
    static CacheManager& cache() { return CacheManager::sharedManager(); }
};

void DeviceStores::replaceDevicePresets(
    const ListOf<DevicePresetStation>& stations, const ListOf<DevicePresetPlaylist>& playlists)
{
    DevicePresetsModel& model = DevicePresetsModel::sharedPresets();
    // Both lists are set before the single write below, so that it stores stations and playlists
    // as a pair.
    model.presets->setStationList(stations);
    model.presets->setPlaylistList(playlists);
    model.writeToStorage();
}

void DeviceStores::storeStationInfo(const QString& sid, const RQStation& station)
{
    RQKCoreDataManager& data = RQKCoreDataManager::sharedInstance();
    // Looked up by sid first, so a repeated answer updates the same record instead of adding
    // another. The fields below are overwritten even where the new value is empty.
    const auto stored = RQKStation::findOrCreateWithIdentifier(sid, data.managedObjectContext());
    stored->remoteID = sid;
    stored->name = station.stationName;
    stored->sig = station.sig;
    stored->imagePath = station.imageUrl;
    stored->stationDescription = station.stationDescription;
    stored->link = station.uri();
    // Kept in UTC, so a change of the device's time zone does not shift it.
    stored->dateFetchMatched = clock::now().toUTC();
    data.saveMainContext();
}

void DeviceStores::loadImageRequest(const std::shared_ptr<NetworkDelegate>& request, const QVariant& context)
{
    // The cache counts a fetch as pending until it hears of an outcome. A dropped request brings
    // neither picture nor error, so without this callback its id would stay pending and later
    // fetches of that picture would be ignored. The context is captured by value because the
    // callback can outlive this call.
    RQNetworkDelegate_ImageHandler::defaultHandler().loadImageRequest(request, [context] {
        // A context of another type did not come from the cache's item images, so there is no
        // pending mark to clear.
        if (context.canConvert<RQCacheManagerImageParams>())
            cache().imageRequestWasDropped(context.value<RQCacheManagerImageParams>());
    });
}

} // namespace

void installStores()
{
    ServiceStores::install(std::make_shared<DeviceStores>());
}

} // namespace vzt::radio
