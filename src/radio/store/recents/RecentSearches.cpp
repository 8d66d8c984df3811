/*
 * Holds the recent searches in memory and mirrors them in the preferences. Changes go through
 * setRecentSearches, which also marks the list as present, so that a later addition does not
 * restore the stored list over it. Adding and clearing announce the change before they write it,
 * so listeners should read the list from here and not from the preferences.
 */
#include "radio/store/recents/RecentSearches.h"

#include "radio/base/bus/Notifications.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/catalogue/items/SearchResult.h"

namespace vzt::radio {
namespace {

constexpr size_t kMostSearches = 12;

} // namespace

void RecentSearches::restoreRecentSearches()
{
    const QVariantList stored = Prefs::getArrayPrefForKey(kPrefRecentSearches).value_or(QVariantList());
    ListOf<SearchResult> searches;
    for (const QVariant& entry : stored) {
        const auto result = SearchResult::resultFromDictionary(entry.toMap());
        if (result && result->baseObject)
            searches.push_back(result);
    }
    setRecentSearches(std::move(searches));
    // A shorter list means that some entries could not be used. Writing it back removes them from
    // the preferences: of 10 stored entries with one unreadable, 9 are kept and recorded.
    if (std::ssize(m_recentSearches) != stored.size())
        recordRecentSearches();
    announce();
}

void RecentSearches::addRecentSearch(const std::shared_ptr<SearchResult>& result)
{
    if (!result)
        return;
    if (!m_hasList)
        restoreRecentSearches();
    RQ_INFO(RecentSearches, "addRecentSearch: %@", result->searchTypeString);

    ListOf<SearchResult> searches = {result};
    for (const auto& earlier : m_recentSearches) {
        // The new result already fills the first place, so at most 11 earlier ones follow and a
        // full list loses its oldest. An earlier equal result is left out, which in effect moves
        // it to the front.
        if (searches.size() < kMostSearches && !earlier->isEqual(result.get()))
            searches.push_back(earlier);
    }
    setRecentSearches(std::move(searches));
    announce();
    recordRecentSearches();
}

void RecentSearches::clearRecentSearches()
{
    RQ_INFO(RecentSearches, "Clearing recent searches");
    setRecentSearches({});
    announce();
    recordRecentSearches();
}

void RecentSearches::recordRecentSearches() const
{
    QVariantList stored;
    for (const auto& result : m_recentSearches)
        stored.append(result->asSearchDictionary());
    Prefs::setPref(stored, kPrefRecentSearches);
}

void RecentSearches::setRecentSearches(ListOf<SearchResult> searches)
{
    m_recentSearches = std::move(searches);
    m_hasList = true;
}

void RecentSearches::announce()
{
    Notifications::postNotification(kNotifyRecentSearchesChanged, shared(this));
}

} // namespace vzt::radio
