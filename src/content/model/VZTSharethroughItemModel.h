#pragma once

#include "content/model/VZTItemModel.h"

namespace vzt {

/// Stands for a native ad's row in a list of items.
class VZTSharethroughItemModel : public VZTItemModel { };

} // namespace vzt
