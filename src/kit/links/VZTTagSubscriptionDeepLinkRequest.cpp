/*
 * Decodes a link's whole query, cuts the button's link off its end, and lets the remaining pairs
 * fill the other fields through `setField`. The validity test comes last, so a caller gets a
 * request that passes it or nothing.
 */
#include "kit/links/VZTTagSubscriptionDeepLinkRequest.h"

namespace vzt {
namespace {

/// The link comes last and runs to the end, so that it may have a query of its own.
constexpr QLatin1String kLinkMarker("&link=");

void setField(VZTTagSubscriptionDeepLinkRequest& request, const QString& key, const QString& value)
{
    if (key == "title")
        request.title = value;
    else if (key == "message")
        request.message = value;
    else if (key == "linkTitle")
        request.buttonTitle = value;
    else if (key == "tags_to_add")
        request.tagsToAdd = value.split(',');
    else if (key == "tags_to_delete")
        request.tagsToDelete = value.split(',');
}

} // namespace

std::optional<VZTTagSubscriptionDeepLinkRequest> VZTTagSubscriptionDeepLinkRequest::requestFromURL(const Url& url)
{
    VZTTagSubscriptionDeepLinkRequest request;
    QString query = percentUnescape(url.query().value_or(QString())).value_or(QString());
    // From "title=A&link=x?p=1&q=2" the link takes "x?p=1&q=2" whole; left in the query, its own
    // '&' and '=' would be split as pairs.
    if (const qsizetype marker = query.indexOf(kLinkMarker); marker >= 0) {
        request.buttonLink = Url(percentEscape(query.mid(marker + kLinkMarker.size())));
        query.truncate(marker);
    }

    for (const QString& pair : query.split('&')) {
        const QStringList parts = pair.split('=');
        // Fields set before the break stay, so the request can still be valid.
        if (parts.size() != 2)
            break;
        setField(request, parts[0], parts[1]);
    }
    return request.isValid() ? std::optional(request) : std::nullopt;
}

} // namespace vzt
