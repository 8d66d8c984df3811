#pragma once

#include "platform/foundation/Url.h"

namespace vzt::radio {

inline constexpr QLatin1String kTokenHeader("Drovell-Authorization");

/// Whether `url` leads to one of the service's own hosts, the only ones that may see the account's token.
bool isServiceUrl(const Url& url);

} // namespace vzt::radio
