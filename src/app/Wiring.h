#pragma once

namespace vzt {

/// Fills in the interfaces through which lower layers reach higher ones. It opens no screen and asks no server, so it
/// runs first at every launch, also into the background.
void connectLayers();

} // namespace vzt
