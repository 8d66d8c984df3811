/*
 * Reports what happens in the application, and the reader's profile, to the engagement service
 * through one outbox. Events are posted at once under their own names. Profile changes go through
 * m_user, which calls profileDidChange back, and that gathers them into one later report.
 */
#include "clients/engagement/EngagementClient.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/foundation/Configuration.h"

namespace vzt {
namespace {

const QString kService = "engagement";

} // namespace

EngagementClient& EngagementClient::shared()
{
    return sharedInstanceOf<EngagementClient>();
}

// m_user is built before m_outbox, which its callback needs in the end. That works because
// EngagementUser's constructor just stores the callback.
EngagementClient::EngagementClient()
    : m_user([this] { profileDidChange(); })
    , m_outbox(make<EventOutbox>(kService, [this] { return endpoint(); }))
{
}

QString EngagementClient::defaultEndpointHost()
{
    return ServiceEndpoint::configured(kService).url.host();
}

QString EngagementClient::customEndpointHost()
{
    const QString host = configuration::value(kService + "/customHost");
    return host.isEmpty() ? defaultEndpointHost() : host;
}

void EngagementClient::setEndpointDelegate(std::weak_ptr<EngagementEndpointDelegate> delegate)
{
    m_endpointDelegate = std::move(delegate);
}

void EngagementClient::start(bool isLaunchedByPush)
{
    m_outbox->post("session", {{"fromPush", isLaunchedByPush}});
    // Asked for directly, since an unchanged profile would not call back by itself. The report
    // follows the session event because it waits for the main queue.
    profileDidChange();
}

void EngagementClient::changeUser(const QString& userId)
{
    m_user.setUserId(userId);
}

void EngagementClient::registerPushToken(const QString& token)
{
    m_user.setPushToken(token);
}

void EngagementClient::didReceiveRemoteNotification(const QVariantMap& payload)
{
    m_outbox->post("push", {{"payload", QJsonObject::fromVariantMap(payload)}});
}

void EngagementClient::didHandleAction(const QString& identifier, const QVariantMap& payload)
{
    m_outbox->post("pushAction", {{"action", identifier}, {"payload", QJsonObject::fromVariantMap(payload)}});
}

void EngagementClient::setLocationAuthorized(bool isAuthorized)
{
    m_user.setField("locationAuthorized", isAuthorized);
}

void EngagementClient::logCustomEvent(const QString& name)
{
    m_outbox->post("custom", {{"name", name}});
}

// The delegate is looked up at each call, so one set after construction counts. If it is gone, or
// no address is configured, the configured endpoint stands.
ServiceEndpoint EngagementClient::endpoint() const
{
    ServiceEndpoint endpoint = ServiceEndpoint::configured(kService);
    if (const auto delegate = m_endpointDelegate.lock(); delegate && endpoint.url)
        endpoint.url = Url(delegate->getApiEndpoint(endpoint.url.toString()));
    return endpoint;
}

void EngagementClient::profileDidChange()
{
    // The whole profile is sent, so that a lost report is made good by the next. Changes made together share one.
    if (std::exchange(m_isProfileReportDue, true))
        return;
    // A new user id and a new push token set in one turn of the queue give one report holding
    // both, because the profile is read when the task runs.
    mainQueue().post(guarded(this, [this] {
        // Cleared before posting, so that a later change queues a report of its own.
        m_isProfileReportDue = false;
        m_outbox->post("profile", QJsonObject::fromVariantMap(m_user.m_profile));
    }));
}

} // namespace vzt
