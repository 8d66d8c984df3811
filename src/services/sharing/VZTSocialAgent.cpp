/*
 * Presents share sheets and stars videos on behalf of a screen. The share methods build a list of
 * items with the static functions in VZTSocialAgentItems.cpp and pass it to `present`, which shows
 * the sheet and reports the share to analytics. An alert entry takes a detour: what it stands for
 * is fetched first, with the screen's progress overlay up, and the sheet follows in the reply. The
 * screen is held weakly, so it has to be set before sharing and may go away at any time.
 */
#include "services/sharing/VZTSocialAgent.h"

#include "content/access/VZTDataProvider.h"
#include "content/model/VZTChannel.h"
#include "platform/foundation/Numbers.h"
#include "platform/system/sharing/ActivityViewController.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/alerts/VZTAlertCenterItem.h"
#include "services/analytics/VZTAnalyticsManager.h"
#include "services/sharing/ShareActivities.h"

namespace vzt {

namespace {

/// Empty when the entry stands for no item. A push's guid is only a local counter, so its link has to name the item.
QString itemIdOf(const VZTAlertCenterItem& entry)
{
    if (entry.itemType() == VZTAlertCenterItem::Type::SavedStory)
        return entry.guid();
    // The id is what follows the link's last comma: "link/story,48100101" gives "48100101". Zero
    // counts as no id.
    const qint64 number = entry.model() ? longLongValue(entry.model()->link().section(',', -1)) : 0;
    return number ? QString::number(number) : QString();
}

// Tries the reply as an item, then as a channel. A reply that holds neither still leads to a
// sheet, with the headline as its message.
sys::ActivityItems activityItemsFor(const VZTDataProviderResponse& response, const QString& headline)
{
    if (const auto item = response.dataObjectAs<VZTItemModel>())
        return VZTSocialAgent::activityItemsWithItemModel(item);
    if (const auto channel = response.dataObjectAs<VZTChannel>())
        return VZTSocialAgent::activityItemsWithSlideshowChannel(channel);
    return VZTSocialAgent::activityItemsWithMessage(headline);
}

} // namespace

void VZTSocialAgent::setViewController(std::weak_ptr<ui::ViewController> controller, OverlaySource progressOverlay)
{
    m_viewController = std::move(controller);
    m_progressOverlay = std::move(progressOverlay);
}

void VZTSocialAgent::shareApp()
{
    presentActivityViewControllerWithActivityItems(activityItemsForAppShare());
}

void VZTSocialAgent::shareStory(const std::shared_ptr<VZTItemModel>& item)
{
    presentActivityViewControllerWithActivityItems(activityItemsWithItemModel(item));
}

// The video is wrapped in an item, so it is shared by the same path as a story.
void VZTSocialAgent::shareVideo(const std::shared_ptr<VZTVideo>& video)
{
    shareStory(VZTItemModel::videoItemForVideo(video));
}

void VZTSocialAgent::shareLiveVideo(const std::shared_ptr<VZTItemModel>& item)
{
    presentActivityViewControllerWithActivityItems(activityItemsWithLiveVideoItemModel(item));
}

void VZTSocialAgent::shareMessage(const QString& message)
{
    presentActivityViewControllerWithActivityItems(activityItemsWithMessage(message));
}

void VZTSocialAgent::shareTitleAndLinkDictionary(const QVariantMap& dictionary)
{
    presentActivityViewControllerWithActivityItems(activityItemsWithTitleAndLinkDictionary(dictionary));
}

void VZTSocialAgent::shareBrowserURL(const Url& url, const QString& browserTitle)
{
    presentURLActivityViewControllerWithActivityItems(activityItemsWithBrowserUrl(url.toString(), browserTitle));
}

void VZTSocialAgent::shareAlertCenterItem(const std::shared_ptr<VZTAlertCenterItem>& entry)
{
    // This relies on the order of the enumerators: types declared after `Message` are not shared.
    // A new type's place in the enumeration decides whether it is.
    if (!entry || entry->itemType() > VZTAlertCenterItem::Type::Message)
        return;
    const QString itemId = itemIdOf(*entry);
    if (itemId.isEmpty())
        return shareMessage(entry->headline());

    setBusy(true);
    // The reply may come after the caller has let go of the agent and the entry, so the closure
    // owns the agent and a copy of the headline.
    VZTDataProvider::defaultProvider().remoteItemWithID(
        itemId, [self = shared(this), headline = entry->headline()](const VZTDataProviderResponse& response) {
            self->setBusy(false);
            self->presentActivityViewControllerWithActivityItems(activityItemsFor(response, headline));
        });
}

// Asks for the overlay anew at each call, and does nothing when the screen is gone, no source was
// set or the source has none to give.
void VZTSocialAgent::setBusy(bool busy)
{
    const auto screen = viewController();
    const auto overlay = screen && m_progressOverlay ? m_progressOverlay() : nullptr;
    if (!overlay)
        return;
    overlay->setTaskInProgress(busy);
    if (busy)
        overlay->show(true);
    else
        overlay->hide(true);
}

bool VZTSocialAgent::followVideo(const std::shared_ptr<VZTVideo>& video)
{
    return followVideoItem(VZTItemModel::videoItemForVideo(video));
}

// Wraps the video just as `followVideo` does, so that both ask the store about the same item.
bool VZTSocialAgent::videoIsFollowed(const std::shared_ptr<VZTVideo>& video) const
{
    return videoItemIsFollowed(VZTItemModel::videoItemForVideo(video));
}

bool VZTSocialAgent::followVideoItem(const std::shared_ptr<VZTItemModel>& item)
{
    auto& store = VZTAlertCenterDataManager::sharedManager();
    // Saves the opposite of the present state, so a second call undoes the first. A null item
    // answers true, since there was no change that could fail.
    return !item || store.saveStarring(item, !store.itemIsStarred(item));
}

bool VZTSocialAgent::videoItemIsFollowed(const std::shared_ptr<VZTItemModel>& item) const
{
    return item && VZTAlertCenterDataManager::sharedManager().itemIsStarred(item);
}

void VZTSocialAgent::presentActivityViewControllerWithActivityItems(sys::ActivityItems items)
{
    // The system's own mail is excluded because `KPSKMailActivity` stands in for it; the sheet
    // would otherwise offer mail twice.
    present(std::move(items), {make<KPSKMailActivity>()}, {sys::kActivityTypeMail});
}

void VZTSocialAgent::presentURLActivityViewControllerWithActivityItems(sys::ActivityItems items)
{
    // `VZTShareViaSafariActivity` looks at the last item only, so the address has to come last in
    // `items`, as `activityItemsWithBrowserUrl` puts it.
    present(std::move(items), {make<KPSKMailActivity>(), make<VZTShareViaSafariActivity>()},
        {sys::kActivityTypeMail, sys::kActivityTypeCopyToPasteboard});
}

void VZTSocialAgent::present(
    sys::ActivityItems items, std::vector<std::shared_ptr<sys::Activity>> activities, const QStringList& excludedTypes)
{
    // The lock gives a shared pointer that keeps the screen alive until the sheet has been handed
    // to it.
    if (const auto screen = viewController()) {
        const auto sheet = make<sys::ActivityViewController>(std::move(items), std::move(activities));
        sheet->setExcludedActivityTypes(excludedTypes);
        screen->presentViewController(sheet, true);
    }
    // Counts the request to share, whatever the reader then does with the sheet. The flag is only
    // read here, so it holds for later shares too until the owner clears it.
    if (m_isSharingFromNotification)
        VZTAnalyticsManager::sharedManager().trackSharingFromNotification();
    else
        VZTAnalyticsManager::sharedManager().trackSharing();
}

} // namespace vzt
