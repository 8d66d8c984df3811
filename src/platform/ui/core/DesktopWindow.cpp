/*
 * Draws the phone's screen in a desktop window and passes the desktop's input on as touches,
 * scrolls, pinches and keys. A frame starts in requestFrame, whose one-shot timer polishes the
 * root item; Qt Quick then calls updatePolish, and updateScene ticks, lays out and composites.
 * Input enters at event, and its positions go through the inverse of screenToWindow, so drawing
 * and touches share one mapping. That mapping follows from the window's size and m_turn, which
 * only reshape changes, so reshape must run whenever the phone is turned.
 */
#include "platform/ui/core/DesktopWindow.h"

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/TaskTiming.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/DisplayLink.h"
#include "platform/ui/core/ForeignView.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/TouchDispatcher.h"
#include "platform/ui/core/ViewState.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/core/rendering/Compositor.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

#include <cmath>
#include <ranges>

namespace vzt::ui {
namespace {

constexpr int kMouseFinger = 0;
constexpr qreal kAnglePerNotch = 120;
constexpr qreal kPointsPerNotch = 80;
constexpr qreal kPinchPerNotch = 1.15;
constexpr qreal kPreferredZoom = 1.25;
constexpr qreal kLargestShareOfDesktop = 0.9;
/// Milliseconds between frames. A graphics card waits for the display itself.
constexpr int kSoftwarePace = 16;
constexpr int kHardwarePace = 6;

/// Qt Quick polishes items just before it draws, which is the moment to bring the scene up to date.
class RootItem : public QQuickItem {
public:
    using QQuickItem::QQuickItem;

private:
    void updatePolish() override { static_cast<DesktopWindow*>(window())->updateScene(); }
};

bool hasNoDisplay()
{
    return QGuiApplication::platformName() == "offscreen";
}

/// Lying flat leaves the phone turned as it was.
int degreesFor(DeviceOrientation orientation, int present)
{
    switch (orientation) {
    case DeviceOrientation::Portrait:
    case DeviceOrientation::PortraitUpsideDown: return 0;
    case DeviceOrientation::LandscapeLeft: return -90;
    case DeviceOrientation::LandscapeRight: return 90;
    default: return present;
    }
}

/// How the phone is held when the frontmost view that covers the whole screen, turned a quarter, reads upright.
std::optional<DeviceOrientation> orientationForSidewaysPicture()
{
    // Shrunk by a point on each side, so that a frame short of the edge by a fraction still covers
    // the screen.
    const QRectF screen = screen::bounds().adjusted(1, 1, -1, -1);
    const auto windows = stage::windows();
    for (const auto& window : windows | std::views::reverse) {
        const auto views = window->subviews();
        for (const auto& view : views | std::views::reverse) {
            if (view->isHidden() || view->alpha() <= 0 || !view->frame().contains(screen))
                continue;
            const QTransform turn = view->transform();
            // A quarter turn has zero in both diagonal terms. An upright view that covers the
            // screen ends the search, even with a sideways one beneath it.
            if (!qFuzzyIsNull(turn.m11()) || !qFuzzyIsNull(turn.m22()))
                return std::nullopt;
            // A view turned by 90 degrees has m12 = 1 and reads upright at LandscapeLeft, whose
            // -90 from degreesFor cancels the turn; one turned by -90 has m12 = -1.
            return turn.m12() > 0 ? DeviceOrientation::LandscapeLeft : DeviceOrientation::LandscapeRight;
        }
    }
    return std::nullopt;
}

/// A page that took the keys lets them go once its view no longer shows, as when a screen that holds it is hidden
/// behind another: keys meant for what shows would otherwise go on reaching it unseen.
void letHiddenPageGo()
{
    auto* foreign = dynamic_cast<ForeignView*>(Responder::firstResponder());
    // One hidden ancestor is enough to hide the page. Without a page the pointer is null and
    // nothing happens.
    for (const View* view = foreign; view; view = view->superview()) {
        if (view->isHidden() || view->alpha() < kLeastVisibleAlpha) {
            foreign->resignFirstResponder();
            return;
        }
    }
}

bool foreignItemHasKeys()
{
    return dynamic_cast<ForeignView*>(Responder::firstResponder()) != nullptr;
}

} // namespace

DesktopWindow::DesktopWindow()
    : m_root(new RootItem(contentItem()))
{
    setTitle(QGuiApplication::applicationDisplayName());
    ForeignView::setKeyboard({
        .isOn = [](const View& view) { return keyboard::focusedView().get() == &view; },
        .handleKey = &keyboard::handleKey,
    });
    setColor(Qt::black);
    setMinimumSize({200, 200});
    m_root->setClip(true);
    m_sinceUpdate.start();
    m_pace.setSingleShot(true);
    m_pace.setTimerType(Qt::PreciseTimer);
    connect(&m_pace, &QTimer::timeout, m_root, &QQuickItem::polish);
    // With Qt's threaded render loop this signal comes from the render thread and the direct
    // connection runs the lambda there, so m_frames has to be atomic.
    connect(
        this, &QQuickWindow::frameSwapped, this,
        [this] {
            if (m_frames++ == 0)
                taskTiming::begin();
        },
        Qt::DirectConnection);
    connect(this, &QWindow::screenChanged, this, &DesktopWindow::requestFrame);
    connect(this, &QWindow::windowStateChanged, this, &DesktopWindow::followWindowState);
    // Views hidden or scrolled away in a shown window would otherwise keep their pictures until they show again.
    m_memoryWarning = notifications().observe(
        kApplicationDidReceiveMemoryWarningNotification, [](const Notification&) { forgetHiddenLayers(); });
    reshape();
}

QSizeF DesktopWindow::turnedScreenSize() const
{
    return m_turn == 0 ? screen::size() : screen::size().transposed();
}

void DesktopWindow::reshape()
{
    // Read before m_turn changes, since zoom() divides by the turned size. A 400 by 800 screen in
    // a window of that size has zoom 1; after the turn the same window would give min(400/800,
    // 800/400) = 0.5.
    qreal wanted = isVisible() ? zoom() : kPreferredZoom;
    m_turn = degreesFor(screen::orientation(), m_turn);
    const QSizeF points = turnedScreenSize();
    if (hasNoDisplay()) {
        wanted = screen::scale() / devicePixelRatio();
    } else if (const QScreen* desktop = QWindow::screen()) {
        const QSizeF room = QSizeF(desktop->availableSize()) * kLargestShareOfDesktop;
        wanted = std::min({wanted, room.width() / points.width(), room.height() / points.height()});
    }
    if (!(windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize((points * wanted).toSize());
    // Going from one landscape to the other leaves the size as it was, so no resize event would
    // bring this frame.
    requestFrame();
}

qreal DesktopWindow::zoom() const
{
    const QSizeF points = turnedScreenSize();
    // The smaller ratio lets the whole screen fit. The floor of 1 keeps the zoom above zero, so
    // toScreen can invert the mapping.
    return std::min(std::max(1, width()) / points.width(), std::max(1, height()) / points.height());
}

QTransform DesktopWindow::screenToWindow() const
{
    QTransform transform = QTransform().rotate(m_turn).scale(zoom(), zoom());
    const QPointF offset = QPointF(width(), height()) / 2 - transform.map(screen::bounds().center());
    // Whole device pixels keep the picture from falling between two: at a ratio of 2, an offset of
    // 10.3 becomes 20.6, then 21, then 10.5.
    const QPointF onPixel = QPointF((offset * devicePixelRatio()).toPoint()) / devicePixelRatio();
    return transform * QTransform::fromTranslate(onPixel.x(), onPixel.y());
}

void DesktopWindow::requestFrame()
{
    if (std::exchange(m_isFrameRequested, true))
        return;
    const bool isSoftware = rendererInterface()->graphicsApi() == QSGRendererInterface::Software;
    // The pace counts from the start of the last update: with 10 of 16 ms gone the timer waits 6,
    // and after 40 it does not wait.
    m_pace.start(std::max<qint64>(0, (isSoftware ? kSoftwarePace : kHardwarePace) - m_sinceUpdate.elapsed()));
}

void DesktopWindow::updateScene()
{
    ++m_updates;
    m_sinceUpdate.restart();
    // A resize can polish the root while the timer still waits; left running, it would bring a
    // second frame for nothing.
    m_pace.stop();
    // What these change is part of this frame, and asks for no other.
    m_isFrameRequested = true;
    DisplayLink::tickAll();
    stage::layOutWindows();
    m_isFrameRequested = false;

    const qreal pixelsPerPoint = zoom() * devicePixelRatio();
    // The root is measured in device pixels and scaled back by its transform. At zoom 1.25 and
    // ratio 2, 100 points are 250 units here and 125 in the window, which is 250 device pixels
    // again.
    m_root->setSize((screen::size() * pixelsPerPoint).toSize());
    setItemTransform(*m_root, QTransform::fromScale(1 / pixelsPerPoint, 1 / pixelsPerPoint) * screenToWindow());
    // Comes after the flag is cleared, as requestFrame would otherwise ignore the call.
    if (composite(*m_root, pixelsPerPoint))
        requestFrame();
    reportChangesToReaders();
    keyboard::keepKeysOnTheScreen();
}

void DesktopWindow::followSidewaysPicture()
{
    // A reader turns the phone to watch a picture drawn on its side across the whole screen, and back once it goes.
    const std::optional<DeviceOrientation> upright = orientationForSidewaysPicture();
    // Acts only when such a picture comes or goes, so a reader who turns the phone while it shows
    // is not turned back.
    if (std::exchange(m_showsSidewaysPicture, upright.has_value()) == upright.has_value())
        return;
    if (upright && *upright != screen::orientation()) {
        m_turnForPicture = {{screen::orientation(), *upright}};
        screen::setOrientation(*upright);
    } else if (const auto done = std::exchange(m_turnForPicture, std::nullopt); !upright && done) {
        // A reader who has turned the phone meanwhile keeps it as they hold it.
        if (screen::orientation() == done->second)
            screen::setOrientation(done->first);
    }
}

void DesktopWindow::followWindowState(Qt::WindowState state)
{
    const bool minimized = state == Qt::WindowMinimized;
    if (std::exchange(m_isMinimized, minimized) == minimized)
        return;
    // Touches end before the move to the background, as the release of a held button may not reach
    // a minimized window.
    cancelAllTouches();
    lifecycle::moveTo(minimized ? ApplicationState::Background : ApplicationState::Active);
}

QObject* DesktopWindow::focusObject() const
{
    // Qt sends input method events and queries to this object. Naming the window brings them to
    // event(); while a page has the keys, Qt Quick's own focus object gets them.
    return foreignItemHasKeys() ? QQuickWindow::focusObject() : const_cast<DesktopWindow*>(this);
}

bool DesktopWindow::event(QEvent* event)
{
    const taskTiming::Stopwatch watch([type = event->type()] {
        return type == QEvent::UpdateRequest ? QString("a frame") : QString("window event %1").arg(int(type));
    });
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: handleMouse(static_cast<QMouseEvent&>(*event)); break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: handleTouch(static_cast<QTouchEvent&>(*event)); break;
    case QEvent::TouchCancel: cancelAllTouches(); break;
    case QEvent::Wheel: handleWheel(static_cast<QWheelEvent&>(*event)); break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: handleKey(static_cast<QKeyEvent&>(*event)); break;
    case QEvent::InputMethodQuery: answerInputMethod(static_cast<QInputMethodQueryEvent&>(*event)); break;
    case QEvent::InputMethod:
        if (const auto responder = shared(Responder::firstResponder()))
            responder->inputMethodEvent(static_cast<QInputMethodEvent&>(*event));
        break;
    // Polishes without the wait of requestFrame, so the next frame has the new size. QQuickWindow
    // still needs the event for itself.
    case QEvent::Resize: m_root->polish(); [[fallthrough]];
    default: return QQuickWindow::event(event);
    }
    event->accept();
    return true;
}

void DesktopWindow::handleMouse(const QMouseEvent& event)
{
    // Mouse events made from a touch screen are dropped, since handleTouch already reports those
    // fingers.
    if (event.deviceType() == QInputDevice::DeviceType::TouchScreen)
        return;
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
    const QPointF point = toScreen(event.position());
    if (event.type() == QEvent::MouseMove && (event.buttons() & Qt::LeftButton))
        dispatcher.move({{kMouseFinger, point}});
    else if (event.type() == QEvent::MouseButtonPress && event.button() == Qt::LeftButton)
        dispatcher.press(kMouseFinger, point);
    else if (event.type() == QEvent::MouseButtonRelease && event.button() == Qt::LeftButton)
        dispatcher.release(kMouseFinger, point);
}

void DesktopWindow::handleTouch(const QTouchEvent& event)
{
    if (event.deviceType() != QInputDevice::DeviceType::TouchScreen)
        return;
    TouchDispatcher& dispatcher = TouchDispatcher::instance();
    // Touch id 0 becomes finger 1, which leaves 0 to the mouse.
    const auto fingerOf = [](const QEventPoint& point) { return kMouseFinger + 1 + point.id(); };
    std::map<int, QPointF> locations;
    for (const QEventPoint& point : event.points())
        locations[fingerOf(point)] = toScreen(point.position());

    // Fingers move in one call and before any release, so a lifted finger ends where it was last
    // seen.
    dispatcher.move(locations);
    for (const QEventPoint& point : event.points()) {
        if (point.state() == QEventPoint::Pressed)
            dispatcher.press(fingerOf(point), locations[fingerOf(point)]);
        else if (point.state() == QEventPoint::Released)
            dispatcher.release(fingerOf(point), locations[fingerOf(point)]);
    }
}

void DesktopWindow::handleWheel(const QWheelEvent& event)
{
    const QPointF location = toScreen(event.position());
    const QPointF notches = QPointF(event.angleDelta()) / kAnglePerNotch;
    if (event.modifiers() & Qt::ControlModifier) {
        // As a power, turns cancel out: two notches forward give 1.15 * 1.15 = 1.3225, two back
        // its inverse.
        TouchDispatcher::instance().pinch(location, std::pow(kPinchPerNotch, notches.y()));
        return;
    }
    const bool isPrecise = !event.pixelDelta().isNull();
    // Travel is in window units, so a notch is multiplied by the zoom that toScreen divides out
    // again, and comes to 80 points.
    QPointF travel = isPrecise ? QPointF(event.pixelDelta()) : notches * kPointsPerNotch * zoom();
    if ((event.modifiers() & Qt::ShiftModifier) && travel.x() == 0)
        travel = travel.transposed();
    // The difference drops the mapping's offset but keeps its turn: with m_turn at -90 and zoom 1,
    // a travel of (0, 80) becomes (-80, 0).
    if (!travel.isNull())
        TouchDispatcher::instance().scroll({location, toScreen(event.position() + travel) - location, isPrecise});
}

void DesktopWindow::handleKey(const QKeyEvent& event)
{
    const bool isPress = event.type() == QEvent::KeyPress;
    // Turning the phone is no work by keys.
    if (event.key() == Qt::Key_R && event.modifiers() == Qt::ControlModifier) {
        // Repeats and the release are swallowed too, so holding the keys turns the phone once.
        // Either landscape goes back to Portrait.
        if (isPress && !event.isAutoRepeat())
            screen::setOrientation(m_turn == 0 ? DeviceOrientation::LandscapeLeft : DeviceOrientation::Portrait);
        return;
    }
    if (isPress)
        keyboard::noteKeyPressed(event);
    letHiddenPageGo();
    // A window in front, such as an alert's, keeps the keys from those behind it.
    const auto windows = Window::all();
    const std::shared_ptr<View> front = windows.empty() ? nullptr : windows.back();
    std::shared_ptr<Responder> responder = shared(Responder::firstResponder());
    const auto* editor = dynamic_cast<View*>(responder.get());
    if (!responder || (editor && !editor->isDescendantOfView(front.get())))
        responder = front;
    // The key climbs the chain until a responder takes it. The shared pointer keeps each one alive
    // while its handler runs.
    while (responder && !(isPress ? responder->keyPressed(event) : responder->keyReleased(event)))
        responder = shared(responder->nextResponder());
    if (!responder && isPress)
        keyboard::handleKey(event);
}

void DesktopWindow::answerInputMethod(QInputMethodQueryEvent& event) const
{
    const Responder* responder = Responder::firstResponder();
    // The queries are flags, answered one by one; shifting past the top bit gives 0 and ends the
    // loop.
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
        const auto query = Qt::InputMethodQuery(bit);
        if (!(event.queries() & query))
            continue;
        const QVariant answer = responder ? responder->inputMethodQuery(query) : QVariant();
        // Responders answer in screen points, and only a QRectF is mapped to the window. On a
        // turned phone mapRect gives the upright box around the turned rectangle.
        event.setValue(
            query, answer.typeId() == QMetaType::QRectF ? screenToWindow().mapRect(answer.toRectF()) : answer);
    }
}

} // namespace vzt::ui
