#pragma once

#include "radio/catalogue/items/DevicePresets.h"
#include "radio/catalogue/stations/StationListing.h"

namespace vzt::radio {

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
};

ServiceStores& serviceStores();

} // namespace vzt::radio
