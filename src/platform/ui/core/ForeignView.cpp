#include "platform/ui/core/ForeignView.h"

#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/core/ViewState.h"

#include <QAccessible>
#include <QKeyEvent>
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

ForeignView::Keyboard& keyboard()
{
    static auto* keyboard = new ForeignView::Keyboard;
    return *keyboard;
}

/// The views whose hosted items were last placed in each item. Main thread only.
std::unordered_map<const QObject*, std::weak_ptr<ForeignView>>& placements()
{
    static auto* placements = new std::unordered_map<const QObject*, std::weak_ptr<ForeignView>>;
    return *placements;
}

QKeyEvent tabKey(QEvent::Type type, bool forward)
{
    return QKeyEvent(type, forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
}

} // namespace

/// Catches the keys that the item hands back to the item it is placed in, as unused.
class ForeignView::KeysBack : public QObject {
public:
    explicit KeysBack(ForeignView& view)
        : m_view(shared(&view))
    {
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
            return false;
        // Handled here, whether it comes back later or at once, as an item's key that goes up its parents does.
        event->accept();
        if (const auto view = m_view.lock())
            view->keyWasNotUsed(static_cast<QKeyEvent&>(*event));
        return true;
    }

private:
    std::weak_ptr<ForeignView> m_view;
};

void ForeignView::setKeyboard(Keyboard given)
{
    keyboard() = std::move(given);
}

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
    if (QQuickItem* former = item()) {
        former->setParentItem(nullptr);
        QObject::disconnect(former, &QQuickItem::activeFocusChanged, nullptr, nullptr);
    }
    m_item = hosted;
    if (hosted) {
        QObject::connect(hosted, &QQuickItem::activeFocusChanged,
            guarded(this, [this](bool hasFocus) { itemFocusDidChange(hasFocus); }));
    }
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
        if (m_placedIn && m_keysBack)
            m_placedIn->removeEventFilter(m_keysBack.get());
        if (!m_keysBack)
            m_keysBack = std::make_unique<KeysBack>(*this);
        parent.installEventFilter(m_keysBack.get());
        m_placedIn = &parent;
        // An item is known for as long as it lives: a layer may let go of it while the view lives on.
        const auto [placement, isNew] = placements().try_emplace(&parent, shared(this));
        placement->second = shared(this);
        if (isNew)
            QObject::connect(&parent, &QObject::destroyed, [](QObject* item) { placements().erase(item); });
    }
    for (auto* way : {&m_wayBack, &m_wayOn}) {
        if (!*way) {
            *way = std::make_unique<QQuickItem>();
            (*way)->setActiveFocusOnTab(true);
        }
        (*way)->setParentItem(&parent);
    }
    if (QQuickItem* hosted = item()) {
        hosted->setParentItem(&parent);
        hosted->setTransformOrigin(QQuickItem::TopLeft);
        hosted->setScale(desktop::window().devicePixelRatio());
        // The focus goes on from the item to the next place in the window's order, which the ways out hold, in
        // either direction, whatever else its parent holds.
        m_wayBack->stackBefore(hosted);
        m_wayOn->stackAfter(hosted);
        if (const auto reason = std::exchange(m_focusOnPlacing, std::nullopt); reason && isFirstResponder())
            hosted->forceActiveFocus(*reason);
    }
}

void ForeignView::unplaceItem()
{
    if (QQuickItem* hosted = item())
        hosted->setParentItem(nullptr);
    for (const auto& way : {m_wayBack.get(), m_wayOn.get()}) {
        if (way)
            way->setParentItem(nullptr);
    }
    if (m_placedIn && m_keysBack)
        m_placedIn->removeEventFilter(m_keysBack.get());
    m_placedIn = nullptr;
}

bool ForeignView::hasHostedFocus() const
{
    const QQuickItem* hosted = item();
    return isFirstResponder() || (hosted && hosted->hasActiveFocus());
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
    if (isFirstResponder())
        m_keysLeft = {m_tabbedForward, m_isLanding};
    m_tabbedForward.reset();
    m_isLanding = false;
    m_focusOnPlacing.reset();
    if (QQuickItem* hosted = item())
        hosted->setFocus(false);
    return View::resignFirstResponder();
}

void ForeignView::keyboardDidEnter(bool forward)
{
    QQuickItem* hosted = item();
    if (!hosted || !becomeFirstResponder())
        return;
    // The item takes the focus, and the next Tab or Shift+Tab moves on to its first place or its last: so readers
    // hear of the item itself first, such as a page that has no place to take the focus, rather than being taken on
    // past it unheard.
    m_isLanding = true;
    m_tabbedForward = forward;
    focusItem(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void ForeignView::keyboardDidReturn()
{
    const bool hadKeys = isFirstResponder();
    if (!item() || !becomeFirstResponder())
        return;
    if (!hadKeys) {
        m_tabbedForward = m_keysLeft.tabbedForward;
        m_isLanding = m_keysLeft.isLanding;
    }
    // Not as a Tab, which would start the item over at its first place: a page keeps the place that it had.
    focusItem(Qt::OtherFocusReason);
}

void ForeignView::focusItem(Qt::FocusReason reason)
{
    QQuickItem* hosted = item();
    m_focusOnPlacing.reset();
    if (hosted && hosted->window())
        hosted->forceActiveFocus(reason);
    else if (hosted)
        m_focusOnPlacing = reason;
}

void ForeignView::keyboardDidLeave()
{
    if (isFirstResponder())
        resignFirstResponder();
}

void ForeignView::itemFocusDidChange(bool hasFocus)
{
    // The item gives the focus away as Tab leaves its last place, or Shift+Tab its first: the keyboard goes on from the
    // view in that direction.
    const Keyboard& keys = keyboard();
    if (hasFocus || !m_tabbedForward || !isFirstResponder() || !keys.isOn || !keys.isOn(*this)
        || !desktop::window().isActive())
        return;
    // Only through its own ways out: another item that hands its focus on late, as a page whose process answers a key
    // after the keyboard has left it, must not take the focus from this one.
    const bool forward = m_wayOn && m_wayOn->hasActiveFocus();
    if (!forward && !(m_wayBack && m_wayBack->hasActiveFocus())) {
        if (QQuickItem* hosted = item())
            hosted->forceActiveFocus(Qt::OtherFocusReason);
        return;
    }
    resignFirstResponder();
    if (keys.handleKey)
        keys.handleKey(tabKey(QEvent::KeyPress, forward));
}

void ForeignView::keyWasNotUsed(const QKeyEvent& event)
{
    if (!isFirstResponder())
        return;
    const bool isPress = event.type() == QEvent::KeyPress;
    for (Responder* responder = nextResponder(); responder; responder = responder->nextResponder()) {
        if (isPress ? responder->keyPressed(event) : responder->keyReleased(event))
            return;
    }
    if (isPress && keyboard().handleKey)
        keyboard().handleKey(event);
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
    m_isLanding = false;
    if (event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab)
        m_tabbedForward = event.key() == Qt::Key_Tab && !(event.modifiers() & Qt::ShiftModifier);
    return sendKey(event);
}

bool ForeignView::keyReleased(const QKeyEvent& event)
{
    return sendKey(event);
}

} // namespace vzt::ui
