/*
 * Turns push payloads into alerts, opened stories and inbox items. A push that opens the
 * application is parked in m_launchPushPayload, waits for the splash to go if there is one, and
 * then opens its content directly. A push that arrives during use goes through the same fetch but
 * ends in an alert, whose buttons act on the ResolvedPush. The remaining methods read single
 * values from the payload or build an item from it, and the push router uses some of them too.
 */
#include "app/push/VZTPushNotificationManager.h"

#include "clients/engagement/EngagementClient.h"
#include "content/access/VZTDataProviderResponse.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "content/model/VZTItemModel.h"
#include "content/text/VZTDateUtil.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Numbers.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

using Request = VZTDeepLinkRequest;

/// Null unless the value is a text.
QString textIn(const QVariantMap& payload, const QString& key)
{
    // toString() would turn the number 42 into "42". The type check makes such a value null
    // instead.
    const QVariant value = payload.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

/// A push whose content has been fetched, as far as it could be.
struct ResolvedPush {
    QVariantMap payload;
    VZTDeepLinkManager::Request request;
    /// What the fetch of the item answered; none for a request that needs no item.
    std::shared_ptr<const VZTDataProviderResponse> fetched;
    // Derived from fetched, so it has to be declared after it: members are initialized in the
    // order of declaration.
    VZTDeepLinkManager::Item item = fetched ? fetched->dataObject : nullptr;

    void open() const
    {
        // Only a story has a read state to set. Other kinds of item, and a missing one, fail the
        // cast and skip this.
        if (const auto story = std::dynamic_pointer_cast<VZTItemModel>(item))
            VZTAlertCenterDataManager::sharedManager().setReadStateForItemWithGUID(story->guid(), true, true);
        // A story that could not be fetched opens nothing, so the reader is told why, as for a link.
        VZTDeepLinkManager::defaultManager().presentFetchedRequest(request, fetched.get());
    }

    void share() const
    {
        request->setRequestAction(Request::Action::Share);
        present(item ? item : VZTPushNotificationManager::itemModelFromPayload(payload, false));
    }

    // Subscribes without presenting anything, unlike the other two buttons.
    void follow() const
    {
        request->setRequestAction(Request::Action::Follow);
        VZTPushNotificationManager::subscribeToTopicOfPayload(payload);
    }

    void present(const VZTDeepLinkManager::Item& content) const
    {
        VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(
            request, content);
    }
};

bool offersFollow(Request::Category category)
{
    using enum Request::Category;
    return category == EveryoneSlug || category == EveryoneSlugLink || category == LiveVideoSlug;
}

// A push that is only a message has nothing to view, so it gets no View button, and with no text
// either it gets no alert. Buttons keep a fixed order: a story in the category EveryoneSlug gets
// View, dismiss, Share and Follow.
void showAlert(const ResolvedPush& push)
{
    const Request& request = *push.request;
    const bool isOnlyAMessage = request.requestType() == Request::Type::Message;
    if (isOnlyAMessage && request.message().isEmpty())
        return;

    std::vector<KPAlertButtonItem> buttons;
    // The buttons hold copies of the push, because they are pressed after this function has
    // returned.
    if (!isOnlyAMessage)
        buttons.push_back({"View", [push] { push.open(); }});
    buttons.push_back(KPAlertButtonItem::dismissButton());
    if (request.requestCategory() != Request::Category::None)
        buttons.push_back({"Share", [push] { push.share(); }});
    if (offersFollow(request.requestCategory()))
        buttons.push_back({"Follow", [push] { push.follow(); }});

    // From 8.0 on the message is shown as the title, and before that as the body below an empty
    // title.
    const bool textIsTitle = device::systemVersionIsAtLeast(8.0);
    // The dismiss button is added unconditionally, so the list has a front. For a message without
    // a category it is the only button, and the list of others is empty.
    KPAlertManager::showAlertViewWithTitle(textIsTitle ? request.message() : QString(),
        textIsTitle ? QString() : request.message(), buttons.front(), {buttons.begin() + 1, buttons.end()});
}

// Reads content made of a kind and a value. The pieces "video" and "123" give the item a video
// with the ID 123, while "category" and a name set its section. Web addresses and other kinds
// leave the item alone.
void describeContent(VZTItemModel& item, const QString& content)
{
    if (content.contains("http:"))
        return;
    // Splitting yields at least one piece, even for an empty text, so first() and last() have
    // something to read.
    const QStringList pieces = content.split(VZTPushPayloadDelimiter);
    if (pieces.first() == "video" || pieces.first() == "livevideo") {
        const auto video = make<VZTVideo>();
        video->setVideoID(longLongValue(pieces.last()));
        item.setVideos({video});
    } else if (pieces.first() == "category") {
        item.setSection(pieces.last());
    }
}

} // namespace

// Parks the push until the splash has gone. There is room for one, so a later push replaces an
// earlier one that is still waiting.
void VZTPushNotificationManager::handlePushNotificationFromLaunch(const QVariantMap& payload, const QString& action)
{
    if (!Request::doesPushPayloadNeedProcessing(payload))
        return;
    m_launchPushPayload = payload;
    m_launchPushAction = action;
    m_splashScreenIsFullyDismissed = notifications().observe(kSplashScreenIsFullyDismissedNotification, [this](auto&) {
        // Cancelled on the first call, so a later dismissal does not come back here.
        m_splashScreenIsFullyDismissed.cancel();
        handleSavedLaunchPushPayload();
    });
}

// With no splash to wait for, the push passes through the same two members but is taken up at
// once.
void VZTPushNotificationManager::handlePushNotificationFromInactive(const QVariantMap& payload, const QString& action)
{
    if (!Request::doesPushPayloadNeedProcessing(payload))
        return;
    m_launchPushPayload = payload;
    m_launchPushAction = action;
    handleSavedLaunchPushPayload();
}

void VZTPushNotificationManager::handleSavedLaunchPushPayload()
{
    // The exchange empties both members as it reads them, so a parked push is opened only once.
    if (!m_launchPushPayload.isEmpty())
        handlePushNotification(std::exchange(m_launchPushPayload, {}), true, std::exchange(m_launchPushAction, {}));
}

void VZTPushNotificationManager::handlePushNotification(const QVariantMap& payload, const QString& action)
{
    handlePushNotification(payload, false, action);
}

// Fetches the item that the push refers to and then either opens it or asks. Both the parked
// pushes and those that arrive during use come through here.
void VZTPushNotificationManager::handlePushNotification(
    const QVariantMap& payload, bool fromLaunch, const QString& action)
{
    VZTDeepLinkManager::defaultManager().fetchItemOf(Request::requestFromPayload(payload, action),
        [payload, fromLaunch](const VZTDeepLinkManager::Request& request, const VZTDataProviderResponse* response) {
            // A payload that makes no known request is dropped without a word to the reader.
            if (request->requestType() == Request::Type::Unknown)
                return;
            // The response is copied because the alert's buttons may need it long after this
            // callback has ended. It stays null when the request needs no item.
            const ResolvedPush push{
                payload, request, response ? std::make_shared<const VZTDataProviderResponse>(*response) : nullptr};
            // A parked push opens without a question. In the other case the reader may be busy
            // with something else, so an alert leaves the choice to them.
            if (fromLaunch)
                push.open();
            else
                showAlert(push);
        });
}

// Silent means without a message. Returning false tells the router to treat the push as one meant
// for the reader.
bool VZTPushNotificationManager::handleSilentPushNotification(
    const QVariantMap& payload, std::function<void(VZTFetchResult)> fetchCompletion)
{
    if (!Request::messageFromPayload(payload).isEmpty())
        return false;
    // Begun before the fetch, so that the system grants time for it in the background. The task
    // goes along with the request.
    const auto task = lifecycle::beginBackgroundTask([] { qInfo("background fetch task killed"); });
    VZTNetworkingManager::sharedInstance().cacheWatchkitData(std::move(fetchCompletion), false, task);
    return true;
}

bool VZTPushNotificationManager::shouldStoreInboxAlert(const QVariantMap& payload)
{
    return messageTypeFromPayload(payload) == MessageType::Inbox && !inboxTitleFromPayload(payload).isEmpty();
}

// Builds an item from the payload alone, without a fetch, for the inbox and for sharing. Each call
// generates a new guid, so two calls with one payload give two different items.
std::shared_ptr<VZTItemModel> VZTPushNotificationManager::itemModelFromPayload(
    const QVariantMap& payload, bool isRichMessage)
{
    const QString content = textIn(payload, VZTPushPayloadContentKey);
    // Fixed to UTC and en_US, so the literal GMT is true and the reader's language has no
    // influence. Five past two in the afternoon on 5 March 2020 becomes "03/5/2020 14:05:00 GMT".
    const DateFormat arrival
        = VZTDateUtil::dateFormatterWithDateFormat("MM/d/yyyy HH:mm:ss 'GMT'", QTimeZone::utc(), "en_US");

    const auto item = make<VZTItemModel>();
    item->setGuid(VZTItemModel::generateUniqueIDForInboxPushPayload());
    item->setTitle(inboxTitleFromPayload(payload));
    item->setLink(content);
    item->setIsRichMessage(isRichMessage);
    // The date is the time at which the item is built, not one taken from the payload.
    item->setPubDate(arrival.format(clock::now()));
    describeContent(*item, content);
    item->setSlug(textIn(payload, VZTPushPayloadCustomAttributeKey));
    return item;
}

// The comparison is exact, so "Inbox" with a capital, a missing value and a value that is no text
// all give Unknown.
VZTPushNotificationManager::MessageType VZTPushNotificationManager::messageTypeFromPayload(const QVariantMap& payload)
{
    const QString type = textIn(payload, VZTPushPayloadMessageTypeKey);
    if (type == "lockscreen")
        return MessageType::LockScreen;
    if (type == "inbox")
        return MessageType::Inbox;
    return type == "both" ? MessageType::Both : MessageType::Unknown;
}

QString VZTPushNotificationManager::inboxTitleFromPayload(const QVariantMap& payload)
{
    return textIn(payload, VZTPushPayloadInboxTitleKey);
}

bool VZTPushNotificationManager::contentAvailableFromPayload(const QVariantMap& payload)
{
    // The flag sits one level down. A payload without that inner map yields an empty one to look
    // in.
    return boolOf(payload.value(VZTPushPayloadApsKey).toMap().value(VZTPushPayloadContentAvailableKey));
}

// Returns the slug only when the subscription is made by this call. followInBackground relies on
// that to know whether there is something to store.
QString VZTPushNotificationManager::subscribeToTopicOfPayload(const QVariantMap& payload)
{
    const QString slug = textIn(payload, VZTPushPayloadCustomAttributeKey);
    // The check against the known slugs keeps a repeated Follow from being tracked and sent a
    // second time.
    if (slug.isEmpty() || VZTAlertCenterDataManager::sharedManager().slugs().contains(slug))
        return {};
    VZTAnalyticsManager::sharedManager().trackSlugSubscriptionFromNotification(slug);
    EngagementClient::shared().user().addToCustomAttributeArray(kEngagementTagsKey, slug);
    return slug;
}

} // namespace vzt
