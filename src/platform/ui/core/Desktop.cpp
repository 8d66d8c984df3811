/*
 * Keeps the single desktop window and forwards to it both the public desktop calls and the
 * requests that the stage makes. Calls that need a window, such as mapping points or grabbing the
 * picture, create it on first use. Stage requests, flushing and statistics leave it unopened and
 * do nothing or give a neutral answer until then.
 */
#include "platform/ui/core/Desktop.h"

#include "platform/ui/animation/Tracks.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/DesktopWindow.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/rendering/Picture.h"

#include <QGuiApplication>
#include <QInputMethod>

namespace vzt::ui {
namespace {

DesktopWindow* openWindow = nullptr;

DesktopWindow& desktopWindow()
{
    if (!openWindow) {
        installAccessibility();
        openWindow = new DesktopWindow;
        // The renderer must stop before the application object goes.
        qAddPostRoutine([] { delete std::exchange(openWindow, nullptr); });
        // The pointer is already set here, so whatever showing the window sets off finds isOpen()
        // true and gets this window instead of making a second one.
        openWindow->show();
    }
    return *openWindow;
}

} // namespace

void desktop::prepare()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // An explicit QT_QUICK_BACKEND wins over this choice of software rendering.
    if (qEnvironmentVariable("QT_QPA_PLATFORM") == "offscreen" && !qEnvironmentVariableIsSet("QT_QUICK_BACKEND"))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

QWindow& desktop::window()
{
    return desktopWindow();
}

bool desktop::isOpen()
{
    return openWindow != nullptr;
}

void desktop::activate()
{
    QWindow& shown = window();
    // Only the minimized flag is cleared, so a maximized or full-screen window comes back as it
    // was.
    shown.setWindowStates(shown.windowStates() & ~Qt::WindowMinimized);
    shown.raise();
    shown.requestActivate();
}

QPointF desktop::mapFromScreen(const QPointF& point)
{
    return desktopWindow().screenToWindow().map(point);
}

QPointF desktop::mapToScreen(const QPointF& position)
{
    return desktopWindow().screenToWindow().inverted().map(position);
}

void desktop::flush()
{
    if (openWindow)
        openWindow->updateScene();
}

QImage desktop::grab()
{
    desktopWindow().updateScene();
    // The software renderer hands out its own buffer, which the next frame would overwrite.
    return desktopWindow().grabWindow().copy();
}

desktop::Statistics desktop::statistics()
{
    return {
        openWindow ? openWindow->frameCount() : 0, Picture::paintCount(), openWindow ? openWindow->updateCount() : 0};
}

bool desktop::isAnimating()
{
    return finiteAnimationCount() > 0;
}

void stage::requestFrame()
{
    if (openWindow)
        openWindow->requestFrame();
}

void stage::reshapeDesktopWindow()
{
    if (openWindow)
        openWindow->reshape();
}

void stage::followSidewaysPicture()
{
    if (openWindow)
        openWindow->followSidewaysPicture();
}

void stage::firstResponderChanged()
{
    if (!openWindow)
        return;
    // Emitted even if the window's focus object is still the same one, since the responder may
    // have changed behind it; the input method then queries everything afresh.
    Q_EMIT openWindow->focusObjectChanged(openWindow->focusObject());
    QGuiApplication::inputMethod()->update(Qt::ImQueryAll);
}

qreal stage::zoom()
{
    // Without a window the scale is 1, which leaves sizes unchanged.
    return openWindow ? openWindow->zoom() : 1;
}

void stage::deliverToItems(QEvent& event)
{
    if (openWindow)
        openWindow->deliverToItems(event);
}

} // namespace vzt::ui
