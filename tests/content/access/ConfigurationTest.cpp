/*
 * Covers how a configuration is loaded, archived and restored, how pages and pictures are fetched
 * ahead, and how the app behaves offline. The managers are shared instances, so a test's steps
 * build on the state left by the steps before them. The test of restoring spans two processes: the
 * first run saves the order and relaunches, the second reads it back with the server stopped.
 */
#include "content/access/VZTNetworkingManager.h"
#include "content/access/VZTOfflineExperienceManager.h"
#include "content/access/VZTPrefetchManager.h"
#include "content/settings/VZTAppSettings.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/foundation/Files.h"
#include "platform/http/Network.h"
#include "tests/content/access/AccessFixture.h"

namespace vzt::test {
namespace {

VZTConfigManager& manager()
{
    return VZTConfigManager::sharedManager();
}

QString firstSection()
{
    return manager().config()->orderedSections().front()->ref();
}

QString archivePath()
{
    return files::documentsDirectory() + "/previousConfig";
}

TEST(Configuration, IsRestoredInTheReadersOrderWithTheServerDown)
{
    // The relaunched process enters the same test and takes this branch. It makes no server, so
    // everything it reads must come from the saved configuration.
    if (isRelaunched()) {
        manager().loadSavedConfig();
        ASSERT_TRUE(manager().hasConfig());
        // The list of sections keeps the server's order; only the ordered list reflects the
        // reader's move from place 2 to place 0.
        EXPECT_EQ(firstSection(), manager().config()->sections()[2]->ref());
        EXPECT_FALSE(manager().config()->itemFullText().isEmpty());
        return;
    }
    TestNewsroom newsroom;
    const NotificationLog loaded(VZTConfigManagerConfigurationLoadedNotification);
    ASSERT_FALSE(fetchConfig());
    const auto first = manager().config();
    first->moveSectionItemAtIndex(2, 0);
    first->persistOrder();

    // The second fetch brings a new configuration object, which must take over the order persisted
    // from the first.
    ASSERT_FALSE(fetchConfig());
    EXPECT_EQ(firstSection(), first->sections()[2]->ref());
    // Setting the configuration that is already current must not post again. The count of 2 covers
    // the two fetches, and settling first gives a surplus notification time to show up.
    manager().setConfig(manager().config());
    settle();
    ASSERT_EQ(loaded.count(), 2);
    EXPECT_TRUE(loaded.at(0).userInfo.isEmpty());
    EXPECT_EQ(loaded.last().object, manager().config());
    // The first load has nothing to replace and carries no user info; the second names the
    // configuration that it replaced.
    const QVariant previous = loaded.last().userInfo[VZTConfigManagerConfigurationLoadedPreviousConfigKey];
    EXPECT_EQ(previous.value<std::shared_ptr<VZTConfig>>(), first);

    newsroom.stop();
    EXPECT_TRUE(relaunch());
}

TEST(Configuration, BadAnswersAndArchivesChangeNothing)
{
    TestNewsroom newsroom;
    // A damaged archive must leave the manager without a configuration, and the fetch that follows
    // must still work.
    files::write(archivePath(), "bplist00 damaged");
    manager().loadSavedConfig();
    EXPECT_FALSE(manager().hasConfig());

    ASSERT_FALSE(fetchConfig());
    const auto config = manager().config();
    const auto archive = files::read(archivePath());
    // The bodies range from no JSON at all to JSON whose "config" is null, a number or an array.
    // Each must be reported as an error.
    for (const char* body :
        {"", "<html>", "{}", "[]", R"({"config": null})", R"({"config": 5})", R"({"config": []})"}) {
        newsroom.serve(news::kConfigurationPath, {body});
        EXPECT_TRUE(fetchConfig()) << body;
    }
    newsroom.setFault(news::kConfigurationPath, {.status = 500});
    EXPECT_TRUE(fetchConfig());
    // This compares pointers: the very object loaded before the bad answers must still be current,
    // and the archive must have the same bytes.
    EXPECT_EQ(manager().config(), config);
    EXPECT_EQ(files::read(archivePath()), archive);
}

TEST(Prefetch, LeavesEveryPageReadableOffline)
{
    TestNewsroom newsroom;
    VZTPrefetchManager& prefetch = VZTPrefetchManager::sharedInstance();
    // The listeners must be in place before the move to the background, since that move is what
    // starts the prefetching.
    prefetch.setupListenersForPrefetching();
    lifecycle::moveTo(ApplicationState::Background);
    ASSERT_TRUE(waitUntil([&] { return prefetch.startupResponse() != nullptr; }));
    // The prefetched response stays with the prefetcher and doesn't become the manager's
    // configuration.
    EXPECT_FALSE(manager().hasConfig());

    const auto config = prefetch.startupResponse()->config();
    VZTPageList pages = config->sections();
    pages.insert(pages.end(), config->shows().begin(), config->shows().end());
    pages.insert(pages.end(), {config->topStories(), config->rewindUnwind(), config->bestReads()});
    const QDir stored(files::cachesDirectory() + "/SharedKPHTTPCache");
    // Waiting for more files than there are pages, then settling, keeps the network on until the
    // pages have been stored.
    ASSERT_TRUE(waitUntil([&] { return stored.entryList(QDir::Files).size() > qsizetype(pages.size()); }));
    settle();

    // The background task is held after the work is done and given back when the app becomes
    // active.
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);
    lifecycle::moveTo(ApplicationState::Active);
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);

    // With the network off, a page can be answered only from the cache, and the answer must say
    // so.
    http::network::setOffline(true);
    for (const auto& page : pages) {
        const auto answer = fetch(&VZTDataProvider::remoteSectionAtURL, page->url());
        EXPECT_TRUE(answer.isCachedResult && !answer.hasError()) << page->ref().toStdString();
    }
}

TEST(Prefetch, HandsOverAnItemsPictureAndThenItsVideos)
{
    const auto picture = make<VZTStoryImage>();
    picture->setUrl("http://a.example/sea wall.jpg");
    picture->setWidth(640);
    const auto video = make<VZTVideo>();
    video->setThumbnail("http://a.example/still.jpg");
    const auto channel = make<VZTChannel>();
    // The first item has neither pictures nor videos and must add nothing to the list. The second
    // gives its picture first, with the space escaped as %20, and then the still of its video.
    channel->setItems({make<VZTItemModel>(), make<VZTItemModel>()});
    channel->items()[1]->setImages({picture});
    channel->items()[1]->setVideos({video});

    QStringList urls;
    VZTPrefetchManager::sharedInstance().setImagePrefetcher([&](const Url& url) { urls << url.toString(); });
    VZTPrefetchManager::sharedInstance().prefetchImagesForChannels({channel});
    EXPECT_EQ(urls, (QStringList{"http://a.example/sea%20wall.jpg", "http://a.example/still.jpg"}));
}

// Records each alert's title and runs its action at once, as if the reader had tapped the button.
// An exit is only noted, so the test process lives on.
struct AgreeingReader : VZTOfflineAlertPresenter {
    void showAlert(const QString& title, const QString&, const QString&, std::function<void()> action) override
    {
        events << title;
        if (action)
            action();
    }
    void exitApplication(int status) override { events << QString::number(status); }

    QStringList events;
};

TEST(OfflineExperience, GuardsActionsAndEndsOnlyAFirstLaunch)
{
    const TestNewsroom newsroom;
    const auto reader = std::make_shared<AgreeingReader>();
    VZTOfflineExperienceManager::setPresenter(reader);
    // The record is cleared at the start, so each result describes a single attempt: first the
    // guarded block, then the message for a first launch.
    const auto attempt = [&] {
        reader->events.clear();
        VZTOfflineExperienceManager::runBlockIfNotInOffline([&] { reader->events << "ran"; });
        VZTOfflineExperienceManager::showFirstLaunchOfflineMessageIfNecessary();
        return reader->events.join('|');
    };
    EXPECT_EQ(attempt(), "ran");

    KPANReachability& reachability = KPANReachability::sharedInstance();
    http::network::setOffline(true);
    reachability.setHostName({});
    ASSERT_TRUE(waitUntil([&] { return reachability.currentStatus() == KPANReachability::Status::NotReachable; }));
    // Offline, the guarded block is replaced by an alert. On a first launch a second alert
    // follows, and its action asks to exit with -1. Once the first run is over, only the guard's
    // alert remains.
    EXPECT_EQ(attempt(), "No Internet Connectivity|No Internet Connectivity|-1");
    VZTAppSettings::setNoLongerFirstRun();
    EXPECT_EQ(attempt(), "No Internet Connectivity");
}

} // namespace
} // namespace vzt::test
