/*
 * Takes what reaches the application from outside (links, activities handed over, watch requests,
 * pushes, media commands) and passes it on to the deep link manager, the push router or the radio.
 * Web links to the news server are rewritten as vztnewsiphone links, so they end in the same
 * method as links opened directly. Pushes meet in routePush, which notes the application's state
 * as they arrive. Links and pushes both ask whether the splash is still up, as that decides which
 * road they take.
 */
#include "app/VZTAppDelegate.h"

#include "app/push/PushRegistration.h"
#include "app/push/PushRouting.h"
#include "app/shell/VZTViewDeckController.h"
#include "app/watch/WatchRequests.h"
#include "content/settings/VZTAppSettings.h"
#include "features/radio/VZTDrovellPluginUtil.h"
#include "kit/links/Handoff.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/RadioControl.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"

namespace vzt {

// Reads the member and not viewDeckController(), which would make the controller just to answer a
// question. With no controller yet, the answer is false.
bool VZTAppDelegate::isPresentingSplash() const
{
    // Content presented while the disc shrinks away after the splash would go with it, so it waits for the end too.
    return m_viewDeckController
        && (m_viewDeckController->isPresentingSplash() || m_viewDeckController->isRunningOpenSequence());
}

bool VZTAppDelegate::openURL(const Url& url)
{
    openWithDeepLinkUrl(url, false);
    return true;
}

void VZTAppDelegate::openWithDeepLinkUrl(const Url& url, bool isFromHandoff)
{
    if (isPresentingSplash())
        VZTDeepLinkManager::defaultManager().handleDeepLinkURLfromLaunch(url, isFromHandoff);
    else
        VZTDeepLinkManager::defaultManager().handleDeepLinkFromInactive(url, isFromHandoff);
}

bool VZTAppDelegate::continueUserActivity(const sys::UserActivity& activity)
{
    // The system's browser gets a web link only when handleUniversalLink declines it. The activity
    // counts as handled either way.
    if (activity.type == sys::kBrowsingWebActivityType) {
        if (activity.webpageUrl.isWeb() && !handleUniversalLink(activity.webpageUrl))
            sys::openUrl(activity.webpageUrl);
        return true;
    }
    // Nothing opens here. The flag stays in the defaults for the radio to find.
    if (activity.type == VZTHandoffTypeRadio) {
        UserDefaults::standard().setValue(VZTHandoffKeyRadioOpenedFromHandoff, true);
        return true;
    }
    // The activity carries a whole push payload, which is routed like a push that came without an
    // action or a completion.
    if (activity.userInfo.contains(VZTHandoffKeyPushCategory)) {
        routePush(activity.userInfo[VZTHandoffKeyPushCategory].toMap());
        return true;
    }

    // What is left is taken as an article's address in plain text, so it is escaped before it is
    // parsed. The result tells the system whether that gave a valid address.
    const Url article(percentEscape(activity.userInfo[VZTHandoffKeyArticleView].toString()));
    if (article)
        openWithDeepLinkUrl(article, true);
    return article.isValid();
}

bool VZTAppDelegate::handleUniversalLink(const Url& url)
{
    // Host names ignore case. A link to another host is declined, and the caller then sends it to
    // the browser.
    if (url.host().compare(Url(VZTAppSettings::baseServerURL()).host(), Qt::CaseInsensitive) != 0)
        return false;
    // The front page names no story or category, so being in the application is answer enough.
    if (url.path() == "/")
        return true;

    const QString identifier = itemIdentifierInLink(url.toString());
    const QStringList segments = url.pathSegments();
    if (!identifier.isEmpty())
        openWithDeepLinkUrl(Url("vztnewsiphone://link/story," + identifier), true);
    else if (segments.size() == 1)
        openWithDeepLinkUrl(Url("vztnewsiphone://link/category," + percentEscape(segments.first())), true);
    return !identifier.isEmpty() || segments.size() == 1;
}

void VZTAppDelegate::handleWatchRequest(const QVariantMap& request, WatchReply reply)
{
    // A launch into the background for the watch has made no radio yet.
    RadioControl::install(VZTDrovellPluginUtil::sharedInstance());
    handleWatchKitExtensionRequest(request, std::move(reply), updateBadge);
}

std::vector<sys::NotificationCategory> VZTAppDelegate::notificationCategories() const
{
    return pushRegistration::createPushCategories();
}

void VZTAppDelegate::didRegisterForRemoteNotifications(const QByteArray& deviceToken)
{
    pushRegistration::didRegisterWithDeviceToken(deviceToken);
}

void VZTAppDelegate::didReceiveRemoteNotification(const QVariantMap& payload, Completion fetchCompletion)
{
    EngagementClient::shared().didReceiveRemoteNotification(payload);
    routePush(payload, {}, std::move(fetchCompletion));
}

// The completion runs as soon as the push is routed and does not wait for a fetch that routing may
// have started. It is therefore kept out of routePush.
void VZTAppDelegate::handleActionWithIdentifier(
    const QString& action, const QVariantMap& payload, Completion completion)
{
    EngagementClient::shared().didHandleAction(action, payload);
    routePush(payload, action);
    if (completion)
        completion();
}

// State is read at this moment and travels with the push, so later steps judge by the time of
// arrival.
void VZTAppDelegate::routePush(const QVariantMap& payload, const QString& action, Completion fetchCompletion)
{
    handleNotification(
        {payload, action, m_applicationDidEnterForeground, isPresentingSplash(), std::move(fetchCompletion)});
}

// On newer systems the radio hears these commands itself.
void VZTAppDelegate::remoteControlReceivedWithEvent(sys::nowPlaying::Command command)
{
    using enum sys::nowPlaying::Command;
    if (device::systemVersionIsAtLeast(8.2) || !radioControl().hasLaunchedRadioOnce())
        return;
    // Three commands share one notification, so the receiver has to work out from the radio's
    // state whether to start or stop. Commands other than these and NextTrack are dropped.
    if (command == Play || command == Pause || command == TogglePlayPause)
        notifications().post(kVZTDidReceiveTogglePlayPauseRemoteControlEventNotification, shared(this));
    else if (command == NextTrack)
        notifications().post(kVZTDidReceiveSkipTrackRemoteControlEventNotification, shared(this));
}

} // namespace vzt
