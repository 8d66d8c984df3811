#include "app/Wiring.h"

#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/ScreenHooks.h"
#include "services/alerts/AlertHooks.h"
#include "services/tracking/ClientHooks.h"

namespace vzt {

void connectLayers()
{
    connectAlertsToContent();
    connectClientsToContent();
    connectScreensToServices();
    LiveTray::install(VZTPersistentLiveViewController::sharedInstance());
}

} // namespace vzt
