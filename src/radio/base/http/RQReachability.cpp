/*
 * Reduces network state to a flag set and translates that into a status. The factories only choose
 * how an instance reads it: m_isLinkLocal adds IsDirect to its flags, and m_localWiFiRef selects
 * the stricter local translation. Status is worked out afresh at each query, with or without a
 * started notifier, which merely passes on change notifications.
 */
#include "radio/base/http/RQReachability.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Network.h"
#include "radio/base/log/RQLogger.h"

namespace vzt::radio {
namespace {

constexpr quint32 kLinkLocalNetwork = 0xA9FE0000;

void logFlags(unsigned flags, const char* operation)
{
    using enum RQReachability::Flag;
    const auto mark = [flags](unsigned flag, char letter) { return flags & flag ? letter : '-'; };
    RQ_DEBUG(RQReachability, "Reachability Flag Status: %c%c %c%c%c%c%c%c%c %s", mark(IsWWAN, 'W'),
        mark(Reachable, 'R'), mark(TransientConnection, 't'), mark(ConnectionRequired, 'c'),
        mark(ConnectionOnTraffic, 'C'), mark(InterventionRequired, 'i'), mark(ConnectionOnDemand, 'D'),
        mark(IsLocalAddress, 'l'), mark(IsDirect, 'd'), operation);
}

} // namespace

std::shared_ptr<RQReachability> RQReachability::reachabilityWithHostName(const QString& hostName)
{
    // The name decides only between null and an instance; it is not kept.
    return hostName.isEmpty() ? nullptr : make<RQReachability>();
}

std::shared_ptr<RQReachability> RQReachability::reachabilityWithAddress(quint32 address)
{
    auto notifier = make<RQReachability>();
    notifier->m_isLinkLocal = (address & 0xFFFF0000) == kLinkLocalNetwork;
    return notifier;
}

std::shared_ptr<RQReachability> RQReachability::reachabilityForInternetConnection()
{
    return reachabilityWithAddress(0);
}

std::shared_ptr<RQReachability> RQReachability::reachabilityForLocalWiFi()
{
    auto notifier = reachabilityWithAddress(kLinkLocalNetwork);
    notifier->m_localWiFiRef = true;
    return notifier;
}

NetworkStatus RQReachability::networkStatusForFlags(unsigned flags)
{
    logFlags(flags, "networkStatusForFlags");
    if (!(flags & Reachable))
        return NetworkStatus::NotReachable;
    if (flags & IsWWAN)
        return NetworkStatus::ReachableViaWWAN;

    // Reachable with ConnectionRequired alone gives NotReachable. Adding ConnectionOnDemand turns
    // that into ReachableViaWiFi, and adding InterventionRequired as well turns it back, since a
    // person would have to act first.
    const bool connectsByItself = flags & (ConnectionOnDemand | ConnectionOnTraffic) && !(flags & InterventionRequired);
    return !(flags & ConnectionRequired) || connectsByItself ? NetworkStatus::ReachableViaWiFi
                                                             : NetworkStatus::NotReachable;
}

NetworkStatus RQReachability::localWiFiStatusForFlags(unsigned flags)
{
    logFlags(flags, "localWiFiStatusForFlags");
    // Both flags are needed, as Reachable alone does not mean a direct link.
    return flags & Reachable && flags & IsDirect ? NetworkStatus::ReachableViaWiFi : NetworkStatus::NotReachable;
}

bool RQReachability::startNotifier()
{
    m_subscription = notifications().observe(
        http::network::kReachabilityChangedNotification, guarded(this, [this](const Notification&) {
            // Posts itself as the object, so that observers can tell one notifier from another.
            notifications().post(kRQNetworkReachabilityChangedNotification, shared(this));
        }));
    return true;
}

NetworkStatus RQReachability::currentReachabilityStatus() const
{
    return m_localWiFiRef ? localWiFiStatusForFlags(currentFlags()) : networkStatusForFlags(currentFlags());
}

unsigned RQReachability::currentFlags() const
{
    if (!http::network::isReachable())
        return 0;
    return m_isLinkLocal ? Reachable | IsDirect : Reachable;
}

} // namespace vzt::radio
