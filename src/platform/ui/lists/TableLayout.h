#pragma once

#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt::ui {

class CollectionViewCell;
class PanGestureRecognizer;
class TableView;
class View;

/// A table's column of rows. While one is dragged by its handle, it follows the finger and the others make room.
class TableLayout : public CollectionViewFlowLayout {
public:
    /// A grip for a cell's right edge.
    std::shared_ptr<View> makeReorderHandle();

    void prepareLayout() override;
    std::vector<LayoutAttributes> layoutAttributesForElementsInRect(const QRectF& rect) override;

protected:
    void setUp() override;

private:
    struct Drag {
        std::shared_ptr<CollectionViewCell> cell;
        IndexPath from;
        IndexPath to;
        QRectF frame;
        /// How far below the row's top the finger holds it.
        qreal grip = 0;
        /// In the window, because the table may scroll beneath a resting finger.
        QPointF finger;
        Seconds lastTick{};
    };

    TableView& table() const;
    QRectF restingFrame(IndexPath row);
    void handlePanned(PanGestureRecognizer& pan);
    void lift(PanGestureRecognizer& pan);
    void followFinger();
    void scrollNearEdges();
    void drop(bool moves);
    std::optional<Drag> endDrag();

    std::optional<Drag> m_drag;
    DisplayLink m_link;
};

} // namespace vzt::ui
