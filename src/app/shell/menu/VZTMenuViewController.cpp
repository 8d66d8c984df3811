/*
 * Hosts the menu and a settings button in the left side of a drawer and acts on what the menu and
 * app-wide notifications report. The drawer's left size is the ledge, the strip that the menu
 * leaves free: a search or the settings bring it to 0 and put it back afterwards. Notifications
 * are observed from setUp on, so they can arrive before viewDidLoad has built the views. Other
 * screens are presented from the drawer's center controller and are skipped when there is none.
 */
#include "app/shell/menu/VZTMenuViewController.h"

#include "app/shell/menu/MenuSearchBar.h"
#include "app/shell/menu/VZTMainMenuView.h"
#include "content/access/VZTConfigManager.h"
#include "content/model/VZTItemModel.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/animation/Animation.h"
#include "services/sharing/VZTSocialAgent.h"

namespace vzt {
namespace {

using RequestType = VZTDeepLinkRequest::Type;

constexpr qreal kSettingsBarHeight = 44;
constexpr ui::AnimationOptions kWidening{.duration = 300ms, .curve = ui::Curve::EaseOut, .allowUserInteraction = true};

} // namespace

void VZTMenuViewController::setUp()
{
    VZTViewController::setUp();
    const auto observe = [this](const QString& name, NotificationCenter::Handler handler) {
        m_subscriptions.push_back(notifications().observe(name, std::move(handler)));
    };
    observe(kApplicationDidBecomeActiveNotification,
        [this](const auto&) { didReceiveApplicationDidBecomeActiveNotification(); });
    observe(kVZTDeepLinkRequestNeedsPresentingNotification, [this](const Notification& notification) {
        const auto request = VZTDeepLinkManager::requestOf(notification);
        // Requests of other types pass by, among them the Story requests that this class posts for
        // search results.
        if (request && (request->requestType() == RequestType::Section || request->requestType() == RequestType::Show))
            presentSectionOrShowWithRequest(*request);
    });
    observe(kVZTAlertCenterNeedsPresentingNotification,
        [this](const Notification& notification) { showAlertCenter(notification.userInfo.value("shareObject")); });
    observe(kVZTTutorialNeedsPresentingNotification, [this](const auto&) { presentTutorial(); });
    observe(
        VZTConfigManagerConfigurationLoadedNotification, [this](const auto&) { didReceiveConfigLoadedNotification(); });
}

void VZTMenuViewController::viewDidLoad()
{
    VZTViewController::viewDidLoad();
    view()->setBackgroundColor(colors::black());
    // Noted once, before any search has set the ledge to 0; didEndSearch goes back to this value.
    if (const auto drawer = drawerController())
        m_previousViewDeckLeftSize = drawer->leftSize();

    m_mainMenuView = view()->add<VZTMainMenuView>(view()->bounds());
    m_mainMenuView->setDelegate(weak(this));
    m_mainMenuView->setViewController(weak(this));
    // A configuration loaded before the view existed was not passed on by the notification's
    // handler, so it is fetched here.
    m_mainMenuView->setConfig(VZTConfig::current());
    buildSettingsBar();
}

void VZTMenuViewController::buildSettingsBar()
{
    const auto button = view()->add<ui::Button>();
    button->setBackgroundColor(colors::navLightGrey());
    button->setImage(ui::Image::named("ic_settings"));
    button->setTitle("Settings");
    button->setTitleColor(colors::mainDarkBlue());
    button->setTitleColor(colors::hyperLinkLightBlue(), ui::ControlState::Highlighted);
    button->titleLabel()->setFont(fonts::navHeader());
    // In line with the sections' icons and titles.
    button->setContentHorizontalAlignment(ui::HorizontalAlignment::Left);
    button->setContentEdgeInsets({.left = 15});
    button->setTitleEdgeInsets({.left = 17});
    button->onTap(guarded(this, [this] { showSettings(); }));
    // Set last, since viewWillLayoutSubviews takes it as the sign that both views exist.
    m_settingsBar = button;
}

// Derives both frames from the ledge. In a view of 320 by 568 with a ledge of 44, the menu gets
// 276 by 524 and the bar lies below it from 524 to 568; with a ledge of 0 both are 320 wide.
void VZTMenuViewController::viewWillLayoutSubviews()
{
    if (!m_settingsBar)
        return;
    const auto drawer = drawerController();
    const qreal width = view()->width() - (drawer ? drawer->leftSize() : 0);
    const qreal barTop = view()->height() - kSettingsBarHeight;
    m_mainMenuView->setFrame({0, 0, width, barTop});
    m_settingsBar->setFrame({0, barTop, width, kSettingsBarHeight});
}

// Without a drawer this returns at once and the completion never runs, so a caller that depends on
// it must check for the drawer first.
void VZTMenuViewController::setLedge(qreal ledge, ui::Completion completion)
{
    const auto drawer = drawerController();
    if (!drawer)
        return;
    // The new size has to be set before the layout, which reads it back from the drawer. Forcing
    // that layout inside the animation makes the frames glide to their new width.
    drawer->setLeftSize(ledge, std::move(completion));
    view()->setNeedsLayout();
    ui::animate(kWidening, [&] { view()->layoutIfNeeded(); });
}

void VZTMenuViewController::viewWillAppear(bool animated)
{
    VZTViewController::viewWillAppear(animated);
    if (const auto drawer = drawerController()) {
        // Kept for viewDidDisappear, which gives the drawer back the mode it had before the menu
        // appeared.
        m_currentOpenIndexControllerPanningMode = drawer->panningMode();
        drawer->setPanningMode(ui::DrawerController::PanningMode::AllViews);
    }
}

void VZTMenuViewController::viewDidAppear(bool animated)
{
    VZTViewController::viewDidAppear(animated);
    setMenuAccessible(true);
}

void VZTMenuViewController::viewWillDisappear(bool animated)
{
    VZTViewController::viewWillDisappear(animated);
    // Ends a search in which nothing was typed. One with text stays active while the menu is
    // covered.
    m_mainMenuView->viewWillDisappear();
}

void VZTMenuViewController::viewDidDisappear(bool animated)
{
    VZTViewController::viewDidDisappear(animated);
    if (const auto drawer = drawerController())
        drawer->setPanningMode(m_currentOpenIndexControllerPanningMode);
    setMenuAccessible(false);
}

// When the menu is out of sight it becomes a single element with its contents hidden; when it is
// visible, it steps aside so that its contents can be reached one by one.
void VZTMenuViewController::setMenuAccessible(bool accessible)
{
    m_mainMenuView->setIsAccessibilityElement(!accessible);
    m_mainMenuView->setAccessibilityElementsHidden(!accessible);
}

void VZTMenuViewController::didReceiveConfigLoadedNotification()
{
    if (m_mainMenuView)
        m_mainMenuView->setConfig(VZTConfig::current());
    // Runs whether or not the view has been loaded.
    buildControllers();
}

screens::Controller VZTMenuViewController::centerController() const
{
    const auto drawer = drawerController();
    return drawer ? drawer->centerController() : nullptr;
}

// Widens the menu first and presents the settings when that is done. With a ledge of 44,
// restoreLedge captures the 44 before setLedge(0) overwrites it, and it is handed to the settings
// to be run later.
void VZTMenuViewController::showSettings()
{
    const auto drawer = drawerController();
    if (!drawer || !m_settingsBar->isUserInteractionEnabled())
        return;
    const ui::Completion restoreLedge = guarded(this, [this, ledge = drawer->leftSize()] { setLedge(ledge); });
    // A second tap meanwhile would open the settings twice, and remember the ledge as 0.
    m_settingsBar->setUserInteractionEnabled(false);
    setLedge(0, guarded(this, [this, restoreLedge] {
        m_settingsBar->setUserInteractionEnabled(true);
        const auto settings = screens::makeSettings(restoreLedge);
        m_settings = settings;
        if (settings)
            presentViewController(settings, true);
        else
            restoreLedge();
    }));
}

void VZTMenuViewController::showAlertCenter(const QVariant& shareObject)
{
    const auto center = centerController();
    const auto inbox = center ? screens::makeInbox(shareObject) : nullptr;
    if (!inbox)
        return;
    const auto navigation = make<VZTNavigationController>();
    navigation->setShouldHidePrimaryNavButton(true);
    navigation->setShouldAlwaysHideAlertsTicker(true);
    navigation->setViewControllers({inbox});
    const auto placeholder = VZTMainPlaceHolderViewController::around(navigation);
    placeholder->view()->setBackgroundColor(colors::clear());
    // The center may be presenting something already, and a controller presents only one other at
    // a time, so the topmost one is asked.
    center->topmostViewController()->presentViewController(placeholder, true);
}

void VZTMenuViewController::presentTutorial()
{
    const auto center = centerController();
    if (const auto tutorial = center ? screens::makeTutorial() : nullptr)
        center->presentViewController(tutorial, true);
}

void VZTMenuViewController::done()
{
    if (const auto center = centerController())
        center->dismissViewController(true);
}

void VZTMenuViewController::shareStory(const std::shared_ptr<VZTItemModel>& item)
{
    socialAgent()->shareStory(item);
}

// Makes the search screen on first use and keeps it. When none can be made the result is empty,
// which callers have to test, and the next call tries again.
const std::optional<screens::Search>& VZTMenuViewController::searchViewController()
{
    if (!m_search && (m_search = screens::makeSearch(weak(this)))) {
        const QRectF bounds = view()->bounds();
        const auto& results = m_search->controller->view();
        // Starts below the search bar, which stays usable: in a view 568 high with the bar ending
        // at 44, the results are 524 high and cover the tabs and the settings button.
        results->setFrame(ui::inset(bounds, {.top = m_mainMenuView->searchContainerView()->maxY()}));
        results->setAutoresizingMask(ui::FlexibleSize);
    }
    return m_search;
}

// The search bar may report one search twice, so the exchange lets only the first report through.
void VZTMenuViewController::didBeginSearch()
{
    if (std::exchange(m_isSearching, true))
        return;
    if (const auto& search = searchViewController()) {
        // The tray may have changed the menu's height since the last search.
        const auto& results = search->controller->view();
        results->setHeight(view()->height() - results->y());
        view()->addSubview(results);
    }
    setLedge(0);
}

// Goes through the search bar, which resets its own controls and then brings about didEndSearch.
// Outside a search it returns false, leaving the gesture unhandled.
bool VZTMenuViewController::accessibilityPerformEscape()
{
    if (!m_isSearching || !m_mainMenuView)
        return false;
    m_mainMenuView->searchContainerView()->searchCancelButtonTapped();
    return true;
}

void VZTMenuViewController::didEndSearch()
{
    // The menu also reports this whenever it is covered, which must leave the settings their ledge.
    if (!std::exchange(m_isSearching, false))
        return;
    // Only the view goes. The search screen keeps its state, just as the field keeps its text, for
    // the next search.
    if (m_search)
        m_search->controller->view()->removeFromSuperview();
    setLedge(m_previousViewDeckLeftSize);
}

void VZTMenuViewController::performSearchForQuery(const QString& query)
{
    if (const auto& search = searchViewController())
        search->performSearchWithQuery(query);
}

// Uses the member directly, so that clearing never creates a search screen.
void VZTMenuViewController::clearSearchResults()
{
    if (m_search)
        m_search->clearSearchResults();
}

// Also works when no search is active: the bar resets itself, and didEndSearch returns early.
void VZTMenuViewController::cancelSearch()
{
    if (m_mainMenuView)
        m_mainMenuView->searchContainerView()->searchCancelButtonTapped();
}

// Opens a result by posting a Story request instead of presenting it here. A guid of 123 is sent
// as "123"; an item that is no story, or has no guid, goes out with an empty string, and the item
// itself is passed along in either case.
void VZTMenuViewController::searchViewControllerSelectedResultItem(const std::shared_ptr<Object>& item)
{
    const auto story = std::dynamic_pointer_cast<VZTItemModel>(item);
    const QString guid = story && story->guid() ? QString::number(*story->guid()) : QString();
    VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(
        make<VZTDeepLinkRequest>(RequestType::Story, QString(), guid), item);
}

} // namespace vzt
