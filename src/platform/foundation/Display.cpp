#include "platform/foundation/Display.h"

#include <atomic>

namespace vzt::display {
namespace {

std::atomic<qreal> width = 375;
std::atomic<qreal> height = 667;
std::atomic<qreal> pixelsPerPoint = 2;

} // namespace

QSizeF size()
{
    return {width, height};
}

qreal scale()
{
    return pixelsPerPoint;
}

void setSize(const QSizeF& size)
{
    width = size.width();
    height = size.height();
}

void setScale(qreal scale)
{
    pixelsPerPoint = scale;
}

} // namespace vzt::display
