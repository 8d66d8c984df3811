/*
 * Makes a horizontal list come to rest with a cell at its left edge. A proposed resting point
 * first goes through modifyProposedContentOffsetToNearestCell(), which holds long swipes to the
 * next cell; if that declines, the nearest cell is taken and corrected for the direction of the
 * fling. The content is made wide enough for the last cell to get there too.
 */
#include "features/live/VZTPagedCollectionViewFlowLayout.h"

#include "features/live/VZTPersistentLiveVideoCell.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewCell.h"

#include <ranges>

namespace vzt {

QSizeF VZTPagedCollectionViewFlowLayout::collectionViewContentSize()
{
    CollectionViewFlowLayout::collectionViewContentSize();
    const auto* view = collectionView();
    if (!view)
        return {};
    auto* collection = const_cast<ui::CollectionView*>(view);
    const int items = collection->numberOfSections() > 0 ? collection->numberOfItemsInSection(0) : 0;
    // Three cells 300 wide with a spacing of 10 in a view 375 wide give 930 + 75 = 1005. Scrolling
    // can then reach 630, past the last cell's start at 620.
    const qreal cellWidth = VZTPersistentLiveVideoCell::size().width();
    // Room for the last cell to reach the left edge.
    return {(cellWidth + minimumLineSpacing()) * items + (view->bounds().width() - cellWidth), view->frame().height()};
}

qreal VZTPagedCollectionViewFlowLayout::snapStep() const
{
    return itemSize().width() + minimumLineSpacing();
}

qreal VZTPagedCollectionViewFlowLayout::minContentOffset() const
{
    const auto* view = collectionView();
    return view ? -view->contentInset().left : 0;
}

qreal VZTPagedCollectionViewFlowLayout::maxContentOffset()
{
    return minContentOffset() + collectionViewContentSize().width() - itemSize().width();
}

bool VZTPagedCollectionViewFlowLayout::isValidOffset(qreal offset)
{
    return offset >= minContentOffset() && offset <= maxContentOffset();
}

bool VZTPagedCollectionViewFlowLayout::modifyProposedContentOffsetToNearestCell(QPointF& proposed) const
{
    auto* view = collectionView();
    if (!view)
        return false;
    const qreal current = view->contentOffset().x();
    // The searches below take these to be ordered from left to right.
    const auto cells = view->visibleCells();
    if (cells.empty())
        return false;

    // With cells 300 wide at 0 and 310, a swipe from 0 proposed to end at 700 stops at 310. A
    // shorter move to the right is left to the caller.
    if (proposed.x() > current + cells.front()->width()) {
        for (const auto& cell : cells) {
            if (current < cell->x()) {
                proposed.setX(cell->x());
                return true;
            }
        }
        return false;
    }
    if (proposed.x() < current) {
        for (const auto& cell : cells | std::views::reverse) {
            if (cell->x() < current) {
                proposed.setX(cell->x());
                return true;
            }
        }
        return false;
    }
    return false;
}

QPointF VZTPagedCollectionViewFlowLayout::targetContentOffsetForProposedContentOffset(
    QPointF proposed, QPointF velocity)
{
    auto* view = collectionView();
    if (!view)
        return proposed;
    if (modifyProposedContentOffsetToNearestCell(proposed))
        return {proposed.x(), 0};

    const QRectF bounds = view->bounds();
    std::optional<qreal> adjustment;
    for (const auto& attributes :
        layoutAttributesForElementsInRect({proposed.x(), 0, bounds.width(), bounds.height()})) {
        if (attributes.category != ui::ElementCategory::Cell)
            continue;
        const qreal offset = attributes.frame.x() - proposed.x();
        // The strict comparison lets the first of two equally near cells win.
        if (!adjustment || std::abs(offset) < std::abs(*adjustment))
            adjustment = offset;
    }
    qreal target = proposed.x() + adjustment.value_or(0);

    // A fling that would come back behind where it started goes on in its own direction.
    const qreal current = view->contentOffset().x();
    const qreal direction = velocity.x() > 0 ? 1 : -1;
    // From 100 with a proposal of 120 the nearest cell may start at 0; a fling to the right then
    // moves the target one step of 310 on, to 310. Without velocity the nearest cell stands.
    while (velocity.x() != 0 && target != current && (target - current) * direction < 0) {
        const qreal moved = target + direction * snapStep();
        if (!isValidOffset(moved))
            break;
        target = moved;
    }
    return {target, 0};
}

} // namespace vzt
