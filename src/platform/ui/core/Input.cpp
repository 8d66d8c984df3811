/*
 * Turns screen points into the native pixels that Qt's platform layer expects and hands it mouse,
 * wheel, touch and key events for the desktop window. Mouse, touch and key events are delivered
 * synchronously, while the wheel's is queued and then flushed, so either way the handlers have run
 * by the time a call returns. The caller keeps the order of a gesture, press then moves then
 * release, as nothing here remembers what is down.
 */
#include "platform/ui/core/Input.h"

#include "platform/ui/core/Desktop.h"

#include <QPointingDevice>
#include <QWindow>
#include <private/qhighdpiscaling_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace vzt::ui::input {
namespace {

using System = QWindowSystemInterface;
using AtOnce = System::SynchronousDelivery;

constexpr int kAnglePerNotch = 120;

QPointF localPixels(const QPointF& point)
{
    // With a scale factor of 2, the window's point (10, 20) becomes pixel (20, 40). Qt divides by
    // the factor again on the way in.
    return QHighDpi::toNativeLocalPosition(desktop::mapFromScreen(point), &desktop::window());
}

QPointF globalPixels(const QPointF& point)
{
    QWindow& window = desktop::window();
    return QHighDpi::toNativeGlobalPosition(window.mapToGlobal(desktop::mapFromScreen(point)), &window);
}

void sendMouse(const QPointF& point, Qt::MouseButtons held, Qt::MouseButton changed, QEvent::Type type)
{
    // `held` is the state after the event: a press includes its own button and a release no longer
    // does.
    System::handleMouseEvent<AtOnce>(&desktop::window(), localPixels(point), globalPixels(point), held, changed, type);
}

const QPointingDevice* touchScreen()
{
    // Made and registered once, on the first touch, and never deleted, as Qt goes on referring to
    // it. A gesture's events must come from one device for Qt to join them.
    static const QPointingDevice* const device = [] {
        auto* screen = new QPointingDevice("touch screen", 0x7a74, QInputDevice::DeviceType::TouchScreen,
            QPointingDevice::PointerType::Finger, QInputDevice::Capability::Position, 10, 0);
        System::registerInputDevice(screen);
        return screen;
    }();
    return device;
}

void sendTouch(const QList<QPointF>& points, QEventPoint::State state)
{
    QList<System::TouchPoint> fingers;
    for (const QPointF& point : points) {
        System::TouchPoint finger;
        // Numbered from 1 by place, so a finger is followed from press to release only if the
        // caller keeps the list's order.
        finger.id = int(fingers.size()) + 1;
        finger.state = state;
        // Qt takes the finger's position from the middle of the area, hence a 2 by 2 pixel square
        // around the point.
        finger.area = QRectF(globalPixels(point) - QPointF(1, 1), QSizeF(2, 2));
        finger.pressure = state == QEventPoint::Released ? 0 : 1;
        fingers.append(finger);
    }
    System::handleTouchEvent<AtOnce>(&desktop::window(), touchScreen(), fingers);
}

} // namespace

void mousePress(const QPointF& point)
{
    sendMouse(point, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress);
}

void mouseMove(const QPointF& point)
{
    sendMouse(point, Qt::LeftButton, Qt::NoButton, QEvent::MouseMove);
}

void mouseRelease(const QPointF& point)
{
    sendMouse(point, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
}

void wheel(const QPointF& point, const QPointF& notches, Qt::KeyboardModifiers modifiers)
{
    // One notch down, (0, -1), becomes an angle of (0, -120). No pixel distance is given.
    System::handleWheelEvent(&desktop::window(), localPixels(point), globalPixels(point), {},
        (notches * kAnglePerNotch).toPoint(), modifiers);
    System::flushWindowSystemEvents();
}

void touchPress(const QList<QPointF>& points)
{
    sendTouch(points, QEventPoint::Pressed);
}

void touchMove(const QList<QPointF>& points)
{
    sendTouch(points, QEventPoint::Updated);
}

void touchRelease(const QList<QPointF>& points)
{
    sendTouch(points, QEventPoint::Released);
}

void key(int key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
        System::handleKeyEvent<AtOnce>(&desktop::window(), type, key, modifiers, text);
}

void type(const QString& text)
{
    // Goes by whole code points, so that a character outside the basic plane is one key, not two
    // halves. "a" and "A" both send `Qt::Key_A`, the second with Shift; a sign such as "!" goes
    // without Shift.
    for (const char32_t character : text.toUcs4()) {
        const int code = character == '\n' ? int(Qt::Key_Return) : int(QChar::toUpper(character));
        key(code, QChar::isUpper(character) ? Qt::ShiftModifier : Qt::NoModifier, QString::fromUcs4(&character, 1));
    }
}

} // namespace vzt::ui::input
