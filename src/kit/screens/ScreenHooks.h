#pragma once

namespace vzt {

/// Gives the layers without views their way to the screen: the alerts about a missing network or configuration, and
/// the status bar around an ad's page. Once, at start-up.
void connectScreensToServices();

} // namespace vzt
