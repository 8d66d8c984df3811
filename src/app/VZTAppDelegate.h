#pragma once

#include "clients/engagement/EngagementClient.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/desktop/NowPlaying.h"
#include "platform/system/launch/ApplicationDelegate.h"

namespace vzt {

class CommandLine;
class VZTMainWindow;
class VZTViewDeckController;

/// Starts the application, and answers whatever the system tells it.
class VZTAppDelegate : public Object, public sys::ApplicationDelegate, public EngagementEndpointDelegate {
public:
    /// For `main`. Refuses the command line when nothing says where the news is.
    static std::shared_ptr<sys::ApplicationDelegate> forProgram(const CommandLine& line);

    /// Made on first use.
    const std::shared_ptr<VZTViewDeckController>& viewDeckController();
    /// Null after a launch into the background, until the first foreground.
    const std::shared_ptr<VZTMainWindow>& window() const { return m_window; }

    // Launch.cpp
    QString launchImageName() const override { return QStringLiteral("splash_vztnewslogo"); }
    void didFinishLaunching(const sys::LaunchOptions& options) override;
    QString getApiEndpoint(const QString& endpoint) override;

    // LifeCycle.cpp
    void applicationWillEnterForeground() override;
    void applicationDidBecomeActive() override;
    void applicationWillResignActive() override;
    void applicationDidEnterBackground() override;
    void applicationWillTerminate() override;

    // Deliveries.cpp
    bool openURL(const Url& url) override;
    bool continueUserActivity(const sys::UserActivity& activity) override;
    void handleWatchRequest(const QVariantMap& request, WatchReply reply) override;
    std::vector<sys::NotificationCategory> notificationCategories() const override;
    void didRegisterForRemoteNotifications(const QByteArray& deviceToken) override;
    void didReceiveRemoteNotification(const QVariantMap& payload, Completion fetchCompletion) override;
    void handleActionWithIdentifier(const QString& action, const QVariantMap& payload, Completion completion) override;

private:
    void handleLaunch(const sys::LaunchOptions& options);
    void prepareLocationService();
    void watchReachability();
    void initWindowRootVC();
    void migrateAlertCenterDataIfNeededWithCompletion(std::function<void(bool didMigrate)> completion);
    void ensurePresenceOfConfigAndBeginSplashAnimationIfSplashIsShown();
    void beginWithConfiguration();

    void markForegroundSoon();
    static void updateBadge();

    bool isPresentingSplash() const;
    void openWithDeepLinkUrl(const Url& url, bool isFromHandoff);
    bool handleUniversalLink(const Url& url);
    void routePush(const QVariantMap& payload, const QString& action = {}, Completion fetchCompletion = {});
    void remoteControlReceivedWithEvent(sys::nowPlaying::Command command);

    std::shared_ptr<VZTMainWindow> m_window;
    std::shared_ptr<VZTViewDeckController> m_viewDeckController;
    sys::LocationManager m_locationManager;
    /// Set once the application has been in front for a moment. It decides whether a tapped push opens at once.
    bool m_applicationDidEnterForeground = false;
    Timer m_foregroundTimer;
    std::vector<Subscription> m_observations;
};

} // namespace vzt
