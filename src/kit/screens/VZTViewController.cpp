/*
 * Turns notifications about the live tray, the configuration, bar heights and device orientation
 * into virtual hooks, and runs a screen's video player and progress overlay on top of them. The
 * status bar's height and hidden flag are shared by all screens, so a change applied through one
 * of them is read by the rest when they next work out their top spacing. Opening a video hides the
 * navigation bar, adds the player's view and animates it; the player's delegate calls later bring
 * the bar back and let the banner show again. The overlay and the sharing agent are made on first
 * use.
 */
#include "kit/screens/VZTViewController.h"

#include "content/access/VZTConfigManager.h"
#include "kit/screens/LayoutConstraint.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/LiveTray.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

constexpr qreal kAssumedBarHeightWithTicker = 77;
constexpr Seconds kTopSpacingDuration = 300ms;
constexpr Seconds kPlayerExpansionDuration = 200ms;
constexpr Seconds kBarFollowsPlayerDelay = 100ms;
constexpr QSizeF kOverlayMinimumSize(120, 120);
constexpr Seconds kOverlayMinimumShowTime = 1s;

// Shared by all instances: 20 + 60 of tray gives a top spacing of 80, and once one screen hides
// the bar the next reset on any screen gives 60.
qreal storedStatusBarHeight = ui::kStatusBarHeight;
bool rootHidesStatusBar = false;

} // namespace

VZTViewController::VZTViewController() = default;

VZTViewController::~VZTViewController()
{
    // The container is handed in by a caller, and its superview may outlive this screen, so it is
    // taken out here.
    if (m_bannerAdContainerView)
        m_bannerAdContainerView->removeFromSuperview();
}

void VZTViewController::setUp()
{
    // The handlers call virtual methods, so a subclass reacts by overriding the hook and needs no
    // subscription of its own.
    ViewController::setUp();
    const auto observe = [this](const QString& name, NotificationCenter::Handler handler) {
        m_observations.push_back(notifications().observe(name, guarded(this, std::move(handler))));
    };
    observe(kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged,
        [this](const Notification&) { persistentLiveVideoPositionDidChange(); });
    observe(kPersistentLiveVideoHeightChangedNotification,
        [this](const Notification&) { persistentLiveVideoHeightDidChange(); });
    observe(VZTConfigManagerConfigurationLoadedNotification,
        [this](const Notification& loaded) { didReceiveDataProviderConfigurationLoadedNotification(loaded); });
    observe(kVZTNavigationBarDidChangeHeight, [this](const Notification& change) {
        if (const auto bar = change.objectAs<VZTNavigationBar>())
            navigationBarDidChangeHeight(*bar);
    });
    observe(ui::kDeviceOrientationDidChangeNotification, [this](const Notification&) { orientationChanged(); });
}

void VZTViewController::viewDidLoad()
{
    // The banner's controller is tried here for a configuration that has arrived already; one that
    // loads later comes through the notification observed in `setUp`.
    ViewController::viewDidLoad();
    setNeedsStatusBarAppearanceUpdate();
    loadAdController();
}

void VZTViewController::viewDidAppear(bool animated)
{
    ViewController::viewDidAppear(animated);
    // Set before the call to the tray, so `isViewAppearing` is already true if that call leads
    // back here.
    m_isViewAppearing = true;
    liveTray().handleVZTViewControllerViewDidAppear();
}

void VZTViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    // The video is closed while `isViewAppearing` is still true; the flag drops only afterwards.
    tryClosingVideoControlOnViewDisAppear();
    m_isViewAppearing = false;
}

void VZTViewController::dismissModalViewController()
{
    dismissViewController(true);
}

void VZTViewController::presentItem(const std::shared_ptr<Object>& item)
{
    router().presentItem(item, shared(this), navigationController());
}

VZTAnalyticsManager& VZTViewController::analyticsManager()
{
    return VZTAnalyticsManager::sharedManager();
}

// The screen owns the agent, so the agent gets only a weak pointer back; a strong one would keep
// both alive for good. The overlay is passed as a callback, and so is made only when the agent
// asks for it.
const std::shared_ptr<VZTSocialAgent>& VZTViewController::socialAgent()
{
    if (!m_socialAgent) {
        m_socialAgent = make<VZTSocialAgent>();
        m_socialAgent->setViewController(weak(this), guarded(this, [this] { return progressHUD(); }));
    }
    return m_socialAgent;
}

std::shared_ptr<ui::ProgressOverlay> VZTViewController::progressHUD()
{
    // Loading the view may itself ask for the overlay.
    const auto host = view();
    if (!m_progressHUD) {
        m_progressHUD = host->add<ui::ProgressOverlay>();
        m_progressHUD->setMinSize(kOverlayMinimumSize);
        m_progressHUD->setMinShowTime(kOverlayMinimumShowTime);
    }
    return m_progressHUD;
}

void VZTViewController::showProgressHUDWithMessage(const QString& message)
{
    const auto overlay = progressHUD();
    overlay->setLabelText(message);
    overlay->setMode(ui::ProgressOverlay::Mode::Indeterminate);
    overlay->show(true);
}

// Goes through `progressHUD`, which loads the view and makes the overlay if there was none.
void VZTViewController::hideProgressHUD(bool animated)
{
    progressHUD()->hide(animated);
}

// The status bar and the live tray

qreal VZTViewController::statusBarHeight()
{
    return storedStatusBarHeight;
}

bool VZTViewController::shouldHideStatusBar()
{
    return rootHidesStatusBar;
}

void VZTViewController::setShouldHideStatusBar(bool hides)
{
    rootHidesStatusBar = hides;
}

void VZTViewController::applyStatusBarHidden(bool hidden, ui::StatusBarAnimation animation)
{
    // The stored height and flag change before the appearance update and the call to the tray,
    // because a root that answers `prefersStatusBarHidden` from `shouldHideStatusBar` would
    // otherwise report the old state.
    storedStatusBarHeight = hidden ? 0 : ui::kStatusBarHeight;
    ui::statusBar::setHidden(hidden, animation);
    setShouldHideStatusBar(hidden);
    setNeedsStatusBarAppearanceUpdate();
    liveTray().statusBarHeightDidChange(storedStatusBarHeight);
}

void VZTViewController::resetTopVerticalSpaceConstraintAnimated(bool animated, LayoutConstraint& constraint)
{
    // Settles layout that is already pending, so that the animation below moves only what the new
    // constant changes.
    view()->layoutIfNeeded();
    ui::animate(
        {.duration = animated ? kTopSpacingDuration : 0s},
        [&] {
            constraint.setConstant(statusBarHeight() + liveTray().visibleHeightOfPersistentLiveVideo());
            view()->layoutIfNeeded();
        },
        guarded(this, [this](bool) { postLiveVideoChangedContainerSize(); }));
}

// Not animated here. Until the splash has been dismissed the bar counts as 20 even when hidden:
// with a tray of 60 the constant stays 80 and does not drop to 60.
void VZTViewController::resetTopVerticalSpaceConstraintForStatusBarChange(LayoutConstraint& constraint)
{
    // The splash hides the bar only for its own time, so the screens behind it keep their place.
    const qreal statusBar = router().hasSplashEverBeenDismissed() ? statusBarHeight() : ui::kStatusBarHeight;
    constraint.setConstant(statusBar + liveTray().visibleHeightOfPersistentLiveVideo());
    view()->layoutIfNeeded();
    postLiveVideoChangedContainerSize();
}

void VZTViewController::postLiveVideoChangedContainerSize()
{
    notifications().post(kPersistentLiveVideoHeightChangedContainerSizeNotification);
}

// The navigation bar

std::shared_ptr<VZTNavigationBar> VZTViewController::navigationBar() const
{
    const auto navigation = navigationController();
    return navigation ? std::dynamic_pointer_cast<VZTNavigationBar>(navigation->navigationBar()) : nullptr;
}

// A real bar is measured. Without one the guess is 77 while there is breaking news, else the plain
// bar height.
qreal VZTViewController::navigationBarHeight() const
{
    if (const auto bar = navigationBar())
        return bar->height();
    return VZTBreakingNewsAgent::hasAvailableBreakingNews() ? kAssumedBarHeightWithTicker : ui::kBarHeight;
}

void VZTViewController::showNavigationBarHidden(bool hidden)
{
    // The wish is recorded even when there is no navigation controller to carry it out. A second
    // call with the same value stops here, so the bar is not animated twice.
    if (std::exchange(m_navBarHidden, hidden) == hidden)
        return;
    if (const auto navigation = navigationController())
        navigation->setNavigationBarHidden(hidden, true);
}

// The video player

std::shared_ptr<InlinePlayer> VZTViewController::playerForVideos(const VZTVideoList& videos)
{
    return router().makeVideoPlayer(videos, "");
}

void VZTViewController::playVideos(const VZTVideoList& videos)
{
    showNavigationBarHidden(true);
    // A local copy keeps the player alive through the calls below, even if one of them replaces
    // `m_currentPlayer`.
    const auto player = m_currentPlayer;
    // A player left over from a closed video is not reused: `m_isPlayerVisible` is false after a
    // collapse, so a new one is made.
    if (!m_isPlayerVisible || !player)
        return openPlayer(videos);

    player->setCurrentlyUsedForLiveContent(m_usePlayerForLiveVideo);
    player->setVideos(videos);
    if (m_autoPlayVideo)
        player->startPlayingVideoAtIndex(0);
}

void VZTViewController::openPlayer(const VZTVideoList& videos)
{
    const auto player = m_currentPlayer = playerForVideos(videos);
    // `playVideos` has hidden the bar already, so it must come back when no player could be made.
    if (!player)
        return showNavigationBarHidden(false);

    player->setAutoPlay(m_autoPlayVideo);
    player->setCurrentlyUsedForLiveContent(m_usePlayerForLiveVideo);
    player->setDelegate(weak(this));
    view()->addSubview(player->playerView());
    // The qualified call skips overrides and puts the player at its base frame at once. The
    // animation then calls the virtual one, so an override animates from that frame to its own.
    VZTViewController::startAnimatingExpansionOfPlayerView();
    player->expand(false);
    ui::animate(
        {.duration = kPlayerExpansionDuration}, [&] { startAnimatingExpansionOfPlayerView(); },
        guarded(this, [this](bool) { finishedAnimatingExpansionOfPlayerView(); }));
    m_isPlayerVisible = true;
}

void VZTViewController::startAnimatingExpansionOfPlayerView()
{
    if (!m_currentPlayer)
        return;
    // A playing size of 320 by 180 with a drawer header of 40 gives a frame of 320 by 220; with
    // the drawer hidden it stays 320 by 180.
    const qreal drawer = m_currentPlayer->hidesMoreDrawer() ? 0 : m_currentPlayer->drawerHeaderSize().height();
    m_currentPlayer->playerView()->setFrame({{0, 0}, m_currentPlayer->playingSize() + QSizeF(0, drawer)});
}

bool VZTViewController::isInviewVideoAndNotInlined() const
{
    return m_currentPlayer && m_currentPlayer->playerView()->superview() && !m_currentPlayer->isInlinedVideo();
}

void VZTViewController::tryClosingVideoControlOnViewDisAppear()
{
    const auto player = m_currentPlayer;
    if (player && !player->isCurrentlyFullScreen() && player->playerView()->superview())
        player->closeVideo();
}

void VZTViewController::orientationChanged()
{
    const auto player = m_currentPlayer;
    if (!player || player->isAdBrowserOpen() || !player->isCurrentlyPlayingVideo())
        return;
    const bool isFullScreen = player->isCurrentlyFullScreen();
    const auto orientation = ui::screen::orientation();
    // Acts only when the mode and the device disagree: full screen turned to portrait leaves it,
    // inline turned to landscape enters it. An inline player in portrait is left alone.
    if (isFullScreen ? ui::isPortrait(orientation) : ui::isLandscape(orientation))
        player->goFullScreenVideo(!isFullScreen);
}

void VZTViewController::videoHeaderWillExpand(InlinePlayer&)
{
    // The banner is barred at once, while the bar follows 100 ms later. The guard matters because
    // the screen may be gone by then.
    after(kBarFollowsPlayerDelay, guarded(this, [this] { hideNavBar(); }));
    setShowingInlineAd(false);
}

void VZTViewController::videoHeaderWillCollapse(InlinePlayer&)
{
    // Only the view is taken out; `m_currentPlayer` keeps the player, and clearing
    // `m_isPlayerVisible` is what makes the next `playVideos` open a new one.
    if (m_currentPlayer)
        m_currentPlayer->playerView()->removeFromSuperview();
    m_isPlayerVisible = false;
    setShowingInlineAd(true);
    after(kBarFollowsPlayerDelay, guarded(this, [this] { showNavBar(); }));
}

void VZTViewController::shareVideo(const std::shared_ptr<VZTVideo>& video)
{
    socialAgent()->shareVideo(video);
}

void VZTViewController::followVideo(const std::shared_ptr<VZTVideo>& video)
{
    if (!socialAgent()->followVideo(video))
        showSaveError("The video", VZTAlertCenterDataManager::databaseFilePath());
}

bool VZTViewController::videoIsFollowed(const std::shared_ptr<VZTVideo>& video)
{
    return socialAgent()->videoIsFollowed(video);
}

} // namespace vzt
