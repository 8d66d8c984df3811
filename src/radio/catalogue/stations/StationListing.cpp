/*
 * Keeps one station list's categories in step across a dictionary by key, a list of all and a list
 * of genres. Everything enters through addCategory(), also the categories that findOrAdd() makes
 * on demand.
 */
#include "radio/catalogue/stations/StationListing.h"

namespace vzt::radio {

void StationListing::addCategory(const Category& category)
{
    if (!category)
        return;
    // Renames the shared object itself, so every holder of the category sees the new name.
    if (category->isNewsStationsCategory() && category->name == u"News")
        category->name = "News Stations";
    if (category->isRecentlyPlayedCategory() && category->name == u"Recent Plays")
        category->name = "Recently Played";

    if (category->sid)
        categoryDict.insert(*category->sid, category);
    replaceOrAddObject(categories, category);
    if (category->isDrovellGenreCategory())
        replaceOrAddObject(genreList, category);
}

StationListing::Category StationListing::favorites()
{
    return findOrAdd(kStationCategorySidFavoriteStations, "Bookmarked Stations", false);
}

StationListing::Category StationListing::customStations()
{
    return findOrAdd(kStationCategorySidCustomStations, "Custom Stations", true);
}

StationListing::Category StationListing::customPlaylists()
{
    return findOrAdd(kStationCategorySidCustomPlaylists, "Playlists", true);
}

StationListing::Category StationListing::findOrAdd(const QString& sid, const QString& name, bool alphabetize)
{
    if (auto found = categoryDict.value(sid))
        return found;
    auto category = make<StationCategory>(name, sid);
    // Set before the category is added, so it is never listed without its sorting rule. Later
    // calls find it by key and ignore `name` and `alphabetize`.
    category->forceAlphabetize = alphabetize;
    addCategory(category);
    return category;
}

} // namespace vzt::radio
