#include "app/Wiring.h"

#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/ScreenHooks.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/session/CommonAlerts.h"
#include "radio/store/Stores.h"
#include "services/alerts/AlertHooks.h"
#include "services/tracking/ClientHooks.h"

namespace vzt {

void connectLayers()
{
    // The radio's answers need somewhere to go before anything can ask for them.
    radio::installStores();
    radio::ServiceAlerts::setPresenter(&radio::CommonAlerts::presentServiceAlert);
    connectAlertsToContent();
    connectClientsToContent();
    connectScreensToServices();
    LiveTray::install(VZTPersistentLiveViewController::sharedInstance());
}

} // namespace vzt
