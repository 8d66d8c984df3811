#include "app/Wiring.h"

#include "kit/screens/ScreenHooks.h"
#include "services/alerts/AlertHooks.h"
#include "services/tracking/ClientHooks.h"

namespace vzt {

void connectLayers()
{
    connectAlertsToContent();
    connectClientsToContent();
    connectScreensToServices();
}

} // namespace vzt
