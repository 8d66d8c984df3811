#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <functional>

namespace vzt {

enum class ApplicationState { Active = 0, Inactive = 1, Background = 2 };

inline const QString kApplicationDidBecomeActiveNotification = "ApplicationDidBecomeActive";
inline const QString kApplicationWillResignActiveNotification = "ApplicationWillResignActive";
inline const QString kApplicationDidEnterBackgroundNotification = "ApplicationDidEnterBackground";
inline const QString kApplicationWillEnterForegroundNotification = "ApplicationWillEnterForeground";
inline const QString kApplicationWillTerminateNotification = "ApplicationWillTerminate";
inline const QString kApplicationDidReceiveMemoryWarningNotification = "ApplicationDidReceiveMemoryWarning";

/// The application's state. It may be read on any thread, and is changed on the main thread.
namespace lifecycle {

/// Active until told otherwise.
ApplicationState state();
/// Sets the state that a launch begins in, without a notification.
void setLaunchState(ApplicationState state);
/// Walks to `target` through the states between, posting each step's notification.
void moveTo(ApplicationState target);
void postMemoryWarning();
/// Has every freed block of a small picture's size or more go straight back to the system, and the threads share a few
/// heaps, so that free space in one serves them all. Every program calls it once, first thing in `main`.
inline constexpr int kAllocatorArenas = 2;
void setUpAllocator();
void postWillTerminate();

/// Work that asks to go on in the background. Its expiry handler runs on the main thread when the application has been
/// there for `kBackgroundTime` since the task began, and the task then ends. Safe on any thread.
enum class BackgroundTask { Invalid = 0 };
inline constexpr Seconds kBackgroundTime = 180s;

BackgroundTask beginBackgroundTask(std::function<void()> expired = {});
void endBackgroundTask(BackgroundTask task);
int backgroundTaskCount();
/// The largest finite value while in the foreground.
Seconds backgroundTimeRemaining();

} // namespace lifecycle
} // namespace vzt
