/*
 * Copies a request's settings without their output stream and describes a selection of them as
 * text.
 */
#include "networking/request/KPHTTPOperationConfiguration.h"

namespace vzt {

KPHTTPOperationConfiguration KPHTTPOperationConfiguration::copy() const
{
    KPHTTPOperationConfiguration result = *this;
    // The member-wise copy shares the stream's pointer, so without this line two requests would
    // write to the same device.
    result.outputStream = nullptr;
    return result;
}

QString KPHTTPOperationConfiguration::description() const
{
    // An untouched configuration prints a size of 10485760, priority 0, an interval of 3600.00 and
    // a timeout of -1.00.
    const auto word = [](bool flag) { return flag ? "YES" : "NO"; };
    return QString::asprintf(
        "<KPHTTPOperationConfiguration : %p> {\n\tMax Response Size %u,\n\tCancel On Status Code Error %s,"
        "\n\tBackground Downloads Enabled %s\n\tPriority %d,\n\tExpiration Time Interval %3.2f,\n\tTimeout %3.2f"
        "\n\tShould respect cache control headers: %s",
        static_cast<const void*>(this), maxResponseSize, word(cancelOnStatusCodeError),
        word(backgroundDownloadsEnabled), int(priority), expirationTimeInterval.count(), timeout.count(),
        word(shouldRespectCacheControlHeaders));
}

} // namespace vzt
