/*
 * Connects the inbox's rows to a collection view: callbacks about cells, drawers and scrolling
 * arrive here, while the rows, the store and the delegate are reached through the base class. Bulk
 * editing starts from the list's selected index paths, which stand for rows, and goes on to the
 * groups behind them. The second class replaces only the loading step, so it shares the rest of
 * the list's behaviour.
 */
#pragma once

#include "features/inbox/data/VZTAlertCenterDataSource.h"
#include "features/inbox/views/VZTAlertCenterCollectionViewCell.h"
#include "platform/ui/lists/CollectionViewDelegate.h"

namespace vzt {

/// Serves the inbox's list: its cells, their drawers, and editing with several rows selected.
class VZTAlertCenterCollectionViewDataSource : public VZTAlertCenterDataSource,
                                               public ui::CollectionViewDataSource,
                                               public ui::CollectionViewDelegateFlowLayout,
                                               public VZTAlertCenterCollectionViewCellDelegate {
public:
    void setCollectionView(const std::shared_ptr<ui::CollectionView>& list);

    void setEditing(bool editing);
    // Counts rows, not entries: one selected topic row that gathers three entries adds 1.
    int numberOfSelectedItems() const { return int(selection().size()); }
    // Compares counts, not paths, with one group standing for one row. With no rows and no
    // selection both sizes are 0, so the answer is true.
    bool isAllSelected() const { return selection().size() == filteredItems().size(); }
    bool isAnyItemSelected() const { return !selection().empty(); }
    void toggleSelectAllItems();
    // The paths are a copy that lasts for the whole call, so they don't change as rows leave the
    // list.
    void deleteSelectedItems() { removeItemsAtIndexPaths(selection()); }
    void markReadSelectedItemsWithCompletion(std::function<void()> completion);
    /// Only the rows of the present filter.
    void markAllReadWithCompletion(std::function<void()> completion);

    int numberOfSectionsInCollectionView(ui::CollectionView&) override;
    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int section) override;
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView&, ui::IndexPath) override;
    std::shared_ptr<ui::CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        ui::CollectionView&, const QString& kind, ui::IndexPath) override;
    /// The row's topic where it gathers a topic's entries, else the entry it shows.
    QString itemIdentifier(ui::CollectionView&, ui::IndexPath) override;
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override;
    QSizeF collectionViewReferenceSizeForHeaderInSection(ui::CollectionView&, int section) override;
    // With no spacing here or below, rows lie edge to edge, and the item size alone sets the
    // distance from one row to the next.
    qreal collectionViewMinimumLineSpacingForSectionAtIndex(ui::CollectionView&, int) override { return 0; }
    qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(ui::CollectionView&, int) override { return 0; }
    void collectionViewDidSelectItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override;
    void collectionViewDidDeselectItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override;

    void scrollViewWillBeginDragging(ui::ScrollView& list) override;
    void scrollViewDidScroll(ui::ScrollView& list) override;
    void scrollViewDidEndDragging(ui::ScrollView&, bool) override;
    void scrollViewWillBeginDecelerating(ui::ScrollView&) override;
    void scrollViewDidEndDecelerating(ui::ScrollView&) override;

    void followTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) override;
    void unfollowTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) override;
    void shareTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) override;
    void deleteTappedForAlertCenterCell(VZTAlertCenterCollectionViewCell& cell) override;
    void didBeginInteractingWithCell(KPADrawerCollectionViewCell& cell) override;
    bool canSwipeLeft() override;
    void didSwipeToDismiss() override;

protected:
    // Called last in `showItems`, when the rows, the backing data and the unread count are already
    // the new ones.
    void reloadScrollView() override;
    void followItemAtIndexPath(ui::IndexPath path) override;
    void unfollowItemAtIndexPath(ui::IndexPath path) override;
    // Also runs when `presentItemAtIndexPath` opens a row with a single entry, because the base
    // class makes that call through this virtual.
    void setReadForItemAtIndexPath(ui::IndexPath path) override;

private:
    using Cell = VZTAlertCenterCollectionViewCell;

    std::vector<ui::IndexPath> selection() const;
    // Returns copies, not references into `filteredItems()`, so the result stays whole when it is
    // handed to `beginRemoval`, which erases from that list while it walks its argument.
    VZTAlertCenterGroups groupsAt(const std::vector<ui::IndexPath>& paths) const;
    std::shared_ptr<Cell> cellAt(ui::IndexPath path) const;
    // Empty where the cell stands for no row, so test it before using the path.
    std::optional<ui::IndexPath> pathOf(Cell& cell) const;
    void forEachVisibleCell(const std::function<void(Cell&)>& visit) const;
    void removeItemsAtIndexPaths(const std::vector<ui::IndexPath>& paths);
    void markAsRead(const VZTAlertCenterGroups& groups, std::function<void()> completion);

    // Weak, so the list must be owned elsewhere, and it has to be locked and tested at each use.
    std::weak_ptr<ui::CollectionView> m_collectionView;
    qreal m_lastContentOffset = 0;
    bool m_editing = false;
};

/// Lists the entries of one group, as `setAlertItems` gave them, and never asks the store.
class VZTAlertCenterGroupDetailCollectionViewDataSource : public VZTAlertCenterCollectionViewDataSource {
protected:
    // Runs at once on the calling thread, so the rows are in place when `reloadData` returns.
    // `showItems` takes both arguments by value and can move from them while it replaces
    // `m_alertItems`.
    void loadItems() override { showItems(alertItems(), filter().filterItems(alertItems())); }
};

} // namespace vzt
