/*
 * Turns a server's caching headers into two answers: whether a response may be stored, and when a
 * stored one expires. For the second, a max-age in Cache-Control wins over Expires, whose text is
 * parsed with a pattern built to match its shape.
 */
#include "networking/cache/KPHTTPServerCacheValidator.h"

#include "networking/cache/KPCache.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Numbers.h"

#include <algorithm>

namespace vzt {
namespace {

bool forbidsStoring(const QString& field)
{
    // Whole directives are compared after lower-casing and trimming, so "public, No-Store" forbids
    // storing, while a longer name that merely contains "no-store" does not.
    return std::ranges::any_of(field.toLower().split(','), [](const QString& piece) {
        const QString directive = piece.trimmed();
        return directive == "no-cache" || directive == "no-store";
    });
}

std::optional<Seconds> maximumAge(const QString& cacheControl)
{
    const QString directive = "max-age";
    const qsizetype position = cacheControl.indexOf(directive, 0, Qt::CaseInsensitive);
    if (position < 0)
        return std::nullopt;
    // Steps over the equals sign: "max-age = 60" leaves "= 60" here, and " 60" goes to
    // doubleValue.
    const QString rest = cacheControl.mid(position + directive.size()).trimmed();
    return Seconds(doubleValue(rest.startsWith('=') ? rest.mid(1) : rest));
}

} // namespace

bool KPHTTPServerCacheValidator::canCacheResponseWithHeaders(const http::Headers& headers)
{
    return !forbidsStoring(headers.value("Cache-Control")) && !forbidsStoring(headers.value("Pragma"));
}

std::optional<QDateTime> KPHTTPServerCacheValidator::expirationDateForHeaders(const http::Headers& headers)
{
    if (const auto age = maximumAge(headers.value("Cache-Control")))
        return expirationDateIn(*age);
    const auto expires = headers.find("Expires");
    return expires ? KPNSDateHelper::dateFromRFC1123String(*expires) : std::nullopt;
}

QString KPNSDateHelper::formatStringFromRFC1123String(const QString& text)
{
    // "06 Nov 1994 08:49 GMT" has no comma and one colon, which gives "dd MMM yyyy HH:mm z".
    const bool hasWeekday = text.isEmpty() || text.contains(',');
    const bool hasSeconds = text.count(':') == 2;
    return QStringLiteral("%1dd MMM yyyy HH:mm%2 z").arg(hasWeekday ? "EEE, " : "", hasSeconds ? ":ss" : "");
}

std::optional<QDateTime> KPNSDateHelper::dateFromRFC1123String(const QString& text)
{
    return DateFormat{formatStringFromRFC1123String(text), DateFormat::kFixedEnglish}.parse(text);
}

} // namespace vzt
