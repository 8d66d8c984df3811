#pragma once

#include "kit/screens/Router.h"

#include <QVariant>

#include <functional>
#include <optional>

namespace vzt {
class VZTChannelAssistantDelegate;
class VZTIndexViewController;
class VZTPageItem;
class VZTSearchViewControllerDelegate;
} // namespace vzt

/// Makes the features' screens, so that the rest of the shell need not know their classes.
namespace vzt::screens {

using Controller = std::shared_ptr<ui::ViewController>;
using Index = std::shared_ptr<VZTIndexViewController>;
using Page = std::shared_ptr<VZTPageItem>;
using Assistant = std::weak_ptr<VZTChannelAssistantDelegate>;

// The screens of the configuration's pages. The page may be null; the screen never is.

Index makeTopStories(const Page& page, const Assistant& assistant);
Index makeBestReads(const Page& page, const Assistant& assistant);
Index makeDailyRewind(const Page& page, const Assistant& assistant);
Index makeSection(const Page& page);
Index makeVideoIndex(const Page& page);
Index makeLocalVideo(const Page& page);

// What lies over the drawer. Null opens nothing.

/// `deepLinkShareObject` is invalid, a message, or a map with a title and a link.
Controller makeInbox(const QVariant& deepLinkShareObject);
Controller makeSettings(std::function<void()> didDisappear);
Controller makeTutorial();

struct Search {
    Controller controller;
    std::function<void(const QString&)> performSearchWithQuery;
    std::function<void()> clearSearchResults;
};

std::optional<Search> makeSearch(std::weak_ptr<VZTSearchViewControllerDelegate> delegate);

// What the router offers the features.

struct ItemPresentation {
    /// An item, or a gallery's channel.
    std::shared_ptr<Object> item;
    Controller viewController;
    /// Without one the item opens modally.
    std::shared_ptr<ui::NavigationController> navController;
    bool hasShareBeenRequestedViaRemoteNotification = false;
    bool isFromHandoff = false;
};

void presentItem(const ItemPresentation& presentation);
Controller makeArticlePager(const Walkset& walkset);
void prepareArticles(const std::vector<std::shared_ptr<VZTItemModel>>& items, int priorityIndex);
Controller makeWeekendPlaylist(const std::shared_ptr<VZTChannel>& playlist, const QString& sectionTitle,
    const QString& sectionId, bool prohibitsShowingAlertCenter);
std::shared_ptr<InlinePlayer> makeVideoPlayer(
    const std::vector<std::shared_ptr<VZTVideo>>& videos, const QString& sectionId);

} // namespace vzt::screens
