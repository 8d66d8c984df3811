/*
 * Takes a section screen through appearing, being swiped and loading its feed. A refresh picks the
 * first or a repeated load by whether m_lastRefreshTime is valid; both end in
 * processDataProviderResponse(), and a usable section goes on to showSectionResponse(), which
 * rebuilds the renderers and the list. Page views hang on two flags, one raised before the screen
 * appears and one cleared when it leaves, so that either the appearance or a later feed can send
 * the one that is due. The pager's swipe reports delay that until the page has settled.
 */
#include "features/sections/VZTIndexViewController.h"

#include "content/access/VZTDataProvider.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/sections/renderers/VZTBaseChannelViewRenderer.h"
#include "kit/screens/Router.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "services/analytics/VZTAnalyticsManager.h"

// The screen's life cycle, and how it loads its feed.

namespace vzt {
namespace {

std::shared_ptr<ui::CollectionViewLayout> makeLayout()
{
    const auto layout = make<ui::CollectionViewFlowLayout>();
    layout->setMinimumLineSpacing(0);
    return layout;
}

} // namespace

// A null page item is replaced by an empty one, so m_pageItem can be used without a check.
VZTIndexViewController::VZTIndexViewController(std::shared_ptr<VZTPageItem> pageItem)
    : VZTCollectionViewController(makeLayout())
    , m_pageItem(pageItem ? std::move(pageItem) : make<VZTPageItem>())
{
}

void VZTIndexViewController::setUp()
{
    VZTCollectionViewController::setUp();
    m_subscriptions.push_back(notifications().observe(
        VZTDidReceiveAlertNotification, guarded(this, [this](const Notification&) { breakingNewsDidChange(); })));
    m_subscriptions.push_back(notifications().observe(kSlideshowWasDismissedNotification,
        guarded(this, [this](const Notification&) { m_isPageReturningFromSlideshowDismiss = true; })));
}

void VZTIndexViewController::viewDidLoad()
{
    VZTCollectionViewController::viewDidLoad();
    view()->setExclusiveTouch(true);
    extendToFullScreenLayout(*this);
    // Going to the background only sets a flag; the load waits for the next viewWillAppear().
    m_subscriptions.push_back(notifications().observe(
        kApplicationDidEnterBackgroundNotification, guarded(this, [this](const Notification&) { scheduleRefresh(); })));

    loadAdContainer();
    collectionView()->setBackgroundColor(indexBackgroundColor());
    collectionView()->registerSupplementaryClass<ui::CollectionReusableView>(
        ui::kElementKindSectionHeader, kSupplementaryViewID);
    // Without a bar to measure, the standard height stands in. viewWillAppear() corrects the
    // insets once, as soon as a bar is there.
    m_isTopInsetAssumed = !navigationBar();
    if (m_isTopInsetAssumed)
        applyTopInset(navigationBarHeight(), false);
    refreshIfNecessary();
    configureNavBarHiddenState();
}

void VZTIndexViewController::viewWillAppear(bool animated)
{
    VZTCollectionViewController::viewWillAppear(animated);
    VZTNavigationController::setPrimaryNavButtonHidden(*this, false);
    if (const auto drawer = drawerController())
        drawer->setPanningMode(ui::DrawerController::PanningMode::None);
    if (navigationBar() && std::exchange(m_isTopInsetAssumed, false))
        updateScrollViewInsets();
    configureNavBarHiddenState();
    if (isInviewVideoAndNotInlined())
        currentPlayer()->closeVideo();
    setupNavBarTitle();
    hideItemMenus();
    // Takes the scheduled refresh off the list, so it runs for one appearance only.
    if (std::exchange(m_refreshScheduled, false))
        refresh();
    // viewDidFullyAppear() uses this up if a section is there; otherwise the feed that arrives
    // later does.
    m_shouldSendAnalytics = true;
}

void VZTIndexViewController::viewDidAppear(bool animated)
{
    VZTCollectionViewController::viewDidAppear(animated);
    m_itemPresenter = nullptr;
    m_isInPresentation = false;
    m_needFreshAdForCurrentPageView = true;
    viewDidFullyAppear();
}

void VZTIndexViewController::viewWillDisappear(bool animated)
{
    VZTCollectionViewController::viewWillDisappear(animated);
    m_didSendAnalytics = false;
}

void VZTIndexViewController::viewDidFullyAppear()
{
    // After a swipe, a page already marked as appeared has nothing to renew. The exchange runs
    // only in that state, so an ordinary appearance leaves m_indexVCStatus alone.
    if (m_paginationStatus == Swipe::JustFinished
        && std::exchange(m_indexVCStatus, Visibility::Appeared) == Visibility::Appeared)
        return;
    // In mid-swipe the page may only be dragged into view, so the page view waits for the finished
    // report.
    if (m_paginationStatus != Swipe::UnderWay)
        trackPageViewWithSectionResponse(m_theSection);
    // Coming back from the native ad's modal keeps that ad for one appearance. The banner is
    // reloaded either way.
    if (!std::exchange(m_fromSharethroughAdModal, false)) {
        reloadSharethroughAd();
        if (shouldAttemptToShowSharethrough())
            prefetchSharethroughAd();
    }
    reloadBannerAd();
}

void VZTIndexViewController::viewDidFullyDisappear()
{
    if (m_paginationStatus == Swipe::JustFinished)
        m_indexVCStatus = Visibility::Disappeared;
}

void VZTIndexViewController::inProgressOfTransitioningToNextOrPreviousViewController()
{
    // Makes isCurrentlyPresented() false while the page is being dragged.
    m_didLoadAsANewPage = false;
    m_paginationStatus = Swipe::UnderWay;
}

void VZTIndexViewController::finishedTransitioningToNextOrPreviousViewController()
{
    // JustFinished lasts only for the calls below. Both screens of a swipe get this report: the
    // one now showing counts as appeared, the other is marked as disappeared.
    if (m_paginationStatus == Swipe::UnderWay)
        m_paginationStatus = Swipe::JustFinished;
    if (isViewAppearing()) {
        // Set before the call, so that the page already counts as presented while its ads are
        // renewed.
        m_didLoadAsANewPage = true;
        viewDidFullyAppear();
    } else {
        viewDidFullyDisappear();
    }
    m_paginationStatus = Swipe::None;
}

void VZTIndexViewController::finishedTransitioningWithoutGoingToNextOrPreviousViewController()
{
    m_paginationStatus = Swipe::None;
}

void VZTIndexViewController::hideItemMenus()
{
    for (const auto& cell : collectionView()->visibleCells()) {
        if (auto* row = dynamic_cast<VZTBasicChannelItemCell*>(cell.get()))
            row->hideMenu();
    }
}

void VZTIndexViewController::breakingNewsDidChange()
{
    // The ticker changes the height of the bar above.
    if (isViewLoaded() && parentViewController())
        view()->setNeedsLayout();
}

QColor VZTIndexViewController::indexBackgroundColor() const
{
    return colors::screenBackgroundColor();
}

// Loading

QString VZTIndexViewController::getSectionUrl()
{
    // Turns an empty address into a null one, because the refresh tests isNull() and an empty
    // QString need not be null.
    const QString url = m_pageItem->url();
    return url.isEmpty() ? QString() : url;
}

void VZTIndexViewController::refresh()
{
    refreshWithSubclassableRefreshFunctionality({});
}

void VZTIndexViewController::performRefreshFromControl(VZTRefreshControl&)
{
    refresh();
}

void VZTIndexViewController::forceRefresh()
{
    // Loading the view can itself start a load through viewDidLoad(). If that one is still under
    // way, the refresh below is ignored.
    view();
    m_refreshScheduled = false;
    refresh();
}

void VZTIndexViewController::refreshIfNecessary()
{
    // A feed loaded 299 seconds ago is left alone, and one loaded 300 seconds ago is due.
    const bool isDue = !m_lastRefreshTime.isValid() || clock::since(m_lastRefreshTime) >= kRefreshInterval;
    if (isDue && !getSectionUrl().isEmpty())
        refresh();
}

void VZTIndexViewController::refreshWithSubclassableRefreshFunctionality(const std::function<void()>& didStart)
{
    const QString url = getSectionUrl();
    // No answer will come to end the control's spinner, so it ends here. Leaving before the flag
    // below is raised matters too, as nothing would lower it again.
    if (url.isNull())
        return pullToRefreshControl()->endRefreshing();
    if (std::exchange(m_isCurrentlyRefreshing, true))
        return;
    setIndexViewControllerInternalsUponRefresh();
    // The time is set only when a section is shown, so after a failed first load the next try is
    // again a first one.
    if (m_lastRefreshTime.isValid())
        loadAgain(url);
    else
        loadForTheFirstTime(url);
    if (didStart)
        didStart();
}

void VZTIndexViewController::loadForTheFirstTime(const QString& url)
{
    const auto process
        = guarded(this, [this](const VZTDataProviderResponse& response) { processDataProviderResponse(response); });
    VZTDataProvider::defaultProvider().localSectionAtURL(
        url, guarded(this, [this, url, process](const VZTDataProviderResponse& stored) {
            // The stored feed fills the screen first, and the fresh one is requested whatever this
            // answer held, unless only cached data is wanted.
            processDataProviderResponse(stored);
            // Lowered between the two answers, so the fresh feed does not count as needing another
            // ad.
            m_needFreshAdForCurrentPageView = false;
            if (m_fetchCachedDataOnly)
                return;
            VZTDataProvider::defaultProvider().remoteSectionAtURL(url, process);
            startCachingArticles();
        }));
}

void VZTIndexViewController::loadAgain(const QString& url)
{
    auto& provider = VZTDataProvider::defaultProvider();
    if (m_fetchCachedDataOnly) {
        provider.localSectionAtURL(
            url, guarded(this, [this](const VZTDataProviderResponse& stored) { processDataProviderResponse(stored); }));
        return;
    }
    provider.remoteSectionAtURL(url, guarded(this, [this](const VZTDataProviderResponse& fresh) {
        // Raised before the answer is processed, since showSectionResponse() picks the next native
        // ad.
        m_needFreshAdForCurrentPageView = true;
        processDataProviderResponse(fresh);
        startCachingArticles();
    }));
}

void VZTIndexViewController::processDataProviderResponse(const VZTDataProviderResponse& response)
{
    pullToRefreshControl()->endRefreshing();
    if (response.hasError())
        showError(response);
    else if (const auto section = response.dataObjectAs<VZTSectionResponse>())
        showSectionResponse(section);
    // Lowered last and for every outcome, including an answer with neither error nor section. A
    // refresh asked for while the section is being shown is therefore ignored.
    m_isCurrentlyRefreshing = false;
}

void VZTIndexViewController::showSectionResponse(const std::shared_ptr<VZTSectionResponse>& section)
{
    // The menu may ask for a refresh before the screen has ever been shown, and renderers need the list.
    view();
    if (isCurrentlyPresented()) {
        prefetchSharethroughAd();
        loadNextSharethroughAd();
    }
    // The order matters from here: the renderers are built from m_theSection, and the reload then
    // asks the new renderers for their cells.
    m_theSection = section;
    trackPageViewWithSectionResponse(section);
    m_lastRefreshTime = clock::now();
    regenerateChannelViewRenderers();
    collectionView()->reloadData();
    m_isDataPopulated = true;
    // Follows the reload because the banner's slot is a section header of the list.
    if (isCurrentlyPresented())
        loadBannerAd();
}

void VZTIndexViewController::trackPageViewWithSectionResponse(const std::shared_ptr<VZTSectionResponse>& section)
{
    // A null section returns without touching the flags, so the page view stays due. If the stored
    // feed then sends it, the fresh feed that follows sends none.
    if (!section || !m_shouldSendAnalytics || m_didSendAnalytics)
        return;
    analyticsManager().trackPageViewWithContext(*section, shouldAppendTimeZoneToAnalytics());
    m_didSendAnalytics = true;
    m_shouldSendAnalytics = false;
}

void VZTIndexViewController::startCachingArticles()
{
    VZTItemList items;
    // Joins the items in section order: renderers with 3 and 5 items give a list of 8. items() has
    // to return the same container on both calls, as begin and end come from separate ones.
    for (const auto& renderer : m_channelRenderers)
        items.insert(items.end(), renderer->items().begin(), renderer->items().end());
    router().prepareArticles(items, 0);
}

} // namespace vzt
