/*
 * Brings the application up: connects the layers, starts the clients, opens the window and holds
 * the splash until there is a configuration to work with. didFinishLaunching runs at every launch,
 * but hands over to handleLaunch only when the launch is not into the background. After a
 * background launch the window is made by applicationWillEnterForeground instead. Both ways lead
 * to ensurePresenceOfConfigAndBeginSplashAnimationIfSplashIsShown, which picks between a stored
 * configuration and a fresh one. Subscriptions go into m_observations and so last as long as the
 * delegate.
 */
#include "app/VZTAppDelegate.h"

#include "app/VZTApplication.h"
#include "app/Wiring.h"
#include "app/push/PushRegistration.h"
#include "app/push/VZTPushNotificationManager.h"
#include "app/shell/AppRouter.h"
#include "app/shell/VZTViewDeckController.h"
#include "app/shell/menu/VZTMenuViewController.h"
#include "clients/crash/CrashReporter.h"
#include "clients/measurement/AudienceMeasurement.h"
#include "clients/measurement/LaunchReports.h"
#include "clients/measurement/WebAnalytics.h"
#include "content/access/VZTConfigManager.h"
#include "content/access/VZTDataProvider.h"
#include "content/access/VZTOfflineExperienceManager.h"
#include "content/access/VZTPrefetchManager.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/settings/VZTAppSettings.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "content/text/Strings.h"
#include "features/radio/VZTDrovellPluginUtil.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/theme/VZTAppAppearance.h"
#include "kit/widgets/LiveTray.h"
#include "kit/widgets/VZTMainWindow.h"
#include "networking/image/KPImageManager.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/foundation/CommandLine.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Device.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAkamaiAnalytics.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/tracking/VZTEventTrackingManager.h"

namespace vzt {
namespace {

constexpr Seconds kReachabilityTimeout = 10s;
// The launch waits this long as well, since the completion that lets the splash go runs only after
// the notice.
constexpr Seconds kMigrationNoticeTime = 2s;

void configureAudioMixing()
{
    // Making the adapter starts the radio package, which waits for the first frame before it does any work.
    RadioControl::install(VZTDrovellPluginUtil::sharedInstance());
    // Mixing is the normal state. It is taken back at once if the radio is already playing.
    radioControl().enableMixingBackgroundAudio();
    if (radioControl().isPlaying())
        radioControl().disableMixingBackgroundAudio();
}

// Needs a current configuration that names the radio's document, and otherwise does nothing. With
// a stored configuration it can run twice in one launch: first with the stored address, then with
// the refreshed one.
void fetchRadioConfig()
{
    const auto config = VZTConfig::current();
    if (!config || config->radioStreamConfig().isEmpty())
        return;
    VZTDataProvider::defaultProvider().radioStreamConfiguationAtUrl(
        config->radioStreamConfig(), [](const auto& response) {
            // The response is a generic parameter, so the compiler needs the word template to read
            // the angle brackets as template arguments.
            const auto document = response.template dataObjectAs<VZTRadioConfigResponse>();
            // A failed fetch keeps the station that an earlier one queued.
            if (document && !document->radioStream().isEmpty())
                radioControl().queueStationToPlay(document->radioStream());
        });
}

// Also runs after a failed refresh, when the stored configuration is still the current one.
void configurationLoaded()
{
    const auto config = VZTConfig::current();
    if (!config)
        return;
    VZTEventTrackingManager::sharedManager().configureTrackingWithEvents(config->events());
    if (config->akamaiAmpConfig().isEmpty())
        return;

    VZTAkamaiAnalytics::setConfigURL(Url(urlEncode2(config->akamaiAmpConfig())));
    VZTAkamaiAnalytics::setViewerId();
    // The switch is a text. "true" and "TRUE" turn location analytics on, while "1" or an empty
    // text leaves it off.
    if (config->akamaiLocationAnalyticsEnable().toLower() == "true")
        VZTAkamaiAnalytics::enableLocationAnalytics();
}

// Fetches a configuration, moves the items, shows the notice for two seconds and then reports
// true. An error in the fetch or in the move skips the notice and reports false at once.
void migrateSavedArticles(
    const std::shared_ptr<ui::ProgressOverlay>& overlay, const std::function<void(bool)>& completion)
{
    // Each way out has to pass through here. A path that skipped it would leave the overlay on the
    // window and the splash waiting for a completion that does not come.
    const auto finish = [overlay, completion](bool didMigrate) {
        overlay->hide(true);
        completion(didMigrate);
    };
    const auto announce = [overlay, finish] {
        overlay->setMode(ui::ProgressOverlay::Mode::Text);
        overlay->setLabelText("Saved articles are in Inbox!");
        after(kMigrationNoticeTime, [finish] { finish(true); });
    };

    // There is only one attempt, and without a configuration no story could be fetched.
    VZTConfigManager::sharedManager().fetchConfigWithCompletion([=](const std::optional<Error>& error) {
        if (error)
            return finish(false);
        VZTAlertCenterDataManager::migratePreviousSavedItemsWithSuccessBlock(announce, [finish] { finish(false); });
    });
}

} // namespace

// The server address is checked before the delegate exists, so nothing of the launch has begun
// when the command line is refused.
std::shared_ptr<sys::ApplicationDelegate> VZTAppDelegate::forProgram(const CommandLine& line)
{
    if (configuration::value(configuration::kServerUrl).isEmpty())
        line.refuse("no news server is set: give --server-url, put SERVER_URL in " + configuration::defaultPath()
            + ", or use ./dev run");
    return make<VZTAppDelegate>();
}

void VZTAppDelegate::didFinishLaunching(const sys::LaunchOptions& options)
{
    // First, because the steps below may already reach for interfaces that this fills in.
    connectLayers();
    VZTApplication::followTouches();
    // The callback holds a bare pointer to the delegate. Keeping the subscription in a member ties
    // its life to the object it points to.
    m_observations.push_back(
        sys::nowPlaying::observeCommands([this](auto command) { remoteControlReceivedWithEvent(command); }));

    // Set before the start, so that getApiEndpoint is in place once the client begins its work.
    EngagementClient::shared().setEndpointDelegate(shared(this));
    EngagementClient::shared().start(options.remoteNotification.has_value());
    web_analytics::setAppGroup(VZTBundleIDHelper::appGroupName());
    // A launch into the background stops here, with no window, and m_window stays null until the
    // first foreground.
    if (lifecycle::state() != ApplicationState::Background)
        handleLaunch(options);
}

// Swaps the default host for the custom one in a copy, because replace changes the string it is
// called on. An endpoint without the default host comes back as it was.
QString VZTAppDelegate::getApiEndpoint(const QString& endpoint)
{
    return QString(endpoint).replace(EngagementClient::defaultEndpointHost(), EngagementClient::customEndpointHost());
}

void VZTAppDelegate::handleLaunch(const sys::LaunchOptions& options)
{
    // Ahead of the rest, since later steps such as the day part below read these settings.
    VZTAppSettings::ensureMigratedSettings();
    ui::Image::named(launchImageName());
    pushRegistration::enablePushNotifications();
    prepareLocationService();
    launch_reports::reportApplicationOpened();
    // Has to come before the migration below, which asks for the current reachability.
    watchReachability();
    KPImageManager::sharedImageManager().setNetworkManager(shared(&VZTNetworkingManager::sharedInstance()));
    configureAudioMixing();
    VZTPrefetchManager::sharedInstance().setupListenersForPrefetching();

    // The migration below puts its overlay on this window and dereferences m_window without a
    // check, so the window must exist by then.
    initWindowRootVC();
    // A launch without a push passes an empty payload. The manager has to be listening for the end
    // of the splash before the migration's completion below can let the splash go.
    VZTPushNotificationManager::defaultManager().handlePushNotificationFromLaunch(
        options.remoteNotification.value_or(QVariantMap()), {});
    m_observations.push_back(notifications().observe(kVZTAlertCenterUnreadCountChangedNotification,
        &VZTAlertCenterDataManager::sharedManager(), [](const Notification&) { updateBadge(); }));
    // The launch continues in the same way whether or not anything was moved, so the flag is
    // ignored. The saved configuration is loaded first because the next call asks whether there is
    // one.
    migrateAlertCenterDataIfNeededWithCompletion(guarded(this, [this](bool) {
        VZTConfigManager::sharedManager().loadSavedConfig();
        ensurePresenceOfConfigAndBeginSplashAnimationIfSplashIsShown();
    }));

    audience::start();
    VZTAnalyticsManager::sharedManager().trackAppLaunch();
    // Must stay after initWindowRootVC, whose opening sequence still needs the day part of the
    // previous visit.
    VZTAppSettings::setPreviousSessionDayPart(VZTAppSettings::currentDayPartAdjustedForSettingsPreferences());
    m_locationManager.startUpdatingLocation();
    markForegroundSoon();
    crash_reporter::start();
    if (device::systemVersionIsAtLeast(9.0))
        launch_reports::registerForAppIndexing();
}

// Passes on only whether location may be used. Updates themselves start near the end of
// handleLaunch.
void VZTAppDelegate::prepareLocationService()
{
    EngagementClient::shared().setLocationAuthorized(m_locationManager.isAuthorized());
}

void VZTAppDelegate::watchReachability()
{
    KPANReachability::sharedInstance().setHostName(
        configuration::value("network/reachabilityHost"), kReachabilityTimeout);
    m_observations.push_back(notifications().observe(KPANReachabilityChangedNotification,
        [](const Notification&) { VZTOfflineExperienceManager::showFirstLaunchOfflineMessageIfNecessary(); }));
}

// Called from handleLaunch, or from the first foreground after a launch into the background.
void VZTAppDelegate::initWindowRootVC()
{
    // Bars take their look on entering a window, which a window that opens late must not miss.
    VZTAppAppearance::setup();

    m_window = make<VZTMainWindow>();
    const auto root = make<VZTMainPlaceHolderViewController>();
    statusBarRequests::setStatusBarDelegate(root);
    m_window->setRootViewController(root);
    m_window->makeKeyAndVisible();
    // This is usually the first call to viewDeckController(), and so the one that builds the
    // drawer.
    root->setMainContainerVC(viewDeckController());
    viewDeckController()->presentAppOpenSequenceFromLaunch(true);
}

const std::shared_ptr<VZTViewDeckController>& VZTAppDelegate::viewDeckController()
{
    if (m_viewDeckController)
        return m_viewDeckController;

    // The member is set before the router is installed, so a call back into this method during
    // setup finds this drawer and does not make a second one.
    const auto& drawer = m_viewDeckController = make<VZTViewDeckController>(make<VZTMenuViewController>());
    installAppRouter(drawer);
    drawer->setBounceDurationFactor(1.0);
    drawer->setBounceOpenSideDurationFactor(0.8);
    drawer->setPanningMode(ui::DrawerController::PanningMode::CenterView);
    drawer->setCenterHiddenInteractivity(ui::DrawerController::CenterHiddenInteractivity::TapToClose);
    drawer->setElastic(true);
    drawer->view()->setBackgroundColor(Qt::white);
    return drawer;
}

// Offline, or with nothing to move, the completion runs before this method returns and no overlay
// appears. Otherwise it runs once the migration has finished or failed.
void VZTAppDelegate::migrateAlertCenterDataIfNeededWithCompletion(std::function<void(bool)> completion)
{
    const bool isOffline = KPANReachability::sharedInstance().currentStatus() == KPANReachability::Status::NotReachable;
    if (isOffline || !VZTAlertCenterDataManager::dataAvailableForMigration())
        return completion(false);
    migrateSavedArticles(
        ui::ProgressOverlay::showAddedTo(*m_window, true, "Moving saved articles to Inbox"), completion);
}

// With a stored configuration the application begins at once and refreshes it alongside. Without
// one it has to wait for the fetch, and a failure there ends in the offline error.
void VZTAppDelegate::ensurePresenceOfConfigAndBeginSplashAnimationIfSplashIsShown()
{
    auto& manager = VZTConfigManager::sharedManager();
    if (manager.hasConfig()) {
        // This callback captures nothing, so unlike the one below it has no need of guarded. An
        // error leaves the stored configuration in use.
        manager.fetchConfigWithCompletion([](const std::optional<Error>& error) {
            configurationLoaded();
            // The stored configuration may name the radio's document at an address that has changed since.
            if (!error)
                fetchRadioConfig();
        });
        return beginWithConfiguration();
    }

    manager.fetchConfigWithCompletion(guarded(this, [this](const std::optional<Error>& error) {
        if (error)
            return VZTOfflineExperienceManager::showConfigRetrievalErrorAndKillApp();
        beginWithConfiguration();
        configurationLoaded();
    }));
}

// Runs at launch and again at each return to the foreground, so its steps have to bear being
// repeated.
void VZTAppDelegate::beginWithConfiguration()
{
    liveTray().setupFramesAndRecognizersForPersistentVideoExperience();
    viewDeckController()->beginSplashAnimationIfSplashIsPresent();
    fetchRadioConfig();
}

} // namespace vzt
