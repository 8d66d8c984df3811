#pragma once

#include <QString>

namespace vzt::radio {

/// Adds the service's time, the key's number and a digest of the whole query, so nothing may be added afterwards. A URL
/// without "?" stays unsigned.
QString signClientRequest(const QString& url);
QString signClientRequestParams(const QString& query);

} // namespace vzt::radio
