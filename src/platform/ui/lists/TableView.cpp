/*
 * Shows rows by running a collection view whose data source and delegate are one adapter, `Rows`.
 * The adapter passes each question on to the table's own data source and delegate, which are held
 * weakly, and falls back to defaults when they are gone. Cells pass through `dressCell`, which
 * gives them the table's separator colour, editing state and reorder handle. The header and footer
 * are plain subviews, placed in room that the adapter reserves as section insets.
 */
#include "platform/ui/lists/TableView.h"

#include "platform/ui/lists/TableLayout.h"

namespace vzt::ui {
namespace {

qreal heightOf(const std::shared_ptr<View>& view)
{
    return view ? view->height() : 0;
}

} // namespace

qreal TableViewDelegate::tableViewHeightForRowAtIndexPath(TableView& table, IndexPath)
{
    return table.rowHeight();
}

/// Answers the collection view's questions from the table's data source and delegate.
class TableView::Rows : public CollectionViewDataSource, public CollectionViewDelegateFlowLayout {
public:
    // The table owns this object and hands itself in while still being constructed, so the
    // constructor only keeps the reference.
    explicit Rows(TableView& table)
        : m_table(table)
    {
    }

    int numberOfSectionsInCollectionView(CollectionView&) override
    {
        // Without a data source there is one section, and it has no rows.
        const auto source = m_table.dataSource();
        return source ? source->numberOfSectionsInTableView(m_table) : 1;
    }

    int collectionViewNumberOfItemsInSection(CollectionView&, int section) override
    {
        const auto source = m_table.dataSource();
        return source ? source->tableViewNumberOfRowsInSection(m_table, section) : 0;
    }

    std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView&, IndexPath row) override
    {
        const auto source = m_table.dataSource();
        auto cell = source ? source->tableViewCellForRowAtIndexPath(m_table, row) : nullptr;
        // A reused cell may still carry the separator, handle or editing state of its last row, so
        // each is dressed before it is handed over, without animation.
        if (cell)
            m_table.dressCell(*cell, row, false);
        return cell;
    }

    QString itemIdentifier(CollectionView&, IndexPath row) override
    {
        const auto source = m_table.dataSource();
        return source ? source->itemIdentifier(m_table, row) : QString();
    }

    QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath row) override
    {
        const auto delegate = m_table.delegate();
        // The row takes the full width between the content insets, which keeps the table to one
        // column.
        return {m_table.bounds().width() - m_table.contentInset().horizontal(),
            delegate ? delegate->tableViewHeightForRowAtIndexPath(m_table, row) : m_table.rowHeight()};
    }

    EdgeInsets collectionViewInsetForSectionAtIndex(CollectionView&, int section) override
    {
        // The first section leaves room above for the header and the last leaves room below for
        // the footer. A lone section does both: with a header of 60 and a footer of 30, its insets
        // are 60 and 30.
        return {.top = section == 0 ? heightOf(m_table.m_headerView) : 0,
            .bottom = section == m_table.numberOfSections() - 1 ? heightOf(m_table.m_footerView) : 0};
    }

    bool collectionViewShouldHighlightItemAtIndexPath(CollectionView&, IndexPath) override
    {
        return !m_table.isEditing() || m_table.allowsSelectionDuringEditing();
    }

    void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath row) override
    {
        if (const auto delegate = m_table.delegate())
            delegate->tableViewDidSelectRowAtIndexPath(m_table, row);
    }

private:
    TableView& m_table;
};

TableView::TableView(const QRectF& frame)
    : CollectionView(frame, make<TableLayout>())
    , m_rows(std::make_shared<Rows>(*this))
{
}

TableView::~TableView() = default;

void TableView::setUp()
{
    CollectionView::setUp();
    setBackgroundColor(Qt::white);
    setAlwaysBounceVertical(true);
    // The base class is named because the table's own setters of these names, which take table
    // types, hide the collection view's.
    CollectionView::setDataSource(m_rows);
    CollectionView::setDelegate(m_rows);
}

void TableView::setDataSource(std::weak_ptr<TableViewDataSource> dataSource)
{
    // The table does not keep its data source alive. Reloading replaces the rows of the former
    // one.
    m_dataSource = std::move(dataSource);
    reloadData();
}

void TableView::setDelegate(std::weak_ptr<TableViewDelegate> delegate)
{
    // The same object also serves as the scroll view's delegate. It is locked here first, because
    // the next line moves the pointer away.
    ScrollView::setDelegate(delegate.lock());
    m_delegate = std::move(delegate);
    collectionViewLayout()->invalidateLayout();
}

void TableView::setRowHeight(qreal height)
{
    m_rowHeight = height;
    // Heights are asked for while laying out, so the new one needs a fresh layout. A delegate that
    // overrides the row height still has the last word.
    collectionViewLayout()->invalidateLayout();
}

void TableView::setSeparatorStyle(SeparatorStyle style)
{
    m_separatorStyle = style;
    dressVisibleCells(false);
}

void TableView::setSeparatorColor(const QColor& color)
{
    m_separatorColor = color;
    dressVisibleCells(false);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view)
{
    replaceAccessory(m_headerView, std::move(view));
}

void TableView::setTableFooterView(std::shared_ptr<View> view)
{
    replaceAccessory(m_footerView, std::move(view));
}

void TableView::setEditing(bool editing, bool animated)
{
    // Set before the cells are dressed, since `dressCell` reads it.
    m_isEditing = editing;
    dressVisibleCells(animated);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const
{
    // With several rows selected, this is the first in the collection view's list.
    const auto rows = indexPathsForSelectedItems();
    return rows.empty() ? std::nullopt : std::optional(rows.front());
}

void TableView::scrollToRowAtIndexPath(IndexPath row, ScrollPosition position, bool animated)
{
    scrollToItemAtIndexPath(row, position, animated);
}

void TableView::layoutSubviews()
{
    // The base class goes first, so that the content size read next follows its layout. Frames are
    // in content coordinates: in content 500 high, a footer of 30 starts at 470.
    CollectionView::layoutSubviews();
    const QSizeF content = contentSize();
    if (m_headerView)
        m_headerView->setFrame({0, 0, content.width(), m_headerView->height()});
    if (m_footerView)
        m_footerView->setFrame({0, content.height() - m_footerView->height(), content.width(), m_footerView->height()});
}

void TableView::dressCell(TableViewCell& cell, IndexPath row, bool animated)
{
    // Without separators the line stays in the cell but is painted transparent.
    cell.setSeparatorColor(m_separatorStyle == SeparatorStyle::None ? QColor(Qt::transparent) : m_separatorColor);
    const auto source = dataSource();
    const auto layout = std::dynamic_pointer_cast<TableLayout>(collectionViewLayout());
    // A handle needs editing mode, a `TableLayout` to make it, and the data source's consent for
    // this row.
    const bool canMove = m_isEditing && layout && source && source->tableViewCanMoveRowAtIndexPath(*this, row);
    // A handle already in place is kept. Replacing it on every call would also remove the pan
    // recognizer on it, perhaps in the middle of a drag.
    if (canMove != bool(cell.m_reorderHandle))
        cell.setReorderHandle(canMove ? layout->makeReorderHandle() : nullptr);
    if (cell.isEditing() != m_isEditing)
        cell.setEditing(m_isEditing, animated);
}

void TableView::dressVisibleCells(bool animated)
{
    // Only cells on show are changed here; the others are dressed when the adapter next hands them
    // out.
    for (const IndexPath row : indexPathsForVisibleItems()) {
        if (const auto cell = cellForRowAtIndexPath(row))
            dressCell(*cell, row, animated);
    }
}

void TableView::replaceAccessory(std::shared_ptr<View>& accessory, std::shared_ptr<View> view)
{
    if (const auto old = std::exchange(accessory, view))
        old->removeFromSuperview();
    addSubview(view);
    // The section insets depend on the heights of the header and footer, so the rows must be laid
    // out again.
    collectionViewLayout()->invalidateLayout();
}

QString TableView::accessibilityPlaceOfItem(IndexPath row)
{
    if (const auto source = dataSource(); source && !source->rowIsItem(*this, row))
        return {};
    // Rows count from 0 and readers from 1, so row 2 of 12 is read as "3 of 12".
    return QStringLiteral("%1 of %2").arg(row.item + 1).arg(numberOfRowsInSection(row.section));
}

} // namespace vzt::ui
