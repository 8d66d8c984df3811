#pragma once

#include <QString>

/// Whether there is a network to use.
namespace vzt::http::network {

/// Posted on the main thread when `isReachable` has changed.
inline const QString kReachabilityChangedNotification = QStringLiteral("NetworkReachabilityChanged");

/// False while switched offline. Otherwise true when the server is on loopback, and else unless the system says that it
/// is disconnected. Safe on any thread.
bool isReachable();

/// While offline, new connections and running ones fail with `NotConnectedToInternet`.
void setOffline(bool offline);
bool isOffline();

bool isLoopbackHost(const QString& host);

/// Starts following the system's opinion. On the main thread; further calls do nothing.
void watchSystem();

} // namespace vzt::http::network
