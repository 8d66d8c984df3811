#pragma once

#include "radio/store/categories/CachedStationListingDAO.h"

namespace vzt::radio {

class DevicePresetPlaylist;
class RQKCategory;
class RQKStation;
class RQKRecommendation;

/// The listener's music: the service's latest listing, and the categories derived from it and from the device's
/// presets. Fillings and edits post `kNotifyStationListingChanged`; getters never do. Main thread only.
class RQKCategoryStore : public Object {
public:
    using Category = std::shared_ptr<StationCategory>;

    static RQKCategoryStore& sharedStore() { return sharedInstanceOf<RQKCategoryStore>(); }

    /// A listing has come from the service or from the stored catalogue, even an empty one.
    bool loadedFromServer() const { return m_loadedFromServer; }
    int genreStationCount() const { return m_genreStationCount; }
    /// May be null.
    const std::shared_ptr<StationListing>& listing() const { return m_listing; }

    // The listing's own categories. Each is null without a listing, and all but the first three when it lacks them.
    Category favorites() const { return m_listing ? m_listing->favorites() : nullptr; }
    Category customStations() const { return m_listing ? m_listing->customStations() : nullptr; }
    Category customPlaylists() const { return m_listing ? m_listing->customPlaylists() : nullptr; }
    Category topStations() const { return m_listing ? m_listing->topStations() : nullptr; }
    Category spotlight() const { return m_listing ? m_listing->drovellSpotlight() : nullptr; }
    Category news() const { return m_listing ? m_listing->newsStations() : nullptr; }
    Category vzt() const { return m_listing ? m_listing->vztStations() : nullptr; }
    Category sports() const { return m_listing ? m_listing->sportsStations() : nullptr; }
    Category newstalk() const { return m_listing ? m_listing->newstalkStations() : nullptr; }
    Category ncaa() const { return m_listing ? m_listing->ncaaStations() : nullptr; }
    Category recentlyPlayed() const { return m_listing ? m_listing->recentlyPlayed() : nullptr; }
    Category categoryMap() const { return m_listing ? m_listing->categoryMap() : nullptr; }
    Category ringbackTones() const { return m_listing ? m_listing->ringbackTones() : nullptr; }
    ListOf<StationCategory> genreList() const { return m_listing ? m_listing->genreList : ListOf<StationCategory>(); }
    void setGenreList(ListOf<StationCategory> genres);
    /// Null until the service has sent some.
    Category recommendedStations() const { return m_recommendedStations; }

    // Derived categories, built on first read. Never null.
    Category myDrovellStations();
    Category myDrovellPlaylists();
    Category bookmarkedStations();
    Category bookmarkedPlaylists();
    Category bookmarkedAlbums();
    Category bookmarkedArtists();
    Category cachedStations();
    Category cachedPlaylists();
    Category cachedAlbums();
    Category cachedContent();
    Category genreStuff();
    ListOf<CatalogueItem> genresWithoutSpecialNews();
    ListOf<CatalogueItem> genresWithOnlySpecialNews();
    ListOf<StationCategory> genreListForStationCreator();
    ListOf<StationCategory> genreListForPlaylistCreator();

    // Fillings
    void populateStationList(std::shared_ptr<StationListing> listing, int genreStationCount);
    void populateCategoryMap(const CategoryTree& tree);
    /// Newest first. They also seed an empty play history.
    void populateRecents(const ListOf<RQPlayable>& recents);
    void populateCustomStations(const ListOf<RQStation>& stations);
    void populateCustomPlaylists(const ListOf<RQPlaylist>& playlists);
    void populateBookmarks(const ListOf<RQStation>& bookmarks);
    void setFavoritesList(ListOf<CatalogueItem> items);
    void populateRecommendedStations(const ListOf<RQKRecommendation>& recommendations);
    /// Makes the stored catalogue the listing, keeping the listener's own lists. Its notification is queued.
    void populateFromCoreData();
    static void loadV6GenreCategoriesIntoStationListing(StationListing& listing);
    static Category categoryFromRQKCategory(const RQKCategory* stored);

    // Edits
    void addRecentlyPlayedItem(const std::shared_ptr<RQPlayable>& item);
    void removeRecentlyPlayedItem(const std::shared_ptr<RQPlayable>& item);
    void addCustomStation(const std::shared_ptr<RQStation>& station);
    void removeCustomStation(const std::shared_ptr<RQStation>& station);
    /// Removes it from every category of the listing, without a notification.
    void removeTalkStation(const std::shared_ptr<CatalogueItem>& item);
    void addCustomPlaylist(const std::shared_ptr<RQPlaylist>& playlist);
    void removeCustomPlaylist(const std::shared_ptr<RQPlaylist>& playlist);

    // Queries
    Category genreCategoryForId(const QString& categoryId) const;
    /// Nothing without a category map.
    std::optional<ListOf<StationCategory>> getCategoriesForSuperCategory(const StationCategory& superCategory) const;
    OptionalText titleForCategoryType(int type) const;
    ListOf<RQPlayable> playablePresets() const;
    /// A playlist, an album or null.
    std::shared_ptr<RQPlayable> entityFromPresetPlaylist(const DevicePresetPlaylist& preset) const;

    /// Also gives up the listing file, for the rest of the process.
    void clear() { clearWithNotification(true); }
    void clearWithNotification(bool notify);
    /// Writes the listing file.
    void store();

    void clearDynamicGenreCategories() { m_dynamic.genreCategories = nullptr; }
    void recalculateDynamicGenreList();
    void recalculateDynamicMyDrovellCategories();
    void recalculateDynamicBookmarks();
    void recalculateDynamicCachedStations();
    void recalculateDynamicPlaylists();
    void recalculateDynamicCachedContent();
    void recalculateDynamicGenreCategories();

protected:
    void setUp() override;

private:
    /// The catalogue station made from each stored one.
    using StationsOfStored = QHash<const RQKStation*, std::shared_ptr<RQStation>>;

    /// Each is absent, or as it was at its last rebuild.
    struct Derived {
        std::optional<ListOf<StationCategory>> genreListForStationCreator, genreListForPlaylistCreator;
        Category cachedPlaylists, cachedAlbums, cachedStations, cachedContent;
        Category bookmarkedStations, bookmarkedPlaylists, bookmarkedAlbums, bookmarkedArtists;
        Category myDrovellStations, myDrovellPlaylists;
        Category genreCategories;
    };

    static Category categoryFromRQKCategory(const RQKCategory* stored, StationsOfStored& stations);
    void addToListing(const Category& category);
    void loadCachedListingIfAbsent();
    void forgetBookmarkedCategories();
    void recalculateAfterPlaylistEdit();
    void fileBookmark(const std::shared_ptr<RQStation>& station);
    void onCachedStationsChanged();
    void onCachedPlaylistsChanged();

    std::shared_ptr<StationListing> m_listing;
    /// What the listing file held when it was last read.
    std::shared_ptr<StationListing> m_cachedListing;
    std::optional<CachedStationListingDAO> m_cachedListingDAO;
    bool m_loadedFromServer = false;
    int m_genreStationCount = 0;
    Category m_recommendedStations;
    Derived m_dynamic;
    /// These two outlast a clear.
    Category m_genresWithoutSpecialNews, m_genresWithOnlySpecialNews;
};

} // namespace vzt::radio
