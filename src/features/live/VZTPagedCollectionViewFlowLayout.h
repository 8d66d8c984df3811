#pragma once

#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt {

/// A horizontal flow whose swipes come to rest with a cell at the left edge.
class VZTPagedCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
public:
    VZTPagedCollectionViewFlowLayout()
        : CollectionViewFlowLayout(ui::ScrollDirection::Horizontal)
    {
    }

    QSizeF collectionViewContentSize() override;
    QPointF targetContentOffsetForProposedContentOffset(QPointF proposed, QPointF velocity) override;

    qreal snapStep() const;
    qreal minContentOffset() const;
    qreal maxContentOffset();
    bool isValidOffset(qreal offset);
    /// Moves a proposal that skips cells to the next cell on its side. Answers whether it moved it.
    bool modifyProposedContentOffsetToNearestCell(QPointF& proposed) const;
};

} // namespace vzt
