#pragma once

#include "platform/system/launch/ApplicationDelegate.h"

namespace vzt::sys {

/// Shows a push's alert text, if it has one, as a notification of the desktop. `chosen` hears an action's identifier,
/// or that of a plain tap.
void showPushNotification(const QVariantMap& payload, const std::vector<NotificationAction>& actions,
    std::function<void(const QString& action)> chosen);

} // namespace vzt::sys
