#pragma once

#include "platform/foundation/Object.h"

#include <QString>

namespace vzt::radio {

/// Posted on the main thread by a started notifier, which is its object.
inline constexpr QLatin1String kRQNetworkReachabilityChangedNotification("kRQNetworkReachabilityChangedNotification");

enum class NetworkStatus { NotReachable = 0, ReachableViaWiFi = 1, ReachableViaWWAN = 2 };

/// Watches whether there is a network. The system knows one answer for all destinations, and no cellular network.
class RQReachability : public Object {
public:
    enum Flag : unsigned {
        TransientConnection = 0x1,
        Reachable = 0x2,
        ConnectionRequired = 0x4,
        ConnectionOnTraffic = 0x8,
        InterventionRequired = 0x10,
        ConnectionOnDemand = 0x20,
        IsLocalAddress = 0x10000,
        IsDirect = 0x20000,
        IsWWAN = 0x40000,
    };

    /// Null for an empty name.
    static std::shared_ptr<RQReachability> reachabilityWithHostName(const QString& hostName);
    /// An IPv4 address in host byte order.
    static std::shared_ptr<RQReachability> reachabilityWithAddress(quint32 address);
    static std::shared_ptr<RQReachability> reachabilityForInternetConnection();
    static std::shared_ptr<RQReachability> reachabilityForLocalWiFi();

    static NetworkStatus networkStatusForFlags(unsigned flags);
    static NetworkStatus localWiFiStatusForFlags(unsigned flags);

    bool startNotifier();
    void stopNotifier() { m_subscription.cancel(); }
    NetworkStatus currentReachabilityStatus() const;
    bool connectionRequired() const { return currentFlags() & ConnectionRequired; }

private:
    unsigned currentFlags() const;

    bool m_isLinkLocal = false;
    bool m_localWiFiRef = false;
    Subscription m_subscription;
};

} // namespace vzt::radio
