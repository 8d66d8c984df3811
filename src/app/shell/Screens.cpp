/*
 * Builds the features' screens and returns them through the pointer types of Screens.h, so that
 * the concrete classes are named here and not by the callers. A make function sets whatever the
 * screen's constructor does not take before it hands the screen over. presentItem and
 * prepareArticles make no screen themselves but work on shared objects, so what they set there can
 * outlast the call.
 */
#include "app/shell/Screens.h"

#include "content/config/VZTPageItem.h"
#include "features/article/VZTArticlesPageViewController.h"
#include "features/article/body/VZTEmbedCacheManager.h"
#include "features/home/best_reads/VZTBestReadsViewController.h"
#include "features/home/daily_rewind/VZTDailyRewindViewController.h"
#include "features/home/playlist/VZTWeekendPlaylistViewController.h"
#include "features/home/top_stories/VZTTopNewsViewController.h"
#include "features/inbox/VZTAlertCenterViewController.h"
#include "features/search/VZTSearchViewController.h"
#include "features/sections/VZTIndexViewController.h"
#include "features/sections/VZTItemPresenter.h"
#include "features/settings/VZTSettingsViewController.h"
#include "features/tutorial/VZTTutorialViewController.h"
#include "features/video/VZTVideoController.h"
#include "features/video_index/VZTLocalVideoViewController.h"
#include "features/video_index/VZTVideoIndexViewController.h"

namespace vzt::screens {
namespace {

// Screen must be constructible from a page, offer setChannelAssistantDelegate and derive from
// VZTIndexViewController, or the conversion to Index does not compile. The assistant is a weak
// pointer, so its owner has to keep it alive.
template <class Screen>
Index makeHomeScreen(const Page& page, const Assistant& assistant)
{
    const auto screen = make<Screen>(page);
    screen->setChannelAssistantDelegate(assistant);
    return screen;
}

} // namespace

Index makeTopStories(const Page& page, const Assistant& assistant)
{
    return makeHomeScreen<VZTTopNewsViewController>(page, assistant);
}

Index makeBestReads(const Page& page, const Assistant& assistant)
{
    return makeHomeScreen<VZTBestReadsViewController>(page, assistant);
}

Index makeDailyRewind(const Page& page, const Assistant& assistant)
{
    return makeHomeScreen<VZTDailyRewindViewController>(page, assistant);
}

Index makeSection(const Page& page)
{
    return make<VZTIndexViewController>(page);
}

Index makeVideoIndex(const Page& page)
{
    return make<VZTVideoIndexViewController>(page);
}

Index makeLocalVideo(const Page& page)
{
    return make<VZTLocalVideoViewController>(page);
}

Controller makeInbox(const QVariant& deepLinkShareObject)
{
    const auto inbox = make<VZTAlertCenterViewController>();
    // Passed on unchecked, an invalid variant included, so the inbox has to tell the possible
    // forms apart.
    inbox->setDeepLinkShareObject(deepLinkShareObject);
    return inbox;
}

Controller makeSettings(std::function<void()> didDisappear)
{
    return make<VZTSettingsViewController>(std::move(didDisappear));
}

Controller makeTutorial()
{
    return make<VZTTutorialViewController>();
}

std::optional<Search> makeSearch(std::weak_ptr<VZTSearchViewControllerDelegate> delegate)
{
    const auto search = make<VZTSearchViewController>(std::move(delegate));
    // Both functions capture the screen by shared pointer. Holding the Search, or a copy of either
    // function, therefore keeps the screen alive even after the controller pointer is dropped.
    return Search{search, [search](const QString& query) { search->performSearchWithQuery(query); },
        [search] { search->clearSearchResults(); }};
}

void presentItem(const ItemPresentation& presentation)
{
    VZTItemPresenter& presenter = VZTItemPresenter::sharedPresenter();
    // The presenter is shared and may still hold the values of an earlier call, so every field is
    // set before present(). If the share flag were left out, for example, a true from one
    // notification could carry over to the next item the reader opens.
    presenter.setNavController(presentation.navController);
    presenter.setViewController(presentation.viewController);
    presenter.setItem(presentation.item);
    presenter.setHasShareBeenRequestedViaRemoteNotification(presentation.hasShareBeenRequestedViaRemoteNotification);
    presenter.setIsFromHandoff(presentation.isFromHandoff);
    presenter.present();
}

Controller makeArticlePager(const Walkset& walkset)
{
    return VZTArticlesPageViewController::pagerForWalkset(walkset);
}

void prepareArticles(const VZTItemList& items, int priorityIndex)
{
    // The index is passed on unchecked, so it is up to the caller that it suits the list.
    VZTEmbedCacheManager::sharedManager().addVZTItemModels(items, priorityIndex);
}

Controller makeWeekendPlaylist(const std::shared_ptr<VZTChannel>& playlist, const QString& sectionTitle,
    const QString& sectionId, bool prohibitsShowingAlertCenter)
{
    const auto screen = make<VZTWeekendPlaylistViewController>(playlist, sectionTitle, sectionId);
    // Not a constructor argument, so it is set before the caller can show the screen.
    screen->setProhibitsShowingAlertCenter(prohibitsShowingAlertCenter);
    return screen;
}

std::shared_ptr<InlinePlayer> makeVideoPlayer(const VZTVideoList& videos, const QString& sectionId)
{
    return make<VZTVideoController>(videos, sectionId);
}

} // namespace vzt::screens
