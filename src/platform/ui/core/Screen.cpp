#include "platform/ui/core/Screen.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/core/Touch.h"

namespace vzt::ui::screen {
namespace {

constexpr qreal kScale = 2;

QSizeF currentSize(375, 667);
DeviceOrientation currentOrientation = DeviceOrientation::Portrait;

} // namespace

QSizeF size()
{
    return currentSize;
}

QRectF bounds()
{
    return {QPointF(), currentSize};
}

qreal width()
{
    return currentSize.width();
}

qreal height()
{
    return currentSize.height();
}

qreal scale()
{
    return kScale;
}

void setSize(const QSizeF& size)
{
    if (size.isEmpty())
        return;
    currentSize = size;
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
    cancelAllTouches();
    stage::reshapeDesktopWindow();
    notifications().post(kDeviceOrientationDidChangeNotification);
}

} // namespace vzt::ui::screen
