/*
 * Maintains a category's list of stations, playlists and other items: adding without duplicates,
 * sorting, filtering for the creators and archiving. Items added later win over equal ones already
 * present. Every addition ends in `sortIfWanted`, which sorts only the kinds of category that are
 * kept alphabetical, and not while `editing` is set, so `doneEditing` makes up for the sort. The
 * item methods expect a list without null entries, and the adding methods keep nulls out.
 */
#include "radio/catalogue/stations/StationCategory.h"

#include "radio/catalogue/stations/RQStation.h"

#include <QSet>

namespace vzt::radio {
namespace {

/// Of equal items only the last stays.
void removeEarlierDuplicates(ListOf<CatalogueItem>& items)
{
    // The kind is part of the key, so a station and a playlist with the same identity text are not
    // taken for duplicates. Items without an identity are compared by address instead.
    QSet<std::pair<int, QString>> seenIdentities;
    QSet<const CatalogueItem*> seenObjects;
    seenIdentities.reserve(std::ssize(items));
    const auto isFirstSight = [](auto& seen, const auto& key) {
        const auto before = seen.size();
        seen.insert(key);
        return seen.size() > before;
    };

    // Walking backwards makes the last copy the first one seen. From A, B, A the first A is
    // cleared and B, A remains.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        const auto id = (*item)->identity();
        if (!(id ? isFirstSight(seenIdentities, std::pair(int((*item)->kind()), *id))
                 : isFirstSight(seenObjects, item->get())))
            item->reset();
    }
    // Duplicates were only set to null above, so a single pass closes the gaps and the order of
    // the rest is kept.
    std::erase(items, nullptr);
}

// Takes the list by value, so filtering leaves the category's own list untouched.
ListOf<CatalogueItem> itemsPassing(ListOf<CatalogueItem> items, bool (*passes)(const CatalogueItem&))
{
    std::erase_if(items, [passes](const auto& item) { return !passes(*item); });
    return items;
}

} // namespace

StationCategory::StationCategory(const Attributes& dict)
    : name(dict.find(kStationCategoryTag_Name))
    , sid(dict.find(kStationCategoryTag_Sid))
    , categoryId(dict.find("id"))
{
    // The service escapes some names twice.
    if (name)
        name->replace("&amp;", "&");
}

StationCategory::StationCategory(OptionalText name, OptionalText sid)
    : name(std::move(name))
    , sid(std::move(sid))
{
}

// "Jazz" with 12 items gives "Jazz (12)". With none it gives "Jazz", or "Jazz (0)" if `showZero`
// is set.
QString StationCategory::categoryName(const QString& name, int count, bool showZero)
{
    return showZero || count > 0 ? name + " (" + QString::number(count) + ')' : name;
}

QString StationCategory::categoryName(const StationCategory& category, bool showZero)
{
    return categoryName(orEmpty(category.name), category.itemCount(), showZero);
}

void StationCategory::addItem(std::shared_ptr<CatalogueItem> item, bool atEnd)
{
    if (!item)
        return;
    // Removing first lets a newer object replace an equal older one and take the new place. The
    // position for the insertion must be taken after this, since erasing invalidates iterators.
    removeItem(item.get());
    itemList.insert(atEnd ? itemList.end() : itemList.begin(), std::move(item));
    sortIfWanted();
}

void StationCategory::addItems(const ListOf<CatalogueItem>& items)
{
    // The result is built in a separate list, so `items` may even be this category's own
    // `itemList`. Adding A, C to A, B gives B, A, C before any sorting.
    ListOf<CatalogueItem> all;
    all.reserve(itemList.size() + items.size());
    all.insert(all.end(), itemList.begin(), itemList.end());
    all.insert(all.end(), items.begin(), items.end());
    // Nulls must go first, because `removeEarlierDuplicates` dereferences every entry.
    std::erase(all, nullptr);
    removeEarlierDuplicates(all);
    itemList = std::move(all);
    sortIfWanted();
}

void StationCategory::removeItem(const CatalogueItem* item)
{
    // The list may be the item's only owner.
    const auto kept = shared(item);
    std::erase_if(itemList, [item](const auto& entry) { return entry->isEqual(item); });
}

bool StationCategory::includesItem(const CatalogueItem* item) const
{
    return std::ranges::any_of(itemList, [item](const auto& entry) { return entry->isEqual(item); });
}

void StationCategory::truncateItemsToCount(size_t count)
{
    // Without this test, `resize` would lengthen a shorter list with null entries.
    if (count < itemList.size())
        itemList.resize(count);
}

void StationCategory::doneEditing()
{
    // Has to be cleared before the call, which does nothing while editing.
    editing = false;
    sortIfWanted();
}

void StationCategory::sortIfWanted()
{
    // The sort is stable, so items that compare as equal stay in the order in which they were
    // added or placed.
    if (shouldAlphabetize() && !editing)
        std::ranges::stable_sort(itemList, [](const auto& a, const auto& b) { return a->categoryItemCompare(*b) < 0; });
}

bool StationCategory::shouldAlphabetize() const
{
    return forceAlphabetize || isPlaylistsCategory() || isCachedPlaylistsCategory() || isCachedAlbumsCategory()
        || isCachedContentCategory() || isCustomStationsCategory();
}

int StationCategory::compareNames(const StationCategory& other) const
{
    // Compares character codes, so case matters and "Zebra" comes before "apple". A missing name
    // counts as empty and comes first.
    return orEmpty(name).compare(orEmpty(other.name));
}

bool StationCategory::canCategoryItemBeShownInStationCreator(const CatalogueItem& item)
{
    return item.kind() != Kind::Playlist && canCategoryItemBeShownInPlaylistCreator(item);
}

bool StationCategory::canCategoryItemBeShownInPlaylistCreator(const CatalogueItem& item)
{
    // The cast gives null for anything but a station, so other items pass. Talk and streaming
    // stations are turned down by `canShowInCreator`.
    const auto* station = item.as<RQStation>();
    return !station || station->canShowInCreator();
}

ListOf<CatalogueItem> StationCategory::itemsForStationCreator() const
{
    return itemsPassing(itemList, canCategoryItemBeShownInStationCreator);
}

ListOf<CatalogueItem> StationCategory::itemsForPlaylistCreator() const
{
    return itemsPassing(itemList, canCategoryItemBeShownInPlaylistCreator);
}

bool StationCategory::isDrovellGenreCategory() const
{
    // Works by exclusion: a new special kind of category must be added to this list, or it will
    // count as a genre.
    return !(isFavoriteStationsCategory() || isCustomStationsCategory() || isCombinedCustomCategory()
        || isRecentlyPlayedCategory() || isOldRecentlyPlayedCategory() || isCachedStationsCategory()
        || isPlaylistsCategory() || isCachedPlaylistsCategory() || isCachedAlbumsCategory() || isCachedContentCategory()
        || isGuideCategory() || isRecommendedCategory() || isCategoryMapCategory());
}

QString StationCategory::description() const
{
    return describe("StationCategory", this, {{"name", name}, {"sid", sid}, {"id", categoryId}});
}

void StationCategory::encodeWithCoder(Coder& coder) const
{
    // The key "id" holds `sid` here, while in the service's attributes "id" is `categoryId`, which
    // is not archived. Decoding must use the same keys.
    encodeTexts(coder, {{"name", name}, {"id", sid}});
    coder.encode("items", itemList);
}

void StationCategory::decodeWithCoder(const Coder& coder)
{
    decodeTexts(coder, {{"name", name}, {"id", sid}});
    itemList = coder.objects<CatalogueItem>("items");
    // Without its identifier a station or playlist has no shared object to stand for.
    std::erase_if(itemList, [](const auto& item) {
        return (item->kind() == Kind::Station || item->kind() == Kind::Playlist) && !hasText(item->identity());
    });
}

} // namespace vzt::radio
