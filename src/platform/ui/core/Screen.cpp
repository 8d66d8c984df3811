/*
 * Answers for the screen's measures, which the display holds, and keeps the phone's orientation
 * itself. A change to either reshapes the desktop window.
 */
#include "platform/ui/core/Screen.h"

#include "platform/foundation/Display.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"

namespace vzt::ui::screen {
namespace {

DeviceOrientation currentOrientation = DeviceOrientation::Portrait;

} // namespace

QSizeF size()
{
    return display::size();
}

QRectF bounds()
{
    return {QPointF(), size()};
}

qreal width()
{
    return size().width();
}

qreal height()
{
    return size().height();
}

qreal scale()
{
    return display::scale();
}

void setSize(const QSizeF& size)
{
    // Empty means that either side is zero or less, so 375 x 0 leaves the former size standing.
    if (size.isEmpty())
        return;
    display::setSize(size);
    stage::reshapeDesktopWindow();
}

DeviceOrientation orientation()
{
    return currentOrientation;
}

void setOrientation(DeviceOrientation orientation)
{
    if (std::exchange(currentOrientation, orientation) == orientation)
        return;
    // Observers hear last, when the touches are gone and the window has been told to reshape.
    cancelAllTouches();
    stage::reshapeDesktopWindow();
    notifications().post(kDeviceOrientationDidChangeNotification);
}

} // namespace vzt::ui::screen
