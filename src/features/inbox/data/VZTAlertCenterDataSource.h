#pragma once

#include "platform/ui/lists/IndexPath.h"
#include "services/alerts/VZTAlertCenterBackingData.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTAlertCenterItemFilter.h"

namespace vzt {

namespace ui {
class ScrollView;
}

/// The inbox screen, as its data source sees it.
class VZTAlertCenterActionDelegate {
public:
    /// The way that the content moves.
    enum class ScrollDirection { None = 0, Up = 3, Down = 4 };

    virtual ~VZTAlertCenterActionDelegate() = default;

    virtual void presentDetailViewForItem(const std::shared_ptr<VZTAlertCenterItem>& item) = 0;
    virtual void presentDetailViewForGroup(const VZTAlertCenterGroup& group) = 0;
    virtual void presentShareActivityForItem(const std::shared_ptr<VZTAlertCenterItem>& item) = 0;

    virtual void handleScrollViewWillBeginDragging() = 0;
    virtual void handleCollectionViewDidScrollView(ScrollDirection direction, qreal scrollAmount) = 0;
    virtual void handleScrollViewDidEndDragging() = 0;
    virtual void handleCollectionViewWillBeginDecelerating() = 0;
    virtual void handleCollectionViewDidEndDecelerating() = 0;

    virtual void datasourceDidChangeUnreadCount(int count) = 0;
    /// Also after every reload.
    virtual void datasourceDidChangeItemSelection() = 0;
    virtual void datasourceDidSwipeLeft() = 0;
    virtual bool datasourceCanSwipeLeft() = 0;
};

/// The inbox's entries, filtered and arranged by day, and what can be done to them without a view. It reloads after
/// every change of the store.
class VZTAlertCenterDataSource : public Object {
public:
    void setDelegate(std::weak_ptr<VZTAlertCenterActionDelegate> delegate) { m_delegate = std::move(delegate); }
    void setFilter(std::shared_ptr<const VZTItemFilter> filter) { m_filter = std::move(filter); }
    void setAlertItems(VZTAlertCenterItems items);
    const VZTAlertCenterGroups& filteredItems() const { return m_filteredItems; }
    /// Empty where there is no row.
    VZTAlertCenterGroup itemGroupAtIndexPath(ui::IndexPath path) const
    {
        return m_backingData->itemGroupAtIndexPath(path);
    }

    /// A later reload, or a removal, supersedes one that is under way.
    void reloadData();

    /// Among the rows that show, and among those that another filter would show.
    int numberOfUnreadItems() const;
    int numberOfUnreadSavedItems() const;
    int numberOfUnreadAlertItems() const;
    int numberOfUnreadRecentItems() const;

protected:
    void setUp() override;

    /// Ends in `showItems`, now or later.
    virtual void loadItems();
    virtual void reloadScrollView() { }
    void showItems(VZTAlertCenterItems items, VZTAlertCenterGroups filtered);
    void populateGroupFilteredItems() { m_backingData = make<VZTAlertCenterBackingData>(m_filteredItems); }
    void notifyDelegateOfUpdatedUnreadCount();

    virtual void followItemAtIndexPath(ui::IndexPath path);
    virtual void unfollowItemAtIndexPath(ui::IndexPath path);
    virtual void setReadForItemAtIndexPath(ui::IndexPath path);
    void shareItemAtIndexPath(ui::IndexPath path);
    void presentItemAtIndexPath(ui::IndexPath path);

    /// Takes the groups out of the lists and the store, and ignores the store until `endRemoval` has saved it.
    void beginRemoval(const VZTAlertCenterGroups& groups);
    void endRemoval();

    template <class... Parameters, class... Arguments>
    void tell(void (VZTAlertCenterActionDelegate::*message)(Parameters...), Arguments&&... arguments) const
    {
        if (const auto listener = m_delegate.lock())
            (*listener.*message)(std::forward<Arguments>(arguments)...);
    }

    std::shared_ptr<VZTAlertCenterActionDelegate> delegate() const { return m_delegate.lock(); }
    const VZTItemFilter& filter() const { return *m_filter; }
    const VZTAlertCenterItems& alertItems() const { return m_alertItems; }
    const VZTAlertCenterBackingData& backingData() const { return *m_backingData; }
    /// Whether the filter that made the rows shown gathered each topic's entries in one row.
    bool rowsAreTopics() const { return m_rowsAreTopics; }

private:
    std::weak_ptr<VZTAlertCenterActionDelegate> m_delegate;
    std::shared_ptr<const VZTItemFilter> m_filter = std::make_shared<VZTAlertCenterItemFilter>();
    VZTAlertCenterItems m_alertItems;
    VZTAlertCenterGroups m_filteredItems;
    std::shared_ptr<VZTAlertCenterBackingData> m_backingData = make<VZTAlertCenterBackingData>();
    std::vector<Subscription> m_storeChanges;
    /// What a removal took out of the store, until the file has taken it.
    VZTAlertCenterDataManager::StoredEntries m_removed;
    int m_loadNumber = 0;
    bool m_rowsAreTopics = false;
    bool m_shouldIgnoreDatabaseNotifications = false;
};

} // namespace vzt
