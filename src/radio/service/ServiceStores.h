#pragma once

#include "radio/catalogue/items/DevicePresets.h"
#include "radio/catalogue/stations/StationListing.h"

namespace vzt::radio {

class NetworkDelegate;

/// Where the service's answers are kept. The store installs itself; until it has, they are dropped.
class ServiceStores {
public:
    virtual ~ServiceStores() = default;
    /// Null removes it.
    static void install(std::shared_ptr<ServiceStores> stores);

    // The listener's music

    virtual void populateStationList(const std::shared_ptr<StationListing>&, int /*genreStationCount*/) { }
    virtual void populateCategoryMap(const std::optional<CategoryTree>&) { }
    virtual void populateRecents(const ListOf<RQPlayable>&) { }
    virtual void addCustomStation(const std::shared_ptr<RQStation>&) { }
    /// Replaces both lists, and writes them to storage.
    virtual void replaceDevicePresets(const ListOf<DevicePresetStation>&, const ListOf<DevicePresetPlaylist>&) { }
    /// Keeps a station's details in the stored catalogue.
    virtual void storeStationInfo(const QString& /*sid*/, const RQStation&) { }

    // The caches. Each is given the key that was asked for.

    virtual void setAlbumInfo(const std::shared_ptr<RQAlbum>&, const QString& /*albumId*/) { }
    virtual void setAlbumInfoError(int /*code*/, const QString& /*albumId*/) { }
    virtual void setArtistInfo(const std::shared_ptr<RQArtist>&, const QString& /*artistId*/) { }
    virtual void setArtistInfoError(int /*code*/, const QString& /*artistId*/) { }
    virtual void setTrackInfo(const std::shared_ptr<RQTrack>&, const QString& /*songId*/) { }
    virtual void setTrackInfoError(int /*code*/, const QString& /*songId*/) { }
    virtual void setArtistImage(const QByteArray&, const QString& /*url*/) { }
    virtual void setArtistImageError(int /*code*/, const QString& /*url*/) { }
    virtual void setFacebookProfileImage(const QByteArray&, const QString& /*fbuid*/) { }
    virtual void setFacebookProfileImageError(int /*code*/, const QString& /*fbuid*/) { }
    virtual void setArbitraryImage(const QByteArray&, const QString& /*url*/) { }
    virtual void setArbitraryImageError(int /*code*/, const QString& /*url*/) { }
    /// One cell of a filmstrip.
    virtual void setCacheImage(const QByteArray&, const std::shared_ptr<CatalogueItem>&, int /*sizeClass*/) { }

    /// Hands a request that has not been launched to the image queue, with the context of its `fetchImage`, if any.
    virtual void loadImageRequest(const std::shared_ptr<NetworkDelegate>&, const QVariant& /*context*/) { }
};

ServiceStores& serviceStores();

} // namespace vzt::radio
