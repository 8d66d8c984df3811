/*
 * Works out the derived categories and keeps them in `m_dynamic` and in the two special-news
 * members. A getter that finds its slot empty runs the matching recalculate method, and one run
 * may fill several slots. Bookmarks flow into the My Drovell categories; the presets flow through
 * the cached stations, playlists and albums into the cached content. Rebuilds can nest, because
 * joined categories read their sources through the same getters, and this ends because a source's
 * slot is filled before the nested rebuild starts. Joined, cached and bookmark categories are
 * refilled in place, while the genre selections are replaced by new objects.
 */
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/presets/DevicePresetsModel.h"

// The categories that are worked out from the listing and from the device's presets.
namespace vzt::radio {
namespace {

using Category = RQKCategoryStore::Category;

constexpr QLatin1String kAlbumUriPrefix("albumplaylists/");
/// The genres that lead the selection, by the service's ids.
constexpr QLatin1String kFirstFeaturedGenre("1042"), kSecondFeaturedGenre("1380"), kLastFeaturedGenre("1700");
/// The genres that count as special news.
constexpr QLatin1String kFeaturedNewsGenre("1007"), kOtherNewsGenre("1860");

/// Keeps the object, so that whoever holds it sees the rebuild.
void makeEmpty(Category& category, const char* name, QLatin1String sid)
{
    // The name and sid count for the first build alone; a later call with an existing object just
    // clears its items.
    if (!category)
        category = make<StationCategory>(name, sid);
    category->clearItems();
}

/// The sources are read before the call, since reading one may rebuild the target.
void join(Category& category, const char* name, QLatin1String sid, std::initializer_list<Category> sources)
{
    makeEmpty(category, name, sid);
    for (const Category& source : sources) {
        // A source may be null, as `customStations()` is without a listing, and then adds nothing.
        if (source)
            category->addItems(source->itemList);
    }
}

void addUnlessIncluded(StationCategory& selection, const Category& category)
{
    if (!selection.includesItem(category.get()))
        selection.addItem(category);
}

ListOf<StationCategory> genresThat(bool (StationCategory::*test)() const, ListOf<StationCategory> genres)
{
    // `genres` is the caller's copy, so erasing from it leaves the listing's own genre list whole.
    std::erase_if(genres, [test](const Category& genre) { return !((*genre).*test)(); });
    return genres;
}

template <class Item>
std::shared_ptr<Item> withRightsOf(const RQStation& station, std::shared_ptr<Item> item)
{
    // The item is changed in place and handed back, so that the call can stand inside an
    // `addItem`.
    item->basicRadio = station.basicRadio;
    item->olicensed = station.olicensed;
    return item;
}

std::shared_ptr<RQAlbum> albumNamed(const OptionalText& albumId, const OptionalText& name)
{
    const auto album = make<RQAlbum>();
    album->albumId = albumId;
    album->albumName = name;
    return album;
}

std::shared_ptr<RQStation> stationFromPreset(const DevicePresetStation& preset)
{
    using enum RQStation::LoadSource;
    const auto station = RQStation::stationFromSid(preset.sid);
    if (!station)
        return nullptr;
    // The preset's name is a fallback: it is used when the station has no name and its load source
    // is neither Full nor Partial. A nameless station that is Full or Partial keeps its load
    // source and ends up as "unknown", and so does one whose preset has no name either.
    if (!hasText(station->name()) && station->loadSource() != Full && station->loadSource() != Partial) {
        station->setLoadSource(DevicePreset);
        station->stationName = preset.name;
    }
    if (!hasText(station->name()))
        station->stationName = "unknown";
    return station;
}

} // namespace

Category RQKCategoryStore::myDrovellStations()
{
    // One rebuild fills both My Drovell categories, so the getter below finds its own already
    // there.
    if (!m_dynamic.myDrovellStations)
        recalculateDynamicMyDrovellCategories();
    return m_dynamic.myDrovellStations;
}

Category RQKCategoryStore::myDrovellPlaylists()
{
    if (!m_dynamic.myDrovellPlaylists)
        recalculateDynamicMyDrovellCategories();
    return m_dynamic.myDrovellPlaylists;
}

Category RQKCategoryStore::bookmarkedStations()
{
    // The four bookmark categories are built together, so whichever is read first pays for all of
    // them.
    if (!m_dynamic.bookmarkedStations)
        recalculateDynamicBookmarks();
    return m_dynamic.bookmarkedStations;
}

Category RQKCategoryStore::bookmarkedPlaylists()
{
    if (!m_dynamic.bookmarkedPlaylists)
        recalculateDynamicBookmarks();
    return m_dynamic.bookmarkedPlaylists;
}

Category RQKCategoryStore::bookmarkedAlbums()
{
    if (!m_dynamic.bookmarkedAlbums)
        recalculateDynamicBookmarks();
    return m_dynamic.bookmarkedAlbums;
}

Category RQKCategoryStore::bookmarkedArtists()
{
    if (!m_dynamic.bookmarkedArtists)
        recalculateDynamicBookmarks();
    return m_dynamic.bookmarkedArtists;
}

Category RQKCategoryStore::cachedStations()
{
    // The cached content joins these stations, so it is rebuilt along with them. The slot must be
    // filled first, or the content rebuild would come back here without end.
    if (!m_dynamic.cachedStations) {
        recalculateDynamicCachedStations();
        recalculateDynamicCachedContent();
    }
    return m_dynamic.cachedStations;
}

Category RQKCategoryStore::cachedPlaylists()
{
    if (!m_dynamic.cachedPlaylists) {
        recalculateDynamicPlaylists();
        recalculateDynamicCachedContent();
    }
    return m_dynamic.cachedPlaylists;
}

Category RQKCategoryStore::cachedAlbums()
{
    if (!m_dynamic.cachedAlbums) {
        recalculateDynamicPlaylists();
        recalculateDynamicCachedContent();
    }
    return m_dynamic.cachedAlbums;
}

Category RQKCategoryStore::cachedContent()
{
    if (!m_dynamic.cachedContent)
        recalculateDynamicCachedContent();
    return m_dynamic.cachedContent;
}

Category RQKCategoryStore::genreStuff()
{
    if (!m_dynamic.genreCategories)
        recalculateDynamicGenreCategories();
    return m_dynamic.genreCategories;
}

ListOf<CatalogueItem> RQKCategoryStore::genresWithoutSpecialNews()
{
    // The same rebuild makes the genre selection and both special-news lists. The caller gets a
    // copy of the items.
    if (!m_genresWithoutSpecialNews)
        recalculateDynamicGenreCategories();
    return m_genresWithoutSpecialNews->itemList;
}

ListOf<CatalogueItem> RQKCategoryStore::genresWithOnlySpecialNews()
{
    if (!m_genresWithOnlySpecialNews)
        recalculateDynamicGenreCategories();
    return m_genresWithOnlySpecialNews->itemList;
}

ListOf<StationCategory> RQKCategoryStore::genreListForStationCreator()
{
    // The optional tells "not built" from "built and empty", so an empty result is kept too and is
    // not worked out again on each read.
    if (!m_dynamic.genreListForStationCreator)
        m_dynamic.genreListForStationCreator = genresThat(&StationCategory::canShowInStationCreator, genreList());
    return *m_dynamic.genreListForStationCreator;
}

ListOf<StationCategory> RQKCategoryStore::genreListForPlaylistCreator()
{
    if (!m_dynamic.genreListForPlaylistCreator)
        m_dynamic.genreListForPlaylistCreator = genresThat(&StationCategory::canShowInPlaylistCreator, genreList());
    return *m_dynamic.genreListForPlaylistCreator;
}

void RQKCategoryStore::recalculateDynamicGenreList()
{
    // Nothing is rebuilt here: the next read of each list filters the genres of that moment. The
    // two special-news lists stay as they are until `recalculateDynamicGenreCategories` next runs.
    m_dynamic.genreListForStationCreator.reset();
    m_dynamic.genreListForPlaylistCreator.reset();
    clearDynamicGenreCategories();
}

void RQKCategoryStore::recalculateAfterPlaylistEdit()
{
    // The playlists come first because the content joins them. They depend on the listener's
    // custom playlists, since `entityFromPresetPlaylist` prefers an object from there. The
    // bookmark rebuild ends by refreshing the My Drovell categories, which takes in the edited
    // playlists.
    recalculateDynamicPlaylists();
    recalculateDynamicCachedContent();
    recalculateDynamicBookmarks();
}

void RQKCategoryStore::recalculateDynamicMyDrovellCategories()
{
    // If the bookmarks are not built yet, `bookmarkedStations()` builds them, and that run already
    // fills both targets. The join then empties and refills them, so nothing is doubled.
    join(m_dynamic.myDrovellStations, "Stations", kStationCategorySidMyDrovellStations,
        {customStations(), bookmarkedStations()});
    join(m_dynamic.myDrovellPlaylists, "Playlists", kStationCategorySidMyDrovellPlaylists,
        {customPlaylists(), bookmarkedPlaylists()});
}

void RQKCategoryStore::forgetBookmarkedCategories()
{
    // Unlike a rebuild, this lets go of the objects: whoever still holds one keeps the old
    // contents, and the next read makes new ones.
    m_dynamic.bookmarkedStations = m_dynamic.bookmarkedPlaylists = nullptr;
    m_dynamic.bookmarkedAlbums = m_dynamic.bookmarkedArtists = nullptr;
}

void RQKCategoryStore::recalculateDynamicBookmarks()
{
    // All four must exist before the loop, since `fileBookmark` uses them unchecked, and before
    // the last step, whose getters would otherwise call this method again.
    makeEmpty(m_dynamic.bookmarkedStations, "Bookmarked Stations", kStationCategorySidBookmarkedStations);
    makeEmpty(m_dynamic.bookmarkedPlaylists, "Bookmarked Playlists", kStationCategorySidBookmarkedPlaylists);
    makeEmpty(m_dynamic.bookmarkedAlbums, "Bookmarked Albums", kStationCategorySidBookmarkedAlbums);
    makeEmpty(m_dynamic.bookmarkedArtists, "Bookmarked Artists", kStationCategorySidBookmarkedArtists);
    // Without a listing there are no favorites, and the four categories stay empty. Favorites that
    // are not stations are passed over.
    if (const auto bookmarks = favorites()) {
        for (const auto& item : bookmarks->itemList) {
            if (const auto station = std::dynamic_pointer_cast<RQStation>(item))
                fileBookmark(station);
        }
    }
    recalculateDynamicMyDrovellCategories();
}

void RQKCategoryStore::fileBookmark(const std::shared_ptr<RQStation>& station)
{
    // Favorites are stored as stations, and this picks the kind each one stands for. The order of
    // the tests matters: a Uri station with both an album id and a playlist URI is filed as an
    // album. What fits no test stays a station, such as an Artist station without an artist id.
    const bool isOnUri = station->type == RQStation::Type::Uri;
    if (station->type == RQStation::Type::Artist && !station->isForeignStation() && hasText(station->artistId))
        m_dynamic.bookmarkedArtists->addItem(
            withRightsOf(*station, make<RQArtist>(station->artistId, station->stationName)));
    else if (isOnUri && hasText(station->albumId))
        m_dynamic.bookmarkedAlbums->addItem(withRightsOf(*station, albumNamed(station->albumId, station->stationName)));
    else if (isOnUri && hasText(station->playlistUri))
        m_dynamic.bookmarkedPlaylists->addItem(
            withRightsOf(*station, RQPlaylist::playlistFromUri(station->playlistUri)));
    else
        m_dynamic.bookmarkedStations->addItem(station);
}

void RQKCategoryStore::recalculateDynamicCachedStations()
{
    makeEmpty(m_dynamic.cachedStations, "Downloaded Stations", kStationCategorySidCachedStations);
    for (const auto& preset : DevicePresetsModel::sharedPresets().presets->stationList())
        m_dynamic.cachedStations->addItem(stationFromPreset(*preset));
}

void RQKCategoryStore::recalculateDynamicPlaylists()
{
    ListOf<CatalogueItem> playlists, albums;
    for (const auto& preset : DevicePresetsModel::sharedPresets().presets->playlistList()) {
        // The null check drops presets whose URI has neither known prefix.
        if (const auto item = entityFromPresetPlaylist(*preset))
            (item->as<RQAlbum>() ? albums : playlists).push_back(item);
    }
    makeEmpty(m_dynamic.cachedPlaylists, "Downloaded Playlists", kStationCategorySidCachedPlaylists);
    makeEmpty(m_dynamic.cachedAlbums, "Downloaded Albums", kStationCategorySidCachedAlbums);
    m_dynamic.cachedPlaylists->addItems(playlists);
    m_dynamic.cachedAlbums->addItems(albums);
}

std::shared_ptr<RQPlayable> RQKCategoryStore::entityFromPresetPlaylist(const DevicePresetPlaylist& preset) const
{
    const QString uri = orEmpty(preset.uri);
    // The text after the prefix becomes the album id, so "albumplaylists/77" gives an album with
    // the id "77".
    if (uri.startsWith(kAlbumUriPrefix)) {
        const auto album = albumNamed(uri.mid(kAlbumUriPrefix.size()), preset.name);
        album->loadSource = RQAlbum::LoadSource::DevicePreset;
        album->olicensed = "1";
        return album;
    }
    if (!uri.startsWith("playlists/"))
        return nullptr;

    // A playlist already among the custom playlists is returned itself, so that the cached list
    // and the listing share one object. The listing is checked first because `customPlaylists()`
    // is null without it.
    for (const auto& item : m_listing ? customPlaylists()->itemList : ListOf<CatalogueItem>()) {
        if (item->as<RQPlaylist>() && item->identity() == uri)
            return std::static_pointer_cast<RQPlaylist>(item);
    }
    // With no match, the new playlist knows just what the preset holds: URI, name and `lmtime`.
    const auto playlist = make<RQPlaylist>();
    playlist->uri = uri;
    playlist->name = preset.name;
    playlist->lmtime = preset.lmtime;
    return playlist;
}

void RQKCategoryStore::recalculateDynamicCachedContent()
{
    // Reading a source that is not built yet rebuilds this category as a side effect; the last
    // join empties it first and leaves the full result.
    join(m_dynamic.cachedContent, "Downloaded Content", kStationCategorySidCachedContent,
        {cachedStations(), cachedPlaylists(), cachedAlbums()});
}

void RQKCategoryStore::recalculateDynamicGenreCategories()
{
    // New objects are filled and then put in place at the end, so a holder of an earlier selection
    // keeps it unchanged.
    const auto selection = make<StationCategory>("Stations", kStationCategorySidGenreCategories);
    selection->addItems(
        {spotlight(), topStations(), genreCategoryForId(kFirstFeaturedGenre), genreCategoryForId(kSecondFeaturedGenre),
            sports(), news(), genreCategoryForId(kFeaturedNewsGenre), genreCategoryForId(kLastFeaturedGenre)});
    const auto ordinary = make<StationCategory>();
    ordinary->addItem(topStations());
    const auto special = make<StationCategory>();
    // The special list comes from these lookups alone, in this order. The loop below merely keeps
    // the same genres out of the ordinary list.
    special->addItems({sports(), genreCategoryForId(kOtherNewsGenre), vzt(), genreCategoryForId(kFeaturedNewsGenre)});

    auto genres = genreList();
    // The sort works on a copy, so the listing keeps its order. Genres with equal names stay in
    // the listing's order.
    std::ranges::stable_sort(genres, [](const auto& a, const auto& b) { return a->compareNames(*b) < 0; });
    for (const Category& genre : genres) {
        // The leaders chosen above keep their places and the other genres follow by name. Genre
        // "1042", for instance, is not added to the selection again but does enter the ordinary
        // list, while "1860" enters the selection and not the ordinary list.
        addUnlessIncluded(*selection, genre);
        const bool isSpecial = genre->isVztStationsCategory() || genre->isSportsStationsCategory()
            || genre->categoryId == kFeaturedNewsGenre || genre->categoryId == kOtherNewsGenre;
        if (!isSpecial)
            addUnlessIncluded(*ordinary, genre);
    }
    m_dynamic.genreCategories = selection;
    m_genresWithoutSpecialNews = ordinary;
    m_genresWithOnlySpecialNews = special;
}

Category RQKCategoryStore::genreCategoryForId(const QString& categoryId) const
{
    const auto genres = genreList();
    // The first genre with the id wins. Without a listing the list is empty and the result is
    // null.
    const auto found
        = std::ranges::find_if(genres, [&](const Category& genre) { return genre->categoryId == categoryId; });
    return found == genres.end() ? nullptr : *found;
}

std::optional<ListOf<StationCategory>> RQKCategoryStore::getCategoriesForSuperCategory(
    const StationCategory& superCategory) const
{
    // A category map exists only within a listing, so past this test `m_listing` is not null. An
    // empty list, unlike no list, means that nothing matched.
    if (!categoryMap())
        return std::nullopt;
    ListOf<StationCategory> genres;
    // The result follows the super category's order, not the listing's: entries B, A give B's
    // genres and then A's. An entry that is not a category matches nothing, and a genre that fits
    // two entries appears twice.
    for (const auto& item : superCategory.itemList) {
        const auto* entry = item->as<StationCategory>();
        std::ranges::copy_if(m_listing->genreList, std::back_inserter(genres), [entry](const Category& genre) {
            return entry && (sameText(genre->categoryId, entry->categoryId) || sameText(genre->sid, entry->sid));
        });
    }
    return genres;
}

OptionalText RQKCategoryStore::titleForCategoryType(int type) const
{
    // Type 0 is the one type with a title here, and it has it only while there is a category map.
    return type == 0 && categoryMap() ? OptionalText("My Music") : std::nullopt;
}

} // namespace vzt::radio
