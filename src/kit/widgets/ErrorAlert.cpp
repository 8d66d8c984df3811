/*
 * Shows alerts for failed requests and failed saves. Both `showError` overloads end in the same
 * one, which holds back repeated offline errors by a time shared by all callers; save errors do
 * not touch it.
 */
#include "kit/widgets/ErrorAlert.h"

#include "content/access/VZTDataProviderResponse.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/Files.h"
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
    // Returns before the time is stored, so held-back errors do not prolong the quiet. Shown at
    // 100 s, an offline error is dropped at 130 s and shows again at 160 s.
    if (isOffline && lastErrorTime && clock::uptime() - *lastErrorTime < kOfflineQuietTime)
        return;
    // Another kind of error sets the time only if none is stored.
    if (isOffline || !lastErrorTime)
        lastErrorTime = clock::uptime();

    KPAlertManager::showAlertViewWithTitle(
        "Error", httpStatusCode == kNotFound ? "Page not found" : "An unknown network error has occurred.");
}

void showSaveError(const QString& what, const QString& path)
{
    QString reason;
    switch (files::writeProblemAt(path)) {
    case files::WriteProblem::Full:
        reason = "There is no room left on this device. Free some space and try again.";
        break;
    case files::WriteProblem::ReadOnly: reason = "This device's storage cannot be written to at the moment."; break;
    case files::WriteProblem::Unknown: reason = "This device's storage did not take it. Please try again."; break;
    }
    KPAlertManager::showAlertViewWithTitle("Error", what + " could not be saved. " + reason);
}

void resetLastErrorTime()
{
    lastErrorTime.reset();
}

} // namespace vzt
