/*
 * Fetches sponsored stories through queryService, keeps the usable ones, and reports a click when
 * a story is about to be opened.
 */
#include "clients/recommendations/Recommendations.h"

#include "clients/reporting/ServiceQuery.h"
#include "platform/http/Connection.h"

#include <QJsonArray>

namespace vzt::recommendations {
namespace {

RecommendationResponse responseOf(const ServiceAnswer& answer)
{
    // Without an array the answer's own error is passed on, or a bad server response if it has
    // none. An empty array, or one whose entries are all filtered out, is a success with no
    // stories.
    const QJsonValue entries = answer.document.value("recommendations");
    if (!entries.isArray())
        return {.error = answer.error.value_or(http::makeError(http::BadServerResponse))};

    RecommendationResponse response;
    for (const QJsonValue& entry : entries.toArray()) {
        const Recommendation recommendation{entry["content"].toString(), entry["source"].toString(),
            Url(entry["url"].toString()), Url(entry["click"].toString())};
        // The application's own schemes can change the reader's topics, so a sponsor gets only the web.
        if (!recommendation.content.isEmpty() && recommendation.url.isWeb())
            response.recommendations.push_back(recommendation);
    }
    return response;
}

} // namespace

void fetch(const QString& link, const QString& widgetId, std::function<void(const RecommendationResponse&)> completion)
{
    // Encoding keeps a link with its own query in one parameter: its "&" becomes "%26".
    const QString query
        = "?url=" + link.toUtf8().toPercentEncoding() + "&widget=" + widgetId.toUtf8().toPercentEncoding();
    queryService(serviceRequest("recommendations", query),
        [completion = std::move(completion)](const ServiceAnswer& answer) { completion(responseOf(answer)); });
}

Url registerClick(const Recommendation& recommendation)
{
    // Nothing waits for this request, so its outcome doesn't affect the address that is returned.
    if (recommendation.clickUrl.isWeb())
        http::fetch({.url = recommendation.clickUrl, .handlesCookies = false});
    return recommendation.url;
}

} // namespace vzt::recommendations
