#pragma once

#include "app/shell/Screens.h"
#include "app/shell/menu/VZTMainMenuViewDelegate.h"
#include "features/search/VZTSearchViewControllerDelegate.h"
#include "features/sections/SectionDelegates.h"
#include "kit/screens/VZTViewController.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/controllers/PageViewController.h"

#include <map>

namespace vzt {

class VZTDeepLinkRequest;
class VZTMainMenuView;

/// The drawer's left side. It fills the centre with the sections, the shows or a home screen, and presents the inbox,
/// the settings, the tutorial and the search.
///
/// The sections' pager counts by position: 0 is the top stories, and the reader's ordered sections follow.
class VZTMenuViewController : public VZTViewController,
                              public VZTMainMenuViewDelegate,
                              public VZTSearchViewControllerDelegate,
                              public VZTChannelAssistantDelegate,
                              public ui::PageViewControllerDataSource,
                              public ui::PageViewControllerDelegate {
public:
    /// Null until the view has loaded.
    const std::shared_ptr<VZTMainMenuView>& mainMenuView() const { return m_mainMenuView; }
    /// Escape ends a search as its Cancel button does, before a second one closes the menu.
    bool accessibilityPerformEscape() override;

    // The centre

    /// By title or ref, in any case. A name that nothing goes by does nothing.
    void presentSectionOrShowWithRequest(const VZTDeepLinkRequest& request);
    void showTopStories() { didSelectSectionAtIndex(kTopStoriesRow); }
    void showBestReads();
    void showDailyRewind();
    void didSelectSectionAtIndex(int row) override;
    void didSelectShowAtIndex(int row) override;
    void didFinishReorderingOfItems() override;

    /// Both keep their screens until the next configuration or reordering, except that the top stories are new each
    /// time. Null for a position that does not exist.
    screens::Index sectionControllerAtIndex(int position);
    screens::Index showControllerAtIndex(int position);

    /// Both pagers are rings.
    screens::Controller viewControllerBefore(ui::PageViewController& pager, ui::ViewController& page) override;
    screens::Controller viewControllerAfter(ui::PageViewController& pager, ui::ViewController& page) override;
    void pageViewControllerWillTransition(ui::PageViewController& pager, ui::ViewController&) override;
    void pageViewControllerDidFinishAnimating(
        ui::PageViewController& pager, ui::ViewController&, bool completed) override;

    void showSection(const QString& title) override;
    void shareStory(const std::shared_ptr<VZTItemModel>& item) override;

    // Over the drawer

    void showSettings();
    bool isSettingsScreen(const ui::ViewController& controller) const { return m_settings.lock().get() == &controller; }
    void showAlertCenter(const QVariant& shareObject = {});
    void presentTutorial();
    /// Dismisses what the centre presents.
    void done();

    // Search

    void didBeginSearch() override;
    void didEndSearch() override;
    void performSearchForQuery(const QString& query) override;
    void clearSearchResults() override;
    void cancelSearch();
    void searchViewControllerSelectedResultItem(const std::shared_ptr<Object>& item) override;

    bool shouldAutorotate() const override { return false; }
    void viewWillLayoutSubviews() override;

protected:
    void setUp() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;

private:
    using Pager = std::shared_ptr<ui::PageViewController>;
    /// Screens by the position for which they were made.
    using Cache = std::map<int, screens::Index>;

    void didReceiveConfigLoadedNotification();
    void didReceiveApplicationDidBecomeActiveNotification();
    void buildSettingsBar();
    void setMenuAccessible(bool accessible);
    /// The menu widens and narrows with it.
    void setLedge(qreal ledge, ui::Completion completion = {});
    screens::Controller centerController() const;
    const std::optional<screens::Search>& searchViewController();

    void buildControllers();
    screens::Index neighbour(const ui::PageViewController& pager, const ui::ViewController& page, int step);
    /// Makes `pager` anew around the screen, as the drawer's centre, and closes the menu.
    void openInPager(Pager& pager, const screens::Index& screen);
    void configurePageController(const Pager& pager, const screens::Index& initialController);
    void setupNavButtons(ui::NavigationItem& item);
    void showAlone(const screens::Index& homeScreen, void (*setUpNavigation)());
    void dismissThen(std::function<void()> step);

    std::shared_ptr<VZTMainMenuView> m_mainMenuView;
    std::shared_ptr<ui::View> m_settingsBar;
    std::vector<Subscription> m_subscriptions;
    Cache m_sectionControllers;
    Cache m_showsControllers;
    Pager m_sectionsPageViewController;
    Pager m_showsPageViewController;
    std::optional<screens::Search> m_search;
    std::weak_ptr<ui::ViewController> m_settings;
    qreal m_previousViewDeckLeftSize = ui::DrawerController::kDefaultLedge;
    ui::DrawerController::PanningMode m_currentOpenIndexControllerPanningMode
        = ui::DrawerController::PanningMode::CenterView;
    bool m_isSearching = false;
};

} // namespace vzt
