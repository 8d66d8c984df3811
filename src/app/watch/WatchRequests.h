#pragma once

#include "platform/system/launch/ApplicationDelegate.h"

namespace vzt {

/// Answers a request of the companion watch, on the main thread and exactly once; with nothing when the request is not
/// understood. `didChangeInbox` runs after starring or unstarring, before the reply.
void handleWatchKitExtensionRequest(
    const QVariantMap& request, sys::ApplicationDelegate::WatchReply reply, std::function<void()> didChangeInbox);

} // namespace vzt
