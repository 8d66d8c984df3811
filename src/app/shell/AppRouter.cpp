/*
 * Passes navigation requests made through Router on to the functions of vzt::screens.
 * installAppRouter hands one AppRouter to Router::install. The only state that object keeps is a
 * weak pointer to the drawer, which it needs when an item is presented without a screen to open
 * over.
 */
#include "app/shell/AppRouter.h"

#include "app/shell/Screens.h"
#include "app/shell/VZTViewDeckController.h"
#include "app/shell/primary_nav/VZTPrimaryNavViewController.h"

namespace vzt {
namespace {

class AppRouter : public Router {
public:
    explicit AppRouter(std::weak_ptr<VZTViewDeckController> drawer)
        : m_drawer(std::move(drawer))
    {
    }

    void presentItem(const std::shared_ptr<Object>& item, const screens::Controller& from,
        const std::shared_ptr<ui::NavigationController>& navigation) override
    {
        // Without a presenting screen the drawer stands in; if the drawer has gone too, the view
        // controller is null. The share and handoff flags keep their false defaults here, while
        // the drawer sets them itself for deep links.
        screens::presentItem(
            {.item = item, .viewController = from ? from : m_drawer.lock(), .navController = navigation});
    }

    screens::Controller makeArticlePager(const Walkset& walkset) override { return screens::makeArticlePager(walkset); }

    void prepareArticles(const std::vector<std::shared_ptr<VZTItemModel>>& items, int priorityIndex) override
    {
        screens::prepareArticles(items, priorityIndex);
    }

    screens::Controller makeWeekendPlaylist(const std::shared_ptr<VZTChannel>& playlist, const QString& sectionTitle,
        const QString& sectionId, bool prohibitsShowingAlertCenter) override
    {
        return screens::makeWeekendPlaylist(playlist, sectionTitle, sectionId, prohibitsShowingAlertCenter);
    }

    std::shared_ptr<InlinePlayer> makeVideoPlayer(
        const std::vector<std::shared_ptr<VZTVideo>>& videos, const QString& sectionId) override
    {
        return screens::makeVideoPlayer(videos, sectionId);
    }

    screens::Controller makePrimaryNavigation(bool animateOpenState, PrimaryNavSection selected) override
    {
        // The class matters: the drawer's open sequence casts the presented navigation back to
        // VZTPrimaryNavViewController and asserts that the cast succeeds.
        const auto navigation = make<VZTPrimaryNavViewController>();
        navigation->setAnimateOpenState(animateOpenState);
        navigation->setSelectedSection(selected);
        return navigation;
    }

    bool hasSplashEverBeenDismissed() const override { return VZTViewDeckController::hasSplashEverBeenDismissed(); }

private:
    // Weak, so that the installed router does not keep the drawer alive.
    std::weak_ptr<VZTViewDeckController> m_drawer;
};

} // namespace

void installAppRouter(const std::shared_ptr<VZTViewDeckController>& drawer)
{
    Router::install(std::make_shared<AppRouter>(drawer));
}

} // namespace vzt
