#include "radio/service/core/RQKWSAuthRetryCall.h"

#include "radio/base/http/ServiceHosts.h"
#include "radio/service/User.h"
#include "radio/service/core/RetryFilters.h"

namespace vzt::radio::RQKWSAuthRetryCall {

void fetchURLString(NetworkCall call)
{
    idForFetchURLString(std::move(call))->launch();
}

void postURLString(NetworkCall call)
{
    call.method = "POST";
    fetchURLString(std::move(call));
}

void deleteURLString(NetworkCall call)
{
    call.method = "DELETE";
    fetchURLString(std::move(call));
}

std::shared_ptr<NetworkDelegate> idForFetchURLString(NetworkCall call)
{
    call.token = tokenForUrl(call.url);
    auto request = NetworkDelegate::idForFetchURLString(std::move(call));
    request->addCompletionHandler(std::make_shared<RQNetworkDelegate_DisasterRecoveryHandler>());
    request->addCompletionHandler(make<RQNetworkDelegate_ReauthHandler>());
    request->addCompletionHandler(std::make_shared<RQNetworkDelegate_OutageHandler>());
    return request;
}

std::optional<QString> tokenForUrl(const QString& url)
{
    return isServiceUrl(Url(url)) ? User::sharedUser().userToken() : std::nullopt;
}

} // namespace vzt::radio::RQKWSAuthRetryCall
