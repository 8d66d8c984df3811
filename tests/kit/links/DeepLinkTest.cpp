/*
 * Opens deep links of several schemes through the shared link manager and checks what each leads
 * to: a posted request with or without an item, an alert, an opened address, or nothing. The
 * fixture logs the posted notifications; a test opens a link, waits for the count to rise where
 * the item must first be fetched, and reads item and request off the last notification. Faults set
 * on the newsroom server decide how that fetch ends. Tag links change topics instead, and their
 * parser is also tested by itself, without a screen.
 */
#include "clients/engagement/EngagementClient.h"
#include "content/config/VZTConfig.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "kit/links/VZTTagSubscriptionDeepLinkRequest.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/http/Network.h"
#include "platform/system/desktop/Desktop.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/dialogs/Dialog.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using Type = VZTDeepLinkRequest::Type;

class DeepLinkTest : public test::ScreenFixture {
protected:
    void open(const QString& url, bool isFromHandoff = false)
    {
        links.handleDeepLinkFromInactive(Url(url), isFromHandoff);
    }

    /// Opens a URL, and answers the item that is posted for it.
    std::shared_ptr<VZTItemModel> itemFor(const QString& url, bool isFromHandoff = false)
    {
        // Counted before the link opens, because the notification may be posted before open()
        // returns; a later count would then wait for one too many.
        const int total = posted.count() + 1;
        open(url, isFromHandoff);
        // Throws instead of answering null, because null is a proper answer here: a link without
        // an item still posts its request.
        if (!posted.waitFor(total))
            throw std::runtime_error("nothing was posted for " + url.toStdString());
        return std::dynamic_pointer_cast<VZTItemModel>(VZTDeepLinkManager::itemOf(posted.last()));
    }

    // Needs a notification to have been posted, so call it after itemFor() or a wait on the log.
    VZTDeepLinkManager::Request lastRequest() const { return VZTDeepLinkManager::requestOf(posted.last()); }

    VZTDeepLinkManager& links = VZTDeepLinkManager::defaultManager();
    // Listens from the fixture's construction on, so a test can count from zero.
    test::NotificationLog posted{kVZTDeepLinkRequestNeedsPresentingNotification};
    const QString appLink = "vztnewsapplink://deeplink?link=";
    const QString leadLink = newsroom.address() + news::kLeadStory.path();
};

TEST_F(DeepLinkTest, ContentLinksFetchTheirItemsAndPostEvenWithoutOne)
{
    // The host in capitals must lead to the story just as the lower-case one does elsewhere.
    EXPECT_EQ(
        itemFor(QString("vztnewsiphone://LINK/story,%1").arg(news::kLeadStory.id))->title(), news::kLeadStory.headline);
    EXPECT_FALSE(itemFor("vztnewsiphone://link/story,1"));
    EXPECT_FALSE(itemFor("vztnewsiphone://link/category,business"));
    EXPECT_EQ(lastRequest()->requestType(), Type::Section);
}

TEST_F(DeepLinkTest, AStoryLinkWhoseItemCannotBeHadSaysSo)
{
    const QString link = QString("vztnewsiphone://link/story,%1").arg(news::kLeadStory.id);
    const struct {
        const char* name;
        newsroom::Fault fault;
        const char* message;
    } failures[] = {
        {"an error status", {.status = 500}, "An unknown network error has occurred."},
        {"no such story", {.status = 404}, "Page not found"},
        {"a garbage body", {.body = "<html>not a feed"}, "An unknown network error has occurred."},
        {"a cut body", {.cutAfter = 40}, "An unknown network error has occurred."},
        {"silence", {.stall = true}, "An unknown network error has occurred."},
    };
    for (const auto& [name, fault, message] : failures) {
        SCOPED_TRACE(name);
        newsroom.setFault(news::kItemPath, fault);
        const int total = posted.count() + 1;
        // Counted afresh for each row, since the rows before have asked for the same path.
        const int asked = newsroom.requests(news::kItemPath).size();
        open(link);
        // The request must be at the server before the clock skips ahead, or the stalled row would
        // have nothing under way to time out.
        ASSERT_TRUE(newsroom.waitForRequests(news::kItemPath, asked + 1));
        // Longer than a request may stay silent, on the platform clock.
        driver.skip(65s);
        ASSERT_TRUE(posted.waitFor(total));
        // A failed fetch still posts its request, only without an item, and the alert comes as
        // well.
        EXPECT_FALSE(VZTDeepLinkManager::itemOf(posted.last()));
        EXPECT_EQ(driver.run(QString("wait 'Error'\n wait '%1'\n tap OK\n gone '%1'").arg(message)), drive::kDone);
        // The next row starts from a working server, and after the last row the good link below
        // depends on it.
        newsroom.clearFaults();
    }

    EXPECT_EQ(itemFor(link)->title(), news::kLeadStory.headline);
    // This request has no item either, but nothing failed, so no alert may follow it.
    EXPECT_EQ(itemFor("vztnewsiphone://link/category,business"), nullptr);
    test::settle();
    EXPECT_FALSE(driver.sees("Error"));
}

TEST_F(DeepLinkTest, ApplicationLinksResolveToItemsOrElseToTheBrowser)
{
    EXPECT_EQ(itemFor(appLink + leadLink, true)->title(), news::kLeadStory.headline);
    EXPECT_TRUE(lastRequest()->isFromHandoff());
    // The address holds two numbers, the id and the 7 at its end; the story found must be the one
    // that id names.
    EXPECT_EQ(
        itemFor(QString("vztnewsapplink://deeplink?weblink='http://a.test/?id=%1&from=x-7'").arg(news::kPlainStory.id))
            ->title(),
        news::kPlainStory.headline);

    // Expects an embedded item that keeps the address unchanged. A failed ASSERT leaves only the
    // lambda, so the links after it are still tried.
    const auto expectBrowser = [&](const QString& link) {
        const auto item = itemFor(appLink + link);
        ASSERT_TRUE(item) << link.toStdString();
        EXPECT_TRUE(item->isEmbedded());
        EXPECT_EQ(item->link(), link);
    };
    expectBrowser("http://a.test/unknown");
    expectBrowser("http://a.test/unknown-7");
    // The kind of reply that raises an alert for a story link leads to the browser here, as the
    // address itself can still be opened.
    newsroom.setFault(news::kItemPath, {.body = "not a feed"});
    expectBrowser("http://a.test/unreadable-8");
    EXPECT_EQ(driver.gone("Loading..."), drive::kDone);
}

TEST_F(DeepLinkTest, OfflineLinksOnlyAlertAndLiveLinksOnlyAskForTheTray)
{
    const test::NotificationLog live(kHandleLiveVideoStreamsNotification);
    open(appLink + "http://127.0.0.1/live");
    EXPECT_EQ(live.count(), 1);

    http::network::setOffline(true);
    KPANReachability::sharedInstance().setHostName("");
    open(appLink + leadLink);
    EXPECT_EQ(driver.run("wait 'No Internet Connectivity'\n tap OK"), drive::kDone);
    // Counts for both links: neither the live one nor the offline one may post a request.
    EXPECT_EQ(posted.count(), 0);
}

TEST_F(DeepLinkTest, IncompleteLinksAreIgnoredAndUnknownOnesOfferAnUpdate)
{
    // None of these may show a dialog or post a request; the dialog is checked right after the
    // loop, the requests at the end of the test.
    for (const char* url : {"vztnewsapplink://deeplink", "vztnewsapplink://deeplink?x=1",
             "vztnewsapplink://deeplink?link=", "vztnewsiphone://link/recipe,1", "vztnewstags://change_tags?title=a",
             ""})
        open(url);
    test::settle();
    EXPECT_FALSE(ui::Dialog::current());

    for (const char* url : {"vztnewsapplink://other?link=1", "vztnewsiphone://link/"}) {
        open(url);
        // Each dialog has to be gone before the next link opens, or the second wait could be met
        // by the first link's dialog.
        ASSERT_EQ(driver.run("wait 'Please update'\n tap Update\n gone 'Please update'"), drive::kDone);
    }
    EXPECT_EQ(sys::openedUrls().value(0).toString(), VZTConfig::current()->rateAppURL());
    EXPECT_EQ(posted.count(), 0);
}

TEST_F(DeepLinkTest, TheLastLaunchLinkWaitsForTheSplash)
{
    links.handleDeepLinkURLfromLaunch(Url("vztnewsiphone://link/show,first"), false);
    // Replaces the first link, which is never presented.
    links.handleDeepLinkURLfromLaunch(Url("vztnewsiphone://link/show,second"), false);
    EXPECT_EQ(posted.count(), 0);
    notifications().post(kSplashScreenIsFullyDismissedNotification);
    // The first post uses the link up, so this one must leave the count at one.
    notifications().post(kSplashScreenIsFullyDismissedNotification);
    ASSERT_EQ(posted.count(), 1);
    EXPECT_EQ(lastRequest()->title(), "second");
}

TEST_F(DeepLinkTest, TagLinksChangeTopicsForGoodAndOfferTheirLink)
{
    auto& store = VZTAlertCenterDataManager::sharedManager();
    // True only in the second run, which relaunch() at the end starts. It checks what was kept and
    // returns before the links below could change the topics again.
    if (test::isRelaunched()) {
        EXPECT_EQ(store.slugs().keys(), QStringList{"tides"});
        return;
    }
    const QString tags = "vztnewstags://change_tags?title=Done&message=Topics%20changed&";
    // Both topics are added although the alert asks for notifications to be enabled: the next link
    // only deletes ferry, and tides is there afterwards.
    open(tags + "tags_to_add=ferry,tides");
    EXPECT_EQ(driver.run("wait 'Please Enable Notifications'\n tap OK"), drive::kDone);

    sys::registerForRemoteNotifications();
    open(tags + "tags_to_delete=ferry&linkTitle=Read&link=" + leadLink);
    EXPECT_EQ(driver.run("wait 'Topics changed'\n tap Read"), drive::kDone);
    EXPECT_TRUE(posted.waitFor());
    EXPECT_EQ(EngagementClient::shared().user().customAttributeArray(kEngagementTagsKey), QStringList{"tides"});
    EXPECT_TRUE(test::relaunch());
}

TEST_F(DeepLinkTest, AHugeTagLinkChangesTheProfileOnceAndFollowsOnlyItsFirstTopics)
{
    constexpr int kNamed = 3000;
    // Of t0 to t2999 the first 500, t0 to t499, are followed, and the message counts the other
    // 2500.
    constexpr int kFollowed = 500;
    QStringList tags;
    for (int tag = 0; tag < kNamed; ++tag)
        tags << QString("t%1").arg(tag);
    int profileChanges = 0;
    const auto observation
        = UserDefaults::standard().observe("EngagementProfile", [&](const QVariant&) { ++profileChanges; });

    sys::registerForRemoteNotifications();
    // t1 is both added and deleted. The additions go first, so the removal wins and 499 topics
    // remain.
    open("vztnewstags://change_tags?title=Many&message=Followed&tags_to_add=" + tags.join(',') + "&tags_to_delete=t1");
    EXPECT_EQ(driver.run("wait 'at most 500 topics; the other 2500 were not followed'\n tap OK"), drive::kDone);
    // Without t1 the first 499 expected names are t0 and t2 to t499.
    tags.remove(1);
    EXPECT_EQ(EngagementClient::shared().user().customAttributeArray(kEngagementTagsKey), tags.first(kFollowed - 1));
    EXPECT_EQ(VZTAlertCenterDataManager::sharedManager().slugs().size(), kFollowed - 1);
    // t500 is the first topic beyond the limit.
    EXPECT_FALSE(VZTAlertCenterDataManager::sharedManager().slugIsFollowed(QString("t%1").arg(kFollowed)));
    // Once for the additions, once for the removal.
    EXPECT_EQ(profileChanges, 2);
}

TEST(TagLinkTest, ParsesUpToTheFirstMalformedPair)
{
    const auto parse = [](const QString& query) {
        return VZTTagSubscriptionDeepLinkRequest::requestFromURL(Url("vztnewstags://change_tags?" + query));
    };
    // A link needs a title, a message and topics. In the fourth query %26 decodes to an ampersand,
    // which leaves "c" as a pair without an equals sign and ends the parsing before the topics; in
    // the last, %FF is not valid UTF-8.
    for (const char* query : {"", "title=a&message=b", "title=a&tags_to_add=x", "title=a&message=b%26c&tags_to_add=x",
             "title=%FF&message=b&tags_to_add=x"})
        EXPECT_FALSE(parse(query)) << query;

    // Parsing of pairs stops at "oops", so tags_to_delete is not read, yet the link after it is
    // found and runs to the end of the query, its own "&c=2" included. The empty tags_to_add
    // counts as one empty topic.
    const auto cut = parse("title=a&message=b&tags_to_add=&oops&tags_to_delete=x&link=http://a.test/?b=1&c=2").value();
    EXPECT_EQ(cut.tagsToAdd, QStringList{""});
    EXPECT_TRUE(cut.tagsToDelete.isEmpty());
    EXPECT_EQ(cut.buttonLink.toString(), "http://a.test/?b=1&c=2");
    // The address was read, but without a linkTitle there is no link to offer.
    EXPECT_FALSE(cut.hasLink());
    EXPECT_FALSE(parse("link=x&title=a&message=b&linkTitle=c&tags_to_add=x").value().hasLink());
}

} // namespace
} // namespace vzt
