#pragma once

#include "radio/catalogue/stations/StationCategory.h"

namespace vzt::radio {

/// A place in the service's tree of categories.
struct CategoryTreeNode {
    /// "name", "sid", "id" and whatever else the service sent.
    Attributes attributes;
    std::vector<CategoryTreeNode> subtree;
};

using CategoryTree = std::vector<CategoryTreeNode>;

/// The categories of one station list.
class StationListing : public Object {
public:
    using Category = std::shared_ptr<StationCategory>;

    /// A later category takes over the key of an earlier one, and both stay listed. One without a key is only listed.
    void addCategory(const Category& category);

    /// These three are made when the list has none.
    Category favorites();
    Category customStations();
    Category customPlaylists();

    Category newsStations() const { return categoryDict.value(kStationCategorySidNewsStations); }
    Category vztStations() const { return categoryDict.value(kStationCategorySidVztStations); }
    Category sportsStations() const { return categoryDict.value(kStationCategorySidSportsStations); }
    Category newstalkStations() const { return categoryDict.value(kStationCategorySidNewsTalkStations); }
    Category ncaaStations() const { return categoryDict.value(kStationCategorySidNCAAStations); }
    Category topStations() const { return categoryDict.value(kStationCategorySidTopStations); }
    Category drovellSpotlight() const { return categoryDict.value(kStationCategorySidSpotlightStations); }
    Category recentlyPlayed() const { return categoryDict.value(kStationCategorySidRecentlyPlayed); }
    Category categoryMap() const { return categoryDict.value(kStationCategorySidCategoryMap); }
    Category recentSearches() const { return categoryDict.value(kStationCategorySidRecentSearches); }
    Category ringbackTones() const { return nullptr; }

    /// The list was read to its end.
    bool loaded = false;
    QHash<QString, Category> categoryDict;
    ListOf<StationCategory> categories;
    ListOf<StationCategory> genreList;

private:
    Category findOrAdd(const QString& sid, const QString& name, bool alphabetize);
};

} // namespace vzt::radio
