/*
 * Puts content into the drawer's centre: a section or a show inside a ring pager, or a home screen
 * on its own. A menu tap or a deep link becomes a position, the position becomes a screen, and
 * openInPager() builds a new pager and navigation controller around it. As the reader swipes, the
 * pager asks neighbour() for the next screen, which uses the same position lookups. The two caches
 * are keyed by position, so they have to be emptied when the order or the configuration changes.
 */
#include "app/shell/menu/VZTMenuViewController.h"

#include "app/shell/VZTViewDeckController.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTChannel.h"
#include "features/sections/VZTIndexViewController.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "kit/theme/Colors.h"
#include "kit/theme/VZTAppAppearance.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/ui/bars/NavigationItem.h"

namespace vzt {
namespace {

/// An empty one stands in until the first has loaded.
std::shared_ptr<VZTConfig> config()
{
    const auto current = VZTConfig::current();
    return current ? current : make<VZTConfig>();
}

// The lower-cased ref picks the kind of screen, so "Video" and "video" both give the video index.
// A ref that is neither of the two names gives an ordinary section.
screens::Index makeSectionOfItsKind(const screens::Page& page)
{
    const QString ref = page->ref().toLower();
    if (ref == u"local-video")
        return screens::makeLocalVideo(page);
    return ref == u"video" ? screens::makeVideoIndex(page) : screens::makeSection(page);
}

/// Pages with the same feed share one screen, which keeps the position for which it was made.
screens::Index cachedScreen(std::map<int, screens::Index>& cache, const VZTPageList& pages, int row, int position,
    screens::Index (*makeScreen)(const screens::Page&))
{
    // A negative row turns into a huge size_t and fails the same test as a row past the end. Both
    // give null, as does an empty entry in the list.
    const auto page = size_t(row) < pages.size() ? pages[row] : nullptr;
    if (!page)
        return nullptr;
    // The search goes by feed, not by key, and a hit ignores `position`. If positions 2 and 5 have
    // the same feed and 2 was opened first, asking for 5 returns the screen whose section index is
    // 2, and nothing is stored under 5.
    for (const auto& [_, screen] : cache) {
        if (screen->pageItem()->url() == page->url())
            return screen;
    }
    const auto screen = makeScreen(page);
    screen->setSectionIndex(position);
    screen->setTitle(page->title());
    return cache[position] = screen;
}

// Gives the row of the first page whose title or ref equals the name. Only the pages' side is
// lower-cased here, so the caller must pass the name in lower case already.
std::optional<int> rowNamed(const VZTPageList& pages, const QString& lowerCaseName)
{
    const auto found = std::ranges::find_if(pages, [&](const screens::Page& page) {
        return page && (page->title().toLower() == lowerCaseName || page->ref().toLower() == lowerCaseName);
    });
    return found == pages.end() ? std::nullopt : std::optional(int(found - pages.begin()));
}

void tellSections(const ui::PageViewController& pager, void (VZTIndexViewController::*news)())
{
    for (const auto& child : pager.childViewControllers()) {
        if (auto* section = dynamic_cast<VZTIndexViewController*>(child.get()))
            (section->*news)();
    }
}

} // namespace

void VZTMenuViewController::buildControllers()
{
    m_sectionControllers.clear();
    m_showsControllers.clear();
}

void VZTMenuViewController::didFinishReorderingOfItems()
{
    buildControllers();
    if (const auto current = VZTConfig::current())
        current->persistOrder();
}

// Position 3 reads orderedSections()[2], because position 0 belongs to the top stories, which
// bypass the cache. A negative position ends in null through the range check in cachedScreen().
screens::Index VZTMenuViewController::sectionControllerAtIndex(int position)
{
    if (position == 0)
        return screens::makeTopStories(config()->topStories(), weak(this));
    return cachedScreen(
        m_sectionControllers, config()->orderedSections(), position - 1, position, makeSectionOfItsKind);
}

// Shows have no extra first page, so row and position are the same number here.
screens::Index VZTMenuViewController::showControllerAtIndex(int position)
{
    return cachedScreen(m_showsControllers, config()->shows(), position, position, screens::makeSection);
}

screens::Controller VZTMenuViewController::viewControllerBefore(ui::PageViewController& pager, ui::ViewController& page)
{
    return neighbour(pager, page, -1);
}

screens::Controller VZTMenuViewController::viewControllerAfter(ui::PageViewController& pager, ui::ViewController& page)
{
    return neighbour(pager, page, +1);
}

// Steps around the ring. With four ordered sections the count is 5: from position 0 a step of -1
// gives (0 - 1 + 5) % 5 = 4, and from 4 a step of +1 gives 10 % 5 = 0. Adding the count keeps the
// left side of % from going negative. A page at position 7 is first pulled back to 4.
screens::Index VZTMenuViewController::neighbour(
    const ui::PageViewController& pager, const ui::ViewController& page, int step)
{
    // The pager's address decides which ring is meant. A pager that has since been replaced
    // matches neither member and gets null below.
    const bool isSections = &pager == m_sectionsPageViewController.get();
    const int count = int(isSections ? config()->orderedSections().size() + 1 : config()->shows().size());
    const auto* screen = dynamic_cast<const VZTIndexViewController*>(&page);
    if (!screen || count == 0 || (!isSections && &pager != m_showsPageViewController.get()))
        return nullptr;

    // The page may stem from an earlier configuration with more pages.
    const int position = (std::min(screen->sectionIndex(), count - 1) + step + count) % count;
    return isSections ? sectionControllerAtIndex(position) : showControllerAtIndex(position);
}

void VZTMenuViewController::pageViewControllerWillTransition(ui::PageViewController& pager, ui::ViewController&)
{
    tellSections(pager, &VZTIndexViewController::inProgressOfTransitioningToNextOrPreviousViewController);
}

void VZTMenuViewController::pageViewControllerDidFinishAnimating(
    ui::PageViewController& pager, ui::ViewController&, bool completed)
{
    tellSections(pager,
        completed ? &VZTIndexViewController::finishedTransitioningToNextOrPreviousViewController
                  : &VZTIndexViewController::finishedTransitioningWithoutGoingToNextOrPreviousViewController);
}

// `row` is a menu row; subtracting kTopStoriesRow turns it into a pager position, with that row
// itself giving 0. The notification goes out even when the position does not exist and nothing
// opens.
void VZTMenuViewController::didSelectSectionAtIndex(int row)
{
    notifications().post(kVZTDidSelectSectionNotification);
    openInPager(m_sectionsPageViewController, sectionControllerAtIndex(row - kTopStoriesRow));
}

void VZTMenuViewController::didSelectShowAtIndex(int row)
{
    notifications().post(kVZTDidSelectShowNotification);
    openInPager(m_showsPageViewController, showControllerAtIndex(row));
}

void VZTMenuViewController::openInPager(Pager& pager, const screens::Index& screen)
{
    const auto drawer = drawerController();
    if (!screen || !drawer)
        return;
    // `pager` refers to one of the two members, so this replaces the member itself. It has to
    // happen before the pager is configured, since neighbour() recognises the new pager only once
    // the member holds it.
    pager = make<ui::PageViewController>();
    configurePageController(pager, screen);
    drawer->closeLeftViewBouncing([screen] { screen->refreshIfNecessary(); });
}

// Expects a screen and a drawer. openInPager() has checked both, and neither is tested again here.
void VZTMenuViewController::configurePageController(const Pager& pager, const screens::Index& initialController)
{
    ui::NavigationItem& item = *pager->navigationItem();
    item.setBackBarButtonItem(make<ui::BarButtonItem>(QString("")));
    item.setTitleView(VZTNavbarTitleView::navbarTitleView(initialController->title()));
    setupNavButtons(item);
    extendToFullScreenLayout(*pager);
    pager->view()->setBackgroundColor(colors::bkgndLTBlue());
    pager->setDataSource(weak(this));
    pager->setDelegate(weak(this));

    const auto navigation = make<VZTNavigationController>();
    navigation->setViewControllers({pager});
    navigation->navigationBar()->setNavigationController(navigation);
    navigation->navigationBar()->setDark(false);
    VZTAppAppearance::setupWhiteNavigation();
    // First, so that a screen that is chosen again has left the old pager before it joins the new one.
    drawerController()->setCenterController(navigation);
    pager->setViewController(initialController);
}

void VZTMenuViewController::setupNavButtons(ui::NavigationItem& item)
{
    const auto drawer = drawerController();
    // The lambda takes a raw pointer because the button ends up inside the drawer's own centre; a
    // shared one would make the two own each other.
    item.setLeftBarButtonItem(VZTNavigationBar::hamburgerBarButton(
        guarded(drawer.get(), [drawer = drawer.get()] { drawer->toggleLeftView(); })));
    item.setRightBarButtonItem(VZTNavigationBar::inboxBarButton());
}

void VZTMenuViewController::showBestReads()
{
    const auto screen = screens::makeBestReads(config()->bestReads(), weak(this));
    screen->navigationItem()->setBackBarButtonItem(make<ui::BarButtonItem>(QString(" ")));
    showAlone(screen, VZTAppAppearance::setupWhiteNavigation);
}

void VZTMenuViewController::showDailyRewind()
{
    showAlone(screens::makeDailyRewind(config()->rewindUnwind(), weak(this)), VZTAppAppearance::setupDarkNavigation);
}

// Makes the home screen the root of a new navigation controller, with no pager around it, so there
// is nothing to swipe to. `setUpNavigation` picks the light or dark look.
void VZTMenuViewController::showAlone(const screens::Index& homeScreen, void (*setUpNavigation)())
{
    const auto drawer = drawerController();
    if (!drawer)
        return;
    homeScreen->forceRefresh();
    const auto navigation = make<VZTNavigationController>();
    setUpNavigation();
    navigation->setViewControllers({homeScreen});
    drawer->setCenterController(navigation);
    homeScreen->refreshIfNecessary();
}

void VZTMenuViewController::showSection(const QString& title)
{
    VZTViewDeckController::presentSectionWithTitle(title);
}

// The fixed home names are tried first, then the sections, then the shows, so a show that shares
// its name with a section is not reached from here.
void VZTMenuViewController::presentSectionOrShowWithRequest(const VZTDeepLinkRequest& request)
{
    // Lower-cased once for all the comparisons below. An empty name has to stop here, or it would
    // match the first page that lacks a title or a ref.
    const QString name = request.title().toLower();
    if (name.isEmpty())
        return;

    // The home screens dismiss nothing: the open sequence asks for one behind the splash.
    if (name == VZTSectionTitleTopStories || name == u"topstories")
        showTopStories();
    else if (name == VZTSectionTitleDailyRewind)
        showDailyRewind();
    else if (name == VZTSectionTitleBestReads)
        showBestReads();
    else if (const auto section = rowNamed(config()->orderedSections(), name))
        dismissThen([this, section] { didSelectSectionAtIndex(*section); });
    else if (const auto show = rowNamed(config()->shows(), name))
        dismissThen([this, show] { didSelectShowAtIndex(*show); });
}

// With something presented, the step waits for the dismissal to complete; otherwise it has already
// run when this returns.
void VZTMenuViewController::dismissThen(std::function<void()> step)
{
    if (presentedViewController())
        dismissViewController(true, guarded(this, std::move(step)));
    else
        step();
}

// Refreshes only the page in front. The path runs from the centre to its navigation controller, to
// a pager as the first controller there, to that pager's current page. A home screen from
// showAlone() sits in no pager and is left alone.
void VZTMenuViewController::didReceiveApplicationDidBecomeActiveNotification()
{
    const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(centerController());
    if (!navigation || navigation->viewControllers().empty())
        return;
    const auto pager = std::dynamic_pointer_cast<ui::PageViewController>(navigation->viewControllers().front());
    if (auto* page = pager ? dynamic_cast<VZTIndexViewController*>(pager->currentViewController().get()) : nullptr)
        page->forceRefresh();
}

} // namespace vzt
