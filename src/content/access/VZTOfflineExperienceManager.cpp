/*
 * Tells the user when the app cannot work without a connection, and ends it where nothing could be
 * shown. All alerts and exits go through one shared presenter, which has to be set first; until
 * then both do nothing. Reachability is read afresh at each call, and the result decides between
 * an alert and the normal course.
 */
#include "content/access/VZTOfflineExperienceManager.h"

#include "content/settings/VZTAppSettings.h"
#include "networking/reachability/KPANReachability.h"

namespace vzt {

namespace {

constexpr int kFailureStatus = -1;

constexpr auto kOfflineTitle = "No Internet Connectivity";
constexpr auto kConfigMessage
    = "The VZT News App requires a remote configuration to work correctly, which it was unable to retrieve.\n"
      "Without it, there is no content available to show.\n"
      "Please ensure you have an internet connection and try again later.\n\n"
      "We apologize for any inconvinience this may cause you.";
constexpr auto kFirstLaunchMessage
    = "The VZT News App requires a connection to the Internet to work correctly.\n"
      "Without an Internet connection, there is no content available to show.\n"
      "Please change your settings or enter an area with WiFi or Cellular access and try using the App again.\n\n"
      "We apologize for any inconvinience this may cause you.";
constexpr auto kDefaultMessage
    = "The VZT News App requires a connection to the Internet to work correctly. Some content may not be available.";

// Returns a reference so that the setter can replace the pointer in place. It is null until then.
std::shared_ptr<VZTOfflineAlertPresenter>& presenter()
{
    static std::shared_ptr<VZTOfflineAlertPresenter> instance;
    return instance;
}

bool isOffline()
{
    // Any status other than NotReachable counts as online.
    return KPANReachability::sharedInstance().currentStatus() == KPANReachability::Status::NotReachable;
}

void showAlert(const QString& title, const QString& message, std::function<void()> action = {})
{
    if (presenter())
        presenter()->showAlert(title, message, QStringLiteral("OK"), std::move(action));
}

void exitWithFailure()
{
    // The presenter is looked up when the alert's action runs, so one that was replaced meanwhile
    // is not used.
    if (presenter())
        presenter()->exitApplication(kFailureStatus);
}

} // namespace

void VZTOfflineExperienceManager::setPresenter(std::shared_ptr<VZTOfflineAlertPresenter> newPresenter)
{
    presenter() = std::move(newPresenter);
}

void VZTOfflineExperienceManager::showConfigRetrievalErrorAndKillApp()
{
    showAlert(QStringLiteral("Connection Error"), kConfigMessage, exitWithFailure);
}

void VZTOfflineExperienceManager::showFirstLaunchOfflineMessageIfNecessary()
{
    // Both conditions are needed: an offline start after the first run goes on without this alert.
    if (isOffline() && VZTAppSettings::firstRun())
        showAlert(kOfflineTitle, kFirstLaunchMessage, exitWithFailure);
}

void VZTOfflineExperienceManager::runBlockIfNotInOffline(
    const std::function<void()>& block, const QString& offlineMessage)
{
    // The block is dropped when offline, not kept for later. Online it runs before this returns,
    // and an empty one is ignored.
    if (isOffline())
        showAlert(kOfflineTitle, offlineMessage.isEmpty() ? kDefaultMessage : offlineMessage);
    else if (block)
        block();
}

} // namespace vzt
