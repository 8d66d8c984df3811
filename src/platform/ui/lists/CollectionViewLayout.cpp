/*
 * Keeps track of when a layout must be prepared again, and tests whether a frame shows in a
 * rectangle.
 */
#include "platform/ui/lists/CollectionViewLayout.h"

#include "platform/ui/lists/CollectionView.h"

namespace vzt::ui {
namespace {

// Ranges that merely touch do not overlap, but an empty one counts on the edge: 10 to 10 lies in 0
// to 10, 10 to 20 does not.
bool overlaps(qreal start, qreal end, qreal rangeStart, qreal rangeEnd)
{
    return start == end ? start >= rangeStart && start <= rangeEnd : start < rangeEnd && end > rangeStart;
}

} // namespace

bool liesIn(const QRectF& frame, const QRectF& rect)
{
    return overlaps(frame.top(), frame.bottom(), rect.top(), rect.bottom())
        && overlaps(frame.left(), frame.right(), rect.left(), rect.right());
}

void CollectionViewLayout::invalidateLayout()
{
    m_isPrepared = false;
    if (m_collectionView)
        m_collectionView->setNeedsLayout();
}

QPointF CollectionViewLayout::targetContentOffsetForProposedContentOffset(QPointF proposed, QPointF)
{
    return proposed;
}

void CollectionViewLayout::prepareIfNeeded()
{
    // Set before the call, so that a question asked during `prepareLayout` does not start it
    // again.
    if (m_collectionView && !std::exchange(m_isPrepared, true))
        prepareLayout();
}

} // namespace vzt::ui
