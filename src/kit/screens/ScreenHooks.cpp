/*
 * Ties services that have no views to alerts and the status bar, and gives access to the installed
 * router and radio. `connectScreensToServices` hands the services a presenter and a handler to
 * call later, while the `install` methods and the free functions `router` and `radioControl` write
 * and read what `Installed` holds for their type.
 */
#include "kit/screens/ScreenHooks.h"

#include "content/access/VZTOfflineExperienceManager.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/Router.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/widgets/Installed.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/core/Accessibility.h"
#include "services/ads/VZTAdController.h"

namespace vzt {
namespace {

class OfflineAlerts : public VZTOfflineAlertPresenter {
public:
    void showAlert(
        const QString& title, const QString& message, const QString& buttonTitle, std::function<void()> action) override
    {
        KPAlertManager::showAlertViewWithTitle(title, message, KPAlertButtonItem{buttonTitle, std::move(action)});
    }

    void exitApplication(int status) override { sys::exit(status); }
};

} // namespace

void connectScreensToServices()
{
    VZTOfflineExperienceManager::setPresenter(std::make_shared<OfflineAlerts>());
    VZTAdController::setStatusBarHandler([](bool hidden) {
        // While a video fills the screen the request is dropped, not stored here for later.
        if (!VZTFullscreenManager::sharedManager().isCurrentlyFullscreen())
            statusBarRequests::setStatusBarHidden(hidden, ui::StatusBarAnimation::None);
    });
}

void Router::install(std::shared_ptr<Router> router)
{
    Installed<Router>::set(std::move(router));
}

Router& router()
{
    return Installed<Router>::get();
}

void RadioControl::install(std::shared_ptr<RadioControl> radio)
{
    Installed<RadioControl>::set(std::move(radio));
}

bool RadioControl::tellsOfItemBeginning(const ui::View& title)
{
    // The order matters: `takeItemBeginning` uses up its one true answer, so it is asked last.
    // Asked first, a view out of sight would take it and no other could tell of the item.
    return ui::readersAreListening() && ui::isOpenToReaders(title) && takeItemBeginning();
}

RadioControl& radioControl()
{
    return Installed<RadioControl>::get();
}

} // namespace vzt
