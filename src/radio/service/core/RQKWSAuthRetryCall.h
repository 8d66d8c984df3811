#pragma once

#include "radio/base/http/NetworkDelegate.h"

/// Makes the requests of the signed-in account. They carry its token, though only to the service's own hosts, and pass
/// three filters: one notices a degraded service, one renews the token on a 401, and one waits out a 503.
namespace vzt::radio::RQKWSAuthRetryCall {

/// With the call's own method.
void fetchURLString(NetworkCall call);
void postURLString(NetworkCall call);
void deleteURLString(NetworkCall call);
/// Makes the request without launching it.
std::shared_ptr<NetworkDelegate> idForFetchURLString(NetworkCall call);

/// The account's token, unless `url` leads away from the service.
std::optional<QString> tokenForUrl(const QString& url);

} // namespace vzt::radio::RQKWSAuthRetryCall
