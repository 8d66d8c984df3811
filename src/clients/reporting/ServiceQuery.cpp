/*
 * Builds requests to a configured service and reduces each result to either a JSON object or an
 * error.
 */
#include "clients/reporting/ServiceQuery.h"

#include "clients/reporting/EventOutbox.h"
#include "platform/http/Connection.h"

#include <QJsonDocument>

namespace vzt {
namespace {

constexpr Seconds kTimeout = 20s;
constexpr qint64 kLargestAnswer = 1 << 20;

ServiceAnswer answerOf(const http::Result& result)
{
    if (result.error)
        return {.error = result.error};
    // A failing status, malformed JSON and a top level that isn't an object all become the same
    // error, so a caller finds a document only when there is no error.
    const QJsonDocument document = QJsonDocument::fromJson(result.body);
    if (!result.isSuccess() || !document.isObject())
        return {.error = http::makeError(http::BadServerResponse)};
    return {.document = document.object()};
}

} // namespace

http::Request serviceRequest(const QString& section, const QString& target)
{
    const ServiceEndpoint endpoint = ServiceEndpoint::configured(section);
    http::Request request{.timeout = kTimeout, .handlesCookies = false};
    // Leaves the address empty when the service is off, which queryService recognises. The target
    // is appended as text, so it may be just a query such as "?a=1".
    if (endpoint.url.isWeb())
        request.url = Url(endpoint.url.toString() + target);
    if (!endpoint.key.isEmpty())
        request.headers.set("X-Api-Key", endpoint.key);
    return request;
}

void queryService(const http::Request& request, std::function<void(const ServiceAnswer&)> completion)
{
    if (!request.url) {
        // Posted rather than called, so that the completion never runs inside this call.
        mainQueue().post([completion] { completion({.error = http::makeError(http::ResourceUnavailable)}); });
        return;
    }
    http::fetch(
        request, [completion](const http::Result& result) { completion(answerOf(result)); }, kLargestAnswer);
}

} // namespace vzt
