#pragma once

#include <QVariantMap>

#include <functional>

namespace vzt {

/// A push, and what the application was doing when it came.
struct IncomingPush {
    QVariantMap payload;
    /// Empty unless the reader chose one of the push's actions.
    QString action;
    /// Whether the application has been in front for some seconds.
    bool applicationDidEnterForeground = false;
    bool isPresentingSplash = false;
    /// Called after a silent push has refreshed the watch's feed. May be empty.
    std::function<void()> backgroundFetchCompletionHandler;
};

/// Stores the push if it belongs in the inbox, then takes the road that the application's state calls for.
void handleNotification(const IncomingPush& push);

} // namespace vzt
