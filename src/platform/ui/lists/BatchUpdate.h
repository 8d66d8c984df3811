#pragma once

#include "platform/ui/lists/IndexPath.h"

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace vzt::ui {

/// The changes of one batch, and what becomes of each section and item through them.
class BatchUpdate {
public:
    std::set<int> deletedSections;
    std::set<int> insertedSections;
    std::set<int> reloadedSections;
    std::set<IndexPath> deletedItems;
    std::set<IndexPath> insertedItems;
    std::set<IndexPath> reloadedItems;
    std::map<IndexPath, IndexPath> moves;

    /// Takes the number of items in each section. False when the changes do not lead from the old to the new.
    [[nodiscard]] bool resolve(const std::vector<int>& oldCounts, const std::vector<int>& newCounts);
    /// After `resolve`; nothing for what was deleted.
    std::optional<int> newSection(int oldSection) const;
    std::optional<IndexPath> newIndexPath(IndexPath old) const;

private:
    bool resolveItems(int oldSection, int oldCount, int section, int count);

    std::map<int, int> m_sections;
    std::map<IndexPath, IndexPath> m_items;
    std::set<IndexPath> m_arrivals;
};

} // namespace vzt::ui
