/*
 * Keeps one current status of the network and posts a notification when it changes. Setting a host
 * starts a system monitor and, if the name is not empty, a single request. A change reported by
 * the system cancels a request still under way, so a late reply cannot overwrite the newer answer.
 * Both sources end in updateCurrentStatus, which joins their yes or no with the monitor's route
 * bits.
 */
#include "networking/reachability/KPANReachability.h"

#include "networking/reachability/KPASystemReachability.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/http/Connection.h"

namespace vzt {

KPANReachability& KPANReachability::sharedInstance()
{
    return sharedInstanceOf<KPANReachability>();
}

void KPANReachability::setUp()
{
    Object::setUp();
    m_systemChanged = notifications().observe(
        KPASystemReachabilityChangedNotification, guarded(this, [this](const Notification& notification) {
            if (const auto monitor = notification.objectAs<KPASystemReachability>())
                reachabilityChanged(*monitor);
        }));
}

void KPANReachability::setHostName(const QString& hostName, Seconds timeout)
{
    // This request is built for an empty name too, but the other overload then returns before
    // using it.
    setHostName(hostName, {.url = Url("http://" + hostName), .method = "HEAD"}, timeout);
}

void KPANReachability::setHostName(const QString& hostName, http::Request request, Seconds timeout)
{
    // A check still running for the previous host must not report its result as the new host's.
    cancelCheck();
    m_reachability = hostName.isEmpty() ? KPASystemReachability::reachabilityForInternetConnection()
                                        : KPASystemReachability::reachabilityWithHostName(hostName);
    m_reachability->startNotifier();

    if (hostName.isEmpty()) {
        // With no host there is no reply to wait for, so the system's present state is published
        // at once.
        reachabilityChanged(*m_reachability);
        return;
    }
    request.timeout = timeout;
    checkInitialStateForHost(std::move(request));
}

void KPANReachability::checkInitialStateForHost(http::Request request)
{
    const auto conclude = [this](bool isReachable) {
        cancelCheck();
        updateCurrentStatus(isReachable);
    };
    m_connection = make<http::Connection>(std::move(request),
        http::Connection::Events{
            .didReceiveResponse = guarded(this, [conclude](const http::Response&) { conclude(true); }),
            .didFail = guarded(this, [conclude](const Error&) { conclude(false); }),
        });
    m_connection->start();
}

void KPANReachability::cancelCheck()
{
    // The member is emptied before cancel runs, so a nested call finds null and does nothing.
    if (const auto connection = std::exchange(m_connection, nullptr))
        connection->cancel();
}

void KPANReachability::reachabilityChanged(const KPASystemReachability& monitor)
{
    cancelCheck();
    updateCurrentStatus(monitor.currentReachabilityStatus() != KPASystemReachability::NoRoute);
}

KPANReachability::Status KPANReachability::statusForRoute(unsigned route)
{
    // The local bit is tested first: 0x1 | 0x2 gives LocalNetworkOverVPN, 0x1 alone LocalNetwork,
    // 0x4 Cellular, and 0 WithoutRoute.
    if (route & KPASystemReachability::LocalRoute)
        return route & KPASystemReachability::TransientRoute ? Status::LocalNetworkOverVPN : Status::LocalNetwork;
    return route & KPASystemReachability::CellularRoute ? Status::Cellular : Status::WithoutRoute;
}

void KPANReachability::updateCurrentStatus(bool isReachable)
{
    const unsigned route = m_reachability ? m_reachability->currentReachabilityStatus() : 0;
    const Status status = isReachable ? statusForRoute(route) : Status::NotReachable;

    // The status tells the flag, so it alone shows a change.
    m_isReachable = isReachable;
    // The exchange swaps and compares in one step, and the flag is stored before it, so an
    // observer of the notification reads both new values.
    if (m_currentStatus.exchange(status) != status)
        notifications().post(KPANReachabilityChangedNotification, shared(this));
}

} // namespace vzt
