/*
 * Follows the application in and out of the foreground, keeping the badge, the session's settings
 * and m_applicationDidEnterForeground in step. The flag turns true three seconds after an opening
 * and false on leaving, and routePush hands it on with each push.
 */
#include "app/VZTAppDelegate.h"

#include "app/push/PushRegistration.h"
#include "app/shell/VZTViewDeckController.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/settings/VZTAppSettings.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAkamaiAnalytics.h"

namespace vzt {

void VZTAppDelegate::applicationWillEnterForeground()
{
    // The window is missing only after a launch into the background. Making it also starts the
    // opening sequence, as for a launch.
    if (m_window)
        viewDeckController()->presentAppOpenSequenceFromLaunch(false);
    else
        initWindowRootVC();
    ensurePresenceOfConfigAndBeginSplashAnimationIfSplashIsShown();

    // Only now, because the opening above compares with the day part of the last visit.
    VZTAppSettings::setPreviousSessionDayPart(VZTAppSettings::currentDayPartAdjustedForSettingsPreferences());
    markForegroundSoon();
    VZTNetworkingManager::sharedInstance().cacheWatchkitData({}, false);
    pushRegistration::registerForWatchTag();
}

void VZTAppDelegate::applicationDidBecomeActive()
{
    updateBadge();
    sys::cancelAllNotifications();
}

void VZTAppDelegate::applicationWillResignActive()
{
    updateBadge();
    VZTAppSettings::setPreviousSessionEndedDate(clock::now());
    VZTAppSettings::setNoLongerFirstRun();
    m_applicationDidEnterForeground = false;
}

void VZTAppDelegate::applicationDidEnterBackground()
{
    // A timer left running could mark the application as in front while it is in the background.
    m_foregroundTimer.stop();
    m_applicationDidEnterForeground = false;
}

void VZTAppDelegate::applicationWillTerminate()
{
    VZTAkamaiAnalytics::deinitAkamaiAnalytics();
}

void VZTAppDelegate::markForegroundSoon()
{
    m_foregroundTimer.start(3s, [this] { m_applicationDidEnterForeground = true; });
}

void VZTAppDelegate::updateBadge()
{
    const bool isHidden = VZTAppSettings::shouldHideUnreadBadges();
    // Hidden badges show 0 whatever the count, and a negative count is raised to 0.
    sys::setBadgeNumber(isHidden ? 0 : std::max(VZTAlertCenterDataManager::sharedManager().unreadCount(), 0));
}

} // namespace vzt
