#include "platform/ui/core/ForeignView.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/ViewState.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>

#include <unordered_map>

namespace vzt::ui {
namespace {

/// A button that is released this far away clicks nothing.
constexpr QPointF kNowhere(-10'000, -10'000);

void sendMouse(QEvent::Type type, const QPointF& point, const Touch& touch)
{
    const QPointF position = desktop::mapFromScreen(point);
    QMouseEvent event(type, position, position, desktop::window().mapToGlobal(position),
        type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    event.setTimestamp(quint64(touch.timestamp / 1ms));
    stage::deliverToItems(event);
}

bool sendKey(const QKeyEvent& key)
{
    const std::unique_ptr<QKeyEvent> event(key.clone());
    stage::deliverToItems(*event);
    return event->isAccepted();
}

/// The views whose hosted items were last placed in each item. Main thread only.
std::unordered_map<const QObject*, std::weak_ptr<ForeignView>>& placements()
{
    static auto* placements = new std::unordered_map<const QObject*, std::weak_ptr<ForeignView>>;
    return *placements;
}

} // namespace

ForeignView::ForeignView(const QRectF& frame)
    : View(frame)
    , m_zoom(stage::zoom())
{
    setClipsToBounds(true);
}

ForeignView::~ForeignView()
{
    if (QQuickItem* hosted = item())
        hosted->setParentItem(nullptr);
}

QAccessibleInterface* ForeignView::hostedAccessible() const
{
    return item() ? QAccessible::queryAccessibleInterface(item()) : nullptr;
}

QQuickItem* ForeignView::placedIn() const
{
    return m_placedIn.data();
}

std::shared_ptr<ForeignView> ForeignView::placedIn(const QObject* item)
{
    const auto found = placements().find(item);
    const auto view = found == placements().end() ? nullptr : found->second.lock();
    return view && view->m_placedIn.data() == item ? view : nullptr;
}

QQuickItem* ForeignView::item() const
{
    return static_cast<QQuickItem*>(m_item.data());
}

void ForeignView::setItem(QQuickItem* hosted)
{
    if (QQuickItem* former = item())
        former->setParentItem(nullptr);
    m_item = hosted;
    resizeItem();
    state().requestFrame();
}

void ForeignView::placeItem(QQuickItem& parent)
{
    if (std::exchange(m_zoom, stage::zoom()) != stage::zoom()) {
        resizeItem();
        itemZoomDidChange();
    }
    if (m_placedIn != &parent) {
        m_placedIn = &parent;
        // An item is known for as long as it lives: a layer may let go of it while the view lives on.
        const auto [placement, isNew] = placements().try_emplace(&parent, shared(this));
        placement->second = shared(this);
        if (isNew)
            QObject::connect(&parent, &QObject::destroyed, [](QObject* item) { placements().erase(item); });
    }
    if (QQuickItem* hosted = item()) {
        hosted->setParentItem(&parent);
        hosted->setTransformOrigin(QQuickItem::TopLeft);
        hosted->setScale(desktop::window().devicePixelRatio());
    }
}

void ForeignView::unplaceItem()
{
    if (QQuickItem* hosted = item())
        hosted->setParentItem(nullptr);
    m_placedIn = nullptr;
}

void ForeignView::resizeItem()
{
    if (QQuickItem* hosted = item())
        hosted->setSize(bounds().size() * m_zoom);
}

void ForeignView::boundsDidChange(const QRectF& oldBounds)
{
    resizeItem();
}

bool ForeignView::resignFirstResponder()
{
    if (QQuickItem* hosted = item())
        hosted->setFocus(false);
    return View::resignFirstResponder();
}

void ForeignView::touchesBegan(const Touch& touch)
{
    desktop::flush();
    sendMouse(QEvent::MouseButtonPress, touch.location, touch);
}

void ForeignView::touchesMoved(const Touch& touch)
{
    sendMouse(QEvent::MouseMove, touch.location, touch);
}

void ForeignView::touchesEnded(const Touch& touch)
{
    sendMouse(QEvent::MouseButtonRelease, touch.location, touch);
    becomeFirstResponder();
}

void ForeignView::touchesCancelled(const Touch& touch)
{
    sendMouse(QEvent::MouseButtonRelease, kNowhere, touch);
}

bool ForeignView::wheelScrolled(const WheelEvent& wheel)
{
    if (!m_forwardsWheel || !item())
        return false;
    // Without a pixel delta an item scrolls some 60 of its units for each notch of 120.
    constexpr qreal kAnglePerUnit = 2;
    const QPointF position = desktop::mapFromScreen(wheel.location);
    const QPointF travel = wheel.delta * m_zoom;
    QWheelEvent event(position, desktop::window().mapToGlobal(position), wheel.isPrecise ? travel.toPoint() : QPoint(),
        (travel * kAnglePerUnit).toPoint(), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    stage::deliverToItems(event);
    return true;
}

bool ForeignView::keyPressed(const QKeyEvent& event)
{
    return sendKey(event);
}

bool ForeignView::keyReleased(const QKeyEvent& event)
{
    return sendKey(event);
}

} // namespace vzt::ui
