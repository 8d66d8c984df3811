/*
 * Requests one audio ad at a time and reports ad impressions to tracking addresses. adUrl()
 * chooses the test or the live server, requestTritonAd() sends the request, and both its handlers
 * post the same notification, so a listener waits for one name only. Tracking calls are fired
 * without handlers, and their outcome is not reported.
 */
#include "radio/service/calls/AudioAdCalls.h"

#include "platform/foundation/Device.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/RadioConfiguration.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/responses/TritonVastParser.h"
#include "radio/service/User.h"

namespace vzt::radio {

namespace {

/// Empty when no ad server is configured, so that the request fails and the slot is passed over.
QString adUrl(const char* hostSetting, const QString& query)
{
    const QString host = configuredValue(hostSetting);
    return host.isEmpty() ? QString() : "http://" + host + "/ondemand/ars?" + query;
}

QString adUrl()
{
    // The test setting swaps both the host and the query, so the user's own age, gender and
    // advertising identifier are not sent.
    if (Prefs::getBoolPrefForKey(kPrefUseTritonTestUrl))
        return adUrl("audioAdTestHost", "type=midroll&fmt=vast&stid=23193&gender=f&age=22");

    const User& user = User::sharedUser();
    // Only "B" in demo1 gives "f"; any other value, or none, gives "m". With demo1 "B" and age 30
    // the query holds gender=f&age=30.
    return adUrl("audioAdHost",
        stringWithFormat("fmt=vast&type=midroll&at=audio&cntnr=MP3&gender=%@&age=%@&stid=78483&lsid=%@",
            {user.demo1 == u"B" ? "f" : "m", user.age, device::advertisingIdentifier()}));
}

} // namespace

void AudioAdCalls::requestTritonAd()
{
    // The status is not checked, so the parser is given whatever body arrived.
    const auto onSuccess = [](const NetworkResult& result) {
        Notifications::postNotification(
            kNotifyVastAdReceived, TritonVastParser::parseVastXmlData(result.request->recvData()));
    };
    const auto onError = [](const Error& error) {
        RQ_ERROR(StreamingService, "Failed to retrieve Triton ad: %@", error);
        Notifications::postNotification(kNotifyVastAdReceived);
    };
    sendDirectly({.url = adUrl(), .onSuccess = onSuccess, .onError = onError});
}

void AudioAdCalls::impressionTrackAudioAd(const RQTrack& ad)
{
    // Q_ASSERT_X disappears when Qt's debug checks are off, so callers must keep to this
    // themselves.
    Q_ASSERT_X(ad.isAdType(), Q_FUNC_INFO, "Only ads should be passed in for impression tracking");
    if (ad.impTracking.isEmpty())
        RQ_INFO(StreamingService, "Audio impression track from parser: No tracking url");
    for (const QString& url : ad.impTracking) {
        // An empty entry is logged and skipped, and the remaining addresses are still fired.
        if (url.isEmpty()) {
            RQ_INFO(StreamingService, "Audio impression track from parser: Empty tracking url");
        } else {
            RQ_INFO(StreamingService, "Audio impression track from parser: %@", url);
            fireTrackingUrl(url);
        }
    }
}

void AudioAdCalls::fireTrackingUrl(const QString& url)
{
    NetworkDelegate::fireURLString(url);
}

} // namespace vzt::radio
