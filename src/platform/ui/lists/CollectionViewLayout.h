#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/lists/LayoutAttributes.h"

#include <map>
#include <optional>
#include <vector>

namespace vzt::ui {

class CollectionReusableView;
class CollectionView;

using ReusableViewFactory = std::function<std::shared_ptr<CollectionReusableView>()>;

/// Decides where the elements of one collection view lie, in the coordinates of its content.
class CollectionViewLayout : public Object {
public:
    /// Null until a collection view takes this layout.
    CollectionView* collectionView() const { return m_collectionView; }

    /// Has every size asked again at the next layout. The cells on screen stay, and move to their new frames.
    void invalidateLayout();

    /// Works out the frames. Runs before the first question after each invalidation.
    virtual void prepareLayout() { }
    virtual QSizeF collectionViewContentSize() = 0;
    /// The collection view asks for more than it shows, so an override may move elements by up to half its size.
    virtual std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) = 0;
    virtual std::optional<LayoutAttributes> layoutAttributesForItemAtIndexPath(IndexPath indexPath) = 0;
    virtual std::optional<LayoutAttributes> layoutAttributesForSupplementaryViewOfKind(
        const QString& kind, IndexPath indexPath)
        = 0;
    /// Where a released drag comes to rest. The velocity is that of the offset, in points per millisecond.
    virtual QPointF targetContentOffsetForProposedContentOffset(QPointF proposed, QPointF velocity);

    /// Decoration views are made by the layout's own registration; they learn all from `applyLayoutAttributes`.
    template <class ViewClass>
    void registerDecorationClass(const QString& kind)
    {
        m_decorationFactories[kind] = [] { return make<ViewClass>(); };
    }

protected:
    /// Runs `prepareLayout` if the layout has been invalidated since it last ran.
    void prepareIfNeeded();

private:
    friend class CollectionView;

    CollectionView* m_collectionView = nullptr;
    std::map<QString, ReusableViewFactory> m_decorationFactories;
    bool m_isPrepared = false;
};

} // namespace vzt::ui
