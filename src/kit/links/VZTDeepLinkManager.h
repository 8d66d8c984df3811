#pragma once

#include "content/model/VZTDeepLinkRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Url.h"

namespace vzt {

class VZTControllerCapableOfPresentingInlineLink;
struct VZTDataProviderResponse;

inline const QString kSplashScreenIsFullyDismissedNotification = "kSplashScreenIsFullyDismissedNotification";
/// A link leads to the live-video page. The ticker answers by opening the live tray.
inline const QString kHandleLiveVideoStreamsNotification = "kHandleLiveVideoStreamsNotification";

/// Turns URLs from outside, and links in the content, into something on the screen.
class VZTDeepLinkManager : public Object {
public:
    using Request = std::shared_ptr<VZTDeepLinkRequest>;
    /// A `VZTItemModel`, a `VZTChannel` or null.
    using Item = std::shared_ptr<Object>;

    enum class HandlerResult { NotOfThisKind = 0, NothingToDo = 1, Handled = 2 };

    /// What happens while a link is resolved. Any may be left out.
    struct LinkCallbacks {
        std::function<void(const QString& text)> showLoading;
        std::function<void()> hideLoading;
        std::function<void(const Item& item)> showItem;
    };

    static VZTDeepLinkManager& defaultManager() { return sharedInstanceOf<VZTDeepLinkManager>(); }

    /// Keeps the URL, in place of any earlier one, until the splash is gone.
    void handleDeepLinkURLfromLaunch(const Url& url, bool isFromHandoff);
    void handleDeepLinkFromInactive(const Url& url, bool isFromHandoff);
    /// A URL that no handler takes gets an alert that offers an update.
    void handleDeepLinkURL(const Url& url, bool isFromHandoff);

    HandlerResult handleTagSubscriptionDeepLinkRequest(const Url& url);
    HandlerResult handleGenericDeepLinkRequest(const Url& url, bool isFromHandoff);
    HandlerResult handleTwitterDeepLinkRequest(const Url& url);

    /// Resolves a link under an overlay on the main window, and posts what it leads to as a story request.
    void createAndPostGenericDeepLinkRequest(const Url& url, bool isFromHandoff);
    /// Resolves a link to the item that it names, or else to one that opens it in the browser. The live-video page
    /// opens the tray instead.
    void processInlineLinkWithUrl(const Url& url, LinkCallbacks callbacks, bool isFromHandoff = false);
    /// `processInlineLinkWithUrl(url, weak(this))`, from a screen.
    void processInlineLinkWithUrl(const Url& url, std::weak_ptr<VZTControllerCapableOfPresentingInlineLink> controller);

    /// Fetches the item of a story, video or live-video request; it is null when that fails. Other requests complete at
    /// once, without one.
    void fetchRequestItem(const Request& request, std::function<void(const Request&, const Item&)> completion);

    /// As `fetchRequestItem`, with the whole answer of the fetch; none for a request that needs no item.
    void fetchItemOf(
        const Request& request, std::function<void(const Request&, const VZTDataProviderResponse*)> completion);
    /// Posts the request with the item that `response` holds. A story or video whose item could not be fetched is
    /// posted all the same, and an error alert says why, since the drawer opens nothing for it.
    void presentFetchedRequest(const Request& request, const VZTDataProviderResponse* response);

    void postDeepLinkRequestNeedsPresentingNotificationWithRequest(const Request& request, const Item& item = nullptr);
    /// Both read `kVZTDeepLinkRequestNeedsPresentingNotification`.
    static Request requestOf(const Notification& notification);
    static Item itemOf(const Notification& notification);

private:
    void handleSavedLaunchDeepLinkUrl();
    void alertUserToUnknownProtocolHostCombo();

    Url m_launchDeepLinkUrl;
    bool m_launchIsFromHandoff = false;
    Subscription m_splashDismissed;
};

/// The item identifier in an address: the digits after "?id=", or else those after a last hyphen. Empty for none.
QString itemIdentifierInLink(const QString& link);

} // namespace vzt
