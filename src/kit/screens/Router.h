#pragma once

#include <QString>
#include <memory>
#include <vector>

namespace vzt {

namespace ui {
class NavigationController;
class ViewController;
} // namespace ui

class InlinePlayer;
class Object;
class VZTChannel;
class VZTItemModel;
class VZTVideo;

/// The home screens that the primary navigation offers.
enum class PrimaryNavSection { None = 0, TopStories = 1, BestReads = 2, DailyRewind = 3 };

/// What an article pager opens with.
struct Walkset {
    std::vector<std::shared_ptr<VZTItemModel>> items;
    /// The first page to show.
    std::shared_ptr<VZTItemModel> currentItem;
    QString sectionTitle;
    /// Anything but 0 selects the small title font.
    int titleFontSize = 0;
    bool isFromHandoff = false;
    bool hasShareBeenRequestedViaRemoteNotification = false;
    bool prohibitsShowingAlertCenter = false;
};

/// Makes and presents the screens of folders that the caller may not include; a lower folder's classes are used
/// directly. The application installs the real one. This base class opens nothing and makes null, so callers check
/// what they get, and a test overrides just what it wants to see.
class Router {
public:
    virtual ~Router() = default;

    /// Makes `router` the one that `router()` answers. Null stands for none.
    static void install(std::shared_ptr<Router> router);

    /// Hands an item, or a gallery's channel, to the shared item presenter. Without a stack it opens modally.
    virtual void presentItem(const std::shared_ptr<Object>& item, const std::shared_ptr<ui::ViewController>& from,
        const std::shared_ptr<ui::NavigationController>& navigation)
    {
    }

    /// With its flags and its current item set, ready to be pushed.
    virtual std::shared_ptr<ui::ViewController> makeArticlePager(const Walkset& walkset) { return nullptr; }
    /// Has the items' article bodies built in the background, beginning at `priorityIndex`.
    virtual void prepareArticles(const std::vector<std::shared_ptr<VZTItemModel>>& items, int priorityIndex) { }

    virtual std::shared_ptr<ui::ViewController> makeWeekendPlaylist(const std::shared_ptr<VZTChannel>& playlist,
        const QString& sectionTitle, const QString& sectionId, bool prohibitsShowingAlertCenter)
    {
        return nullptr;
    }

    /// The plain video player.
    virtual std::shared_ptr<InlinePlayer> makeVideoPlayer(
        const std::vector<std::shared_ptr<VZTVideo>>& videos, const QString& sectionId)
    {
        return nullptr;
    }

    /// `PrimaryNavSection::None` preselects nothing.
    virtual std::shared_ptr<ui::ViewController> makePrimaryNavigation(bool animateOpenState, PrimaryNavSection selected)
    {
        return nullptr;
    }

    virtual bool hasSplashEverBeenDismissed() const { return false; }
};

Router& router();

} // namespace vzt
