/*
 * Tells the engagement service about this device: its push token, its advertising identifier and
 * whether a watch is in use. enablePushNotifications asks the system for a token, which arrives
 * separately through didRegisterWithDeviceToken and becomes the user's identity. The inbox's slugs
 * double as a local record of what has been set.
 */
#include "app/push/PushRegistration.h"

#include "clients/engagement/EngagementClient.h"
#include "content/access/VZTDataProvider.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/launch/Application.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

namespace vzt::pushRegistration {
namespace {

constexpr QLatin1String kVZTMaidCustomAttributeKey("maid");
constexpr QLatin1String kVZTMaidAdSupportPrefix("maid:");
constexpr QLatin1String kHasAppleWatch("has-applewatch");

sys::NotificationAction newShareAction()
{
    return {.identifier = VZTNotificationActionShare, .title = "Share", .requiresAuthentication = true};
}

sys::NotificationAction newFollowAction()
{
    // Activation in the background means the choice reaches handleNotification without the
    // application coming to the front.
    return {VZTNotificationActionFollow, "Follow", sys::NotificationAction::Activation::Background};
}

sys::NotificationCategory categoryWithID(const QString& identifier, bool follow)
{
    sys::NotificationCategory category{identifier, {newShareAction()}};
    if (follow)
        category.actions.push_back(newFollowAction());
    return category;
}

void removeAllMAIDTags()
{
    auto& inbox = VZTAlertCenterDataManager::sharedManager();
    // keys() returns a list of its own, so entries can change during the loop. Only keys that
    // begin with "maid:" are switched off, and "has-applewatch" stays as it is.
    for (const QString& key : inbox.slugs().keys()) {
        if (key.startsWith(kVZTMaidAdSupportPrefix))
            inbox.setSlugsEntry(key, false);
    }
    EngagementClient::shared().user().setCustomAttribute(kVZTMaidCustomAttributeKey, QStringLiteral(""));
}

// A reader who has visited before gets nothing added, nor does a response without a migrated
// inbox.
void adoptMigratedItems(const VZTDataProviderResponse& response, bool hasVisited)
{
    const auto migrated = response.dataObjectAs<VZTMigratedInbox>();
    if (hasVisited || !migrated)
        return;

    auto& inbox = VZTAlertCenterDataManager::sharedManager();
    std::vector<VZTGuid> guids;
    for (const auto& item : migrated->items) {
        inbox.addItem(item, true, true);
        guids.emplace_back(item->guid());
    }
    // Items from the earlier service are marked as read together, so they do not show up as new.
    inbox.setReadStateForItemsWithGUIDs(guids, true);
}

} // namespace

std::vector<sys::NotificationCategory> createPushCategories()
{
    return {
        categoryWithID(VZTPushPayloadCategoryEveryone, false),
        categoryWithID(VZTPushPayloadCategoryEveryoneSlug, true),
        categoryWithID(VZTPushPayloadCategoryEveryoneSlugLink, true),
        categoryWithID(VZTPushPayloadCategoryEveryoneLink, false),
        categoryWithID(VZTPushPayloadCategoryTagged, false),
        categoryWithID(VZTPushPayloadCategoryTaggedLink, false),
        categoryWithID(VZTPushPayloadCategoryLiveVideo, false),
        categoryWithID(VZTPushPayloadCategoryLiveVideoSlug, false),
    };
}

void enablePushNotifications()
{
    sys::registerForRemoteNotifications();
    // The old identifier is cleared before the current one is set. The other way round, the
    // clearing would wipe the new value.
    removeAllMAIDTags();
    EngagementClient::shared().user().setCustomAttribute(
        kVZTMaidCustomAttributeKey, QString(kVZTMaidAdSupportPrefix + device::advertisingIdentifier()));
    registerForWatchTag();
}

void registerForWatchTag()
{
    auto& inbox = VZTAlertCenterDataManager::sharedManager();
    // Goes on only if a watch has been used and is not yet recorded. The entry written at the end
    // closes this door, so calling at every foreground does no repeated work.
    if (!UserDefaults::standard().contains(kIsWatchRegistered) || inbox.slugs().contains(kHasAppleWatch))
        return;
    if (device::systemVersionIsAtLeast(8.0))
        sys::registerForRemoteNotifications();
    EngagementClient::shared().user().setCustomAttribute(kHasAppleWatch, true);
    inbox.setSlugsEntry(kHasAppleWatch, true);
}

void didRegisterWithDeviceToken(const QByteArray& token)
{
    // Two hex digits for each byte: the bytes 0a ff 10 become "0aff10".
    const QString text = token.toHex();
    // The user is changed first, so the token is registered for the new identity and not the
    // previous one.
    EngagementClient::shared().changeUser(text);
    EngagementClient::shared().registerPushToken(text);
    VZTDataProvider::defaultProvider().migrateUAInboxItemForUser(text, adoptMigratedItems);
}

} // namespace vzt::pushRegistration
