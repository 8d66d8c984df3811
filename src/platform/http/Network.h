#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <optional>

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

/// Notes a download's body of `bytes` that took `span` from its first byte to its last, for the estimate of what the
/// link carries. Bodies too small to tell are left out. Safe on any thread.
void noteDownload(qint64 bytes, Seconds span);
/// Notes what another measure found the link to carry, in bits per second. Safe on any thread.
void noteThroughput(double bitsPerSecond);
/// What the link has carried lately, in bits per second: none when nothing large enough has come for a while. Several
/// downloads at once share the link, so this errs low. Safe on any thread.
std::optional<double> recentBitsPerSecond();

/// Starts following the system's opinion. On the main thread; further calls do nothing.
void watchSystem();

} // namespace vzt::http::network
