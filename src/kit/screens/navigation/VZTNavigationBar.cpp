/*
 * Draws the bar's background, builds its menu and inbox buttons and carries the breaking news
 * ticker. Visibility decides the height: setVisible fills or removes the ticker, resizes the bar
 * and then posts the change. A tapped ticker item comes back through showItem, which sends it to
 * the live tray, to the router, or into a fetch that ends in a pushed article. The navigation
 * controller is held weakly, and opening anything but a video needs it alive.
 */
#include "kit/screens/navigation/VZTNavigationBar.h"

#include "content/access/VZTDataProvider.h"
#include "content/model/VZTSectionResponse.h"
#include "kit/links/VZTControllerCapableOfPresentingInlineLink.h"
#include "kit/screens/navigation/BarItemViews.h"
#include "kit/screens/navigation/VZTAlertCenterButtonView.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/screens/ticker/VZTTickerView.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/PageViewController.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "services/analytics/VZTAnalyticsManager.h"

namespace vzt {
namespace {

constexpr QRectF kMenuButtonFrame(0, 0, 40, 30);
/// Takes the menu's picture to the edge of the screen.
constexpr qreal kMenuButtonShift = -15;
constexpr QRectF kInboxButtonFrame(0, 0, 44, 44);

std::shared_ptr<ui::BarButtonItem> menuItem(const std::shared_ptr<ui::View>& holder, const QString& image,
    const QString& highlightedImage, ui::BarButtonItem::Action action)
{
    const auto button = holder->add<ui::Button>(kMenuButtonFrame.translated(kMenuButtonShift, 0));
    button->setImage(ui::Image::named(image));
    button->setImage(ui::Image::named(highlightedImage), ui::ControlState::Highlighted);
    button->setAccessibilityLabel("Menu");
    button->onTap(std::move(action));
    return make<ui::BarButtonItem>(holder);
}

// Null stands for a failed response, one of another type, one without channels and one whose last
// channel is empty; earlier channels are not searched.
std::shared_ptr<VZTItemModel> lastItemIn(const VZTDataProviderResponse& response)
{
    const auto section = response.hasError() ? nullptr : response.dataObjectAs<VZTSectionResponse>();
    if (!section || section->channels().empty())
        return nullptr;
    const auto& items = section->channels().back()->items();
    return items.empty() ? nullptr : items.back();
}

void pushArticle(ui::NavigationController& navigation, const std::shared_ptr<VZTItemModel>& article)
{
    const auto pager = router().makeArticlePager({.items = {article}, .currentItem = article, .sectionTitle = ""});
    if (!pager)
        return;
    const auto title = VZTNavbarTitleView::navbarTitleView();
    title->enableDetailsPageLayout();
    pager->navigationItem()->setTitleView(title);
    navigation.pushViewController(pager, true);
    VZTAnalyticsManager::sharedManager().trackBreakingNewsBarLink();
}

} // namespace

std::shared_ptr<ui::BarButtonItem> VZTNavigationBar::hamburgerBarButton(Action action)
{
    const auto holder = make<ui::Button>(kMenuButtonFrame);
    // The picture's button is shifted by 15 and covers -15 to 25 of a holder that is 40 wide. The
    // holder is a button as well, so a tap between 25 and 40 runs the action too. It gets a copy,
    // because the action itself is moved away next.
    holder->onTap(action);
    return menuItem(holder, "ic_menu", "ic_menuSelected", std::move(action));
}

std::shared_ptr<ui::BarButtonItem> VZTNavigationBar::hamburgerBarButtonReversed(Action action)
{
    return menuItem(make<ui::View>(kMenuButtonFrame), "ic_menuSelected", "ic_menu", std::move(action));
}

std::shared_ptr<ui::BarButtonItem> VZTNavigationBar::inboxBarButton()
{
    const auto holder = make<VZTCustomBarButton>(kInboxButtonFrame);
    holder->add<VZTAlertCenterButtonView>(kInboxButtonFrame);
    return make<ui::BarButtonItem>(holder);
}

void VZTNavigationBar::setUp()
{
    NavigationBar::setUp();
    m_opaqueView = make<ui::View>(bounds());
    m_opaqueView->setBackgroundColor(Qt::white);
    m_opaqueView->setUserInteractionEnabled(false);
    insertSubview(m_opaqueView, 0);
}

void VZTNavigationBar::layoutSubviews()
{
    NavigationBar::layoutSubviews();
    m_opaqueView->setFrame(bounds());
}

void VZTNavigationBar::setNavigationController(std::weak_ptr<VZTNavigationController> controller)
{
    m_navigationController = std::move(controller);
}

qreal VZTNavigationBar::height() const
{
    return ui::kBarHeight + (m_isVisible ? VZTTickerView::kHeight : 0);
}

void VZTNavigationBar::setDark(bool dark)
{
    if (std::exchange(m_isDark, dark) == dark)
        return;
    m_opaqueView->setBackgroundColor(dark ? Qt::black : Qt::white);
    resetScrollViewContent();
}

const std::shared_ptr<VZTTickerView>& VZTNavigationBar::tickerView()
{
    if (!m_tickerView)
        m_tickerView = make<VZTTickerView>(weak(this));
    return m_tickerView;
}

void VZTNavigationBar::setVisible(bool visible)
{
    // Stored first, because both the refill and height() read it.
    m_isVisible = visible;
    if (visible) {
        tickerView()->enableTicker(weak(this));
        resetScrollViewContent();
    } else if (m_tickerView) {
        // Reached only when a ticker exists, so hiding does not make one through tickerView().
        m_tickerView->disableTicker();
        m_tickerView->removeFromSuperview();
    }
    sizeToFit();

    // The bar has its new size by now. A controller that always hides the ticker keeps this post
    // from going out, while a bar without a controller still posts.
    const auto navigation = navigationController();
    if (!navigation || !navigation->shouldAlwaysHideAlertsTicker())
        notifications().post(kVZTNavigationBarDidChangeHeight, shared(this));
}

VZTItemList VZTNavigationBar::allBreakingNewsAlerts()
{
    VZTItemList items = VZTBreakingNewsAgent::alerts();
    std::ranges::copy(VZTBreakingNewsAgent::nonLinearLiveVideo(), std::back_inserter(items));
    return items;
}

// Refills the ticker from the news agent and starts it at the first item. A hidden bar's ticker is
// prepared too, and made if need be, but it joins the bar only while visible.
void VZTNavigationBar::resetScrollViewContent()
{
    const auto& ticker = tickerView();
    ticker->setDark(m_isDark);
    ticker->setAlertItems(allBreakingNewsAlerts());
    ticker->setCurrentIndex(0);
    if (m_isVisible)
        addSubview(ticker);
}

void VZTNavigationBar::showItem(const std::shared_ptr<VZTItemModel>& item)
{
    // A missing item counts as a request for live video and reaches the tray without a guid.
    if (!item || item->isVideo() || item->isEssentiallyLiveVideo())
        return processLiveVideoExperienceRequestWithTappedItem(item);

    const auto navigation = navigationController();
    if (!navigation)
        return;
    // The data link wins over the web link: an item with both is shown as a slideshow or fetched
    // as an article, and one with neither opens nothing.
    if (item->hasValidDataLinkURL() && item->isSlideshow())
        router().presentItem(item, navigation->topViewController(), navigation);
    else if (item->hasValidDataLinkURL())
        fetchAndShowArticle(*item);
    else if (item->hasValidLinkURL())
        showWebLink(item);
}

void VZTNavigationBar::processLiveVideoExperienceRequestWithTappedItem(const std::shared_ptr<VZTItemModel>& item)
{
    VZTAnalyticsManager::sharedManager().trackBreakingNewsBarLiveVideo();
    liveTray().playVideoWithGuid(item ? item->guid() : std::nullopt);
}

void VZTNavigationBar::fetchAndShowArticle(const VZTItemModel& item)
{
    const auto overlay
        = window() ? ui::ProgressOverlay::showAddedTo(*window(), true, VZTProgressHUDLoadingText) : nullptr;
    // The callback holds the overlay and the weak controller but not the bar, so it does not
    // depend on the bar still being there.
    VZTDataProvider::defaultProvider().remoteSectionAtURL(
        item.dataLink(), [overlay, stack = m_navigationController](const VZTDataProviderResponse& response) {
            if (overlay)
                overlay->hide(true);
            // An article needs the controller to go onto. Without an article the alert appears
            // while the controller lives, and a failed response raises it even afterwards; a good
            // response that comes after the controller is gone is dropped silently.
            const auto navigation = stack.lock();
            const auto article = lastItemIn(response);
            if (navigation && article)
                pushArticle(*navigation, article);
            else if (navigation || response.hasError())
                KPAlertManager::showAlertViewWithTitle("Error", "Article not found");
        });
}

void VZTNavigationBar::showWebLink(const std::shared_ptr<VZTItemModel>& item)
{
    // showItem has already checked that the controller exists, so it is used here without a test.
    const auto navigation = navigationController();
    auto screen = navigation->topViewController();
    // Inside a pager, the router gets the page on show and not the pager.
    if (const auto pager = std::dynamic_pointer_cast<ui::PageViewController>(screen))
        screen = pager->currentViewController();

    // This changes the shared item itself before the router gets it, and the type stays set
    // afterwards.
    item->setContentType("embedded");
    router().presentItem(item, screen, navigation);
    VZTAnalyticsManager::sharedManager().trackBreakingNewsBarLink();
}

} // namespace vzt
