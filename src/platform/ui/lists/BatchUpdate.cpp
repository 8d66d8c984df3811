/*
 * Works out where each section and item of a list ends up after a batch of deletions, insertions
 * and moves. Resolving records the moves first, then pairs the untouched sections in order and,
 * within each pair, the untouched items. The lookups read the maps that this fills, and the maps
 * are not cleared in between, so one object serves one batch.
 */
#include "platform/ui/lists/BatchUpdate.h"

namespace vzt::ui {
namespace {

/// The numbers below `count` that a batch leaves alone. They keep their order, which is what pairs old with new.
template <class IsTouched>
std::vector<int> untouched(int count, IsTouched isTouched)
{
    std::vector<int> indexes;
    for (int index = 0; index < count; ++index) {
        if (!isTouched(index))
            indexes.push_back(index);
    }
    return indexes;
}

bool isWithin(IndexPath indexPath, const std::vector<int>& counts)
{
    // The cast turns a negative section into a huge number, so one comparison checks both ends.
    return size_t(indexPath.section) < counts.size() && indexPath.item >= 0
        && indexPath.item < counts[indexPath.section];
}

} // namespace

bool BatchUpdate::resolve(const std::vector<int>& oldCounts, const std::vector<int>& newCounts)
{
    // Places already spoken for in the new list: insertions and the targets of moves. A second
    // claim to the same place fails the batch.
    m_arrivals = insertedItems;
    for (const auto& [from, to] : moves) {
        if (!isWithin(from, oldCounts) || !isWithin(to, newCounts) || !m_arrivals.insert(to).second)
            return false;
        m_items[from] = to;
    }

    // With three old sections, 1 deleted and 0 inserted, the old 0 and 2 pair with the new 1 and
    // 2.
    const auto before = untouched(int(oldCounts.size()), [this](int index) { return deletedSections.contains(index); });
    const auto after = untouched(int(newCounts.size()), [this](int index) { return insertedSections.contains(index); });
    if (before.size() != after.size())
        return false;
    for (size_t i = 0; i < before.size(); ++i) {
        m_sections[before[i]] = after[i];
        if (!resolveItems(before[i], oldCounts[before[i]], after[i], newCounts[after[i]]))
            return false;
    }
    return true;
}

bool BatchUpdate::resolveItems(int oldSection, int oldCount, int section, int count)
{
    const auto before = untouched(oldCount, [&](int item) {
        return deletedItems.contains({oldSection, item}) || moves.contains({oldSection, item});
    });
    const auto after = untouched(count, [&](int item) { return m_arrivals.contains({section, item}); });
    // Pairs as far as both lists reach, since a reloaded section may change its count without
    // matching insertions or deletions.
    for (size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        m_items[{oldSection, before[i]}] = {section, after[i]};
    return before.size() == after.size() || reloadedSections.contains(oldSection);
}

std::optional<int> BatchUpdate::newSection(int oldSection) const
{
    const auto found = m_sections.find(oldSection);
    return found == m_sections.end() ? std::nullopt : std::optional(found->second);
}

std::optional<IndexPath> BatchUpdate::newIndexPath(IndexPath old) const
{
    // An item moved out of a deleted section is still found here, as moves are recorded apart from
    // the sections.
    const auto found = m_items.find(old);
    return found == m_items.end() ? std::nullopt : std::optional(found->second);
}

} // namespace vzt::ui
