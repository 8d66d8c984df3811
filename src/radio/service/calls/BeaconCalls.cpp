/*
 * Sends usage beacons, bulk beacon files and the client log to the service. A beacon is a bare
 * address whose query holds everything, numbered by a count kept in the settings. A bulk file is
 * read whole, posted as the request body, and its outcome is told by notification. The log is
 * wrapped in a multipart form, and its outcome is told to the listener by an alert.
 */
#include "radio/service/calls/BeaconCalls.h"

#include "platform/foundation/Configuration.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/service/RQLogFormatter.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

// Used in the body and in the content type of the log upload. The two must agree, or the form
// cannot be split into its parts.
constexpr char kBoundary[] = "AaB03x";

// A lookup that gives back the key itself counts as a missing translation: if "LABEL_ID" comes
// back as "LABEL_ID", the alert shows "ID".
QString localized(const QString& key, const QString& fallback)
{
    const QString text = bundle::localizedString(key);
    return text == key ? fallback : text;
}

// Each field opens with a line break, two dashes and the boundary, and a blank line parts its
// headers from its value. The two dashes after the last boundary close the form.
QByteArray logUploadBody(const QString& description)
{
    const QByteArray field = QByteArray("\r\n--") + kBoundary + "\r\nContent-Disposition: form-data; name=";
    QByteArray body = field + "\"deviceId\"\r\n\r\n" + Settings::sharedSettings().clientLogID().toUtf8();
    body += field + "\"devicetype\"\r\n\r\niphone";
    // The log must be the last part, because the formatter appends straight to the body after this
    // blank line.
    body += field + "\"deviceLog\"; filename=\"device.log\"\r\nContent-Type: application/octet-stream\r\n\r\n";
    RQLogFormatter::appendLogOutputToData(body, description);
    return body + "\r\n--" + kBoundary + "--";
}

void showLogUploaded()
{
    ServiceAlerts::show(bundle::localizedString("Log uploaded"),
        stringWithFormat("%@  %@: %@",
            {localized("ALERT_BODY_LOGUPLOADED", "The log was successfully uploaded."), localized("LABEL_ID", "ID"),
                Settings::sharedSettings().clientLogID()}));
}

void showLogUploadFailed()
{
    ServiceAlerts::show(bundle::localizedString("Error"),
        bundle::localizedString("The log failed to upload.  Verify your internet connection and try again."));
}

} // namespace

void BeaconCalls::sendBeacon(const QString& name, const QList<RQTuple>& args)
{
    Settings& settings = Settings::sharedSettings();
    // Elapsed time is multiplied by 1000 and cut to a whole number, so 12.3456 is sent as 12345.
    const QString url = ServiceUrl::www("/beacon/" + name)
                            .query(DrovellMiscUtil::queryStringFromTupleArray(args))
                            .param("s", settings.beaconSession())
                            .param("n", settings.beaconCount())
                            .param("e", qint32(qint64(settings.appElapsedTime() * 1000)));
    // Raised after the address is built, so a beacon carries the count from before itself: with a
    // count of 4 it sends n=4 and leaves 5.
    settings.incrementBeaconCount();
    NetworkDelegate::fireURLString(url);
}

void BeaconCalls::sendBulkBeaconFile(const QString& path)
{
    const QVariantMap info{{"file", path}};
    // Posting nothing would succeed, and the file would be deleted unsent.
    QFile file(path);
    // Ends the call before any request, with the same "file" entry as the later outcomes, so a
    // listener can tell which file is meant.
    if (!file.open(QIODevice::ReadOnly))
        return postOnMain(kNotifySendBulkBeaconFailure, info);

    // An answer alone is not enough: a status other than 200 is reported as a failure, just like a
    // failed transport.
    const auto onSuccess = [=, this](const NetworkResult& result) {
        RQ_INFO(StreamingService, "Bulk beacon upload response (%@) <%@>", result.request->recvData(), path);
        post(result.request->statusCode() == 200 ? kNotifySendBulkBeaconSuccess : kNotifySendBulkBeaconFailure, info);
    };
    const auto onError = [this, info](const Error& error) {
        logError("onSendBulkBeaconError", error);
        post(kNotifySendBulkBeaconFailure, info);
    };
    // The whole file is in memory before the request is made, so the request does not depend on
    // the local file object, which closes on return.
    sendDirectly({.url = ServiceUrl::www("/bbu/post"),
        .method = "POST",
        .body = file.readAll(),
        .onSuccess = onSuccess,
        .onError = onError});
}

void BeaconCalls::uploadLogWithUserDescription(const QString& description)
{
    const auto onError = [](const Error& error) {
        logError("onUploadLogError", error);
        showLogUploadFailed();
    };
    // Logs go to production, whichever deployment the client is using.
    const QString domain = Settings::sharedSettings().getProductionDomain();
    // Without a production domain the address is left empty, rather than made up of the prefix and
    // the path alone.
    send({.url = domain.isEmpty() ? QString() : "http://www." + domain + "/wsv1/player/logupload",
        .method = "POST",
        .body = logUploadBody(description),
        .mimetype = stringWithFormat("multipart/form-data; boundary=%@", {kBoundary}),
        .onSuccess
        = [](const NetworkResult& result) { isRefused(*result.request) ? showLogUploadFailed() : showLogUploaded(); },
        .onError = onError});
}

} // namespace vzt::radio
