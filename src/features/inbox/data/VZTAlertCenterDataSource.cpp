/*
 * Loads the store's entries, filters them off the main thread and puts the result in place on it,
 * then carries out what the user does to a row. A change in the store leads to `reloadData`, then
 * `loadItems`, then `showItems`, which rebuilds the rows and tells the delegate and the view.
 * `m_loadNumber` decides whether a finished load may still be shown. Removal comes as a pair,
 * `beginRemoval` then `endRemoval`, and between the two calls store changes cause no reload.
 */
#include "features/inbox/data/VZTAlertCenterDataSource.h"

#include "kit/widgets/ErrorAlert.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

using Delegate = VZTAlertCenterActionDelegate;

VZTAlertCenterDataManager& store()
{
    return VZTAlertCenterDataManager::sharedManager();
}

int unreadAmong(const VZTAlertCenterItems& items)
{
    return int(std::ranges::count_if(items, [](const auto& item) { return item->unread(); }));
}

// Sums entries, not groups: a group with two unread entries and one with a single unread entry
// give 3.
int unreadAmong(const VZTAlertCenterGroups& groups)
{
    int count = 0;
    for (const VZTAlertCenterGroup& group : groups)
        count += unreadAmong(group);
    return count;
}

} // namespace

void VZTAlertCenterDataSource::setUp()
{
    // The store may change on any thread.
    const Task reload = guarded(this, [this] {
        // Tested when the task runs, not when the change is announced, so the flag is read on the
        // main thread, where the observer below sends the task.
        if (!m_shouldIgnoreDatabaseNotifications)
            reloadData();
    });
    for (const QString& name :
        {kVZTItemStarringDatabaseHasChangedNotification, kVZTAlertCenterUnreadCountChangedNotification})
        m_storeChanges.push_back(notifications().observe(
            name, &store(), [reload](auto&) { isMainThread() ? reload() : mainQueue().post(reload); }));
}

// Replaces the entries and announces their count, but leaves the rows as they are until the next
// load.
void VZTAlertCenterDataSource::setAlertItems(VZTAlertCenterItems items)
{
    m_alertItems = std::move(items);
    notifyDelegateOfUpdatedUnreadCount();
}

void VZTAlertCenterDataSource::reloadData()
{
    ++m_loadNumber;
    loadItems();
}

// Reads the store on a global queue and returns to the main queue with the result. The number is
// taken at the start: if loads 1 and 2 overlap, load 1 comes back to find `m_loadNumber` at 2 and
// is dropped, whichever ends first.
void VZTAlertCenterDataSource::loadItems()
{
    const std::function<void(VZTAlertCenterItems, VZTAlertCenterGroups)> show
        = guarded(this, [this, number = m_loadNumber](VZTAlertCenterItems items, VZTAlertCenterGroups filtered) {
              if (number == m_loadNumber)
                  showItems(std::move(items), std::move(filtered));
          });
    // The task holds its own pointer to the filter, so a `setFilter` call in the meantime doesn't
    // change the one it works with.
    globalQueue().post([filter = m_filter, show] {
        const VZTAlertCenterItems items = store().allItems();
        mainQueue().post([show, items, filtered = filter->filterItems(items)] { show(items, filtered); });
    });
}

void VZTAlertCenterDataSource::showItems(VZTAlertCenterItems items, VZTAlertCenterGroups filtered)
{
    m_filteredItems = std::move(filtered);
    // A later load supersedes this one, so the filter is still the one that made these rows.
    m_rowsAreTopics = m_filter->groupsBySlug();
    // Comes before the delegate and the view are told, since either may ask for rows by index path
    // as soon as it hears of the change.
    populateGroupFilteredItems();
    setAlertItems(std::move(items));
    reloadScrollView();
}

void VZTAlertCenterDataSource::notifyDelegateOfUpdatedUnreadCount()
{
    // Counts all loaded entries, whatever the filter: with five unread and two of them showing,
    // the delegate gets 5.
    tell(&Delegate::datasourceDidChangeUnreadCount, unreadAmong(m_alertItems));
}

int VZTAlertCenterDataSource::numberOfUnreadItems() const
{
    return unreadAmong(m_filteredItems);
}

int VZTAlertCenterDataSource::numberOfUnreadSavedItems() const
{
    return unreadAmong(VZTAlertCenterSavedItemFilter().filterItems(m_alertItems));
}

int VZTAlertCenterDataSource::numberOfUnreadAlertItems() const
{
    return unreadAmong(VZTAlertCenterAlertsItemFilter().filterItems(m_alertItems));
}

int VZTAlertCenterDataSource::numberOfUnreadRecentItems() const
{
    return unreadAmong(m_alertItems);
}

void VZTAlertCenterDataSource::followItemAtIndexPath(ui::IndexPath path)
{
    const auto group = itemGroupAtIndexPath(path);
    // Only the first entry's slug is followed, while unfollowing below goes through the whole
    // group.
    if (!group.empty() && !store().saveFollowing(group.front()->slug(), true))
        showSaveError("The change", VZTAlertCenterDataManager::slugsFilePath());
}

void VZTAlertCenterDataSource::unfollowItemAtIndexPath(ui::IndexPath path)
{
    bool isSaved = true;
    // The save stands before `&& isSaved`, so one failure doesn't stop the later entries from
    // being saved. With the operands swapped, the loop would skip them.
    for (const auto& item : itemGroupAtIndexPath(path))
        isSaved = (!item || store().saveFollowing(item->slug(), false)) && isSaved;
    if (!isSaved)
        showSaveError("The change", VZTAlertCenterDataManager::slugsFilePath());
}

void VZTAlertCenterDataSource::setReadForItemAtIndexPath(ui::IndexPath path)
{
    if (const auto group = itemGroupAtIndexPath(path); !group.empty())
        group.front()->markAsRead();
}

void VZTAlertCenterDataSource::shareItemAtIndexPath(ui::IndexPath path)
{
    if (const auto group = itemGroupAtIndexPath(path); !group.empty())
        tell(&Delegate::presentShareActivityForItem, group.front());
}

void VZTAlertCenterDataSource::presentItemAtIndexPath(ui::IndexPath path)
{
    const VZTAlertCenterGroup group = itemGroupAtIndexPath(path);
    // A single entry opens and is marked as read. A larger group opens as a list, and its entries
    // keep their unread state here.
    if (group.size() == 1) {
        tell(&Delegate::presentDetailViewForItem, group.front());
        setReadForItemAtIndexPath(path);
    } else if (!group.empty()) {
        tell(&Delegate::presentDetailViewForGroup, group);
        VZTAnalyticsManager::sharedManager().trackOpenThread();
    }
}

// `groups` must not be `m_filteredItems` itself, because the loop erases from that list while it
// walks `groups`.
void VZTAlertCenterDataSource::beginRemoval(const VZTAlertCenterGroups& groups)
{
    // Makes loads already under way stale, as they may have read the store before the removal and
    // would bring the rows back.
    ++m_loadNumber;
    m_shouldIgnoreDatabaseNotifications = true;
    for (const VZTAlertCenterGroup& group : groups) {
        std::vector<VZTAlertCenterDataManager::Item> models;
        for (const auto& item : group)
            models.push_back(item->model());
        // Must come before `removeItem`, while the store still holds the entries. `endRemoval`
        // needs them if the save fails.
        std::ranges::move(store().storedEntries(models), std::back_inserter(m_removed));
        for (const auto& item : group) {
            std::erase(m_alertItems, item);
            store().removeItem(item->model());
        }
        std::erase(m_filteredItems, group);
    }
    store().postUnreadCountChangedNotification();
    // Rebuilds the rows from what is left, so index paths taken before this call may now name
    // other rows.
    populateGroupFilteredItems();
}

void VZTAlertCenterDataSource::endRemoval()
{
    const bool isSaved = store().save();
    // Empties `m_removed` whatever the outcome, so the next removal doesn't restore entries of
    // this one.
    const auto removed = std::exchange(m_removed, {});
    m_shouldIgnoreDatabaseNotifications = false;
    if (!isSaved) {
        // The rows come back as the file still holds them.
        store().restoreEntries(removed);
        // `beginRemoval` has already raised the load number, so this load counts as current while
        // those from before the removal stay dropped.
        loadItems();
        showSaveError("The change", VZTAlertCenterDataManager::databaseFilePath());
    }
    notifyDelegateOfUpdatedUnreadCount();
}

} // namespace vzt
