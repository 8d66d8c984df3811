/*
 * Feeds the inbox list from the filtered groups and turns taps, swipes and scrolling into data
 * changes or delegate calls. Rows are addressed by index path, resolved to groups through
 * backingData at the moment of use, so a path must not be kept across a change of the data. The
 * list is held weakly, and methods that need it do without when it has gone. Removals and read
 * marks end in reloadScrollView, which also tells the screen to refresh its buttons and its empty
 * message.
 */
#include "features/inbox/data/VZTAlertCenterCollectionViewDataSource.h"

#include "content/access/VZTOfflineExperienceManager.h"
#include "features/inbox/views/InboxBars.h"
#include "kit/screens/ListIdentity.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/lists/CollectionView.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

using Delegate = VZTAlertCenterActionDelegate;
using Source = VZTAlertCenterCollectionViewDataSource;

const QString kCellIdentifier = QStringLiteral("ALERT_CENTER_CELL_REUSE_IDENTIFIER");
const QString kHeaderIdentifier = QStringLiteral("ALERT_CENTER_SUPPLEMENTARY_REUSE_IDENTIFIER");

} // namespace

void Source::setCollectionView(const std::shared_ptr<ui::CollectionView>& list)
{
    m_collectionView = list;
    list->setDataSource(shared(this));
    list->setDelegate(shared(this));
    // Multiple selection stays on outside edit mode too, which is why a plain tap has to deselect
    // its row itself.
    list->setAllowsMultipleSelection(true);
    list->registerClass<Cell>(kCellIdentifier);
    list->registerSupplementaryClass<VZTAlertCenterCollectionViewHeader>(
        ui::kElementKindSectionHeader, kHeaderIdentifier);
}

void Source::reloadScrollView()
{
    if (const auto list = m_collectionView.lock())
        list->reloadData();
    // Told even when the list has gone, because the screen's buttons depend on the data as well.
    tell(&Delegate::datasourceDidChangeItemSelection);
}

std::vector<ui::IndexPath> Source::selection() const
{
    const auto list = m_collectionView.lock();
    return list ? list->indexPathsForSelectedItems() : std::vector<ui::IndexPath>();
}

VZTAlertCenterGroups Source::groupsAt(const std::vector<ui::IndexPath>& paths) const
{
    VZTAlertCenterGroups groups;
    for (const ui::IndexPath path : paths)
        groups.push_back(itemGroupAtIndexPath(path));
    return groups;
}

std::shared_ptr<Source::Cell> Source::cellAt(ui::IndexPath path) const
{
    const auto list = m_collectionView.lock();
    return list ? list->cellForItemAtIndexPath<Cell>(path) : nullptr;
}

// Empty when the list has gone or no longer shows the cell; the drawer actions below then do
// nothing.
std::optional<ui::IndexPath> Source::pathOf(Cell& cell) const
{
    const auto list = m_collectionView.lock();
    return list ? list->indexPathForCell(&cell) : std::nullopt;
}

void Source::forEachVisibleCell(const std::function<void(Cell&)>& visit) const
{
    if (const auto list = m_collectionView.lock()) {
        for (const auto& cell : list->visibleCells())
            visit(static_cast<Cell&>(*cell));
    }
}

int Source::numberOfSectionsInCollectionView(ui::CollectionView&)
{
    return backingData().numberOfSections();
}

int Source::collectionViewNumberOfItemsInSection(ui::CollectionView&, int section)
{
    return backingData().numberOfItemsInSection(section);
}

std::shared_ptr<ui::CollectionViewCell> Source::collectionViewCellForItemAtIndexPath(
    ui::CollectionView& list, ui::IndexPath path)
{
    const auto cell = list.dequeueReusableCell<Cell>(kCellIdentifier, path);
    cell->setDelegate(shared(this));
    cell->configureWithAlertItems(itemGroupAtIndexPath(path));
    // Cells are reused, so the edit state is set each time, and without animation because the row
    // is only now coming into view.
    cell->setEditing(m_editing, false);
    return cell;
}

std::shared_ptr<ui::CollectionReusableView> Source::collectionViewViewForSupplementaryElementOfKind(
    ui::CollectionView& list, const QString& kind, ui::IndexPath path)
{
    const auto header
        = list.dequeueReusableSupplementaryView<VZTAlertCenterCollectionViewHeader>(kind, kHeaderIdentifier, path);
    if (header) {
        const QString name = backingData().sectionNameForSection(path.section);
        header->headerTitle().setText(name);
        // Hidden is set both ways, since a reused header may have been hidden for a section
        // without a name.
        header->setHidden(name.isEmpty());
    }
    return header;
}

// Gives a row a name that does not depend on its position. A group that is empty or starts with a
// null entry has none.
QString Source::itemIdentifier(ui::CollectionView&, ui::IndexPath path)
{
    const VZTAlertCenterGroup group = itemGroupAtIndexPath(path);
    if (group.empty() || !group.front())
        return {};
    // A topic's row shows its newest entry, which changes with every push to the topic; the topic stays.
    if (const QString topic = group.front()->slug(); rowsAreTopics() && !topic.isEmpty())
        return QStringLiteral("topic ") + topic;
    return listIdentity::ofItem(group.front()->model().get());
}

QSizeF Source::collectionViewSizeForItemAtIndexPath(ui::CollectionView& list, ui::IndexPath path)
{
    return {list.bounds().width(), Cell::cellHeightForAlertItems(itemGroupAtIndexPath(path))};
}

QSizeF Source::collectionViewReferenceSizeForHeaderInSection(ui::CollectionView& list, int section)
{
    return backingData().referenceSizeForHeaderInSection(&list, section);
}

void Source::collectionViewDidSelectItemAtIndexPath(ui::CollectionView& list, ui::IndexPath path)
{
    // While editing, a tap only chooses the row. The list keeps the selection itself, and the
    // screen is told to update its count.
    if (m_editing)
        return tell(&Delegate::datasourceDidChangeItemSelection);

    // Left selected, the row would take the next tap as a deselection and be chosen when editing begins.
    list.deselectItemAtIndexPath(path);
    // With the row's drawer open, the first tap closes it and opens nothing.
    if (const auto cell = cellAt(path); cell && cell->drawerState() != Cell::DrawerState::Closed)
        cell->closeDrawerAnimated(true);
    else
        presentItemAtIndexPath(path);
}

void Source::collectionViewDidDeselectItemAtIndexPath(ui::CollectionView&, ui::IndexPath)
{
    if (m_editing)
        tell(&Delegate::datasourceDidChangeItemSelection);
}

void Source::setEditing(bool editing)
{
    // Set before the cells are touched, so that rows created from now on pick it up as well. Cells
    // already on screen are switched by hand, with animation.
    m_editing = editing;
    forEachVisibleCell([&](Cell& cell) { cell.setEditing(editing, true); });
    // Leaving edit mode clears the selection. No delegate call follows here, so the caller has to
    // refresh its own buttons.
    if (const auto list = m_collectionView.lock(); list && !editing)
        backingData().deselectAllItems(*list);
}

void Source::toggleSelectAllItems()
{
    if (const auto list = m_collectionView.lock())
        isAllSelected() ? backingData().deselectAllItems(*list) : backingData().selectAllItems(*list);
    tell(&Delegate::datasourceDidChangeItemSelection);
}

void Source::removeItemsAtIndexPaths(const std::vector<ui::IndexPath>& paths)
{
    const auto list = m_collectionView.lock();
    // Without rows there is nothing to animate or to save, so Delete with no selection ends here.
    if (!list || paths.empty())
        return;

    const auto update = [&] {
        // The emptied sections and the groups are both looked up through the old paths, so they
        // are read before beginRemoval takes the entries out. The list is told about sections and
        // rows last.
        const std::set<int> emptied = backingData().sectionsToDeleteFromIndexPaths(paths);
        beginRemoval(groupsAt(paths));
        list->deleteSections({emptied.begin(), emptied.end()});
        list->deleteItemsAtIndexPaths(paths);
    };
    // The removal is saved even when the screen has gone by then.
    list->performBatchUpdates(update, [self = shared(this)](bool) {
        self->endRemoval();
        self->reloadScrollView();
    });
    tell(&Delegate::datasourceDidChangeItemSelection);
}

void Source::markReadSelectedItemsWithCompletion(std::function<void()> completion)
{
    markAsRead(groupsAt(selection()), std::move(completion));
}

void Source::markAllReadWithCompletion(std::function<void()> completion)
{
    // Covers the groups the current filter lets through, so entries it hides keep their state.
    markAsRead(filteredItems(), std::move(completion));
}

// Marks the models at once on the calling thread, saves on a background queue and then returns to
// the main queue for the count and the completion.
void Source::markAsRead(const VZTAlertCenterGroups& groups, std::function<void()> completion)
{
    std::vector<VZTGuid> guids;
    for (const VZTAlertCenterGroup& group : groups) {
        for (const auto& item : group) {
            // Entries that are already read or have no model are left out: of three entries with
            // one read and one without a model, a single guid is saved. With no guids left the
            // completion still follows the same path, so a busy overlay waiting for it is taken
            // down.
            if (item->model() && item->unread()) {
                guids.emplace_back(item->guid());
                item->model()->setRead(true);
            }
        }
    }

    const Task showResult = guarded(this, [this, completion = std::move(completion)] {
        notifyDelegateOfUpdatedUnreadCount();
        reloadScrollView();
        if (completion)
            completion();
    });
    // The guids are copied into the task, because this method has returned by the time it runs.
    globalQueue().post([guids, showResult] {
        VZTAlertCenterDataManager::sharedManager().setReadStateForItemsWithGUIDs(guids, true, false);
        mainQueue().post([showResult] {
            // The count is announced after the save and before the completion, so listeners do not
            // read the old state.
            VZTAlertCenterDataManager::sharedManager().postUnreadCountChangedNotification();
            showResult();
        });
    });
}

void Source::followItemAtIndexPath(ui::IndexPath path)
{
    VZTAlertCenterDataSource::followItemAtIndexPath(path);
    // The cell is refreshed after the data has changed; a row without a cell at the moment needs
    // no refresh.
    if (const auto cell = cellAt(path))
        cell->updateFollowedStateAnimated(true);
}

void Source::unfollowItemAtIndexPath(ui::IndexPath path)
{
    VZTAlertCenterDataSource::unfollowItemAtIndexPath(path);
    if (const auto cell = cellAt(path))
        cell->updateFollowedStateAnimated(true);
}

void Source::setReadForItemAtIndexPath(ui::IndexPath path)
{
    if (const auto cell = cellAt(path))
        cell->setUnreadStatus(false);
    VZTAlertCenterDataSource::setReadForItemAtIndexPath(path);
}

void Source::followTappedForAlertCenterCell(Cell& cell)
{
    // Following is skipped when offline, while unfollowing below has no such check. The block
    // refers to path by reference, which is valid only until this method returns.
    if (const auto path = pathOf(cell))
        VZTOfflineExperienceManager::runBlockIfNotInOffline([&] { followItemAtIndexPath(*path); });
}

void Source::unfollowTappedForAlertCenterCell(Cell& cell)
{
    if (const auto path = pathOf(cell))
        unfollowItemAtIndexPath(*path);
}

void Source::shareTappedForAlertCenterCell(Cell& cell)
{
    if (const auto path = pathOf(cell))
        shareItemAtIndexPath(*path);
}

void Source::deleteTappedForAlertCenterCell(Cell& cell)
{
    if (const auto path = pathOf(cell))
        removeItemsAtIndexPaths({*path});
}

// Closes the drawers of the other visible rows, so that at most the touched one stays open.
void Source::didBeginInteractingWithCell(KPADrawerCollectionViewCell& cell)
{
    forEachVisibleCell([&](Cell& other) {
        if (&other != &cell)
            other.closeDrawerAnimated(true);
    });
}

bool Source::canSwipeLeft()
{
    // Without a delegate there is nobody to go back for, so the swipe is refused.
    return delegate() && delegate()->datasourceCanSwipeLeft();
}

void Source::didSwipeToDismiss()
{
    tell(&Delegate::datasourceDidSwipeLeft);
}

void Source::scrollViewWillBeginDragging(ui::ScrollView& list)
{
    // Gives the first scroll step of a drag its starting point; otherwise it would be measured
    // from wherever the last scrolling ended.
    m_lastContentOffset = list.contentOffset().y();
    tell(&Delegate::handleScrollViewWillBeginDragging);
}

void Source::scrollViewDidScroll(ui::ScrollView& list)
{
    using enum Delegate::ScrollDirection;
    const qreal offset = list.contentOffset().y();
    // Stores the new offset and subtracts the old one in a single step. From 100 to 130 the change
    // is 30, reported as Up by 30; from 130 to 125 it is -5, reported as Down by 5. The amount
    // passed on is not negative, and the direction carries the sign.
    const qreal change = offset - std::exchange(m_lastContentOffset, offset);
    tell(&Delegate::handleCollectionViewDidScrollView, change < 0 ? Down : change > 0 ? Up : None, std::abs(change));
}

void Source::scrollViewDidEndDragging(ui::ScrollView&, bool)
{
    tell(&Delegate::handleScrollViewDidEndDragging);
}

void Source::scrollViewWillBeginDecelerating(ui::ScrollView&)
{
    tell(&Delegate::handleCollectionViewWillBeginDecelerating);
}

void Source::scrollViewDidEndDecelerating(ui::ScrollView&)
{
    tell(&Delegate::handleCollectionViewDidEndDecelerating);
}

} // namespace vzt
