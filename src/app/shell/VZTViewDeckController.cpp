/*
 * Receives deep link requests as notifications and shows what they ask for over the drawer. setUp
 * subscribes, the handler picks a path from the request's type and action, and the present methods
 * carry it out through the item presenter, the web browser, the live tray or the inbox. Sharing
 * takes one of three ways: a flag for the screen that opens, a notification to the inbox, or a
 * social agent that borrows the drawer's progress overlay.
 */
#include "app/shell/VZTViewDeckController.h"

#include "app/shell/Screens.h"
#include "app/shell/menu/VZTMenuViewController.h"
#include "app/shell/opening/RatePrompt.h"
#include "content/model/VZTChannel.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/widgets/LiveTray.h"
#include "platform/system/sharing/ActivityViewController.h"
#include "platform/ui/core/Screen.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

constexpr QSizeF kProgressPlateSize{120, 120};

QVariantMap titleAndLink(const QString& title, const VZTChannel& channel)
{
    // The link is that of the channel's first item. An empty channel still yields both keys, with
    // empty text as the link.
    const auto first = channel.items().empty() ? nullptr : channel.items().front();
    return {{kVZTSocialAgentShareLinkKey, first ? first->link() : QString("")}, {kVZTSocialAgentShareTitleKey, title}};
}

} // namespace

VZTViewDeckController::VZTViewDeckController(std::shared_ptr<VZTMenuViewController> menu)
    : DrawerController(nullptr, menu)
    , m_menu(std::move(menu))
{
}

void VZTViewDeckController::setUp()
{
    DrawerController::setUp();
    // The drawer owns the prompt and the prompt gets only a weak pointer back, so the two do not
    // keep each other alive.
    m_ratePrompt = make<RatePrompt>(weak(this));
    // The handler captures a bare this, so the subscription is held as a member and must not
    // outlive the drawer.
    m_requestPosted = notifications().observe(kVZTDeepLinkRequestNeedsPresentingNotification,
        [this](const Notification& posted) { didReceiveDeepLinkRequestNeedsPresentingNotification(posted); });
}

QPainterPath VZTViewDeckController::generateCenterViewCornerRadiusPath() const
{
    // A plain rectangle, so the centre view gets no rounded corners. Its height is the screen's,
    // whatever the height of the centre view.
    QRectF bounds = centerViewBounds();
    bounds.setHeight(ui::screen::height());
    QPainterPath path;
    path.addRect(bounds);
    return path;
}

void VZTViewDeckController::didReceiveDeepLinkRequestNeedsPresentingNotification(const Notification& notification)
{
    using Type = VZTDeepLinkRequest::Type;

    const auto request = VZTDeepLinkManager::requestOf(notification);
    if (!request)
        return;
    const auto item = VZTDeepLinkManager::itemOf(notification);
    const bool shares = request->requestAction() == Action::Share;
    // Tested before the type, so a shared channel never reaches the switch: a Story request that
    // carries a gallery shares the message and the first link instead of opening the gallery.
    // Without the share action the same channel goes on and opens as an item.
    if (const auto channel = std::dynamic_pointer_cast<VZTChannel>(item); channel && shares)
        return presentShareViewForObject(titleAndLink(request->message(), *channel));

    switch (request->requestType()) {
    case Type::Story:
    case Type::Video: presentDetailForItem(item, request->requestAction(), request->isFromHandoff()); break;
    case Type::LiveVideo:
        if (shares)
            makeSocialAgent()->shareLiveVideo(std::dynamic_pointer_cast<VZTItemModel>(item));
        // The stream plays whether or not it is being shared.
        presentDetailForLiveVideo(item);
        break;
    case Type::URL: presentDetailForURL(request->url(), request->requestAction()); break;
    case Type::Message:
        if (shares)
            presentShareViewForObject(request->message());
        break;
    // Section requests end up here as well. Without the share action they are left alone, because
    // sections belong to the menu.
    default:
        if (shares)
            makeSocialAgent()->shareMessage(request->message());
    }
}

void VZTViewDeckController::presentDetailForItem(const std::shared_ptr<Object>& item, Action action, bool isFromHandoff)
{
    if (!item)
        return;
    // Captures by value, because it may run after a dismissal, when this method has long returned
    // and its parameters are gone.
    const auto presentOver = [=](const screens::Controller& top) {
        screens::presentItem({.item = item,
            .viewController = top,
            .navController = top->navigationController(),
            .hasShareBeenRequestedViaRemoteNotification = action == Action::Share,
            .isFromHandoff = isFromHandoff});
    };

    const auto top = topmostViewController();
    if (!std::dynamic_pointer_cast<sys::ActivityViewController>(top))
        return presentOver(top);
    // A share sheet is about to go, so nothing may be presented over it. The item waits for the
    // dismissal and then opens over what the drawer still presents, or over the drawer itself. The
    // captured shared pointer keeps the drawer alive until then.
    top->presentingViewController()->dismissViewController(true, [self = shared(this), presentOver] {
        const auto presented = self->presentedViewController();
        presentOver(presented ? presented : self);
    });
}

void VZTViewDeckController::presentDetailForURL(const QString& address, Action action)
{
    // The address comes from outside, so it must not lead to a local file.
    const Url url(percentEscape(address.trimmed()));
    if (!url.isWeb())
        return;
    // The browser exists only once present has returned it, so the share request is passed on
    // afterwards.
    const auto browser = KPModalWebBrowserViewController::present(*this, url);
    browser->setHasShareBeenRequestedViaRemoteNotification(action == Action::Share);
}

void VZTViewDeckController::presentDetailForLiveVideo(const std::shared_ptr<Object>& item)
{
    const auto stream = std::dynamic_pointer_cast<VZTItemModel>(item);
    // An item of another class, or none, gives no guid; the tray is still asked to play.
    liveTray().playVideoWithGuid(stream ? stream->guid() : std::nullopt);
}

void VZTViewDeckController::presentShareViewForObject(const QVariant& object)
{
    // The notification is all that links this to the inbox, so the key must match the one its
    // receiver reads.
    notifications().post(kVZTAlertCenterNeedsPresentingNotification, nullptr, {{"shareObject", object}});
}

std::shared_ptr<VZTSocialAgent> VZTViewDeckController::makeSocialAgent()
{
    auto agent = make<VZTSocialAgent>();
    // The overlay is passed as a function, so it is not created until the agent asks for it.
    agent->setViewController(weak(this), [this] { return progressHUD(); });
    return agent;
}

const std::shared_ptr<ui::ProgressOverlay>& VZTViewDeckController::progressHUD()
{
    // Created on first use and then reused, so later callers share one overlay and its label.
    if (!m_progressHUD) {
        m_progressHUD = view()->add<ui::ProgressOverlay>();
        m_progressHUD->setMinSize(kProgressPlateSize);
        m_progressHUD->setLabelText(VZTProgressHUDLoadingText);
    }
    return m_progressHUD;
}

} // namespace vzt
