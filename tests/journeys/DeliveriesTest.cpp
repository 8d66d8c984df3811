/*
 * Hands links, pushes, hand-offs and watch requests to the application and checks what the reader
 * of the screen, the stored files and the services then see. A delivery comes in by one of three
 * ways: with `launch()`, through `sys::deliver()` once the application runs, or as a line of the
 * driver's script. `storyPush()` and `link()` build deliveries that all lead to `kStory`, so its
 * headline on screen tells that one was followed. Results that come later are polled with the
 * driver or the newsroom, while those read directly must already hold.
 */
#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "clients/engagement/EngagementClient.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/launch/Application.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/application/Journey.h"
#include "tools/newsroom/services/ServicesDesk.h"

#include <QJsonDocument>

namespace vzt {
namespace {

namespace news = newsroom::news;
using Kind = sys::Delivery::Kind;

/// It is not among the first rows of any home screen, so seeing it means that it was opened.
constexpr news::KnownItem kStory = news::kBestRead;

// The link has the same "story,id" form that the custom scheme carries after "link/". The custom
// attribute is the tag that the follow tests later look for, both in the engagement client and in
// the slugs file.
QVariantMap storyPush(const QString& category = "EVERYONE_SLUG")
{
    return {{"aps", QVariantMap{{"alert", "Spaniels honoured"}, {"category", category}}},
        {"link", QString("story,%1").arg(kStory.id)}, {"customAttribute", "rescue"}};
}

// Reads the client's list anew on each call, so it can stand inside a `waitUntil` condition.
QStringList engagementTags()
{
    return EngagementClient::shared().user().customAttributeArray(kEngagementTagsKey);
}

// A file that cannot be read gives an empty map, so a test polling for a key sees "not yet" and
// goes on waiting.
QVariantMap storedFile(const QString& path)
{
    return plist::readFile(path).value_or(QVariant()).toMap();
}

class Deliveries : public test::Journey {
protected:
    // The 40 seconds leave room for a whole launch, splash included, before the story shows.
    // Callers compare the outcome with `kDone`, as running out of time does not fail the test by
    // itself.
    drive::Outcome seesStory() { return driver.wait(kStory.headline, 40s); }

    // Sends one request through the driver's script and returns the answer as a map. An answer
    // that is not a JSON object, or none at all, comes back as an empty map, which is what the
    // tests of unknown requests expect.
    QVariantMap askWatch(const QVariantMap& request)
    {
        QString reply;
        driver.setPrinter([&](const QString& text) { reply = text; });
        EXPECT_EQ(driver.run("watch '" + QJsonDocument::fromVariant(request).toJson(QJsonDocument::Compact) + "'"),
            drive::kDone);
        // The printer holds a reference to the local `reply`, so it must be taken away before this
        // method returns; text printed later would otherwise be written to a dead string.
        driver.setPrinter({});
        return QJsonDocument::fromJson(reply.toUtf8()).toVariant().toMap();
    }
};

// Runs each test once for every kind of link. The parameter is a plain word that `link()` turns
// into a delivery.
class Links : public Deliveries, public testing::WithParamInterface<const char*> {
protected:
    // All kinds lead to the same story. The application link wraps the page's address, and the
    // hand-off wraps that application link again in its user info. A word that matches no
    // comparison, as "scheme" does, ends in the custom scheme's address.
    sys::Delivery link()
    {
        const QString page = newsroom.address() + kStory.path();
        const QString applicationLink = "vztnewsapplink://deeplink?link=" + page;
        const QString kind = GetParam();
        if (kind == "handoff")
            return {Kind::Activity, {},
                {{"type", "com.vztnews.VZTNews.view"}, {"userInfo", QVariantMap{{"viewedArticle", applicationLink}}}}};
        if (kind == "push")
            return {Kind::Push, "OPEN", storyPush()};
        return {Kind::Url,
            kind == "universal"         ? page
                : kind == "application" ? applicationLink
                                        : QString("vztnewsiphone://link/story,%1").arg(kStory.id)};
    }
};

TEST_P(Links, OpenTheirStoryAfterTheSplash)
{
    launch(link());
    // Looked at once, without waiting: a link that starts the application must not show its story
    // ahead of the splash.
    EXPECT_FALSE(driver.sees(kStory.headline));
    EXPECT_EQ(seesStory(), drive::kDone);
}

TEST_P(Links, OpenTheirStoryFromTheBackground)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(driver.run("event background"), drive::kDone);
    sys::deliver(link());
    EXPECT_EQ(seesStory(), drive::kDone);
    // Nothing in the test brings the application forward, so the delivery itself must have made it
    // active.
    EXPECT_EQ(lifecycle::state(), ApplicationState::Active);
}

// The word becomes the end of the test's name, so each must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, Links, testing::Values("scheme", "application", "universal", "handoff", "push"),
    [](const auto& info) { return info.param; });

TEST_F(Deliveries, ALinkThatArrivesWhileTheOpeningEndsWaitsForItsEnd)
{
    // Between the splash going and the disc shrinking away, a link presented at once went with the disc.
    launch();
    const auto& deck = *application->viewDeckController();
    // Catches the short stretch in which the splash has gone but the opening sequence still runs.
    // Delivering before or after it would pass without testing the wait.
    ASSERT_TRUE(driver.waitUntil([&] { return !deck.isPresentingSplash() && deck.isRunningOpenSequence(); }, 40s));
    sys::deliver({Kind::Url, QString("vztnewsiphone://link/story,%1").arg(kStory.id)});
    EXPECT_EQ(seesStory(), drive::kDone);
    // Seeing the story once is not enough, as it could come up and then be taken away with the
    // disc; hence the second look two seconds later.
    driver.sleep(2s);
    EXPECT_TRUE(driver.sees(kStory.headline));
}

TEST_F(Deliveries, AStoryLinkedWhileALinkedGalleryClosesHasItsOwnDone)
{
    // The story came up while the gallery was still fading out, and its Done was wired to the gallery.
    ASSERT_EQ(open(), drive::kDone);
    const QString link = "open vztnewsiphone://link/story,%1\n";
    // All three steps go in one script with no wait between them, so the story's link arrives
    // right after the gallery's Done is tapped, while the gallery is still closing.
    ASSERT_EQ(driver.run(link.arg(news::kGallery.id) + "tap Done\n" + link.arg(kStory.id)), drive::kDone);
    ASSERT_EQ(seesStory(), drive::kDone);
    ASSERT_EQ(driver.run("tap Done"), drive::kDone);
    EXPECT_EQ(driver.gone(kStory.headline), drive::kDone);
    EXPECT_EQ(driver.wait(news::kLeadStory.headline), drive::kDone);
}

TEST_F(Deliveries, OtherLinksChangeTopicsLeaveOrAreIgnored)
{
    ASSERT_EQ(open(), drive::kDone);
    // Four deliveries that must open no story: a local file, a page elsewhere, an activity whose
    // fields have the wrong types, and a push with the same trouble.
    ASSERT_EQ(driver.run("open vztnewsiphone://link/url,file://localhost/etc/passwd\n"
                         "open https://elsewhere.test/story-1\n"
                         "activity '{\"type\": 7, \"userInfo\": []}'\n"
                         "push "
                  + pushFile({{"aps", 3}, {"link", QVariantList{1}}, {"messageType", "inbox"}})),
        drive::kDone);
    driver.settle();
    EXPECT_TRUE(driver.sees(news::kLeadStory.headline));
    // The whole list is compared, so this also proves that the local file's address was not passed
    // on to the system.
    EXPECT_EQ(sys::openedUrls(), QList{Url("https://elsewhere.test/story-1")});

    ASSERT_EQ(driver.run("open 'vztnewstags://change_tags?title=Harbour&message=Followed&tags_to_add=harbour'"),
        drive::kDone);
    // The slugs file is polled, but the engagement tags are then read just once, so they must be
    // up to date by the time the file holds the new slug.
    EXPECT_TRUE(
        driver.waitUntil([] { return storedFile(VZTAlertCenterDataManager::slugsFilePath()).contains("harbour"); }));
    EXPECT_TRUE(engagementTags().contains("harbour"));
}

TEST_F(Deliveries, APushWhileReadingAsksFirst)
{
    ASSERT_EQ(open(), drive::kDone);
    // No action follows the push file here, unlike " OPEN" in the test below, so the application
    // has to ask with an alert. The script is used twice, once for each answer.
    const QString push = "push " + pushFile(storyPush()) + "\nwait 'Spaniels honoured'\n";

    ASSERT_EQ(driver.run(push + "wait Dismiss\nwait Share"), drive::kDone);
    saveScreenshot("push-alert");
    ASSERT_EQ(driver.run("tap Follow\ngone Dismiss"), drive::kDone);
    EXPECT_TRUE(driver.waitUntil([] { return engagementTags().contains("rescue"); }));
    EXPECT_FALSE(driver.sees(kStory.headline));

    // Share also leads to the story: once the sheet is cancelled, the headline is expected on the
    // screen.
    ASSERT_EQ(driver.run(push + "tap Share\nwait Copy 30\ntap Cancel"), drive::kDone);
    EXPECT_EQ(seesStory(), drive::kDone);
}

TEST_F(Deliveries, APushWhoseStoryCannotBeFetchedSaysSoWhenOpened)
{
    ASSERT_EQ(open(), drive::kDone);
    // Both openings below need the fault to stand, so no number of times is given, unlike the
    // image test's `.times = 1`.
    newsroom.setFault(news::kItemPath, {.status = 500});
    const QString said = "wait Error\nwait 'An unknown network error has occurred.'\n";
    const QString dismissed = "tap OK\ngone 'network error'";

    // Viewed from the alert while reading, and then tapped where the system shows it.
    ASSERT_EQ(
        driver.run("push " + pushFile(storyPush()) + "\nwait 'Spaniels honoured'\ntap View\n" + said), drive::kDone);
    saveScreenshot("push-story-unavailable");
    ASSERT_EQ(driver.run(dismissed), drive::kDone);
    ASSERT_EQ(driver.run("push " + pushFile(storyPush()) + " OPEN\n" + said + dismissed), drive::kDone);
    EXPECT_TRUE(driver.sees(news::kLeadStory.headline));
}

TEST_F(Deliveries, ABackgroundFollowIsStoredWithoutOpeningAWindow)
{
    QVariantMap payload = storyPush();
    payload["messageType"] = "inbox";
    payload["inboxTitle"] = "Medal for the spaniels";
    launch({Kind::Push, "FOLLOW_IDENTIFIER", storyPush()});
    // Read without polling: the follow must be on disk by the time `launch()` returns.
    EXPECT_TRUE(storedFile(VZTAlertCenterDataManager::slugsFilePath()).contains("rescue"));
    EXPECT_TRUE(engagementTags().contains("rescue"));

    // No shutting down follows, so the file holds what a killed process would leave.
    ASSERT_EQ(driver.run("push " + pushFile(payload)), drive::kDone);
    EXPECT_THAT(storedFile(VZTAlertCenterDataManager::databaseFilePath())["VZTMessageCenterItemsKey"].toMap().keys(),
        testing::Contains("-0-"));
    // With no text on the screen, neither the follow nor the inbox push has opened a window.
    EXPECT_TRUE(driver.texts().isEmpty());

    ASSERT_EQ(driver.run("event foreground"), drive::kDone);
    EXPECT_EQ(driver.wait(news::kLeadStory.headline, 40s), drive::kDone);
}

TEST_F(Deliveries, ASilentPushRefreshesTheWatchsFeed)
{
    ASSERT_EQ(open(), drive::kDone);
    // Opening the application may already have fetched the feed, so earlier requests are forgotten
    // and only one made after the push can satisfy the wait.
    newsroom.clearRequests();
    ASSERT_EQ(driver.run("push " + pushFile({{"aps", QVariantMap{{"content-available", 1}}}})), drive::kDone);
    EXPECT_TRUE(newsroom.waitForRequests(news::kWatchFeedPath));
    EXPECT_FALSE(driver.sees("Dismiss"));
}

TEST_F(Deliveries, TheWatchStarsStoriesAndReadsItsFeed)
{
    launch({Kind::Watch, {}, {{"requestType", 3}}});
    EXPECT_EQ(EngagementClient::shared().user().customAttribute("has-applewatch"), true);

    // Type 0 leaves a story starred and type 1 leaves it unstarred; the answer tells the state
    // after the request.
    const auto star = [&](int type, int guid) {
        return askWatch({{"requestType", type}, {"guid", guid}})["isStarred"];
    };
    EXPECT_EQ(star(0, kStory.id), true);
    EXPECT_EQ(star(0, news::kGallery.id), true);
    EXPECT_EQ(star(1, news::kGallery.id), false);
    // With items failing, type 1 no longer unstars: the gallery answered false just before, but
    // the story still answers true.
    newsroom.setFault(news::kItemPath, {.status = 500});
    EXPECT_EQ(star(1, kStory.id), true);
    EXPECT_GT(sys::badgeNumber(), 0);

    EXPECT_FALSE(askWatch({{"requestType", 2}})["articles"].toList().isEmpty());
    // Unknown numbers, a word and a null type must all be answered with nothing, not with an
    // error.
    for (const QVariant& type : {QVariant(6), QVariant(8), QVariant("star"), QVariant()})
        EXPECT_TRUE(askWatch({{"requestType", type}, {"page", "glance"}}).isEmpty());
    driver.skip(3s);
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);
}

TEST_F(Deliveries, TheWatchGetsOnlyImagesThatArrived)
{
    launch({Kind::Watch, {}, {{"requestType", 3}}});
    const QString path = QString(news::kPicturesPath) + "span/64x36.jpg";
    const auto keyFor = [&](const QString& address) {
        return askWatch({{"requestType", 7}, {"imageUrl", address}})["imagekey"];
    };

    // Only the first request fails, so the same address gives no key at first and "64x36" when
    // asked again.
    newsroom.setFault(path, {.status = 503, .times = 1});
    EXPECT_EQ(keyFor(newsroom.address() + path), "");
    EXPECT_EQ(keyFor("file:///etc/secret.png"), "");
    EXPECT_EQ(keyFor(newsroom.address() + path), "64x36");
    EXPECT_EQ(keyFor(newsroom.address() + path), "64x36");
    // Four questions make two requests: the one that failed and the one that brought the picture.
    // The file address never reaches the newsroom, and the last question is answered from what is
    // stored.
    EXPECT_EQ(newsroom.requests(path).size(), 2);

    const QVariant stored = UserDefaults::group(VZTBundleIDHelper::appGroupName()).value("64x36");
    // The picture is stored as archived data, so the archive is opened first and the bytes inside
    // are then decoded as an image.
    EXPECT_EQ(QImage::fromData(archive::fromData(stored.toByteArray()).toByteArray()).size(), QSize(64, 36));
}

TEST_F(Deliveries, TheLaunchReachesEveryOutsideService)
{
    namespace services = newsroom::services;
    ASSERT_EQ(open(), drive::kDone);
    // Each path is waited for on its own and named on failure, so a missing service can be told
    // from the others.
    for (const char* path : {services::kEngagementPath, services::kAnalyticsPath, services::kAudiencePath,
             services::kAppEventsPath, services::kIndexingPath})
        EXPECT_TRUE(driver.waitUntil([&] { return !services::events(newsroom, path).isEmpty(); })) << path;
    EXPECT_TRUE(newsroom.waitForRequests(news::kInboxMigrationPath));
    EXPECT_TRUE(newsroom.waitForRequests(news::kRadioDocumentPath));
    EXPECT_EQ(EngagementClient::shared().user().userId().size(), 64);
}

} // namespace
} // namespace vzt
