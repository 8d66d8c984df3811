/*
 * Turns groups of inbox entries into display rows through two public entry points that share one
 * virtual step. Both filterItems overloads build groups that hold at least one entry and pass them
 * to filterGroups, where the subclasses decide what stays. The saved, alerts and unread filters go
 * through select, which cuts a group down to its first entry, while the recent filter regroups by
 * slug. Each path ends in sortGroupsReverseChronologically, so an override that replaces
 * filterGroups has to do that sort itself.
 */
#include "services/alerts/VZTAlertCenterItemFilter.h"

#include <QHash>

#include <algorithm>

namespace vzt {

namespace {

/// Reads each time once, because that means parsing its text.
template <class Element, class TimeOf>
std::vector<Element> newestFirst(std::vector<Element> elements, TimeOf timeOf)
{
    // Sorts light pairs of time and original index instead of the elements. An entry without a
    // time gets the smallest value, which puts it last in descending order.
    std::vector<std::pair<qint64, size_t>> order;
    for (const Element& element : elements) {
        const std::optional<QDateTime> time = timeOf(element);
        order.emplace_back(time ? time->toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), order.size());
    }
    // Pairs compare by time first and then by index, both descending, so of two entries with equal
    // times at 0 and 1, the one at 1 comes out first.
    std::ranges::sort(order, std::greater());

    std::vector<Element> sorted;
    // Each index occurs once, so no element is moved from twice.
    for (const auto& [time, index] : order)
        sorted.push_back(std::move(elements[index]));
    return sorted;
}

bool isSavedStory(const VZTAlertCenterItem& item)
{
    return item.itemType() == VZTAlertCenterItem::Type::SavedStory;
}

} // namespace

VZTAlertCenterGroups VZTItemFilter::filterItems(const VZTAlertCenterGroups& groups) const
{
    VZTAlertCenterGroups filled = groups;
    // Overrides call front() on groups without checking, so empty ones must go before filterGroups
    // runs.
    std::erase_if(filled, [](const VZTAlertCenterGroup& group) { return group.empty(); });
    return filterGroups(std::move(filled));
}

VZTAlertCenterGroups VZTItemFilter::filterItems(const VZTAlertCenterItems& items) const
{
    VZTAlertCenterGroups groups;
    for (const auto& item : items)
        groups.push_back({item});
    return filterGroups(std::move(groups));
}

VZTAlertCenterItems VZTAlertCenterItemFilter::sortItemsReverseChronologically(VZTAlertCenterItems items)
{
    return newestFirst(std::move(items), [](const auto& item) { return item->timestamp(); });
}

VZTAlertCenterGroups VZTAlertCenterItemFilter::sortGroupsReverseChronologically(VZTAlertCenterGroups groups)
{
    // This sort is public and may be given empty groups, which rank as having no time and go last.
    return newestFirst(std::move(groups),
        [](const VZTAlertCenterGroup& group) { return group.empty() ? std::nullopt : group.front()->timestamp(); });
}

VZTAlertCenterGroups VZTAlertCenterItemFilter::filterGroups(VZTAlertCenterGroups groups) const
{
    return sortGroupsReverseChronologically(std::move(groups));
}

// Tests and keeps the first entry alone; the others in its group neither count nor appear in the
// result. Needs groups that are not empty.
VZTAlertCenterGroups VZTAlertCenterItemFilter::select(
    const VZTAlertCenterGroups& groups, bool (*passes)(const VZTAlertCenterItem&))
{
    VZTAlertCenterGroups selected;
    for (const VZTAlertCenterGroup& group : groups) {
        if (passes(*group.front()))
            selected.push_back({group.front()});
    }
    return sortGroupsReverseChronologically(std::move(selected));
}

VZTAlertCenterGroups VZTAlertCenterSavedItemFilter::filterGroups(VZTAlertCenterGroups groups) const
{
    return select(groups, isSavedStory);
}

VZTAlertCenterGroups VZTAlertCenterAlertsItemFilter::filterGroups(VZTAlertCenterGroups groups) const
{
    // Whatever is not a saved story counts as an alert, so a new item type would show up here
    // unless it is excluded.
    return select(groups, [](const VZTAlertCenterItem& item) { return !isSavedStory(item); });
}

VZTAlertCenterGroups VZTAlertCenterUnreadItemFilter::filterGroups(VZTAlertCenterGroups groups) const
{
    return select(groups, [](const VZTAlertCenterItem& item) { return item.unread(); });
}

VZTAlertCenterGroups VZTAlertCenterRecentItemFilter::groupBySlugWithItems(const VZTAlertCenterItems& items)
{
    VZTAlertCenterGroups groups;
    QHash<QString, size_t> placeOfSlug;
    for (const auto& item : items) {
        // An unknown slug yields groups.size(), the place of the group about to be added. Slugs a,
        // b, a give places 0, 1, 0.
        const size_t place = placeOfSlug.value(item->slug(), groups.size());
        if (place == groups.size())
            groups.emplace_back();
        groups[place].push_back(item);
        // An empty slug is never recorded, so the lookup for the next such entry again yields a
        // new group.
        if (!item->slug().isEmpty())
            placeOfSlug.insert(item->slug(), place);
    }
    return groups;
}

VZTAlertCenterGroups VZTAlertCenterRecentItemFilter::sortGroupsItemsReverseChronologically(VZTAlertCenterGroups groups)
{
    for (VZTAlertCenterGroup& group : groups) {
        // Skipping single entries spares parsing a time that cannot change the order.
        if (group.size() > 1)
            group = sortItemsReverseChronologically(std::move(group));
    }
    return groups;
}

VZTAlertCenterGroups VZTAlertCenterRecentItemFilter::filterGroups(VZTAlertCenterGroups groups) const
{
    // The incoming grouping is dissolved first, so entries of one slug that arrive in different
    // groups end up together.
    VZTAlertCenterItems items;
    for (const VZTAlertCenterGroup& group : groups)
        items.insert(items.end(), group.begin(), group.end());
    // Entries are sorted within their groups before the groups are, because groups rank by their
    // first entry: this places each by its newest one.
    return sortGroupsReverseChronologically(sortGroupsItemsReverseChronologically(groupBySlugWithItems(items)));
}

} // namespace vzt
