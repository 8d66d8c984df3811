#pragma once

#include <QList>
#include <QPointF>
#include <QString>

/// Sends events to the desktop window by the road that the window system's own take. For tests and the driver. Points
/// are screen points, and each call returns when its event has been handled.
namespace vzt::ui::input {

void mousePress(const QPointF& point);
void mouseMove(const QPointF& point);
void mouseRelease(const QPointF& point);
/// Positive notches turn the wheel away from the user, which scrolls towards the top.
void wheel(const QPointF& point, const QPointF& notches, Qt::KeyboardModifiers modifiers = {});

/// Fingers on a touch screen, numbered by their place in the list.
void touchPress(const QList<QPointF>& points);
void touchMove(const QList<QPointF>& points);
void touchRelease(const QList<QPointF>& points);

/// Presses and releases a `Qt::Key`.
void key(int key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {});
void type(const QString& text);

} // namespace vzt::ui::input
