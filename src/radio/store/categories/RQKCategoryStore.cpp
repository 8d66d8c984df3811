/*
 * Holds the station listing with its recents, custom stations, playlists and favourites, and
 * announces changes to it. The listing comes either from the server, topped up with what an
 * earlier run saved to a file, or from the local database. Where an edit affects the derived lists
 * in m_dynamic, they are dropped or recalculated before the final announcement, so that listeners
 * do not read old ones. Saving needs the DAO that setUp creates; clearing the store drops it, and
 * from then on store does nothing until the next setUp.
 */
#include "radio/store/categories/RQKCategoryStore.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/StorePlayback.h"
#include "radio/store/categories/RQKRecommendation.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKHistory.h"
#include "radio/store/entities/RQKStation.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"

// The listing: how it is filled, edited and saved. What is derived from it is in RQKCategoryStoreDerived.cpp.
namespace vzt::radio {
namespace {

// A recents list that grows to 21 is cut back to 20 by addRecentlyPlayedItem.
constexpr size_t kMostRecents = 20;
/// Seeded rows lie 100 days back, so that every real play is newer.
constexpr qint64 kSeededHistoryAgeSeconds = 8'640'000;
// The step gives each seeded row its own time, which preserves the order. It would take 86,400
// rows to reach the present.
constexpr qint64 kSeededHistoryStepSeconds = 100;

void announce()
{
    Notifications::postNotification(kNotifyStationListingChanged);
}

template <class T>
ListOf<CatalogueItem> asItems(const ListOf<T>& list)
{
    return {list.begin(), list.end()};
}

// Empties and fills the category in place, so whoever holds the pointer sees the new items. A
// listing without the category is left as it is.
void refill(const std::shared_ptr<StationCategory>& category, const ListOf<CatalogueItem>& items)
{
    if (!category)
        return;
    category->clearItems();
    category->addItems(items);
}

void removeFrom(const std::shared_ptr<StationCategory>& category, const CatalogueItem* item)
{
    if (category)
        category->removeItem(item);
}

void seedEmptyHistory(const ListOf<RQPlayable>& recents)
{
    RQKCoreDataManager& data = RQKCoreDataManager::sharedInstance();
    // Seeds only a history with no rows at all, so plays already recorded are never mixed with
    // invented times.
    if (data.countForClass<RQKHistory>() != 0u)
        return;

    QDateTime start = clock::now().toUTC().addSecs(-kSeededHistoryAgeSeconds);
    // Runs from the back so that the first recent ends up newest. With three recents and a start
    // of S, the third gets S, the second S + 100 and the first S + 200.
    for (auto item = recents.rbegin(); item != recents.rend(); ++item) {
        if (const auto playedFrom
            = RQKHistoryContext::findOrCreateWithPlayable(item->get(), data.managedObjectContext())) {
            playedFrom->updateWithContext(item->get());
            RQKHistory::insertFor(playedFrom, start);
        }
        // The time advances even when no context could be made, so a skipped item leaves a gap and
        // the others keep their places.
        start = start.addSecs(kSeededHistoryStepSeconds);
    }
    data.saveMainContext();
}

} // namespace

// Has to run before anything can be saved, since it supplies the DAO. In the V6 case
// populateFromCoreData drops that DAO again while clearing, so no listing file is read or written
// there.
void RQKCategoryStore::setUp()
{
    m_cachedListingDAO = {RQStorage::sharedStorage().getStationListingFilename()};
    Notifications::registerForNotification(
        kDevicePresetsNotifyPlaylistListChanged, this, [this](const Notification&) { onCachedPlaylistsChanged(); });
    Notifications::registerForNotification(
        kDevicePresetsNotifyStationListChanged, this, [this](const Notification&) { onCachedStationsChanged(); });

    if (Settings::sharedSettings().useV6()) {
        populateFromCoreData();
        return;
    }
    loadCachedListingIfAbsent();
    // Only the category map is shown at this point. Saved recents wait in m_cachedListing until
    // populateStationList decides whether they are needed.
    if (const auto map = m_cachedListing->categoryMap()) {
        m_listing = make<StationListing>();
        addToListing(map);
    }
}

// Reads the file at most once while m_cachedListing is set, and not at all without a DAO.
void RQKCategoryStore::loadCachedListingIfAbsent()
{
    if (!m_cachedListing && m_cachedListingDAO)
        m_cachedListing = m_cachedListingDAO->load();
}

// The derived genre categories are dropped even when there is no listing to add to.
void RQKCategoryStore::addToListing(const Category& category)
{
    if (m_listing)
        m_listing->addCategory(category);
    clearDynamicGenreCategories();
}

void RQKCategoryStore::setGenreList(ListOf<StationCategory> genres)
{
    if (m_listing)
        m_listing->genreList = std::move(genres);
}

void RQKCategoryStore::populateStationList(std::shared_ptr<StationListing> listing, int genreStationCount)
{
    const auto hasItems = [](const Category& category) { return category && category->itemCount() > 0; };
    // Must be read before m_listing is replaced below, as it asks about the recents held until
    // now.
    const bool hadRecents = hasItems(recentlyPlayed());
    loadCachedListingIfAbsent();
    m_listing = std::move(listing);
    m_loadedFromServer = true;
    m_genreStationCount = genreStationCount;

    // Saved recents step in only when the store had none before this call. The saved category map
    // is added regardless.
    if (m_cachedListing) {
        if (!hadRecents && hasItems(m_cachedListing->recentlyPlayed()))
            addToListing(m_cachedListing->recentlyPlayed());
        addToListing(m_cachedListing->categoryMap());
    }
    // The derived lists are worked out once the listing is complete; saving and announcing come
    // last.
    recalculateDynamicGenreList();
    recalculateAfterPlaylistEdit();
    store();
    announce();
}

// Takes two levels of the tree: each node becomes a category and its direct children become the
// items. Anything deeper is not visited.
void RQKCategoryStore::populateCategoryMap(const CategoryTree& tree)
{
    const auto map = make<StationCategory>(std::nullopt, kStationCategorySidCategoryMap);
    for (const CategoryTreeNode& node : tree) {
        const auto superCategory = make<StationCategory>(node.attributes);
        for (const CategoryTreeNode& child : node.subtree)
            superCategory->addItem(make<StationCategory>(child.attributes));
        map->addItem(superCategory);
    }
    addToListing(map);
    store();
    announce();
}

void RQKCategoryStore::populateRecents(const ListOf<RQPlayable>& recents)
{
    const auto category = make<StationCategory>("Recents", kStationCategorySidRecentlyPlayed);
    category->itemList = asItems(recents);
    if (m_listing)
        m_listing->addCategory(category);
    // Fills the play history from these recents on first use, so that the history does not start
    // out empty.
    seedEmptyHistory(recents);
    announce();
}

void RQKCategoryStore::populateCustomStations(const ListOf<RQStation>& stations)
{
    refill(customStations(), asItems(stations));
    // The derived list was built from the previous stations, so it is forgotten along with them.
    m_dynamic.myDrovellStations = nullptr;
    announce();
}

void RQKCategoryStore::populateCustomPlaylists(const ListOf<RQPlaylist>& playlists)
{
    refill(customPlaylists(), asItems(playlists));
    m_dynamic.myDrovellPlaylists = nullptr;
    announce();
}

void RQKCategoryStore::populateBookmarks(const ListOf<RQStation>& bookmarks)
{
    // Bookmarks bear on both derived lists, so both are dropped. The announcement comes from
    // setFavoritesList.
    m_dynamic.myDrovellStations = m_dynamic.myDrovellPlaylists = nullptr;
    setFavoritesList(asItems(bookmarks));
}

void RQKCategoryStore::setFavoritesList(ListOf<CatalogueItem> items)
{
    if (const auto category = favorites())
        category->itemList = std::move(items);
    forgetBookmarkedCategories();
    announce();
}

// This category is held beside the listing, not in it, so it survives populateStationList
// replacing the listing. It is created on first use and refilled in place later.
void RQKCategoryStore::populateRecommendedStations(const ListOf<RQKRecommendation>& recommendations)
{
    if (!m_recommendedStations)
        m_recommendedStations = make<StationCategory>("Recommended Stations", kStationCategorySidRecommendedStations);
    refill(m_recommendedStations, asItems(recommendations));
    announce();
}

void RQKCategoryStore::populateFromCoreData()
{
    // Clearing resets m_recommendedStations and puts an empty listing in place, so the user's own
    // lists and the recommendations are held here first and put back afterwards.
    const Category recommended = m_recommendedStations;
    const std::array ownLists = {customStations(), customPlaylists(), favorites(), recentlyPlayed()};
    const auto listing = make<StationListing>();
    loadV6GenreCategoriesIntoStationListing(*listing);

    clearWithNotification(false);
    m_listing = listing;
    // Set again after the clear, which turned it off, so a listing from the database counts as
    // loaded just as one from the server does.
    m_loadedFromServer = true;
    m_recommendedStations = recommended;
    for (const Category& category : ownLists)
        addToListing(category);
    m_genresWithoutSpecialNews = m_genresWithOnlySpecialNews = nullptr;
    Notifications::postNotificationOnMain(kNotifyStationListingChanged);
}

void RQKCategoryStore::loadV6GenreCategoriesIntoStationListing(StationListing& listing)
{
    // One map serves all categories, so a station listed in several of them becomes a single
    // shared object.
    StationsOfStored stations;
    for (const auto& stored :
        RQKCoreDataManager::sharedInstance().arrayForClass<RQKCategory>().value_or(ListOf<RQKCategory>()))
        listing.addCategory(categoryFromRQKCategory(stored.get(), stations));
}

// Converts one category with a map of its own, so its stations are not shared with those of other
// calls.
RQKCategoryStore::Category RQKCategoryStore::categoryFromRQKCategory(const RQKCategory* stored)
{
    StationsOfStored stations;
    return categoryFromRQKCategory(stored, stations);
}

RQKCategoryStore::Category RQKCategoryStore::categoryFromRQKCategory(
    const RQKCategory* stored, StationsOfStored& stations)
{
    if (!stored)
        return nullptr;
    const auto category = make<StationCategory>(
        attributesOf(dictionaryOf({{"name", stored->name()}, {"sid", stored->sid()}, {"id", stored->remoteID()}})));
    category->imageUrl = stored->imagePath();
    category->iconUrl = stored->iconPath();

    const auto storedStations = stored->stations();
    ListOf<CatalogueItem> items;
    items.reserve(storedStations.size());
    for (const auto& station : storedStations) {
        // A station that several categories list is read from its row once.
        auto& converted = stations[station.get()];
        if (!converted)
            converted = RQKStation::makeRQStationForManagedObject(*station);
        items.push_back(converted);
    }
    category->addItems(items);
    return category;
}

void RQKCategoryStore::addRecentlyPlayedItem(const std::shared_ptr<RQPlayable>& item)
{
    if (const auto recents = recentlyPlayed()) {
        recents->addItem(item, false);
        recents->truncateItemsToCount(kMostRecents);
    }
    announce();
    store();
}

void RQKCategoryStore::removeRecentlyPlayedItem(const std::shared_ptr<RQPlayable>& item)
{
    const auto recents = recentlyPlayed();
    // An item that is not among the recents causes no announcement and no write to the file.
    if (!recents || !recents->includesItem(item.get()))
        return;
    recents->removeItem(item.get());
    announce();
    store();
}

void RQKCategoryStore::addCustomStation(const std::shared_ptr<RQStation>& station)
{
    if (const auto category = customStations())
        category->addItem(station, false);
    recalculateDynamicMyDrovellCategories();
    announce();
}

void RQKCategoryStore::removeCustomStation(const std::shared_ptr<RQStation>& station)
{
    // Goes before removeTalkStation, which sweeps the categories in categoryDict. Had that sweep
    // already taken the station out of the recents, this call would return early and the saved
    // file would still list it.
    removeRecentlyPlayedItem(station);
    removeTalkStation(station);
    recalculateDynamicMyDrovellCategories();
    storePlayback().removeLockedPlayable(station);
    announce();
}

// Leaves announcing and recalculating to the caller.
void RQKCategoryStore::removeTalkStation(const std::shared_ptr<CatalogueItem>& item)
{
    if (!m_listing)
        return;
    for (const Category& category : std::as_const(m_listing->categoryDict))
        removeFrom(category, item.get());
}

void RQKCategoryStore::addCustomPlaylist(const std::shared_ptr<RQPlaylist>& playlist)
{
    if (const auto category = customPlaylists())
        category->addItem(playlist);
    recalculateAfterPlaylistEdit();
    announce();
}

void RQKCategoryStore::removeCustomPlaylist(const std::shared_ptr<RQPlaylist>& playlist)
{
    removeRecentlyPlayedItem(playlist);
    removeFrom(customPlaylists(), playlist.get());
    // Follows both removals, so the derived lists are worked out without the playlist.
    recalculateAfterPlaylistEdit();
    storePlayback().removeLockedPlayable(playlist);
    announce();
}

void RQKCategoryStore::onCachedStationsChanged()
{
    recalculateDynamicCachedStations();
    recalculateDynamicCachedContent();
    announce();
}

// Differs from the station handler only in the first list; the cached content is recalculated for
// both kinds of change.
void RQKCategoryStore::onCachedPlaylistsChanged()
{
    recalculateDynamicPlaylists();
    recalculateDynamicCachedContent();
    announce();
}

ListOf<RQPlayable> RQKCategoryStore::playablePresets() const
{
    return storePlayback().presets();
}

// Leaves an empty listing instead of a null one, so addToListing keeps working. The file on disk
// is untouched, but without its DAO it is neither read nor written.
void RQKCategoryStore::clearWithNotification(bool notify)
{
    m_genreStationCount = 0;
    m_dynamic = {};
    m_recommendedStations = nullptr;
    m_listing = make<StationListing>();
    m_cachedListing = nullptr;
    m_cachedListingDAO.reset();
    m_loadedFromServer = false;
    if (notify)
        announce();
}

void RQKCategoryStore::store()
{
    if (!m_listing || !m_cachedListingDAO)
        return;
    m_cachedListingDAO->store(*m_listing);
    // Read back so that m_cachedListing matches the file, with just the top level of the category
    // map, and holds objects separate from the live ones. Later edits to the listing do not reach
    // it.
    m_cachedListing = m_cachedListingDAO->load();
}

} // namespace vzt::radio
