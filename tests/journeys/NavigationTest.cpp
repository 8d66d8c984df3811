/*
 * These journeys drive a running application with short scripts of taps, drags and waits, and
 * check which page ends up in the centre of the drawer. A test first sets what the news server
 * will answer, then opens or launches the application, acts on it, and reads the result through
 * the fixture's helpers. The helpers share a server that can be stalled, stopped or given a new
 * configuration, a clock that is moved by hand, and a running count of finished openings. The
 * order matters: answers are set before the request that fetches them, and a notification log
 * exists before the act that it is to hear.
 */
#include "app/VZTAppDelegate.h"
#include "app/shell/VZTNavigationCoordinator.h"
#include "app/shell/menu/VZTMenuViewController.h"
#include "content/access/VZTConfigManager.h"
#include "content/model/VZTChannel.h"
#include "content/settings/VZTAppSettings.h"
#include "features/sections/VZTIndexViewController.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/screens/ScreenInterfaces.h"
#include "platform/system/sharing/ActivityViewController.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Input.h"
#include "services/sharing/VZTSocialAgent.h"
#include "tests/support/application/Journey.h"
#include "tools/drive/Sight.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using Type = VZTDeepLinkRequest::Type;

class Navigation : public test::Journey {
protected:
    // Asked of the application at each call rather than kept, so it must not be used before the
    // application is launched.
    VZTViewDeckController& drawer() { return *application->viewDeckController(); }
    std::shared_ptr<ui::NavigationController> stack()
    {
        // Null when the centre holds anything other than a navigation controller; the callers
        // dereference it unchecked.
        return std::dynamic_pointer_cast<ui::NavigationController>(drawer().centerController());
    }

    /// The ref of the page in the centre, once nothing lies over it or moves.
    QString shownPage()
    {
        // Both must hold at once: nothing presented over the drawer, and the menu closed. If that
        // does not come in time, the answer is a word that equals no ref, so the caller's
        // comparison fails and tells why.
        if (!driver.waitUntil([&] { return !drawer().presentedViewController() && !drawer().isLeftSideOpen(); }))
            return "covered";
        driver.settle();
        auto screen = stack()->topViewController();
        // Sections sit side by side in a pager, so the page is the pager's current child; a screen
        // pushed by itself is taken as it is.
        if (const auto pager = std::dynamic_pointer_cast<ui::PageViewController>(screen))
            screen = pager->currentViewController();
        const auto index = std::dynamic_pointer_cast<VZTIndexViewController>(screen);
        return index ? index->pageItem()->ref() : "no index";
    }

    // A script that fails is recorded without ending the test, and the page is still read, so the
    // failure shows both what went wrong and where the application stood.
    QString pageAfter(const QString& script)
    {
        EXPECT_EQ(driver.run(script), kDone);
        return shownPage();
    }

    // The total counts from the fixture's construction, not from this call. After one opening has
    // ended, openingEnds() is true at once, and waiting for a replay takes openingEnds(2).
    bool openingEnds(int total = 1)
    {
        return driver.waitUntil([&] { return openings.count() >= total; }, 40s);
    }

    // The clock moves while the application is in the background, so that it finds the time gone
    // when it comes forward. Absences add up: 3h and then 9h leave the clock 12 hours on. A fatal
    // failure in here returns from this helper only, not from the test that called it.
    void returnAfter(std::chrono::hours absence)
    {
        ASSERT_EQ(driver.run("event background"), kDone);
        clock::setNow(clock::now().addSecs(std::chrono::seconds(absence).count()));
        ASSERT_EQ(driver.run("event foreground"), kDone);
    }

    void request(const VZTDeepLinkManager::Request& request, const std::shared_ptr<Object>& item = nullptr)
    {
        VZTDeepLinkManager::defaultManager().postDeepLinkRequestNeedsPresentingNotificationWithRequest(request, item);
    }

    void loadConfiguration(const QJsonObject& changes)
    {
        // Listens before the fetch starts, or a quick answer could be missed. The new answers are
        // likewise in place before they are asked for.
        const test::NotificationLog loaded(VZTConfigManagerConfigurationLoadedNotification);
        news::serveConfiguration(newsroom, changes);
        VZTConfigManager::sharedManager().fetchConfigWithCompletion({});
        ASSERT_TRUE(loaded.waitFor());
    }

    // Along the bottom edge, where no carousel takes the drag.
    const QString swipeToNext = "drag 310 655 20 655";
    const QString swipeToPrevious = "drag 20 655 310 655";
    // Built with the fixture, before a test launches anything, so the first opening is counted
    // too.
    test::NotificationLog openings{kSplashScreenIsFullyDismissedNotification};
};

TEST_F(Navigation, AFirstLaunchOpensOnTheDayPartsHomeScreen)
{
    news::serveConfiguration(newsroom, {{"dayparts", news::dayparts()}});
    clock::setNow(clock::now().addSecs(12 * 3600));
    // Holds back the first configuration request only, which keeps the opening at its logo for as
    // long as the test needs to look at it; release() below lets it go on.
    newsroom.setFault(news::kConfigurationPath, {.stall = true, .times = 1});
    launch();
    ASSERT_EQ(driver.run("wait 'VZT News logo'\n skip 3\n wait 'VZT News logo'"), kDone);
    saveScreenshot("opening-logo");
    ASSERT_TRUE(newsroom.waitForRequests(news::kConfigurationPath));
    newsroom.release();

    ASSERT_EQ(driver.wait("Evening Edition", 40s), kDone);
    saveScreenshot("opening-disc");
    EXPECT_TRUE(ui::statusBar::isHidden());
    ASSERT_TRUE(openingEnds());
    EXPECT_EQ(shownPage(), "daily-rewind");
    EXPECT_FALSE(ui::statusBar::isHidden());
    EXPECT_EQ(driver.wait(news::kVideo.headline), kDone);
}

TEST_F(Navigation, WithoutAServerAFirstLaunchStaysOnTheLogoAndComplains)
{
    newsroom.stop();
    launch();
    ASSERT_EQ(driver.wait("Connection Error"), kDone);
    EXPECT_TRUE(drawer().isPresentingSplash());
    ASSERT_EQ(driver.tap("OK"), kDone);
    // Dismissing the complaint ends the application, which shows as an exit status being set.
    EXPECT_TRUE(driver.waitUntil([&] { return exitStatus.has_value(); }));
}

TEST_F(Navigation, WithoutAServerALaterLaunchOpensOnStoredStories)
{
    // The same body runs again in the relaunched process. The first pass opens with the server up,
    // goes to the background and relaunches; the second stops the server before opening, so its
    // stories can come only from what the first one stored.
    if (test::isRelaunched())
        newsroom.stop();
    ASSERT_EQ(open(), kDone);
    if (!test::isRelaunched()) {
        ASSERT_EQ(driver.run("event background"), kDone);
        test::settle();
        newsroom.stop();
        EXPECT_TRUE(test::relaunch());
    }
}

TEST_F(Navigation, TheDiscLeadsToEachHomeScreenAndTheInbox)
{
    ASSERT_EQ(open(), kDone);
    saveScreenshot("home");
    ASSERT_EQ(driver.run("tap 'Primary navigation'\n wait Close\n skip 1"), kDone);
    saveScreenshot("disc");
    EXPECT_FALSE(driver.sees("Evening Edition"));
    EXPECT_EQ(pageAfter("tap 'Best Reads'"), "best-reads");
    EXPECT_EQ(driver.wait(news::kBestRead.headline), kDone);
    EXPECT_EQ(pageAfter("tap 'Primary navigation'\n wait Close\n tap 'Daily Rewind'"), "daily-rewind");
    EXPECT_EQ(pageAfter("tap 'Primary navigation'\n tap Close"), "daily-rewind");
    EXPECT_EQ(pageAfter("tap 'Primary navigation'\n wait Close\n tap 'Top Stories'"), "top-stories");
    EXPECT_FALSE(ui::statusBar::isHidden());

    // Begun after the page checks, so that the count covers this one tap.
    const test::NotificationLog inbox(kVZTAlertCenterNeedsPresentingNotification);
    ASSERT_EQ(driver.run("tap 'Primary navigation'\n wait Close\n tap Inbox"), kDone);
    EXPECT_EQ(inbox.count(), 1);
}

TEST_F(Navigation, TheMenuOpensSectionsAndShowsWhosePagersAreRings)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run("tap Menu\n wait Business\n skip 1"), kDone);
    saveScreenshot("menu");
    EXPECT_EQ(pageAfter("tap Business"), "business");
    EXPECT_EQ(driver.wait(news::kPlainStory.headline), kDone);
    saveScreenshot("menu-section");
    // Walks backwards from Business through Local to Top Stories, then once more past the start,
    // which comes round to Local Video; one swipe forward returns across the same join.
    EXPECT_EQ(pageAfter(swipeToPrevious), "local");
    EXPECT_EQ(pageAfter(swipeToPrevious), "top-stories");
    EXPECT_EQ(pageAfter(swipeToPrevious), "local-video");
    EXPECT_EQ(pageAfter(swipeToNext), "top-stories");
    // A screen that the pager holds moves to the new one.
    EXPECT_EQ(pageAfter("tap Menu\n tap Business\n skip 1\n tap Menu\n tap Business"), "business");
    EXPECT_EQ(driver.wait(news::kPlainStory.headline), kDone);

    ASSERT_EQ(driver.run("tap Menu\n tap Radio\n gone Weather\n tap Shows\n wait 'Morning Tide'\n sleep 0.3"), kDone);
    saveScreenshot("menu-shows");
    EXPECT_EQ(pageAfter("tap 'Morning Tide'"), "morning-tide");
    EXPECT_EQ(pageAfter(swipeToPrevious), "bay-weekend");
    EXPECT_EQ(pageAfter(swipeToNext), "morning-tide");
}

TEST_F(Navigation, APressOnTheMenuOutlastsTheConfigurationComingAgain)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run("tap Menu\n wait Business\n skip 1"), kDone);
    // Found before the press, because press and release must fall on the same point with the
    // reload between them.
    const auto business = drive::sight::touchPointFor("Business");
    ASSERT_TRUE(business);
    // The menu reloads its rows under the finger, which then still lies on the same section.
    ui::input::mousePress(*business);
    loadConfiguration({});
    driver.settle();
    ui::input::mouseRelease(*business);
    EXPECT_EQ(shownPage(), "business");
}

TEST_F(Navigation, ADraggedOrderHoldsAfterARestart)
{
    ASSERT_EQ(open(), kDone);
    if (!test::isRelaunched()) {
        // The handle of the second section, up by one row.
        EXPECT_EQ(pageAfter("tap Menu\n drag 308 218 308 170 800\n tap 'Top Stories'"), "top-stories");
        EXPECT_TRUE(test::relaunch());
    }
    // Read from the pager rather than the menu, and in both processes: Business now comes before
    // Local, first from the drag itself and then from what was kept of it.
    EXPECT_EQ(pageAfter(swipeToNext), "business");
    EXPECT_EQ(pageAfter(swipeToNext), "local");
}

TEST_F(Navigation, APageOutlivesTheConfigurationThatListedIt)
{
    ASSERT_EQ(open(), kDone);
    // The address of the first section is reused, so that the shortened list still leads to a page
    // that the server has.
    const auto local = VZTConfig::current()->sections().front();
    const QJsonArray onlyLocal{QJsonObject{{"ref", "local"}, {"title", "Local"}, {"url", local->nakedUrl()}}};
    EXPECT_EQ(pageAfter("tap Menu\n tap Weather"), "weather");
    loadConfiguration({{"sections", onlyLocal}});
    // Weather is no longer listed but stays up until it is left; the swipe then lands on a page of
    // the new list.
    EXPECT_EQ(pageAfter(swipeToNext), "top-stories");

    request(make<VZTDeepLinkRequest>(Type::Show, QString(), "Out There"));
    EXPECT_EQ(shownPage(), "out-there");
    loadConfiguration({{"shows", QJsonArray()}});
    // With no shows listed, the open one is alone in its pager, and a swipe comes back to it.
    EXPECT_EQ(pageAfter(swipeToNext), "out-there");
}

TEST_F(Navigation, SearchingWidensTheMenuUntilItIsCancelled)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run("tap Menu\n tap Search\n type bridge\n key Return\n wait Cancel\n skip 1"), kDone);
    saveScreenshot("menu-search");
    // A ledge of zero means that the menu covers the whole width; cancelling must bring back the
    // default one.
    EXPECT_EQ(drawer().leftSize(), 0);
    ASSERT_EQ(driver.run("tap Cancel\n gone Cancel\n wait Business"), kDone);
    EXPECT_EQ(drawer().leftSize(), ui::DrawerController::kDefaultLedge);
}

TEST_F(Navigation, TheOpeningClosesTheSettingsAndGivesTheLedgeBack)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run("tap Menu\n tap Settings\n wait 'Story Font Size'\n skip 1"), kDone);
    EXPECT_EQ(drawer().leftSize(), 0);
    returnAfter(30h);
    // The first opening counts as one, so the replay after the absence is the second.
    ASSERT_TRUE(openingEnds(2));
    EXPECT_EQ(shownPage(), "top-stories");
    EXPECT_EQ(drawer().leftSize(), ui::DrawerController::kDefaultLedge);
    EXPECT_EQ(drawer().panningMode(), ui::DrawerController::PanningMode::None);
    EXPECT_EQ(pageAfter("tap Menu\n tap Business"), "business");
}

TEST_F(Navigation, RequestsNameAPageByTitleOrRefAndShareWhatTheyCarry)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_TRUE(openingEnds());
    // Case, spaces, hyphens and "&" do not keep a name from its page. The unknown name stands
    // right after the first, so that expecting science again shows that it moved nothing.
    const std::pair<const char*, const char*> names[] = {{"NATURE & science", "science"}, {"nowhere", "science"},
        {"Evening-Report", "evening-report"}, {"Best Reads", "best-reads"}, {"topstories", "top-stories"}};
    for (const auto& [name, ref] : names) {
        request(make<VZTDeepLinkRequest>(Type::Section, QString(), name));
        EXPECT_EQ(shownPage(), ref) << name;
    }

    for (const char* address : {"file://localhost/etc/passwd", "ftp://example.test/", "no address"})
        request(VZTDeepLinkRequest::requestWithURL(Type::URL, {}, address));
    EXPECT_FALSE(drawer().presentedViewController());

    const auto share = make<VZTDeepLinkRequest>(Type::Unknown, "Look at this");
    share->setRequestAction(VZTDeepLinkRequest::Action::Share);
    request(share);
    EXPECT_TRUE(std::dynamic_pointer_cast<sys::ActivityViewController>(drawer().presentedViewController()));
    // Sent while the share sheet is still up: the page is reached only if the request also clears
    // the sheet, since shownPage() waits for nothing to be presented.
    request(make<VZTDeepLinkRequest>(Type::Section, QString(), "sport"));
    EXPECT_EQ(shownPage(), "sport");

    const test::NotificationLog inbox(kVZTAlertCenterNeedsPresentingNotification);
    // The same share request, now with a channel, goes to the inbox instead of a share sheet, and
    // carries its title along.
    request(share, make<VZTChannel>());
    ASSERT_EQ(inbox.count(), 1);
    EXPECT_EQ(inbox.last().userInfo["shareObject"].toMap()[kVZTSocialAgentShareTitleKey], "Look at this");
}

TEST_F(Navigation, ALongAbsenceReplaysTheOpeningUnlessSomethingIsBeingRead)
{
    news::serveConfiguration(newsroom, {{"dayparts", news::dayparts()}});
    ASSERT_EQ(open(), kDone);
    EXPECT_EQ(pageAfter("tap Menu\n tap Business"), "business");
    // Counted before the absence, so that one more request proves a reload and not the first load.
    const int loads = int(newsroom.requests(news::feedPath("business")).size());
    returnAfter(3h);
    EXPECT_FALSE(drawer().isPresentingSplash()) << "the day part is the same";
    EXPECT_TRUE(newsroom.waitForRequests(news::feedPath("business"), loads + 1));

    ASSERT_EQ(driver.run("tap Menu\n tap Search"), kDone);
    // Taken afresh rather than written as a fixed number, so the wait below is for exactly one
    // further opening.
    const int before = openings.count();
    returnAfter(9h);
    EXPECT_TRUE(drawer().isPresentingSplash());
    ASSERT_TRUE(openingEnds(before + 1));
    EXPECT_EQ(shownPage(), "daily-rewind");
    EXPECT_EQ(drawer().leftSize(), ui::DrawerController::kDefaultLedge);

    auto& coordinator = VZTNavigationCoordinator::defaultCoordinator();
    coordinator.setViewDeckController(application->viewDeckController());
    EXPECT_TRUE(coordinator.indexPageIsPresented());
    // A pager whose pages are not an index stands for an article being read. It is pushed without
    // animation, so the coordinator's answer can be checked on the next line.
    struct ArticlePager : ui::PageViewController { };
    stack()->pushViewController(make<ArticlePager>(), false);
    EXPECT_FALSE(coordinator.indexPageIsPresented());
    returnAfter(30h);
    EXPECT_FALSE(drawer().isPresentingSplash());

    stack()->popViewController(false);
    // An open disc, unlike an article, does not hold the opening back: the same 30 hours now
    // replay it.
    ASSERT_EQ(driver.run("tap 'Primary navigation'\n wait Close"), kDone);
    returnAfter(30h);
    EXPECT_TRUE(drawer().isPresentingSplash());
    EXPECT_EQ(driver.wait("Enjoying the app?", 40s), kDone);
    saveScreenshot("rate-prompt");
}

} // namespace
} // namespace vzt
