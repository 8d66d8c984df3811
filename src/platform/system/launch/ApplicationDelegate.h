#pragma once

#include "platform/foundation/Url.h"

#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace vzt::sys {

struct NotificationAction {
    enum class Activation { Foreground = 0, Background = 1 };

    QString identifier;
    QString title;
    Activation activation = Activation::Foreground;
    bool isDestructive = false;
    bool requiresAuthentication = false;
};

/// The choices that a push offers when its "aps" dictionary names this "category".
struct NotificationCategory {
    QString identifier;
    std::vector<NotificationAction> actions;
};

inline const QString kBrowsingWebActivityType = QStringLiteral("NSUserActivityTypeBrowsingWeb");

/// Something that the reader is doing, which another device can take over.
struct UserActivity {
    QString type;
    QString title;
    QVariantMap userInfo;
    Url webpageUrl;
};

struct LaunchOptions {
    /// The push that the reader opened to launch the application. It also arrives through
    /// `didReceiveRemoteNotification`, after the launch and before the application becomes active.
    std::optional<QVariantMap> remoteNotification;
};

/// What the system tells the application, always on the main thread.
class ApplicationDelegate {
public:
    using Completion = std::function<void()>;
    using WatchReply = std::function<void(std::optional<QVariantMap>)>;

    virtual ~ApplicationDelegate() = default;

    /// The named image that shows, centred on white, while the launch runs. Empty for none.
    virtual QString launchImageName() const { return {}; }
    /// The state is inactive, or background for a launch that shows nothing.
    virtual void didFinishLaunching(const LaunchOptions& options) = 0;
    virtual void applicationWillEnterForeground() { }
    virtual void applicationDidBecomeActive() { }
    virtual void applicationWillResignActive() { }
    virtual void applicationDidEnterBackground() { }
    virtual void applicationWillTerminate() { }

    virtual bool openURL(const Url& url) { return false; }
    virtual bool continueUserActivity(const UserActivity& activity) { return false; }
    /// `reply` is called once, now or later.
    virtual void handleWatchRequest(const QVariantMap& request, WatchReply reply) { reply(std::nullopt); }

    /// Also asked before the launch, to learn whether an action needs the screen.
    virtual std::vector<NotificationCategory> notificationCategories() const { return {}; }
    virtual void didRegisterForRemoteNotifications(const QByteArray& deviceToken) { }
    /// A push that arrives or, in the inactive state, one that the reader tapped.
    virtual void didReceiveRemoteNotification(const QVariantMap& payload, Completion fetchCompletion) { }
    virtual void handleActionWithIdentifier(const QString& action, const QVariantMap& payload, Completion completion) {
    }
};

} // namespace vzt::sys
