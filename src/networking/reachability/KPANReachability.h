#pragma once

#include "platform/foundation/Object.h"
#include "platform/http/Message.h"

#include <atomic>

namespace vzt {

class KPASystemReachability;
namespace http {
class Connection;
}

/// Posted on the main thread, with the `KPANReachability` as its object, when its flag or its status has changed.
inline const QString KPANReachabilityChangedNotification = QStringLiteral("KPANReachabilityChangedNotification");

/// Whether and how the network can be used. One HEAD request gives the first answer, and the system the later ones.
class KPANReachability : public Object {
public:
    enum class Status {
        Unknown = 0,
        NotReachable = 1,
        Cellular = 2,
        LocalNetwork = 4,
        LocalNetworkOverVPN = 12,
        /// The host answers although the system knows no route to it.
        WithoutRoute = 16,
    };

    static KPANReachability& sharedInstance();

    /// Starts watching, on the main thread. The name may carry a port. With an empty one the system alone is asked.
    void setHostName(const QString& hostName, Seconds timeout = 10s);
    void setHostName(const QString& hostName, http::Request request, Seconds timeout);

    /// False and `Unknown` until the first answer. Both are safe on any thread.
    bool isReachable() const { return m_isReachable; }
    Status currentStatus() const { return m_currentStatus; }

    /// The status of a reachable host, from the status of a `KPASystemReachability`.
    static Status statusForRoute(unsigned route);

protected:
    void setUp() override;

private:
    void checkInitialStateForHost(http::Request request);
    void cancelCheck();
    void reachabilityChanged(const KPASystemReachability& monitor);
    void updateCurrentStatus(bool isReachable);

    std::shared_ptr<KPASystemReachability> m_reachability;
    std::shared_ptr<http::Connection> m_connection;
    Subscription m_systemChanged;
    std::atomic<bool> m_isReachable = false;
    std::atomic<Status> m_currentStatus = Status::Unknown;
};

} // namespace vzt
