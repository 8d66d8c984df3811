#pragma once

#include "clients/engagement/EngagementUser.h"
#include "platform/foundation/Object.h"

namespace vzt {

class EventOutbox;
struct ServiceEndpoint;

class EngagementEndpointDelegate {
public:
    virtual ~EngagementEndpointDelegate() = default;
    /// The address to use in place of `endpoint`.
    virtual QString getApiEndpoint(const QString& endpoint) = 0;
};

/// The customer-engagement service, which decides who gets which push. Its address and application key are
/// "engagement/url" and "engagement/key"; without an address the profile is only kept here. Main thread only.
class EngagementClient : public Object {
public:
    static EngagementClient& shared();

    EngagementClient();

    /// The host of the configured address, and the one that an endpoint delegate is meant to put in its place:
    /// "engagement/customHost", or else the same.
    static QString defaultEndpointHost();
    static QString customEndpointHost();
    void setEndpointDelegate(std::weak_ptr<EngagementEndpointDelegate> delegate);

    /// Opens a session, and brings the service's copy of the profile up to date.
    void start(bool isLaunchedByPush = false);

    EngagementUser& user() { return m_user; }
    /// The attributes belong to the device, and so pass to the new user.
    void changeUser(const QString& userId);
    void registerPushToken(const QString& token);

    /// Answering the system for a push or an action is left to the caller.
    void didReceiveRemoteNotification(const QVariantMap& payload);
    void didHandleAction(const QString& identifier, const QVariantMap& payload);
    /// The reader's answer to the request for the position while the application is in use.
    void setLocationAuthorized(bool isAuthorized);
    void logCustomEvent(const QString& name);

private:
    ServiceEndpoint endpoint() const;
    void profileDidChange();

    EngagementUser m_user;
    std::shared_ptr<EventOutbox> m_outbox;
    std::weak_ptr<EngagementEndpointDelegate> m_endpointDelegate;
    bool m_isProfileReportDue = false;
};

} // namespace vzt
