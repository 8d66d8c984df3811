#pragma once

#include <QString>

namespace vzt {

/// The row above the reader's sections.
inline constexpr int kTopStoriesRow = -1;

class VZTMainMenuViewDelegate {
public:
    virtual ~VZTMainMenuViewDelegate() = default;

    /// A row of the ordered sections, or `kTopStoriesRow`.
    virtual void didSelectSectionAtIndex(int row) = 0;
    virtual void didSelectShowAtIndex(int row) = 0;
    /// The configuration has its new order already.
    virtual void didFinishReorderingOfItems() = 0;
    /// Either may come twice in a row.
    virtual void didBeginSearch() = 0;
    virtual void didEndSearch() = 0;
    virtual void performSearchForQuery(const QString& query) = 0;
    virtual void clearSearchResults() = 0;
};

} // namespace vzt
