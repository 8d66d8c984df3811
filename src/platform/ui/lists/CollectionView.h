#pragma once

#include "platform/ui/lists/CollectionViewCell.h"
#include "platform/ui/lists/CollectionViewDelegate.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/scrolling/ScrollView.h"

namespace vzt::ui {

class BatchUpdate;
struct ShownElement;

/// Where an item is scrolled to, within the content insets. `None` scrolls just enough to show it.
enum class ScrollPosition { None, Top, CenteredVertically, Bottom, Left, CenteredHorizontally, Right };

/// A scrolling list of items in sections. Only what is on screen has views, and those are reused. It is black until
/// given a colour. Index paths that do not exist are ignored everywhere.
class CollectionView : public ScrollView {
public:
    /// Without a layout it takes a vertical flow layout.
    explicit CollectionView(const QRectF& frame = {}, std::shared_ptr<CollectionViewLayout> layout = nullptr);
    ~CollectionView() override;

    std::shared_ptr<CollectionViewDataSource> dataSource() const;
    void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const;
    /// It hears of scrolling too.
    void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);
    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return m_layout; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);

    // Reuse. Dequeuing answers null when nothing of that class is registered under the identifier.

    template <class Cell>
    void registerClass(const QString& identifier)
    {
        registerFactory({}, identifier, [] { return make<Cell>(); });
    }
    template <class ViewClass>
    void registerSupplementaryClass(const QString& kind, const QString& identifier)
    {
        registerFactory(kind, identifier, [] { return make<ViewClass>(); });
    }
    /// The kind of cells is empty.
    void registerFactory(const QString& kind, const QString& identifier, ReusableViewFactory factory);

    template <class Cell = CollectionViewCell>
    std::shared_ptr<Cell> dequeueReusableCell(const QString& identifier, IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<Cell>(dequeue({}, identifier, indexPath));
    }
    template <class ViewClass = CollectionReusableView>
    std::shared_ptr<ViewClass> dequeueReusableSupplementaryView(
        const QString& kind, const QString& identifier, IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<ViewClass>(dequeue(kind, identifier, indexPath));
    }

    // Content

    /// Forgets the counts, the sizes and the selection. The data source is asked again at the next layout, or sooner
    /// when somebody asks about items or cells.
    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);
    /// In ascending order of their index paths.
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells();
    std::vector<IndexPath> indexPathsForVisibleItems();
    /// Null unless the item is on screen and its cell of that class.
    template <class Cell = CollectionViewCell>
    std::shared_ptr<Cell> cellForItemAtIndexPath(IndexPath indexPath)
    {
        return std::dynamic_pointer_cast<Cell>(visibleCell(indexPath));
    }
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell* cell);
    std::optional<IndexPath> indexPathForItemAtPoint(const QPointF& point);
    std::optional<LayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath);
    std::optional<LayoutAttributes> layoutAttributesForSupplementaryElementOfKind(
        const QString& kind, IndexPath indexPath);
    void scrollToItemAtIndexPath(IndexPath indexPath, ScrollPosition position, bool animated);

    // Animated updates. Deletions, reloads and the sources of moves name places before the update; insertions and
    // destinations name places after it. A call outside a batch is a batch of its own. Changes that do not add up to
    // the data source's new counts reload everything instead.

    /// Runs `updates` now. The completion always runs, and never before this returns.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool finished)> completion = {});
    void insertItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void deleteItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void reloadItemsAtIndexPaths(const std::vector<IndexPath>& indexPaths);
    void moveItemAtIndexPath(IndexPath from, IndexPath to);
    void insertSections(const std::vector<int>& sections);
    void deleteSections(const std::vector<int>& sections);
    void reloadSections(const std::vector<int>& sections);

    // Selection

    bool allowsSelection() const { return m_allowsSelection; }
    void setAllowsSelection(bool allows);
    /// A tap then toggles its item and leaves the others alone.
    bool allowsMultipleSelection() const { return m_allowsMultipleSelection; }
    void setAllowsMultipleSelection(bool allows);
    /// In ascending order.
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    /// With `ScrollPosition::None` it does not scroll.
    void selectItemAtIndexPath(
        IndexPath indexPath, bool animated = false, ScrollPosition position = ScrollPosition::None);
    void deselectItemAtIndexPath(IndexPath indexPath, bool animated = false);
    /// Whether a tap on one of its cells would select that cell's item.
    bool selectsOnTap(const CollectionViewCell& cell);
    /// Does for the cell's item what a tap on the cell would, and answers whether that selects it.
    bool chooseItemOfCell(const CollectionViewCell& cell);

    void touchesBegan(const Touch& touch) override;
    void touchesMoved(const Touch& touch) override;
    void touchesEnded(const Touch& touch) override;
    void touchesCancelled(const Touch& touch) override;

protected:
    void setUp() override;
    void layoutSubviews() override;
    void boundsDidChange(const QRectF& oldBounds) override;
    QPointF targetContentOffset(QPointF proposed, QPointF velocity) override;
    std::shared_ptr<CollectionReusableView> dequeue(
        const QString& kind, const QString& identifier, IndexPath indexPath);
    /// Brings the content size up to date with the data and the layout.
    void prepareContent();
    /// What readers hear of an item's place among the list's, after all else about it. None by default.
    virtual QString accessibilityPlaceOfItem(IndexPath indexPath) { return {}; }

private:
    struct State;

    std::shared_ptr<CollectionViewCell> visibleCell(IndexPath indexPath);
    void tellPlace(CollectionReusableView* view, const LayoutAttributes& attributes);
    std::shared_ptr<CollectionViewCell> shownCell(IndexPath indexPath) const;
    bool exists(IndexPath indexPath);
    void loadCountsIfNeeded();
    void finishReloading();
    std::vector<LayoutAttributes> attributesAround(const QRectF& rect);
    void updateVisibleViews();
    void showElement(const LayoutAttributes& attributes);
    /// The keyboard's focus goes back to the view of the element that held it when that view left, if it shows again.
    void returnFocus();
    std::shared_ptr<CollectionReusableView> viewForElement(const LayoutAttributes& attributes);
    void install(const std::shared_ptr<CollectionReusableView>& view, const LayoutAttributes& attributes);
    void recycle(const LayoutAttributes& attributes, const std::shared_ptr<CollectionReusableView>& view,
        const QString& identity = {});
    void recycle(const ShownElement& element);
    /// An item's own identity; for a header or footer, its section's.
    QString identifierOf(const LayoutAttributes& attributes);
    /// A section is known by its items, all of them and in their order; empty when one of them has no identity.
    QString identifierOfSection(int section);
    /// The section of that identity nearest to `near`.
    std::optional<int> sectionForIdentifier(const QString& identity, int near);
    /// The item of that identity nearest to `near`, within one section when given.
    std::optional<IndexPath> indexPathForIdentifier(
        const QString& identity, IndexPath near, std::optional<int> onlySection = std::nullopt);
    /// After a reload of everything: where the pressed and the focused items are now, or that they are gone.
    void findReloadedItems();

    void commitUpdates(const std::vector<LayoutAttributes>& before);
    void renumber(const BatchUpdate& batch);
    void slideIn(const ShownElement& element);
    void slideOut(const ShownElement& element);
    void fadeOut(const ShownElement& element);

    void setItemSelected(IndexPath indexPath, bool selected);
    void itemTapped(IndexPath indexPath);
    void endPress();
    /// Null for a reload of everything.
    void followPress(const BatchUpdate* batch);
    void keepPressedCell();
    void findPressedItem();
    void followFocus(const BatchUpdate& batch);

    std::shared_ptr<CollectionViewLayout> m_layout;
    std::unique_ptr<State> m_state;
    bool m_allowsSelection = true;
    bool m_allowsMultipleSelection = false;
};

} // namespace vzt::ui
