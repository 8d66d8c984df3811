#pragma once

#include "platform/foundation/Object.h"

#include <QString>

namespace vzt {

/// Posted on the main thread, with the `KPASystemReachability` as its object.
inline const QString KPASystemReachabilityChangedNotification
    = QStringLiteral("KPAAppleReachabilityChangedNotification");

/// The system's opinion of the route to a destination. It holds one opinion for all of them.
class KPASystemReachability : public Object {
public:
    enum Flag : unsigned {
        TransientConnection = 0x1,
        Reachable = 0x2,
        ConnectionRequired = 0x4,
        ConnectionOnTraffic = 0x8,
        InterventionRequired = 0x10,
        ConnectionOnDemand = 0x20,
        IsDirect = 0x20000,
        IsCellular = 0x40000,
    };

    /// The bits of a status; none when there is no route.
    enum Route : unsigned { NoRoute = 0, LocalRoute = 0x1, TransientRoute = 0x2, CellularRoute = 0x4 };

    /// Null for an empty name or address.
    static std::shared_ptr<KPASystemReachability> reachabilityWithHostName(const QString& hostName);
    static std::shared_ptr<KPASystemReachability> reachabilityWithAddress(const QString& address);
    static std::shared_ptr<KPASystemReachability> reachabilityForInternetConnection();
    static std::shared_ptr<KPASystemReachability> reachabilityForLocalWiFi();

    static unsigned networkStatusForFlags(unsigned flags);
    static unsigned localWiFiStatusForFlags(unsigned flags);

    void startNotifier();
    void stopNotifier() { m_networkChanged.cancel(); }

    unsigned flagsForReachability() const;
    unsigned currentReachabilityStatus() const;
    bool connectionRequired() const { return flagsForReachability() & ConnectionRequired; }
    bool isVPNConnected() const { return currentReachabilityStatus() & TransientRoute; }

private:
    bool m_alwaysReturnLocalWiFiStatus = false;
    Subscription m_networkChanged;
};

} // namespace vzt
