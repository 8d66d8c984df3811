/*
 * Builds the right-hand buttons of an item's page and keeps the star in step with the saved items.
 * The finished bar item is cached with the look it was drawn for, and is set on both the
 * controller and its parent. Toggling writes to the store and then reads the state back to redraw
 * the star; a starring notification for the same item redraws it as well. Setting another item
 * redraws nothing by itself, so setupStarringButton has to follow.
 */
#include "kit/screens/navigation/VZTNavigationBarItemsHelper.h"

#include "content/access/VZTOfflineExperienceManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTViewController.h"
#include "kit/screens/navigation/BarItemViews.h"
#include "kit/screens/navigation/VZTAlertCenterButtonView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/widgets/ErrorAlert.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

constexpr QRectF kShareFrame(0, 0, 44, 44);
constexpr QRectF kStarFrame(52, 0, 44, 44);
constexpr QRectF kInboxFrame(98, 0, 44, 44);
// The inbox button ends at 98 + 44 = 142, which gives the full width.
constexpr qreal kWidthWithInbox = 142;
constexpr qreal kWidthWithoutInbox = 93;
constexpr ui::EdgeInsets kAlignmentInsets{.right = 14};

/// Each picture has a twin that shows while the button is pressed; `reversed` swaps the two.
void setTwinImages(ui::Button& button, const QString& name, bool reversed)
{
    const auto plain = ui::Image::named(name);
    const auto selected = ui::Image::named(name + "Selected");
    button.setImage(reversed ? selected : plain);
    button.setImage(reversed ? plain : selected, ui::ControlState::Highlighted);
}

} // namespace

VZTNavigationBarItemsHelper::VZTNavigationBarItemsHelper(std::weak_ptr<VZTViewController> controller)
    : m_viewController(std::move(controller))
{
}

void VZTNavigationBarItemsHelper::setUp()
{
    m_starringChanged = notifications().observe(kVZTItemStarringDatabaseHasChangedNotification,
        &VZTAlertCenterDataManager::sharedManager(), guarded(this, [this](const Notification& change) {
            // Without the validity test a missing guid would read as 0 and could match an item
            // numbered 0.
            const QVariant guid = change.userInfo.value("guid");
            if (guid.isValid() && m_itemModel && m_itemModel->guid() == guid.toLongLong())
                setupStarringButton();
        }));
}

void VZTNavigationBarItemsHelper::setupRightHandButtons()
{
    const auto controller = m_viewController.lock();
    if (!controller)
        return;
    const bool offersInbox = !controller->doesProhibitShowingAlertCenter();
    const auto bar = controller->navigationBar();
    // A missing bar counts as light. A new helper's stored look is {false, false}, the same as a
    // light bar without the inbox, so the test for reuse also asks whether an item has been built.
    const std::pair look(offersInbox, bar && bar->isDark());
    // The same buttons come back while they would look the same, so that the keyboard finds the one it was on, as when
    // the inbox closes over the page that opened it.
    if (m_rightItem && m_rightItemLook == look) {
        // The item may have changed since the buttons were built, so the star is refreshed before
        // they return.
        setupStarringButton();
        return setRightItem(m_rightItem);
    }
    const auto container
        = make<VZTAlignmentUIView>(QRectF(0, 0, offersInbox ? kWidthWithInbox : kWidthWithoutInbox, ui::kBarHeight));
    container->setAdjustAlignmentRectInset(kAlignmentInsets);

    const auto shareButton = container->add<ui::Button>(kShareFrame);
    setTwinImages(*shareButton, "ic_nav_share", look.second);
    shareButton->setAccessibilityLabel("Share");
    shareButton->onTap(guarded(this, [this] { share(); }));

    m_navStarButton = container->add<ui::Button>(kStarFrame);
    m_navStarButton->onTap(guarded(this, [this] { starrUnStarr(); }));
    setupStarringButton();

    if (offersInbox)
        container->add<VZTAlertCenterButtonView>(kInboxFrame);
    m_rightItem = make<ui::BarButtonItem>(container);
    m_rightItemLook = look;
    setRightItem(m_rightItem);
}

void VZTNavigationBarItemsHelper::unsetupRightHandButtons()
{
    // Only the navigation items are cleared; the cached buttons stay for the next setup.
    setRightItem(nullptr);
}

void VZTNavigationBarItemsHelper::setRightItem(const std::shared_ptr<ui::BarButtonItem>& item)
{
    const auto controller = m_viewController.lock();
    if (!controller)
        return;
    if (const auto parent = controller->parentViewController())
        parent->navigationItem()->setRightBarButtonItem(item);
    controller->navigationItem()->setRightBarButtonItem(item);
}

void VZTNavigationBarItemsHelper::setupStarringButton()
{
    if (!m_navStarButton)
        return;
    // A saved item shows the Selected picture and changes to the plain one while pressed; an
    // unsaved item does the reverse.
    const bool isSaved = VZTAlertCenterDataManager::sharedManager().itemIsStarred(m_itemModel);
    setTwinImages(*m_navStarButton, "ic_nav_star", isSaved);
    m_navStarButton->setAccessibilityLabel(isSaved ? "Unsave" : "Save");
}

void VZTNavigationBarItemsHelper::starrUnStarr()
{
    VZTOfflineExperienceManager::runBlockIfNotInOffline([this] { toggleStar(); });
}

void VZTNavigationBarItemsHelper::toggleStar()
{
    const auto controller = m_viewController.lock();
    const auto player = controller ? controller->currentPlayer() : nullptr;
    // The playing video takes the place of the page's item and stays there, so a later share or
    // star check is about the video until setItemModel is called.
    if (player && player->isCurrentlyPlayingVideo() && player->currentVideo())
        m_itemModel = VZTItemModel::videoItemForVideo(player->currentVideo());

    auto& store = VZTAlertCenterDataManager::sharedManager();
    const bool isSaved = store.saveStarring(m_itemModel, !store.itemIsStarred(m_itemModel));
    setupStarringButton();
    if (!isSaved)
        showSaveError("The story", VZTAlertCenterDataManager::databaseFilePath());
    // The star and this message both take their state from the store, so after a failed save they
    // give what is stored and not what was asked for. The value is 1 for saved and 0 for not
    // saved.
    notifications().post(kVZTVideoStoryFavouriteStateChangeNotification, nullptr,
        {{kVZTVideoStoryFavouriteStateValue, int(store.itemIsStarred(m_itemModel))}});
}

// Takes the item held at the moment of the call, so the share button needs no rebuilding when the
// item changes.
void VZTNavigationBarItemsHelper::shareItem(bool isFromNotification)
{
    const auto agent = make<VZTSocialAgent>();
    agent->setViewController(m_viewController);
    agent->setIsSharingFromNotification(isFromNotification);
    agent->shareStory(m_itemModel);
}

} // namespace vzt
