#pragma once

#include "platform/ui/lists/IndexPath.h"
#include "platform/ui/scrolling/ScrollViewDelegate.h"

#include <QSizeF>
#include <QString>

#include <memory>

namespace vzt::ui {

class CollectionReusableView;
class CollectionView;
class CollectionViewCell;
struct EdgeInsets;

/// Supplies a collection view's content. The counts are read once after each reload or update.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;

    virtual int numberOfSectionsInCollectionView(CollectionView&) { return 1; }
    virtual int collectionViewNumberOfItemsInSection(CollectionView&, int section) = 0;
    /// A dequeued cell. Null leaves the item's place empty.
    virtual std::shared_ptr<CollectionViewCell> collectionViewCellForItemAtIndexPath(CollectionView&, IndexPath) = 0;
    /// A dequeued header or footer. Null leaves its place empty.
    virtual std::shared_ptr<CollectionReusableView> collectionViewViewForSupplementaryElementOfKind(
        CollectionView&, const QString& /*kind*/, IndexPath)
    {
        return nullptr;
    }
    /// What tells the item from every other item of the list, whatever it shows and wherever it moves: a press and the
    /// keyboard's focus follow it through reloads. Empty for an item that has none; a reload of its section then ends
    /// them, since nothing says where it went.
    virtual QString itemIdentifier(CollectionView&, IndexPath) { return {}; }
};

/// Hears of what the user does to a collection view. Selecting and deselecting from code is not reported.
class CollectionViewDelegate : public virtual ScrollViewDelegate {
public:
    /// An item that may not be highlighted cannot be selected by touch either.
    virtual bool collectionViewShouldHighlightItemAtIndexPath(CollectionView&, IndexPath) { return true; }
    virtual bool collectionViewShouldSelectItemAtIndexPath(CollectionView&, IndexPath) { return true; }
    virtual void collectionViewDidSelectItemAtIndexPath(CollectionView&, IndexPath) { }
    virtual void collectionViewDidDeselectItemAtIndexPath(CollectionView&, IndexPath) { }
    virtual void collectionViewDidEndDisplayingCell(CollectionView&, CollectionViewCell&, IndexPath) { }
};

/// A delegate that also gives a flow layout its measures. Each default is the layout's own property.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    virtual QSizeF collectionViewSizeForItemAtIndexPath(CollectionView&, IndexPath);
    virtual EdgeInsets collectionViewInsetForSectionAtIndex(CollectionView&, int section);
    virtual qreal collectionViewMinimumLineSpacingForSectionAtIndex(CollectionView&, int section);
    virtual qreal collectionViewMinimumInteritemSpacingForSectionAtIndex(CollectionView&, int section);
    virtual QSizeF collectionViewReferenceSizeForHeaderInSection(CollectionView&, int section);
    virtual QSizeF collectionViewReferenceSizeForFooterInSection(CollectionView&, int section);
};

} // namespace vzt::ui
