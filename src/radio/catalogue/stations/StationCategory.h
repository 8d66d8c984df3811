/*
 * Models a named, keyed list of catalogue items, with the tests that tell one kind of category
 * from another. What a category is rests on its text key: the predicates compare `sid` through
 * hasSid() with the constants above the class or with texts spelled in place. Items are held by
 * shared pointer, and an editing flag lets sorting wait while the listener rearranges them. The
 * replaceOrAddObject() template serves lists that keep one of each equal object, as StationListing
 * does with its categories.
 */
#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

// These keys are matched as exact text, case included, so the spelling of the value counts and not
// the constant's name. StationListing also looks categories up in its dictionary by some of them.
inline constexpr QLatin1String kStationCategorySidFavoriteStations("favorites");
// Not the key of the list titled "Bookmarked Stations": StationListing::favorites() makes that one
// under "favorites".
inline constexpr QLatin1String kStationCategorySidBookmarkedStations("bookmarkedStations");
inline constexpr QLatin1String kStationCategorySidBookmarkedAlbums("bookmarkedAlbums");
inline constexpr QLatin1String kStationCategorySidBookmarkedPlaylists("bookmarkedPlaylists");
inline constexpr QLatin1String kStationCategorySidBookmarkedArtists("bookmarkedArtists");
inline constexpr QLatin1String kStationCategorySidMyDrovellStations("myDrovellStations");
inline constexpr QLatin1String kStationCategorySidMyDrovellPlaylists("myDrovellPlaylists");
inline constexpr QLatin1String kStationCategorySidCustomStations("customstations");
inline constexpr QLatin1String kStationCategorySidNewsStations("news");
inline constexpr QLatin1String kStationCategorySidVztStations("vzt");
inline constexpr QLatin1String kStationCategorySidSportsStations("zolt");
inline constexpr QLatin1String kStationCategorySidNewsTalkStations("newstalk");
inline constexpr QLatin1String kStationCategorySidNCAAStations("ncaabroadcasts");
inline constexpr QLatin1String kStationCategorySidTopStations("topstations");
// Differs from "recentlyplayed", which isOldRecentlyPlayedCategory() tests. A category has one
// key, so it can match one of the two but not both.
inline constexpr QLatin1String kStationCategorySidRecentlyPlayed("recentplays");
inline constexpr QLatin1String kStationCategorySidSpotlightStations("spotlight");
inline constexpr QLatin1String kStationCategorySidRecommendedStations("_recommendedStations");
inline constexpr QLatin1String kStationCategorySidCachedStations("cachedstations");
inline constexpr QLatin1String kStationCategorySidCustomPlaylists("customplaylists");
inline constexpr QLatin1String kStationCategorySidCachedPlaylists("cachedplaylists");
inline constexpr QLatin1String kStationCategorySidCachedAlbums("cachedalbums");
inline constexpr QLatin1String kStationCategorySidCachedContent("cachedcontent");
inline constexpr QLatin1String kStationCategorySidRecentSearches("recentsearches");
inline constexpr QLatin1String kStationCategorySidCategoryMap("categoryMap");
inline constexpr QLatin1String kStationCategorySidGenreCategories("genrecat");

inline constexpr QLatin1String kStationCategoryTag_Name("name");
inline constexpr QLatin1String kStationCategoryTag_Sid("sid");

/// A named list that holds each item at most once, in the order given or by name.
class StationCategory : public CatalogueItem {
public:
    StationCategory() = default;
    /// Reads "name", "sid" and "id".
    explicit StationCategory(const Attributes& dict);
    // The name comes first. Both parameters have the same type, so swapped arguments would still
    // compile.
    StationCategory(OptionalText name, OptionalText sid);

    /// "Jazz (3)".
    static QString categoryName(const QString& name, int count, bool showZero);
    static QString categoryName(const StationCategory& category, bool showZero);

    /// An item that is already there moves. Null is ignored.
    void addItem(std::shared_ptr<CatalogueItem> item, bool atEnd = true);
    /// The same as adding each at the end, but fast for long lists.
    void addItems(const ListOf<CatalogueItem>& items);
    void removeItem(const CatalogueItem* item);
    bool includesItem(const CatalogueItem* item) const;
    // Does not check that the argument is a station; any catalogue item gets the same answer as
    // from includesItem().
    bool includesStation(const CatalogueItem* station) const { return includesItem(station); }
    // Drops only the list's shares in the items; an item held elsewhere lives on. Name, key and
    // flags stay as they are.
    void clearItems() { itemList.clear(); }
    int itemCount() const { return int(itemList.size()); }
    void truncateItemsToCount(size_t count);

    /// Sorting waits while the listener edits.
    void startEditing() { editing = true; }
    void doneEditing();
    bool shouldAlphabetize() const;
    int compareNames(const StationCategory& other) const;

    static bool canCategoryItemBeShownInStationCreator(const CatalogueItem& item);
    static bool canCategoryItemBeShownInPlaylistCreator(const CatalogueItem& item);
    ListOf<CatalogueItem> itemsForStationCreator() const;
    ListOf<CatalogueItem> itemsForPlaylistCreator() const;
    // Builds the whole list just to see whether it is empty. A caller that needs the items as well
    // should fetch them once and test that list.
    bool canShowInStationCreator() const { return !itemsForStationCreator().empty(); }
    bool canShowInPlaylistCreator() const { return !itemsForPlaylistCreator().empty(); }

    // A category without a key matches nothing, not even an empty `key`.
    bool hasSid(QAnyStringView key) const { return sid && QAnyStringView(*sid) == key; }
    /// Every category that the service programmes, as opposed to those that follow the listener.
    bool isDrovellGenreCategory() const;
    // The keys tested from here to isRingbackToneCategory() all differ, so at most one of these
    // tests is true for a category.
    bool isFavoriteStationsCategory() const { return hasSid(kStationCategorySidFavoriteStations); }
    bool isBookmarkedStationsCategory() const { return hasSid(kStationCategorySidBookmarkedStations); }
    bool isBookmarkedAlbumsCategory() const { return hasSid(kStationCategorySidBookmarkedAlbums); }
    bool isBookmarkedPlaylistsCategory() const { return hasSid(kStationCategorySidBookmarkedPlaylists); }
    bool isBookmarkedArtistsCategory() const { return hasSid(kStationCategorySidBookmarkedArtists); }
    bool isMyDrovellStationsCategory() const { return hasSid(kStationCategorySidMyDrovellStations); }
    bool isMyDrovellPlaylistsCategory() const { return hasSid(kStationCategorySidMyDrovellPlaylists); }
    bool isCustomStationsCategory() const { return hasSid(kStationCategorySidCustomStations); }
    bool isNewsStationsCategory() const { return hasSid(kStationCategorySidNewsStations); }
    bool isVztStationsCategory() const { return hasSid(kStationCategorySidVztStations); }
    bool isSportsStationsCategory() const { return hasSid(kStationCategorySidSportsStations); }
    bool isNewsTalkStationsCategory() const { return hasSid(kStationCategorySidNewsTalkStations); }
    bool isNCAAStationsCategory() const { return hasSid(kStationCategorySidNCAAStations); }
    bool isTopStationsCategory() const { return hasSid(kStationCategorySidTopStations); }
    bool isRecentlyPlayedCategory() const { return hasSid(kStationCategorySidRecentlyPlayed); }
    bool isSpotlightStationsCategory() const { return hasSid(kStationCategorySidSpotlightStations); }
    bool isRecommendedCategory() const { return hasSid(kStationCategorySidRecommendedStations); }
    bool isCachedStationsCategory() const { return hasSid(kStationCategorySidCachedStations); }
    // True for the "customplaylists" key alone; cached, bookmarked and "myDrovellPlaylists"
    // categories have tests of their own.
    bool isPlaylistsCategory() const { return hasSid(kStationCategorySidCustomPlaylists); }
    bool isCachedPlaylistsCategory() const { return hasSid(kStationCategorySidCachedPlaylists); }
    bool isCachedAlbumsCategory() const { return hasSid(kStationCategorySidCachedAlbums); }
    bool isCachedContentCategory() const { return hasSid(kStationCategorySidCachedContent); }
    bool isCategoryMapCategory() const { return hasSid(kStationCategorySidCategoryMap); }
    // This key and those of the next four tests have no constant above, so the text here is the
    // one to change.
    bool isCombinedCustomCategory() const { return hasSid("combinedcustom"); }
    bool isLiveStationsCategory() const { return hasSid("livestations"); }
    bool isOldRecentlyPlayedCategory() const { return hasSid("recentlyplayed"); }
    bool isGuideCategory() const { return hasSid("guide"); }
    bool isRingbackToneCategory() const { return hasSid("ringbackTones"); }

    Kind kind() const override { return Kind::Category; }
    QString description() const override;

    // A fixed text, so renaming the C++ class does not change the name given to archives.
    QString archiveClassName() const override { return QStringLiteral("StationCategory"); }
    void encodeWithCoder(Coder& coder) const override;
    void decodeWithCoder(const Coder& coder) override;

    /// `sid` is the category's key.
    OptionalText name, sid, categoryId, imageUrl, iconUrl;
    // Public, so code that writes to it directly goes past the handling of null and repeated items
    // that addItem() promises.
    ListOf<CatalogueItem> itemList;
    // Setting this does not sort by itself. StationListing sets it for custom stations and custom
    // playlists, and leaves it false for favorites.
    bool forceAlphabetize = false;
    // A flag and not a counter: two calls of startEditing() leave the same state as one.
    bool editing = false;

private:
    void sortIfWanted();
};

/// Replaces the first equal item in its place, or else appends.
template <class T>
void replaceOrAddObject(ListOf<T>& list, const std::type_identity_t<std::shared_ptr<T>>& object)
{
    // Neither the entries nor `object` may be null, since each entry is dereferenced and `object`
    // becomes one. T is deduced from the list alone, so a pointer to a derived type converts. The
    // loop variable is a reference, so the assignment changes the list itself.
    for (auto& entry : list) {
        if (entry->isEqual(object.get())) {
            entry = object;
            return;
        }
    }
    // With A, B, C in the list, an object equal to B gives A, new B, C, while an unequal D gives
    // A, B, C, D.
    list.push_back(object);
}

} // namespace vzt::radio
