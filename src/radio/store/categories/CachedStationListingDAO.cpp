/*
 * Writes a listing's recents and a flattened category map to one archive file, and reads the
 * stored categories back into a new listing.
 */
#include "radio/store/categories/CachedStationListingDAO.h"

namespace vzt::radio {

std::shared_ptr<StationListing> CachedStationListingDAO::load() const
{
    const auto listing = make<StationListing>();
    for (const QVariant& category : archive::readFile(fileName, catalogueArchiveClasses()).toMap())
        listing->addCategory(unarchived<StationCategory>(category));
    return listing;
}

void CachedStationListingDAO::store(const StationListing& listing) const
{
    // The file is replaced as a whole, so a listing without recents leaves none in it.
    QVariantMap root;
    if (const auto recents = listing.recentlyPlayed())
        root.insert(kStationCategorySidRecentlyPlayed, archived(recents));
    if (const auto map = listing.categoryMap()) {
        // Built from copies that carry just name and sid: nested items stay out of the file and
        // the live listing is not altered.
        const auto topLevel = make<StationCategory>(map->name, map->sid);
        for (const auto& item : map->itemList) {
            if (const auto* entry = item->as<StationCategory>())
                topLevel->itemList.push_back(make<StationCategory>(entry->name, entry->sid));
        }
        root.insert(kStationCategorySidCategoryMap, archived(topLevel));
    }
    archive::writeFile(fileName, root);
}

} // namespace vzt::radio
