/*
 * Lays a table's rows out in one column and lets one be dragged to another place in its section.
 * The pan on a row's handle goes through `handlePanned`, which lifts the row, moves it and drops
 * it, while a display link scrolls the table near its edges. They share `m_drag`, which is set
 * from the lift until `endDrag` and makes the layout answer with shifted frames. Preparing the
 * layout anew ends the drag.
 */
#include "platform/ui/lists/TableLayout.h"

#include "platform/ui/animation/Animation.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/TableView.h"

#include <QPainter>

namespace vzt::ui {
namespace {

/// A row held this near to an edge scrolls the table, the faster the nearer.
constexpr qreal kEdgeZone = 50;
constexpr qreal kEdgeScrollSpeed = 500;

class ReorderHandle : public View {
public:
    QString accessibilityText() const override { return QStringLiteral("Reorder"); }

private:
    void draw(QPainter& painter) override
    {
        const QRectF bar = centered({22, 1.5}, bounds());
        for (const qreal shift : {-5.25, -0.25, 4.75})
            painter.fillRect(bar.translated(0, shift), QColor(150, 150, 155));
    }
};

} // namespace

void TableLayout::setUp()
{
    CollectionViewFlowLayout::setUp();
    // Rows touch, so shifting the neighbours by the dragged row's height closes the gap it left
    // and opens one of the same size.
    setMinimumLineSpacing(0);
}

std::shared_ptr<View> TableLayout::makeReorderHandle()
{
    const auto handle = make<ReorderHandle>();
    // It moves rows only under a finger, so readers and the keyboard leave it out of the row's name and its stops.
    handle->setAccessibilityElementsHidden(true);
    const auto pan = handle->addGesture<PanGestureRecognizer>(
        guarded(this, [this](PanGestureRecognizer& recognizer) { handlePanned(recognizer); }));
    pan->setAxis(PanGestureRecognizer::Axis::Vertical);
    return handle;
}

void TableLayout::prepareLayout()
{
    // The rows may be others now.
    endDrag();
    CollectionViewFlowLayout::prepareLayout();
}

// The dragged row is left out at its resting place and added at its dragged one, whatever `rect`
// is, so it is reported even when its resting place has scrolled away. With rows 44 high and a
// drag from 1 to 3, rows 2 and 3 move up by 44; from 3 to 1, rows 1 and 2 move down by 44.
std::vector<LayoutAttributes> TableLayout::layoutAttributesForElementsInRect(const QRectF& rect)
{
    auto rows = CollectionViewFlowLayout::layoutAttributesForElementsInRect(rect);
    if (!m_drag)
        return rows;

    std::erase_if(rows, [this](const LayoutAttributes& row) { return row.indexPath == m_drag->from; });
    for (LayoutAttributes& row : rows) {
        if (row.indexPath > m_drag->from && row.indexPath <= m_drag->to)
            row.frame.translate(0, -m_drag->frame.height());
        else if (row.indexPath < m_drag->from && row.indexPath >= m_drag->to)
            row.frame.translate(0, m_drag->frame.height());
    }
    rows.push_back({.indexPath = m_drag->from, .frame = m_drag->frame});
    return rows;
}

TableView& TableLayout::table() const
{
    return static_cast<TableView&>(*collectionView());
}

// Where the row lies with no drag applied, as only the query by rectangle shifts frames. A row
// without attributes gives an empty rectangle.
QRectF TableLayout::restingFrame(IndexPath row)
{
    return layoutAttributesForItemAtIndexPath(row).value_or(LayoutAttributes()).frame;
}

void TableLayout::handlePanned(PanGestureRecognizer& pan)
{
    if (!collectionView())
        return;
    if (pan.state() == GestureState::Began)
        lift(pan);
    // Preparing can end the drag through `prepareLayout`, so `m_drag` is checked after it. What
    // remains of that pan is then ignored.
    prepareIfNeeded();
    if (!m_drag)
        return;
    // Only a pan that reached `Ended` moves the row; otherwise it goes back.
    if (!pan.isActive())
        return drop(pan.state() == GestureState::Ended);
    m_drag->finger = pan.locationInView(nullptr);
    followFinger();
}

void TableLayout::lift(PanGestureRecognizer& pan)
{
    const auto cell = shared(pan.view()->ancestor<CollectionViewCell>());
    const auto row = table().indexPathForCell(cell.get());
    if (!row)
        return;
    const QRectF frame = restingFrame(*row);
    // Location less translation is where the pan set out. At y 110 after moving 8, with the row's
    // top at 88, the grip is 14, so the row's top will follow at 96.
    const qreal landing = (pan.locationInView(&table()) - pan.translationInView(&table())).y();
    m_drag = Drag{cell, *row, *row, frame, landing - frame.top(), {}, clock::uptime()};
    table().bringSubviewToFront(cell.get());
    cell->setShadow({.opacity = 0.5, .offset = {0, 1}, .radius = 5});
    m_link.start(guarded(this, [this] { scrollNearEdges(); }));
}

void TableLayout::followFinger()
{
    const int section = m_drag->from.section;
    const int lastRow = table().numberOfRowsInSection(section) - 1;
    const qreal height = m_drag->frame.height();
    const qreal shownTop = std::max(table().bounds().top(), restingFrame({section, 0}).top());
    const qreal shownBottom = std::min(table().bounds().bottom(), restingFrame({section, lastRow}).bottom());
    const qreal wanted = std::round(table().convertPointFromView(m_drag->finger, nullptr).y() - m_drag->grip);
    // The upper limit is applied last, so it wins where the visible part of the section is shorter
    // than the row.
    m_drag->frame.moveTop(std::max(std::min(wanted, shownBottom - height), shownTop));

    // A row gives way once the dragged one covers half of it.
    IndexPath to = m_drag->from;
    // The search starts at `from` each time and compares resting frames, so a finger that goes
    // back undoes the shifts. With rows 44 high, row 1 rests at 44 to 88 and takes the place of
    // row 2, whose centre is 110, once it has moved down by more than 22.
    while (to.item < lastRow && m_drag->frame.bottom() > restingFrame({section, to.item + 1}).center().y())
        ++to.item;
    while (to.item > 0 && to <= m_drag->from && m_drag->frame.top() < restingFrame({section, to.item - 1}).center().y())
        --to.item;

    const auto layOut = [this] {
        table().setNeedsLayout();
        table().layoutIfNeeded();
    };
    // This pass moves the dragged row at once, with the old target; the second animates the
    // neighbours to the new one. Laying out can end the drag, hence the check between them.
    layOut();
    if (m_drag && std::exchange(m_drag->to, to) != to)
        animate({.beginFromCurrentState = true, .allowUserInteraction = true}, layOut);
}

void TableLayout::scrollNearEdges()
{
    if (!collectionView())
        return m_link.stop();
    const Seconds now = clock::uptime();
    // The time is noted even when nothing scrolls, so time spent away from the edges does not add
    // to the first scroll.
    const Seconds step = now - std::exchange(m_drag->lastTick, now);
    const QRectF calm = inset(inset(table().bounds(), table().contentInset()), 0, kEdgeZone);
    const qreal y = table().convertPointFromView(m_drag->finger, nullptr).y();
    const qreal depth
        = std::clamp(std::max(y - calm.bottom(), 0.0) + std::min(y - calm.top(), 0.0), -kEdgeZone, kEdgeZone);
    if (depth == 0)
        return;

    // A finger 25 deep in the lower zone scrolls at half speed, 250 a second, which is 4 for a
    // step of 0.016 seconds. Above the calm area the depth is negative and the table scrolls up.
    const QPointF distance(0, std::round(depth / kEdgeZone * kEdgeScrollSpeed * step.count()));
    table().setContentOffset(table().clampedContentOffset(table().contentOffset() + distance));
    prepareIfNeeded();
    if (m_drag)
        followFinger();
}

void TableLayout::drop(bool moves)
{
    // The drag ends inside the batch, so the shifted frames go and the move arrives in one update.
    table().performBatchUpdates([&] {
        const auto drag = endDrag();
        const auto source = table().dataSource();
        if (!moves || !source)
            return;
        table().moveItemAtIndexPath(drag->from, drag->to);
        source->tableViewMoveRowAtIndexPath(table(), drag->from, drag->to);
    });
}

std::optional<TableLayout::Drag> TableLayout::endDrag()
{
    m_link.stop();
    if (m_drag)
        m_drag->cell->setShadow({});
    return std::exchange(m_drag, std::nullopt);
}

} // namespace vzt::ui
