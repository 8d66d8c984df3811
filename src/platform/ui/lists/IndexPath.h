#pragma once

#include <compare>

namespace vzt::ui {

/// The place of an item in a collection view, or of a row in a table. Ordered by section, then by item.
struct IndexPath {
    int section = 0;
    int item = 0;

    static constexpr IndexPath forItem(int item, int section = 0) { return {section, item}; }
    static constexpr IndexPath forRow(int row, int section = 0) { return {section, row}; }
    constexpr int row() const { return item; }

    friend constexpr auto operator<=>(const IndexPath&, const IndexPath&) = default;
};

} // namespace vzt::ui
