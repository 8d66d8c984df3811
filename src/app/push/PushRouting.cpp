/*
 * Decides what becomes of a push. It is stored in the inbox if it belongs there, then a silent one
 * only refreshes the watch's data, and others go to the manager method that fits the application's
 * state. In the background nothing is shown, and only a chosen Follow has an effect.
 */
#include "app/push/PushRouting.h"

#include "app/push/VZTPushNotificationManager.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt {
namespace {

void storeInInbox(const QVariantMap& payload)
{
    auto& inbox = VZTAlertCenterDataManager::sharedManager();
    inbox.addItem(VZTPushNotificationManager::itemModelFromPayload(payload, true), true, true);
    inbox.save();
}

void followInBackground(const QVariantMap& payload)
{
    const QString slug = VZTPushNotificationManager::subscribeToTopicOfPayload(payload);
    // Empty when the push names no topic or the reader already follows it, so there is nothing new
    // to save.
    if (slug.isEmpty())
        return;
    auto& inbox = VZTAlertCenterDataManager::sharedManager();
    inbox.setSlugsEntry(slug, true);
    inbox.saveSlugs();
}

} // namespace

void handleNotification(const IncomingPush& push)
{
    auto& manager = VZTPushNotificationManager::defaultManager();
    if (manager.shouldStoreInboxAlert(push.payload))
        storeInInbox(push.payload);

    // The handler takes no result and may be empty, so this wrapper drops the result and checks
    // before calling.
    const auto fetched = [handler = push.backgroundFetchCompletionHandler](VZTFetchResult) {
        if (handler)
            handler();
    };
    if (manager.handleSilentPushNotification(push.payload, fetched))
        return VZTNetworkingManager::sharedInstance().cacheWatchkitData({}, false);

    // The order of the tests matters: an application in front for some seconds takes the first
    // road even if it is inactive, and the splash is considered only after that.
    const ApplicationState state = lifecycle::state();
    if (state == ApplicationState::Background) {
        if (push.action == VZTNotificationActionFollow)
            followInBackground(push.payload);
    } else if (state == ApplicationState::Active || push.applicationDidEnterForeground) {
        manager.handlePushNotification(push.payload, push.action);
    } else if (push.isPresentingSplash) {
        manager.handlePushNotificationFromLaunch(push.payload, push.action);
    } else {
        manager.handlePushNotificationFromInactive(push.payload, push.action);
    }
}

} // namespace vzt
