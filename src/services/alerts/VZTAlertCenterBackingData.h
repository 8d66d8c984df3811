#pragma once

#include "platform/ui/lists/IndexPath.h"
#include "services/alerts/VZTAlertCenterItem.h"

#include <QSizeF>

#include <set>

namespace vzt {

namespace ui {
class CollectionView;
}

/// The inbox's rows in sections by day, as the days lay when it was filled. Indexes outside it answer nothing.
class VZTAlertCenterBackingData : public Object {
public:
    /// Groups without a time, and those dated after today, count as older.
    enum class Day { Today = 0, Yesterday = 1, Older = 2 };

    explicit VZTAlertCenterBackingData(const VZTAlertCenterGroups& filteredItems = {});

    void populateDataWithFilteredItems(const VZTAlertCenterGroups& filteredItems);

    /// The sections that have groups, and the day of each.
    const std::vector<VZTAlertCenterGroups>& groupedItems() const { return m_groupedItems; }
    const std::vector<Day>& sectionIds() const { return m_sectionIds; }
    /// False while there is nothing but older entries.
    KP_PROPERTY(bool, showOlderHeader, setShowOlderHeader);

    int numberOfSections() const { return int(m_groupedItems.size()); }
    int numberOfItemsInSection(int section) const;
    VZTAlertCenterGroup itemGroupAtIndexPath(ui::IndexPath indexPath) const;

    /// Null for a section without a header.
    QString sectionNameForSection(int section) const;
    QSizeF referenceSizeForHeaderInSection(const ui::CollectionView* collectionView, int section) const;

    /// The sections that would lose all their groups.
    std::set<int> sectionsToDeleteFromIndexPaths(const std::vector<ui::IndexPath>& indexPaths) const;

    void selectAllItems(ui::CollectionView& collectionView) const;
    void deselectAllItems(ui::CollectionView& collectionView) const;

private:
    bool hasSection(int section) const { return section >= 0 && section < numberOfSections(); }
    std::vector<ui::IndexPath> allIndexPaths() const;

    std::vector<VZTAlertCenterGroups> m_groupedItems;
    std::vector<Day> m_sectionIds;
};

} // namespace vzt
