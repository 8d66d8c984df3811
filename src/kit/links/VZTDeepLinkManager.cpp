/*
 * Takes a URL through a chain of handlers and ends in a notification, an alert or a callback with
 * an item. A launch URL waits in the manager until the splash is gone, while others are handled at
 * once. The tag handler changes the followed topics and shows an alert; the generic handler
 * resolves a wrapped link to an item; the last one builds a request and fetches what it needs.
 * Both of the latter finish by posting a request and its item, which requestOf and itemOf read
 * back from the notification.
 */
#include "kit/links/VZTDeepLinkManager.h"

#include "clients/engagement/EngagementClient.h"
#include "content/access/VZTDataProvider.h"
#include "content/access/VZTOfflineExperienceManager.h"
#include "content/config/VZTConfig.h"
#include "content/text/Strings.h"
#include "kit/links/VZTControllerCapableOfPresentingInlineLink.h"
#include "kit/links/VZTTagSubscriptionDeepLinkRequest.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/Numbers.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTAlertCenterDataManager.h"

#include <QRegularExpression>

namespace vzt {
namespace {

using HandlerResult = VZTDeepLinkManager::HandlerResult;
using Item = VZTDeepLinkManager::Item;
using LinkCallbacks = VZTDeepLinkManager::LinkCallbacks;

constexpr QLatin1String kLinkKey("link=");
/// The application's own page among the system's settings.
constexpr QLatin1String kSystemSettingsUrl("app-settings:");

// Calling an empty std::function throws, so this check is what lets a caller leave out members of
// LinkCallbacks.
template <class Callback, class... Arguments>
void callIfSet(const Callback& callback, const Arguments&... arguments)
{
    if (callback)
        callback(arguments...);
}

void showItemWithID(const QString& itemID, const QString& link, const LinkCallbacks& callbacks)
{
    VZTDataProvider::defaultProvider().remoteItemWithID(itemID, [=](const VZTDataProviderResponse& response) {
        // The loading sign goes first, whether or not the fetch succeeded. Without an item, the
        // link itself becomes an embedded model, but only when not offline; offline, showItem may
        // not be called at all.
        callIfSet(callbacks.hideLoading);
        if (!response.hasError() && response.dataObject)
            return callIfSet(callbacks.showItem, response.dataObject);
        VZTOfflineExperienceManager::runBlockIfNotInOffline(
            [&] { callIfSet(callbacks.showItem, VZTItemModel::embeddedModelWithURL(link)); });
    });
}

void showLinkedItem(const QString& link, const LinkCallbacks& callbacks)
{
    VZTDataProvider::defaultProvider().remoteLinkedUrl(link, [=](const VZTDataProviderResponse& response) {
        callIfSet(callbacks.hideLoading);
        const auto content = response.hasError() ? nullptr : response.dataObjectAs<VZTItemRepresentable>();
        const auto item = content ? content->representativeModel() : nullptr;
        // A failed fetch, an answer without a representative model and an image all lead to the
        // same fallback, an item that embeds the link.
        callIfSet(callbacks.showItem, item && !item->isImage() ? item : VZTItemModel::embeddedModelWithURL(link));
    });
}

/// More topics than anyone follows by hand: what a link names past this is left alone, and the reader is told.
constexpr qsizetype kMostTagsFollowedByOneLink = 500;

/// Changes the engagement profile once for the whole link, and the slug table in memory. Answers how many of the topics
/// to follow were refused.
qsizetype changeFollowedTags(const VZTTagSubscriptionDeepLinkRequest& request)
{
    // The min keeps first() within the list. A link with 520 topics to add has 500 followed, and
    // the function answers 20. Topics to delete are not capped.
    const QStringList added = request.tagsToAdd.first(std::min(request.tagsToAdd.size(), kMostTagsFollowedByOneLink));
    auto& user = EngagementClient::shared().user();
    auto& store = VZTAlertCenterDataManager::sharedManager();
    user.addToCustomAttributeArray(kEngagementTagsKey, added);
    for (const QString& tag : added)
        store.setSlugsEntry(tag, true);
    // Removal comes after adding, so a topic named in both lists ends as false in the slug table.
    user.removeFromCustomAttributeArray(kEngagementTagsKey, request.tagsToDelete);
    for (const QString& tag : request.tagsToDelete)
        store.setSlugsEntry(tag, false);
    store.saveSlugs();
    return request.tagsToAdd.size() - added.size();
}

/// The alert's message, with a word on the topics that a link could not add.
QString withRefusal(const QString& message, qsizetype refused)
{
    if (refused <= 0)
        return message;
    return message
        + QString("\n\nA link can follow at most %1 topics; the other %2 were not followed.")
              .arg(kMostTagsFollowedByOneLink)
              .arg(refused);
}

void askToEnableNotifications(qsizetype refusedTags)
{
    // This stands in for the link's own title and message, so the count of refused topics has to
    // be passed along to be told here.
    KPAlertManager::showAlertViewWithTitle("Please Enable Notifications",
        withRefusal("You have notifications disabled please go to Setting to enable them", refusedTags),
        KPAlertButtonItem::okButton(), {{"Go to Settings", [] { sys::openUrl(Url(kSystemSettingsUrl)); }}});
}

void openStorePage()
{
    const auto config = VZTConfig::current();
    if (config && !config->rateAppURL().isEmpty())
        sys::openUrl(Url(percentEscape(config->rateAppURL())));
}

} // namespace

QString itemIdentifierInLink(const QString& link)
{
    // "story?id=34" gives 34 and "some-title-56" gives 56; "title-56?id=34" gives 34, since the
    // query is tried first. The id must directly follow the question mark, and the digits after
    // the hyphen must end the link. A failed match captures an empty string.
    static const QRegularExpression inQuery(R"(\?id=(\d+))");
    static const QRegularExpression atEnd(R"(-(\d+)$)");
    const QString identifier = inQuery.match(link).captured(1);
    return identifier.isEmpty() ? atEnd.match(link).captured(1) : identifier;
}

void VZTDeepLinkManager::handleDeepLinkURLfromLaunch(const Url& url, bool isFromHandoff)
{
    m_launchDeepLinkUrl = url;
    m_launchIsFromHandoff = isFromHandoff;
    m_splashDismissed = notifications().observe(kSplashScreenIsFullyDismissedNotification, [this](const Notification&) {
        // Moving the subscription into a local ends it when this callback returns, so the saved
        // URL is handled for one splash notification and not again for a later one.
        const Subscription once = std::move(m_splashDismissed);
        handleSavedLaunchDeepLinkUrl();
    });
}

void VZTDeepLinkManager::handleDeepLinkFromInactive(const Url& url, bool isFromHandoff)
{
    m_launchDeepLinkUrl = url;
    m_launchIsFromHandoff = isFromHandoff;
    handleSavedLaunchDeepLinkUrl();
}

void VZTDeepLinkManager::handleSavedLaunchDeepLinkUrl()
{
    // Both saved values are cleared as they are read, so a URL is handled once. A second call
    // passes on an empty URL, which handleDeepLinkURL ignores.
    handleDeepLinkURL(std::exchange(m_launchDeepLinkUrl, {}), std::exchange(m_launchIsFromHandoff, false));
}

void VZTDeepLinkManager::handleDeepLinkURL(const Url& url, bool isFromHandoff)
{
    // The handlers run in this order until one answers something other than NotOfThisKind.
    // NothingToDo also stops the chain, so a URL of a known kind with unusable content brings no
    // update alert. An empty URL brings none either.
    if (url && handleTagSubscriptionDeepLinkRequest(url) == HandlerResult::NotOfThisKind
        && handleGenericDeepLinkRequest(url, isFromHandoff) == HandlerResult::NotOfThisKind
        && handleTwitterDeepLinkRequest(url) == HandlerResult::NotOfThisKind)
        alertUserToUnknownProtocolHostCombo();
}

void VZTDeepLinkManager::alertUserToUnknownProtocolHostCombo()
{
    KPAlertManager::showAlertViewWithTitle("Please update the app to use this feature.", {},
        KPAlertButtonItem::dismissButton(), {{"Update", openStorePage}});
}

HandlerResult VZTDeepLinkManager::handleTagSubscriptionDeepLinkRequest(const Url& url)
{
    if (url.scheme() != "vztnewstags" || url.host() != "change_tags")
        return HandlerResult::NotOfThisKind;
    const auto request = VZTTagSubscriptionDeepLinkRequest::requestFromURL(url);
    if (!request)
        return HandlerResult::NothingToDo;

    // The topics change before the notification check, so the choice is kept even when the reader
    // is only asked to enable notifications.
    const qsizetype refused = changeFollowedTags(*request);
    if (!sys::isRegisteredForRemoteNotifications()) {
        askToEnableNotifications(refused);
        return HandlerResult::Handled;
    }
    std::vector<KPAlertButtonItem> buttons;
    if (request->hasLink()) {
        buttons.push_back({request->buttonTitle,
            guarded(this, [this, link = request->buttonLink] { createAndPostGenericDeepLinkRequest(link, false); })});
    }
    KPAlertManager::showAlertViewWithTitle(
        request->title, withRefusal(request->message, refused), KPAlertButtonItem::okButton(), buttons);
    return HandlerResult::Handled;
}

HandlerResult VZTDeepLinkManager::handleGenericDeepLinkRequest(const Url& url, bool isFromHandoff)
{
    if (url.scheme() != "vztnewsapplink" || url.host() != "deeplink")
        return HandlerResult::NotOfThisKind;
    // Everything after the first "link=" belongs to the link, including its own ampersands:
    // "a=1&link='story?id=7&b=2'" gives "story?id=7&b=2" once the quotes are removed.
    const QString query = url.query().value_or(QString()).remove('\'');
    const qsizetype key = query.indexOf(kLinkKey);
    const Url link = key < 0 ? Url() : Url(percentEscape(query.mid(key + kLinkKey.size())));
    if (!link)
        return HandlerResult::NothingToDo;

    createAndPostGenericDeepLinkRequest(link, isFromHandoff);
    return HandlerResult::Handled;
}

HandlerResult VZTDeepLinkManager::handleTwitterDeepLinkRequest(const Url& url)
{
    const auto request = VZTDeepLinkRequest::requestFromDeepLinkURL(url);
    if (!request)
        return HandlerResult::NotOfThisKind;
    // The handler answers Handled before this runs. A request of type Unknown ends here without a
    // notification.
    fetchItemOf(request, guarded(this, [this](const Request& request, const VZTDataProviderResponse* response) {
        if (request->requestType() != VZTDeepLinkRequest::Type::Unknown)
            presentFetchedRequest(request, response);
    }));
    return HandlerResult::Handled;
}

void VZTDeepLinkManager::createAndPostGenericDeepLinkRequest(const Url& url, bool isFromHandoff)
{
    // The show and hide callbacks share this slot, so hiding finds the overlay that showing made.
    // The slot is weak and does not keep the overlay alive; without a key window it stays empty
    // and hiding does nothing.
    const auto overlay = std::make_shared<std::weak_ptr<ui::ProgressOverlay>>();
    const auto showOverlay = [overlay](const QString& text) {
        if (ui::Window* window = ui::Window::keyWindow())
            *overlay = ui::ProgressOverlay::showAddedTo(*window, true, text);
    };
    const auto hideOverlay = [overlay] {
        if (const auto shown = overlay->lock())
            shown->hide(true);
    };
    const auto post = guarded(this, [this, isFromHandoff](const Item& item) {
        const auto request = make<VZTDeepLinkRequest>();
        request->setIsFromHandoff(isFromHandoff);
        postDeepLinkRequestNeedsPresentingNotificationWithRequest(request, item);
    });
    processInlineLinkWithUrl(url, {showOverlay, hideOverlay, post}, isFromHandoff);
}

void VZTDeepLinkManager::processInlineLinkWithUrl(
    const Url& url, std::weak_ptr<VZTControllerCapableOfPresentingInlineLink> controller)
{
    // The screen is locked anew in each callback and not held during the fetch. If it closes
    // meanwhile, the result is dropped.
    const auto showOverlay = [controller](const QString& text) {
        if (const auto screen = controller.lock())
            screen->showProgressHUDWithMessage(text);
    };
    const auto hideOverlay = [controller] {
        if (const auto screen = controller.lock())
            screen->hideProgressHUD(true);
    };
    const auto present = [controller](const Item& item) {
        if (const auto screen = controller.lock())
            screen->presentItem(item);
    };
    processInlineLinkWithUrl(url, {showOverlay, hideOverlay, present});
}

void VZTDeepLinkManager::processInlineLinkWithUrl(const Url& url, LinkCallbacks callbacks, bool isFromHandoff)
{
    if (!url)
        return;
    const QString& link = url.toString();
    // Live video is settled before showLoading, so none of the callbacks is called for it.
    if (isLiveVideoURLString(link)) {
        liveTray().setIsFromHandoff(isFromHandoff);
        notifications().post(kHandleLiveVideoStreamsNotification);
        return;
    }

    QString itemID = itemIdentifierInLink(link);
    // A bare number such as 123456 matches neither pattern of itemIdentifierInLink, so it is taken
    // whole as the identifier.
    if (itemID.isEmpty() && intValue(link) != 0)
        itemID = link;
    callIfSet(callbacks.showLoading, VZTProgressHUDLoadingText);
    if (itemID.isEmpty())
        showLinkedItem(link, callbacks);
    else
        showItemWithID(itemID, link, callbacks);
}

void VZTDeepLinkManager::fetchRequestItem(
    const Request& request, std::function<void(const Request&, const Item&)> completion)
{
    // The lambda below calls completion without a check, so an empty one must not reach it. The
    // fetch still runs.
    if (!completion)
        return fetchItemOf(request, {});
    fetchItemOf(request, [completion](const Request& request, const VZTDataProviderResponse* response) {
        completion(request, response ? response->dataObject : nullptr);
    });
}

void VZTDeepLinkManager::fetchItemOf(
    const Request& request, std::function<void(const Request&, const VZTDataProviderResponse*)> completion)
{
    using enum VZTDeepLinkRequest::Type;
    const auto type = request ? request->requestType() : Unknown;
    // A null request counts as Unknown. Types that need no item complete before this function
    // returns, with a null response, which differs from a failed fetch: that one passes a
    // response.
    if (type != Story && type != Video && type != LiveVideo)
        return callIfSet(completion, request, nullptr);
    // The pointer refers to the callback's own argument, so completion has to read the response
    // before it returns.
    VZTDataProvider::defaultProvider().remoteItemWithID(
        request->guid(), [=](const VZTDataProviderResponse& response) { callIfSet(completion, request, &response); });
}

void VZTDeepLinkManager::presentFetchedRequest(const Request& request, const VZTDataProviderResponse* response)
{
    const Item item = response ? response->dataObject : nullptr;
    postDeepLinkRequestNeedsPresentingNotificationWithRequest(request, item);
    // The drawer opens no story or video without its item, which would leave the reader where they were without a
    // word. Live video still opens the tray.
    if (response && !item && request->requestType() != VZTDeepLinkRequest::Type::LiveVideo) {
        resetLastErrorTime();
        showError(*response);
    }
}

void VZTDeepLinkManager::postDeepLinkRequestNeedsPresentingNotificationWithRequest(
    const Request& request, const Item& item)
{
    QVariantMap userInfo{{VZTPresentDeepLinkRequestKey, QVariant::fromValue(request)}};
    // A null item, or one that is not a KPModel, leaves the key out, so readers must expect a
    // notification that carries only the request.
    if (const auto model = std::dynamic_pointer_cast<KPModel>(item))
        userInfo.insert(VZTPresentDeepLinkItemKey, modelValue(model));
    notifications().post(kVZTDeepLinkRequestNeedsPresentingNotification, nullptr, userInfo);
}

VZTDeepLinkManager::Request VZTDeepLinkManager::requestOf(const Notification& notification)
{
    // Without the key, value() gives an invalid QVariant, which converts to a null request.
    return notification.userInfo.value(VZTPresentDeepLinkRequestKey).value<Request>();
}

Item VZTDeepLinkManager::itemOf(const Notification& notification)
{
    return modelIn(notification.userInfo.value(VZTPresentDeepLinkItemKey));
}

} // namespace vzt
