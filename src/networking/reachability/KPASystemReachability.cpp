/*
 * Turns the system's network state into route bits and re-posts its changes. The factories only
 * check that a name or address is present and do not store it, so monitors differ by the local
 * Wi-Fi flag alone. That flag decides both which flags are reported and which function maps them
 * to a status. Changes are announced only after startNotifier, but the status can be asked for
 * without it.
 */
#include "networking/reachability/KPASystemReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Network.h"

namespace vzt {

std::shared_ptr<KPASystemReachability> KPASystemReachability::reachabilityWithHostName(const QString& hostName)
{
    return hostName.isEmpty() ? nullptr : make<KPASystemReachability>();
}

std::shared_ptr<KPASystemReachability> KPASystemReachability::reachabilityWithAddress(const QString& address)
{
    return reachabilityWithHostName(address);
}

std::shared_ptr<KPASystemReachability> KPASystemReachability::reachabilityForInternetConnection()
{
    return reachabilityWithAddress("0.0.0.0");
}

std::shared_ptr<KPASystemReachability> KPASystemReachability::reachabilityForLocalWiFi()
{
    auto reachability = reachabilityWithAddress("169.254.0.0");
    reachability->m_alwaysReturnLocalWiFiStatus = true;
    return reachability;
}

unsigned KPASystemReachability::networkStatusForFlags(unsigned flags)
{
    if (!(flags & Reachable))
        return NoRoute;
    // Cellular is decided before the connection bits are read, so 0x40006 gives CellularRoute
    // although ConnectionRequired is set.
    if (flags & IsCellular)
        return CellularRoute;

    // A connection that is still to be made counts as a route if traffic can bring it up unaided:
    // 0x2 | 0x4 | 0x8 gives LocalRoute, and adding 0x10 turns that into NoRoute.
    const bool connectsByItself
        = (flags & (ConnectionOnTraffic | ConnectionOnDemand)) && !(flags & InterventionRequired);
    if ((flags & ConnectionRequired) && !connectsByItself)
        return NoRoute;
    return LocalRoute | (flags & TransientConnection ? TransientRoute : NoRoute);
}

unsigned KPASystemReachability::localWiFiStatusForFlags(unsigned flags)
{
    const bool isDirect = (flags & Reachable) && (flags & IsDirect);
    return (isDirect ? LocalRoute : NoRoute) | (flags & TransientConnection ? TransientRoute : NoRoute);
}

void KPASystemReachability::startNotifier()
{
    http::network::watchSystem();
    m_networkChanged = notifications().observe(
        http::network::kReachabilityChangedNotification, guarded(this, [this](const Notification&) {
            // Posted again with this monitor as the object, so that an observer can ask it for its
            // status.
            notifications().post(KPASystemReachabilityChangedNotification, shared(this));
        }));
}

unsigned KPASystemReachability::flagsForReachability() const
{
    if (!http::network::isReachable())
        return 0;
    // IsDirect is added because localWiFiStatusForFlags gives no LocalRoute for Reachable alone.
    return m_alwaysReturnLocalWiFiStatus ? Reachable | IsDirect : Reachable;
}

unsigned KPASystemReachability::currentReachabilityStatus() const
{
    const unsigned flags = flagsForReachability();
    return m_alwaysReturnLocalWiFiStatus ? localWiFiStatusForFlags(flags) : networkStatusForFlags(flags);
}

} // namespace vzt
