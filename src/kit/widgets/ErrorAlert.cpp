#include "kit/widgets/ErrorAlert.h"

#include "content/access/VZTDataProviderResponse.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/foundation/Clock.h"
#include "platform/http/Message.h"

namespace vzt {

namespace {

constexpr Seconds kOfflineQuietTime = 60s;
constexpr int kNotFound = 404;

std::optional<Seconds> lastErrorTime;

} // namespace

void showError(const VZTDataProviderResponse& response)
{
    showError(response.error, response.httpStatusCode);
}

void showError(const std::optional<Error>& error, int httpStatusCode)
{
    const bool isOffline = error && error->code == http::NotConnectedToInternet;
    if (isOffline && lastErrorTime && clock::uptime() - *lastErrorTime < kOfflineQuietTime)
        return;
    if (isOffline || !lastErrorTime)
        lastErrorTime = clock::uptime();

    KPAlertManager::showAlertViewWithTitle(
        "Error", httpStatusCode == kNotFound ? "Page not found" : "An unknown network error has occurred.");
}

void resetLastErrorTime()
{
    lastErrorTime.reset();
}

} // namespace vzt
