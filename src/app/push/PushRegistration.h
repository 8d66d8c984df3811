#pragma once

#include "platform/system/launch/ApplicationDelegate.h"

/// Signing up for pushes, and what the engagement service is told about the device. Main thread only.
namespace vzt::pushRegistration {

/// In the standard defaults, once the watch has asked for anything.
inline constexpr QLatin1String kIsWatchRegistered("isWatchRegistered");

std::vector<sys::NotificationCategory> createPushCategories();

/// Asks for the token, and brings the profile's advertising identifier and watch flag up to date.
void enablePushNotifications();
/// Marks the reader as the owner of a watch, once one has been used.
void registerForWatchTag();
/// Makes the token the reader's identity, and fetches what the earlier push service kept for it.
void didRegisterWithDeviceToken(const QByteArray& token);

} // namespace vzt::pushRegistration
