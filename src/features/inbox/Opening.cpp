/*
 * Decides what a tapped inbox entry opens, and carries out the ways off the screen. An entry leads
 * to the welcome page, to an item that is presented at once, to a fetch by ID whose answer is
 * presented later, or to a deep link notification; a group opens in another instance of the same
 * screen class. The pushes made here go through push, which acts only while this screen is on top,
 * as goBack does. The fetch callback and close share m_closedPressed, so an answer that arrives
 * after closing presents nothing.
 */
#include "features/inbox/VZTAlertCenterViewController.h"

#include "content/access/VZTDataProvider.h"
#include "features/inbox/VZTAlertCenterWelcomeMessageViewController.h"
#include "features/inbox/data/VZTAlertCenterCollectionViewDataSource.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/widgets/KPAlertManager.h"
#include "platform/foundation/Numbers.h"
#include "platform/ui/controllers/NavigationController.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/sharing/VZTSocialAgent.h"

// Where the inbox leads, and how it is left.

namespace vzt {
namespace {

using Screen = VZTAlertCenterViewController;

/// Empty when there is nothing to fetch. A push's own guid is only a local counter, so it names no item.
QString itemIdOf(const VZTAlertCenterItem& entry)
{
    if (!entry.hasAttachment())
        return {};
    // The last piece after a comma counts as the ID when it reads as a nonzero number:
    // "story,12,345" gives "345". A link without commas is tested whole, and one that ends in a
    // word falls through to the guid, or to nothing for a rich message.
    const QString lastPiece = entry.model()->link().section(',', -1);
    if (longLongValue(lastPiece) != 0)
        return lastPiece;
    return entry.model()->isRichMessage() ? QString() : entry.guid();
}

} // namespace

void Screen::presentDetailViewForItem(const std::shared_ptr<VZTAlertCenterItem>& item)
{
    const auto model = item->model();
    // This comes before the null check because the welcome page takes nothing from the model, so
    // it opens with or without one.
    if (item->isWelcomeMessage())
        return push(make<VZTAlertCenterWelcomeMessageViewController>());
    if (!model)
        return;

    model->isRichMessage() ? analyticsManager().trackOpenAlertContent() : analyticsManager().trackOpenSavedContent();
    if (model->isShellItem())
        return presentItem(model);
    if (const QString itemID = itemIdOf(*item); !itemID.isEmpty())
        return fetchAndPresent(itemID, model);
    if (const auto request = item->deepLinkRequest();
        request && request->requestType() == VZTDeepLinkRequest::Type::URL)
        VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(request);
}

void Screen::fetchAndPresent(const QString& itemID, const std::shared_ptr<VZTItemModel>& fallback)
{
    setBusy(true);
    VZTDataProvider::defaultProvider().remoteItemWithID(
        itemID, guarded(this, [this, fallback](const VZTDataProviderResponse& response) {
            if (m_closedPressed)
                return;
            // A response without an object falls back to the model the row already had, so a fetch
            // that brings nothing still opens something.
            presentDetailForItemModel(response.dataObject ? response.dataObject : fallback);
            setBusy(false);
        }));
}

void Screen::presentDetailForItemModel(const std::shared_ptr<Object>& object)
{
    const auto item = std::dynamic_pointer_cast<VZTItemModel>(object);
    // A null object fails the cast as well, skips the second branch too and ends at the alert.
    if (item && (item->isArticle() || item->isVideo() || item->isSlideshow())) {
        push(router().makeArticlePager({.items = {item},
            .currentItem = item,
            .sectionTitle = "   Inbox",
            .prohibitsShowingAlertCenter = doesProhibitShowingAlertCenter()}));
    } else if (object) {
        presentItem(object);
    } else {
        KPAlertManager::showAlertViewWithTitle("Content Unavailable",
            "The content you were trying to access is currently unavailable. Please try again later.");
    }
}

void Screen::presentDetailViewForGroup(const VZTAlertCenterGroup& group)
{
    const auto detail = make<Screen>(Style::GroupDetail);
    // The new screen's data source is created in its setUp, so that must have run by the time make
    // returns.
    detail->m_datasource->setAlertItems(group);
    push(detail);
}

void Screen::presentShareActivityForItem(const std::shared_ptr<VZTAlertCenterItem>& item)
{
    socialAgent()->shareAlertCenterItem(item);
}

void Screen::shareDeepLinkObject()
{
    // Emptying the member first keeps the share to one time, since viewDidAppear calls this on
    // each appearance.
    const QVariant object = std::exchange(m_deepLinkShareObject, {});
    if (!object.isValid())
        return;

    VZTSocialAgent& agent = *socialAgent();
    agent.setIsSharingFromNotification(true);
    if (object.typeId() == QMetaType::QString)
        agent.shareMessage(object.toString());
    else if (object.typeId() == QMetaType::QVariantMap)
        agent.shareTitleAndLinkDictionary(object.toMap());
    else if (const auto liveVideo = std::dynamic_pointer_cast<VZTItemModel>(modelIn(object)))
        agent.shareLiveVideo(liveVideo);
    agent.setIsSharingFromNotification(false);
}

// A second tap or swipe can arrive when this screen is no longer the top one.

void Screen::push(const std::shared_ptr<ui::ViewController>& screen)
{
    if (const auto navigation = navigationController();
        screen && navigation && navigation->topViewController().get() == this)
        navigation->pushViewController(screen, true);
}

void Screen::goBack()
{
    if (const auto navigation = navigationController(); navigation && navigation->topViewController().get() == this)
        navigation->popViewController(true);
}

void Screen::close()
{
    // Set before the dismissal starts, so that a fetch answered during it is dropped.
    m_closedPressed = true;
    const auto presenter = presentingViewController();
    if (const auto dismissing = std::dynamic_pointer_cast<VZTDismissingPresenter>(presenter))
        dismissing->dismissModalWithCompletion({});
    else if (presenter)
        presenter->dismissViewController(true);
}

} // namespace vzt
