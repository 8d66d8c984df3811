/*
 * Keeps the latest observed touch in one variable, which is (0, 0) until the first touch.
 */
#include "app/VZTApplication.h"

#include "platform/ui/core/Touch.h"

namespace vzt {
namespace {

QPointF lastTouchLocation;

} // namespace

void VZTApplication::followTouches()
{
    // Detached, so observing goes on after this method returns.
    ui::observeTouches([](const ui::Touch& touch) { lastTouchLocation = touch.location; }).detach();
}

QPointF VZTApplication::lastTouch()
{
    return lastTouchLocation;
}

} // namespace vzt
