#include "radio/service/core/RetryFilters.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/service/StreamingService.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"

namespace vzt::radio {

namespace {

constexpr int kMostAuthRetries = 2;
constexpr int kMostOutageRetries = 3;
constexpr Seconds kOutageDelayStep = 5s;

} // namespace

bool indicatesDisasterRecovery(const NetworkDelegate& request)
{
    return request.recvResponse() && request.recvResponse()->headers.contains("X-Drovell-Degraded");
}

bool RQNetworkDelegate_DisasterRecoveryHandler::handleCompletedNetworkDelegate(
    const std::shared_ptr<NetworkDelegate>& request)
{
    Settings& settings = Settings::sharedSettings();
    const bool isDegraded = indicatesDisasterRecovery(*request);
    if (request->recvResponse() && isDegraded != settings.siteDegradedState) {
        Notifications::postNotification(isDegraded ? kNotifySiteDegraded : kNotifySiteRecovered);
        settings.siteDegradedState = isDegraded;
    }
    return false;
}

bool RQNetworkDelegate_ReauthHandler::handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request)
{
    if (m_invalid || request->statusCode() != 401)
        return false;
    if (m_authRetries >= kMostAuthRetries) {
        RQ_ERROR(RQNetworkDelegate_ReauthHandler, "Handler 0x%08x for request 0x%08x saw 401 but is out of retries",
            this, request);
        return false;
    }

    RQ_ERROR(
        RQNetworkDelegate_ReauthHandler, "Handler 0x%08x for request 0x%08x saw a 401 and will retry", this, request);
    // The request and this filter keep each other alive until the token call ends, which it always does.
    m_waitingRequest = request;
    for (const auto name : {kNotifyWSTokenFetchSuccess, kNotifyWSTokenFetchFailure, kNotifyWSTokenFetchFailureNetwork})
        Notifications::registerForNotification(
            name, this, [this](const Notification& outcome) { tokenResponse(outcome); });
    StreamingService::streamingService().fetchWSToken();
    return true;
}

void RQNetworkDelegate_ReauthHandler::tokenResponse(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    const auto request = std::exchange(m_waitingRequest, nullptr);
    if (notification.name == kNotifyWSTokenFetchSuccess) {
        RQ_INFO(RQNetworkDelegate_ReauthHandler, "Handler 0x%08x for request 0x%08x got a new token - relaunching",
            this, request);
        ++m_authRetries;
        request->setToken(RQKWSAuthRetryCall::tokenForUrl(request->requestUrl()));
        request->launch();
    } else {
        RQ_ERROR(RQNetworkDelegate_ReauthHandler,
            "Handler 0x%08x for request 0x%08x got a token failure - calling completion", this, request);
        m_invalid = true;
        request->handleCompletion();
    }
}

bool RQNetworkDelegate_OutageHandler::handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request)
{
    if (request->statusCode() != 503)
        return false;
    if (m_outageRetries >= kMostOutageRetries) {
        RQ_ERROR(RQNetworkDelegate_OutageHandler,
            "Handler 0x%08x for request 0x%08x saw a 503 but is out of retries - not handling", this, request);
        return false;
    }

    RQ_ERROR(
        RQNetworkDelegate_OutageHandler, "Handler 0x%08x for request 0x%08x saw a 503 and will retry", this, request);
    // The call holds the request, which holds this filter.
    after(kOutageDelayStep * ++m_outageRetries, [this, request] {
        RQ_INFO(RQNetworkDelegate_OutageHandler, "Handler 0x%08x for request 0x%08x is starting retry %ld", this,
            request, m_outageRetries);
        request->launch();
    });
    return true;
}

} // namespace vzt::radio
