/*
 * Gives the home screens their shared title view, list layout and navigation bar. A subclass
 * supplies the title and may replace the layout or the bar hook, which viewWillAppear() calls each
 * time and which does nothing here. Taking over the bar is left to the subclass, which calls
 * takeOverNavigationBar() from that hook.
 */
#include "features/home/VZTHomeScreenViewController.h"

#include "kit/screens/navigation/VZTNavbarTitleView.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "platform/ui/bars/NavigationItem.h"
#include "platform/ui/controllers/DrawerController.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"

namespace vzt {

void VZTHomeScreenViewController::setUp()
{
    VZTIndexViewController::setUp();
    // The title is pure virtual in this class, so setUp() must not be called from its constructor.
    setTitle(homeScreenTitle());
    navigationItem()->setTitleView(VZTNavbarTitleView::navbarTitleView());
}

std::shared_ptr<ui::CollectionViewFlowLayout> VZTHomeScreenViewController::makeLayout() const
{
    return make<ui::CollectionViewFlowLayout>();
}

void VZTHomeScreenViewController::viewDidLoad()
{
    VZTIndexViewController::viewDidLoad();
    const auto layout = makeLayout();
    // Set after makeLayout() returns, so it overrides a line spacing that a subclass chose there.
    layout->setMinimumLineSpacing(0);
    collectionView()->setCollectionViewLayout(layout);
}

void VZTHomeScreenViewController::viewWillAppear(bool animated)
{
    VZTIndexViewController::viewWillAppear(animated);
    setupNavigationBarAppearance();
}

void VZTHomeScreenViewController::takeOverNavigationBar(bool isDark)
{
    const auto toggleMenu = guarded(this, [this] {
        // The drawer is looked up at the press, so a screen without one simply ignores the button.
        if (const auto drawer = drawerController())
            drawer->toggleLeftView();
    });
    navigationItem()->setLeftBarButtonItem(isDark ? VZTNavigationBar::hamburgerBarButtonReversed(toggleMenu)
                                                  : VZTNavigationBar::hamburgerBarButton(toggleMenu));
    navigationItem()->setRightBarButtonItem(VZTNavigationBar::inboxBarButton());

    const auto titleView = VZTNavbarTitleView::navbarTitleView(title());
    if (isDark)
        titleView->titleLabel()->setTextColor(Qt::white);
    navigationItem()->setTitleView(titleView);

    if (const auto bar = navigationBar()) {
        bar->setDark(isDark);
        bar->setNavigationController(ancestor<VZTNavigationController>());
    }
    if (const auto drawer = drawerController())
        drawer->setPanningMode(ui::DrawerController::PanningMode::AllViews);
}

void VZTHomeScreenViewController::showSection(const QString& ref)
{
    // The delegate is held weakly. Once it is gone, the request is dropped.
    if (const auto menu = m_channelAssistantDelegate.lock())
        menu->showSection(ref);
}

bool VZTHomeScreenViewController::isCurrentlyPlayingVideo()
{
    return currentPlayer() && currentPlayer()->isCurrentlyPlayingVideo();
}

} // namespace vzt
