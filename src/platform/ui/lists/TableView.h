#pragma once

#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/TableViewCell.h"

namespace vzt::ui {

class TableView;

class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;

    virtual int numberOfSectionsInTableView(TableView&) { return 1; }
    virtual int tableViewNumberOfRowsInSection(TableView&, int section) = 0;
    /// Null leaves the row empty.
    virtual std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView&, IndexPath) = 0;
    /// As the collection view's: what tells the row's item from every other, for a press to follow through reloads.
    virtual QString itemIdentifier(TableView&, IndexPath) { return {}; }
    /// False for a row that only says something of the list, such as that it holds nothing: readers hear it with no
    /// place among the rows, as it is none of the list's items.
    virtual bool rowIsItem(TableView&, IndexPath) { return true; }
    /// Such a row can be dragged by its handle, within its section, while the table is editing.
    virtual bool tableViewCanMoveRowAtIndexPath(TableView&, IndexPath) { return false; }
    /// The user dropped a row, perhaps where it was. The table already shows the new order.
    virtual void tableViewMoveRowAtIndexPath(TableView&, IndexPath /*from*/, IndexPath /*to*/) { }
};

class TableViewDelegate : public virtual ScrollViewDelegate {
public:
    /// The table's `rowHeight`, unless overridden. A row of height 0 still has its cell.
    virtual qreal tableViewHeightForRowAtIndexPath(TableView&, IndexPath);
    virtual void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath) { }
};

enum class SeparatorStyle { None = 0, SingleLine = 1 };

/// A white collection view of one column, whose items are called rows. Reloading, `visibleCells`, `indexPathForCell`,
/// `registerClass` and `performBatchUpdates` are the collection view's.
class TableView : public CollectionView {
public:
    explicit TableView(const QRectF& frame = {});
    ~TableView() override;

    std::shared_ptr<TableViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<TableViewDataSource> dataSource);
    std::shared_ptr<TableViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<TableViewDelegate> delegate);

    /// Null when no cell waits and no class is registered: the caller then makes one with that identifier.
    template <class Cell = TableViewCell>
    std::shared_ptr<Cell> dequeueReusableCell(const QString& identifier)
    {
        return CollectionView::dequeueReusableCell<Cell>(identifier, {});
    }

    qreal rowHeight() const { return m_rowHeight; }
    void setRowHeight(qreal height);
    SeparatorStyle separatorStyle() const { return m_separatorStyle; }
    void setSeparatorStyle(SeparatorStyle style);
    QColor separatorColor() const { return m_separatorColor; }
    void setSeparatorColor(const QColor& color);
    /// They scroll with the rows, keep their height and take the table's width.
    std::shared_ptr<View> tableHeaderView() const { return m_headerView; }
    void setTableHeaderView(std::shared_ptr<View> view);
    std::shared_ptr<View> tableFooterView() const { return m_footerView; }
    void setTableFooterView(std::shared_ptr<View> view);

    bool isEditing() const { return m_isEditing; }
    void setEditing(bool editing, bool animated = false);
    bool allowsSelectionDuringEditing() const { return m_allowsSelectionDuringEditing; }
    void setAllowsSelectionDuringEditing(bool allows) { m_allowsSelectionDuringEditing = allows; }

    int numberOfRowsInSection(int section) { return numberOfItemsInSection(section); }
    template <class Cell = TableViewCell>
    std::shared_ptr<Cell> cellForRowAtIndexPath(IndexPath row)
    {
        return cellForItemAtIndexPath<Cell>(row);
    }
    std::optional<IndexPath> indexPathForSelectedRow() const;
    void selectRowAtIndexPath(IndexPath row, bool animated = false) { selectItemAtIndexPath(row, animated); }
    void deselectRowAtIndexPath(IndexPath row, bool animated = false) { deselectItemAtIndexPath(row, animated); }
    void scrollToRowAtIndexPath(IndexPath row, ScrollPosition position, bool animated);
    void insertRowsAtIndexPaths(const std::vector<IndexPath>& rows) { insertItemsAtIndexPaths(rows); }
    void deleteRowsAtIndexPaths(const std::vector<IndexPath>& rows) { deleteItemsAtIndexPaths(rows); }

protected:
    void setUp() override;
    void layoutSubviews() override;
    /// A row tells readers its place among its section's rows, as a desktop list's items do: "3 of 12". One that is no
    /// item of the list tells none.
    QString accessibilityPlaceOfItem(IndexPath row) override;

private:
    class Rows;

    void dressCell(TableViewCell& cell, IndexPath row, bool animated);
    void dressVisibleCells(bool animated);
    void replaceAccessory(std::shared_ptr<View>& accessory, std::shared_ptr<View> view);

    std::weak_ptr<TableViewDataSource> m_dataSource;
    std::weak_ptr<TableViewDelegate> m_delegate;
    std::shared_ptr<Rows> m_rows;
    std::shared_ptr<View> m_headerView;
    std::shared_ptr<View> m_footerView;
    qreal m_rowHeight = 44;
    SeparatorStyle m_separatorStyle = SeparatorStyle::SingleLine;
    QColor m_separatorColor{200, 199, 204};
    bool m_isEditing = false;
    bool m_allowsSelectionDuringEditing = false;
};

} // namespace vzt::ui
