#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/core/Screen.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>
#include <QTransform>

#include <optional>

namespace vzt::ui {

/// Shows the phone's screen, and turns the desktop's input into touches and keys. It draws only when asked to.
class DesktopWindow : public QQuickWindow {
public:
    DesktopWindow();

    void requestFrame();
    void updateScene();
    /// Follows the screen's size and orientation, keeping the zoom where the desktop has room.
    void reshape();
    /// Turns the phone as a reader would for a picture that fills the screen on its side, and back once it has gone.
    void followSidewaysPicture();
    void deliverToItems(QEvent& event) { QQuickWindow::event(&event); }

    qreal zoom() const;
    /// From screen points to the window's coordinates.
    QTransform screenToWindow() const;
    int frameCount() const { return m_frames; }
    int updateCount() const { return m_updates; }

    QObject* focusObject() const override;

protected:
    bool event(QEvent* event) override;

private:
    QSizeF turnedScreenSize() const;
    QPointF toScreen(const QPointF& position) const { return screenToWindow().inverted().map(position); }
    void followWindowState(Qt::WindowState state);
    void handleMouse(const QMouseEvent& event);
    void handleTouch(const QTouchEvent& event);
    void handleWheel(const QWheelEvent& event);
    void handleKey(const QKeyEvent& event);
    void answerInputMethod(QInputMethodQueryEvent& event) const;

    QQuickItem* m_root;
    int m_turn = 0;
    bool m_showsSidewaysPicture = false;
    /// How the phone was held before a sideways picture had it turned, while that turn stands.
    std::optional<std::pair<DeviceOrientation, DeviceOrientation>> m_turnForPicture;
    QTimer m_pace;
    QElapsedTimer m_sinceUpdate;
    bool m_isFrameRequested = false;
    bool m_isMinimized = false;
    std::atomic<int> m_frames = 0;
    int m_updates = 0;
    Subscription m_memoryWarning;
};

} // namespace vzt::ui
