#pragma once

#include "platform/http/Message.h"

namespace vzt {

/// What a server's headers say about caching.
namespace KPHTTPServerCacheValidator {

bool canCacheResponseWithHeaders(const http::Headers& headers);
std::optional<QDateTime> expirationDateForHeaders(const http::Headers& headers);

} // namespace KPHTTPServerCacheValidator

namespace KPNSDateHelper {

/// The date pattern that fits the text, whose weekday and seconds are optional.
QString formatStringFromRFC1123String(const QString& text);
std::optional<QDateTime> dateFromRFC1123String(const QString& text);

} // namespace KPNSDateHelper
} // namespace vzt
