#include "platform/foundation/Indicators.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"

#include <atomic>

namespace vzt::indicators {
namespace {

std::atomic<bool> networkActivityVisible = false;
std::atomic<bool> idleTimerDisabled = false;

void change(std::atomic<bool>& indicator, bool value)
{
    if (indicator.exchange(value) != value)
        mainQueue().post([] { notifications().post(kChangedNotification); });
}

} // namespace

bool isNetworkActivityVisible()
{
    return networkActivityVisible;
}

void setNetworkActivityVisible(bool visible)
{
    change(networkActivityVisible, visible);
}

bool isIdleTimerDisabled()
{
    return idleTimerDisabled;
}

void setIdleTimerDisabled(bool disabled)
{
    change(idleTimerDisabled, disabled);
}

} // namespace vzt::indicators
