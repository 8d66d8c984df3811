/*
 * Takes an activity's ending out before calling it, so a second finish does nothing and the
 * activity can be released.
 */
#include "platform/system/sharing/Activity.h"

namespace vzt::sys {

ActivityItemProvider::ActivityItemProvider(ActivityItem placeholderItem)
    : m_placeholderItem(std::move(placeholderItem))
{
}

void Activity::activityDidFinish(bool completed)
{
    if (const auto finish = std::exchange(m_finish, nullptr))
        finish(completed);
}

} // namespace vzt::sys
