#pragma once

#include "radio/catalogue/stations/StationListing.h"

namespace vzt::radio {

/// The listing file, which keeps the recents and the top level of the category map across launches.
struct CachedStationListingDAO {
    /// Empty when the file is missing or damaged.
    std::shared_ptr<StationListing> load() const;
    void store(const StationListing& listing) const;

    QString fileName;
};

} // namespace vzt::radio
