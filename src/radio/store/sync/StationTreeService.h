#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Brings the catalogue on the device up to date. Each answer is handled as it comes, and shows in the category store,
/// the hosts manager and `kNotifyStationListingChanged`. One that is refused or unreadable changes nothing.
class StationTreeService : public ServiceCore {
public:
    static StationTreeService& instance() { return sharedInstanceOf<StationTreeService>(); }

    /// Sends all seven requests below.
    void requestFullStationTree();

    void requestCategoryMap();
    void requestStationMap();
    void requestRecommendedStations();
    void requestHosts();
    void requestPlaylists();
    void requestCustomStations();
    void requestBookmarks();
};

} // namespace vzt::radio
