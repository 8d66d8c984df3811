#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// The twelve search results chosen last, newest first. Every change posts `kNotifyRecentSearchesChanged`.
class RecentSearches : public Object {
public:
    static RecentSearches& sharedSearches() { return sharedInstanceOf<RecentSearches>(); }

    void restoreRecentSearches();
    /// Restores first, if that has not happened yet.
    void addRecentSearch(const std::shared_ptr<SearchResult>& result);
    void clearRecentSearches();
    /// Writes the list to the preferences.
    void recordRecentSearches() const;

    const ListOf<SearchResult>& recentSearches() const { return m_recentSearches; }
    void setRecentSearches(ListOf<SearchResult> searches);

private:
    void announce();

    ListOf<SearchResult> m_recentSearches;
    bool m_hasList = false;
};

} // namespace vzt::radio
