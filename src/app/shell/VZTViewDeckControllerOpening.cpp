/*
 * Runs the open sequence at launch and after a long absence. A cover hides the window while an
 * empty centre, the primary navigation and the splash are stacked up; the sequence then waits for
 * beginSplashAnimationIfSplashIsPresent. From there the delegate calls drive it: the home screen
 * is loaded as the splash is about to go, the navigation animates away once it has gone, and the
 * end is announced last. The splash and navigation pointers are set and cleared as a pair, and the
 * running flag decides who announces the end.
 */
#include "app/shell/VZTViewDeckController.h"

#include "app/shell/menu/VZTMenuViewController.h"
#include "app/shell/opening/RatePrompt.h"
#include "app/shell/opening/VZTSplashViewController.h"
#include "app/shell/primary_nav/VZTPrimaryNavViewController.h"
#include "content/model/VZTChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/sections/VZTIndexViewController.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/theme/Colors.h"
#include "kit/widgets/StatusBarRequests.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/core/Window.h"

namespace vzt {
namespace {

constexpr QSizeF kCoverLogoSize{320, 350};
// An absence has to exceed this before the day part is even compared.
constexpr int kShortestAbsenceHours = 2;
/// After so long the same day part is another day's.
constexpr int kNewDayHours = 23;

// Set when the first sequence ends and never reset, so a later replay does not turn it back to
// false.
bool s_hasSplashEverBeenDismissed = false;

} // namespace

bool VZTViewDeckController::hasSplashEverBeenDismissed()
{
    return s_hasSplashEverBeenDismissed;
}

void VZTViewDeckController::presentAppOpenSequenceFromLaunch(bool isFromLaunch)
{
    if (!isFromLaunch && !shouldReplayOpenSequence())
        return;
    // Comes first, so that the reader does not see screens being closed and the centre being
    // emptied.
    presentFakeSplashScreen();
    if (!isFromLaunch)
        prepareForAppOpenSequence();
    displayPlaceholderInCenterView();

    // The static cast relies on displayPlaceholderInCenterView having just installed a
    // VZTNavigationController.
    const auto center = std::static_pointer_cast<VZTNavigationController>(centerController());
    const auto primaryNav
        = std::dynamic_pointer_cast<VZTPrimaryNavViewController>(center->presentPrimaryNavigationAnimated(false));
    Q_ASSERT_X(primaryNav, Q_FUNC_INFO, "the application's router is not installed");
    m_presentedPrimaryNavViewController = primaryNav;
    primaryNav->setInteractive(false);
    // From the start, because a memory warning can end the splash before its intro begins.
    primaryNav->setDelegate(weak(this));

    m_presentedSplashViewController = make<VZTSplashViewController>();
    m_presentedSplashViewController->setDelegate(weak(this));
    // The cover goes only when the splash is in place; removed earlier, it would reveal the
    // navigation beneath.
    primaryNav->presentViewController(
        m_presentedSplashViewController, false, guarded(this, [this] { removeFakeSplashScreen(); }));
}

bool VZTViewDeckController::shouldReplayOpenSequence() const
{
    if (!indexPageIsPresented() || !VZTAppSettings::hoursSincePreviousSessionEndedExceeds(kShortestAbsenceHours))
        return false;
    // After 3 hours the sequence replays only if the day part has changed. After 24 hours it
    // replays even in the same day part.
    return VZTAppSettings::currentDayPartAdjustedForSettingsPreferences() != VZTAppSettings::previousSessionDayPart()
        || VZTAppSettings::hoursSincePreviousSessionEndedExceeds(kNewDayHours);
}

bool VZTViewDeckController::indexPageIsPresented() const
{
    const auto center = std::dynamic_pointer_cast<VZTNavigationController>(centerController());
    if (!center)
        return true;
    // A modal screen hides the menu and the centre, so it alone decides: the navigation and the
    // settings count as choosing, anything else as reading.
    if (presentedViewController())
        return presentsPrimaryNavOrSettings();
    if (isLeftSideOpen())
        return true;

    // The menu's pagers are plain ones; the pager of articles is a subclass.
    const ui::ViewController* top = center->topViewController().get();
    // typeid compares the exact class, where a dynamic_cast would also accept the pager of
    // articles and so let the sequence interrupt a reader. Index screens are matched with their
    // subclasses. An empty stack counts as reading.
    return top && (typeid(*top) == typeid(ui::PageViewController) || dynamic_cast<const VZTIndexViewController*>(top));
}

bool VZTViewDeckController::presentsPrimaryNavOrSettings() const
{
    const auto presented = presentedViewController();
    return presented
        && (std::dynamic_pointer_cast<VZTPrimaryNavViewController>(presented) || m_menu->isSettingsScreen(*presented));
}

void VZTViewDeckController::prepareForAppOpenSequence()
{
    // Only these two are dismissed; an article or a browser presented over the drawer stays.
    if (presentsPrimaryNavOrSettings())
        dismissViewController(false);
    if (isLeftSideOpen()) {
        closeLeftView(false);
        m_menu->cancelSearch();
    }
}

void VZTViewDeckController::presentFakeSplashScreen()
{
    // Drops an earlier cover first, so that there is never more than one. Without a key window
    // none is put up, and the later removal finds nothing to do.
    removeFakeSplashScreen();
    ui::Window* window = ui::Window::keyWindow();
    if (!window)
        return;
    m_fakeSplashScreen = window->add(ui::screen::bounds());
    m_fakeSplashScreen->setBackgroundColor(colors::white());
    const auto logo = m_fakeSplashScreen->add<ui::ImageView>(ui::centered(kCoverLogoSize, ui::screen::bounds()));
    logo->setContentMode(ui::ContentMode::ScaleAspectFit);
    logo->setImage(ui::Image::named("splash_vztnewslogo"));
}

void VZTViewDeckController::removeFakeSplashScreen()
{
    // The member is cleared before the view is removed, so a repeated call does nothing.
    if (const auto cover = std::exchange(m_fakeSplashScreen, nullptr))
        cover->removeFromSuperview();
}

void VZTViewDeckController::displayPlaceholderInCenterView()
{
    // The new stack replaces the one the reader left, and its blank screen stays until the home
    // screen is requested.
    const auto navigation = make<VZTNavigationController>();
    navigation->setViewControllers({make<ui::ViewController>()});
    setCenterController(navigation);
}

void VZTViewDeckController::beginSplashAnimationIfSplashIsPresent()
{
    if (!isPresentingSplash()) {
        // Those who wait for the splash to go must hear of it even when there is none, or they
        // would wait for good.
        notifications().post(kSplashScreenIsFullyDismissedNotification);
        m_ratePrompt->calculateAndShowRateAndReviewPopup();
        return;
    }
    m_presentedPrimaryNavViewController->setSelectedSectionAccordingToSettings();
    // Raised before the animation starts, because primaryNavDidDismissAfterSplashAnimation
    // announces the end only if it finds this set.
    m_isSplashScreenCurrentlyPresented = true;
    statusBarRequests::setStatusBarHidden(true);
    m_presentedSplashViewController->beginSplashAnimation();
}

void VZTViewDeckController::splashViewControlerWillDismiss(VZTSplashViewController& splash)
{
    // Ignores a splash that a newer sequence has replaced.
    if (&splash != m_presentedSplashViewController.get())
        return;
    // Requested while the splash still covers the window, so that the home screen can be in place
    // when the disc shrinks away.
    displayCorrectHomeScreenViewControllerInCenterView();
    m_presentedPrimaryNavViewController->prepareForAnimatePostOpenState();
}

void VZTViewDeckController::splashViewControlerDidDismiss(VZTSplashViewController& splash)
{
    if (&splash != m_presentedSplashViewController.get())
        return;
    // The exchange clears the member but keeps the navigation alive for the length of the call.
    // Its end comes back through primaryNavDidDismissAfterSplashAnimation.
    std::exchange(m_presentedPrimaryNavViewController, nullptr)->animatePostOpenState();
    m_presentedSplashViewController = nullptr;
}

void VZTViewDeckController::primaryNavDidDismissAfterSplashAnimation()
{
    // If the splash ended before its intro, the flag is still false and nothing is posted here.
    // The later call of beginSplashAnimationIfSplashIsPresent then finds no splash and posts
    // instead, so the end is not announced too early.
    if (std::exchange(m_isSplashScreenCurrentlyPresented, false))
        notifications().post(kSplashScreenIsFullyDismissedNotification);
    s_hasSplashEverBeenDismissed = true;
    m_ratePrompt->calculateAndShowRateAndReviewPopup();
}

QString VZTViewDeckController::homeScreenViewControllerSectionTitle()
{
    // Only the DailyRewind day part has a home screen of its own; every other one leads to the top
    // stories.
    const bool isEvening
        = VZTAppSettings::currentDayPartAdjustedForSettingsPreferences() == VZTDaypartType::DailyRewind;
    return isEvening ? VZTSectionTitleDailyRewind : VZTSectionTitleTopStories;
}

void VZTViewDeckController::displayCorrectHomeScreenViewControllerInCenterView()
{
    presentSectionWithTitle(homeScreenViewControllerSectionTitle());
}

void VZTViewDeckController::presentSectionWithTitle(const QString& title)
{
    // The drawer does not swap the screen itself. It posts a Section request, the same way a link
    // from elsewhere would arrive, and leaves the centre to the menu.
    VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(
        make<VZTDeepLinkRequest>(VZTDeepLinkRequest::Type::Section, QString(), title));
}

} // namespace vzt
