#pragma once

#include <memory>

namespace vzt {

class VZTViewDeckController;

/// Installs the `Router` that leads to the real screens. An item that no screen asks for opens over `drawer`.
void installAppRouter(const std::shared_ptr<VZTViewDeckController>& drawer);

} // namespace vzt
