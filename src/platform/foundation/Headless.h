#pragma once

namespace vzt {

/// Cuts this process off from the desktop: no display, no session bus, no proxy, and the software renderer. For tests,
/// benchmarks and the driver; call it before the application object exists.
void runHeadless();
bool isHeadless();

} // namespace vzt
