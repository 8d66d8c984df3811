#pragma once

#include "platform/system/launch/ApplicationDelegate.h"
#include "platform/system/launch/Delivery.h"

#include <memory>

namespace vzt {
class CommandLine;
}

namespace vzt::sys {

/// Receives a watch request's reply as JSON text. For any other delivery it is called with an empty text.
using DeliveryReply = std::function<void(const QString& reply)>;

/// The whole of `main`: reads the options, hands them to the running instance of this home or becomes it, and runs
/// until the window is closed or the process is asked to end. `makeDelegate` runs before the application object exists,
/// and may refuse the command line.
[[noreturn]] void runApplication(
    int argc, char** argv, const std::function<std::shared_ptr<ApplicationDelegate>(const CommandLine&)>& makeDelegate);

/// The options that `runApplication` takes, for programs that stand in for it.
QStringList applicationOptions();
/// Acts on those that describe the phone, and answers what the others deliver. Mistakes end the process.
Delivery applyApplicationOptions(const CommandLine& line, const QStringList& urls);

/// Whether `cause` launches into the background.
bool launchesUnseen(const ApplicationDelegate& delegate, const Delivery& cause);
/// Launches in this process, for the reason that `cause` gives.
void launch(std::shared_ptr<ApplicationDelegate> delegate, const Delivery& cause = {}, DeliveryReply reply = {});
/// Hands something to the launched application. Events work without one.
void deliver(const Delivery& delivery, DeliveryReply reply = {});
/// Takes the application through the background to its end, and waits for its files to be written.
void shutDown();

/// Shuts down and ends the process.
void exit(int status);
/// Lets a test see `exit` instead of dying of it.
void setExitHandler(std::function<void(int status)> handler);

/// Has the delegate told, a little later, the token: 32 random bytes that stay the same for this home.
void registerForRemoteNotifications();
bool isRegisteredForRemoteNotifications();

/// What the reader is doing now. Nothing carries it to another device from here.
const std::optional<UserActivity>& currentUserActivity();
void setCurrentUserActivity(std::optional<UserActivity> activity);

} // namespace vzt::sys
