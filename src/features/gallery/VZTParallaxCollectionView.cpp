/*
 * Keeps each photo centred in the part of its page that shows while the pages scroll sideways.
 * Every movement compares a cell's centre with the window's and passes the cell the width that is
 * left in view.
 */
#include "features/gallery/VZTParallaxCollectionView.h"

#include "kit/widgets/VZTParallaxCollectionViewCell.h"

namespace vzt {

namespace {

constexpr size_t kMostVisibleCells = 3;

} // namespace

void VZTParallaxCollectionView::scrollViewDidScroll(ui::ScrollView& scrollView)
{
    const auto cells = visibleCells();
    if (cells.size() > kMostVisibleCells) {
        qWarning("Parallax framework supports upto 3 visible cells.");
        return;
    }

    const qreal offset = scrollView.contentOffset().x();
    const qreal middle = offset + scrollView.width() / 2;
    // With a 400 wide window at offset 100, the first page has 300 showing on its right and the
    // second 100 on its left.
    for (const auto& cell : cells) {
        const auto page = std::dynamic_pointer_cast<VZTParallaxCollectionViewCell>(cell);
        if (!page)
            qWarning("Expecting ParallaxCollectionViewCell class, but got %s", qPrintable(cell->className()));
        else if (page->center().x() < middle)
            page->updateCellCoverWithLeftVisible(0, page->maxX() - offset);
        else if (page->center().x() > middle)
            page->updateCellCoverWithLeftVisible(offset + scrollView.maxX() - page->x(), 0);
        else
            page->updateCellCoverWithLeftVisible(0, 0);
    }
}

} // namespace vzt
