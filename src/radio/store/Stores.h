#pragma once

namespace vzt::radio {

/// From now on the service's answers reach the stores and caches. Each of them is still made on first use.
void installStores();

} // namespace vzt::radio
