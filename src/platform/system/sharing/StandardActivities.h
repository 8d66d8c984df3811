#pragma once

#include "platform/system/sharing/Activity.h"

namespace vzt::sys {

/// Message, Mail, the two kinds of post, and Copy.
std::vector<std::shared_ptr<Activity>> makeStandardActivities();

} // namespace vzt::sys
