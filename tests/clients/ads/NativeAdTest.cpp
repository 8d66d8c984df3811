/*
 * Runs the process-wide ad client against a test newsroom, with one row to fill and one view
 * controller that records the delegate calls as strings. Tests place or prefetch an ad and then
 * take the recorded events off the front of the list, so an event left unread turns up at the next
 * call of nextEvent. Request counts on the ad and event paths tell cached ads from fetched ones
 * and show what was reported back.
 */
#include "clients/ads/native/NativeAdClient.h"
#include "clients/ads/native/NativeAdView.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"
#include "tools/newsroom/ads/AdsDesk.h"

#include <gtest/gtest.h>

namespace vzt::ads {
namespace {

using newsroom::kAdEventsPath;
using newsroom::kNativeAdsPath;

// The getters hand out null until setUp has created the views.
struct Row : ui::View, NativeAdView {
    using View::View;

    void setUp() override
    {
        thumbnail = add<ui::ImageView>(QRectF(10, 10, 70, 70));
        title = add<ui::Label>(QRectF(90, 10, 270, 40));
        sponsor = add<ui::Label>(QRectF(90, 55, 240, 20));
        disclosure = add<ui::Button>(QRectF(335, 50, 30, 30));
    }

    std::shared_ptr<ui::Label> adTitle() const override { return title; }
    std::shared_ptr<ui::Label> adSponsoredBy() const override { return sponsor; }
    std::shared_ptr<ui::ImageView> adThumbnail() const override { return thumbnail; }
    std::shared_ptr<ui::Button> disclosureButton() const override { return disclosure; }

    std::shared_ptr<ui::Label> title, sponsor;
    std::shared_ptr<ui::ImageView> thumbnail;
    std::shared_ptr<ui::Button> disclosure;
};

struct Screen : ui::ViewController, NativeAdDelegate {
    void didFetchAdForPlacementKey(const QString&, int) override { events.append("fetched"); }
    void didFailToFetchAdForPlacementKey(const QString&, int) override { events.append("failed"); }
    void willDismissModalForPlacementKey(const QString& key) override { events.append("closing " + key); }
    void didPrefetchAdvertisement(const NativeAd& ad) override { events.append("prefetched " + ad.placementKey); }
    void didFailToPrefetchForPlacementKey(const QString&) override { events.append("prefetch failed"); }

    QStringList events;
};

struct NativeAds : testing::Test {
    NativeAds() { window->setRootViewController(screen); }

    // The one screen serves both as the view controller and as the delegate that hears of the
    // result.
    void place(int index) { client.placeAdInView(row, "home", screen, index, screen); }
    // Takes the oldest event, so each call sees one that earlier calls did not. A timeout gives
    // "nothing", which fails the caller's comparison and keeps takeFirst off an empty list.
    QString nextEvent()
    {
        return test::waitUntil([&] { return !screen->events.isEmpty(); }) ? screen->events.takeFirst() : "nothing";
    }

    // Declared first, so it is up before the other members are built and goes down after them.
    test::TestNewsroom server;
    test::TestWindow window;
    NativeAdClient& client = NativeAdClient::sharedInstance();
    std::shared_ptr<Screen> screen = make<Screen>();
    std::shared_ptr<Row> row = screen->view()->add<Row>(QRectF(0, 100, 375, 90));
};

TEST_F(NativeAds, EachIndexKeepsItsAdForTheCacheTime)
{
    client.prefetchAdForPlacementKey("home", screen);
    ASSERT_EQ(nextEvent(), "prefetched home");
    place(0);
    EXPECT_EQ(row->sponsor->text(), "Sponsored by Lantern Coffee");
    EXPECT_TRUE(row->thumbnail->image());
    ASSERT_EQ(nextEvent(), "fetched");

    // The row has gone back to the first ad by the time the second arrives.
    place(1);
    place(1);
    place(0);
    // Three placements give three answers, although both for index 1 belong to an ad the row no
    // longer wants.
    for (int answer = 0; answer < 3; ++answer)
        ASSERT_EQ(nextEvent(), "fetched");
    EXPECT_EQ(row->sponsor->text(), "Sponsored by Lantern Coffee");
    // The prefetch made the first request and index 1 the second: the two placements of index 1
    // share it, and index 0 is answered from the cache.
    EXPECT_EQ(server.requests(kNativeAdsPath).size(), 2);
    ASSERT_TRUE(server.waitForRequests(kAdEventsPath));
    // Four placements leave a single event, so placing the same ad again does not report it again,
    // nor is the ad of index 1 reported.
    EXPECT_EQ(server.requests(kAdEventsPath).size(), 1);

    // One second past the cache time, index 0 gives up its ad and asks for the next, which has
    // another advertiser.
    clock::advance(client.adCacheTime() + 1s);
    place(0);
    ASSERT_EQ(nextEvent(), "fetched");
    EXPECT_EQ(row->sponsor->text(), "Sponsored by Gull & Anchor Books");
    window.saveScreenshot("native-ad");
}

TEST_F(NativeAds, ExplainsItselfAndOpensItsStory)
{
    place(0);
    drive::Driver driver;
    // The tap at 45, 145 hits the middle of the thumbnail: the row starts at y 100, and inside it
    // the picture spans 10 to 80 both ways.
    ASSERT_EQ(driver.run("wait Sponsored\n tap 'About this ad'\n wait 'paid for'\n tap OK\n gone 'paid for'\n"
                         "tap 45 145\n wait 'Grind just before' 60"),
        drive::kDone);
    driver.sleep(300ms);
    window.saveScreenshot("native-ad-page");
    ASSERT_EQ(driver.run("tap Done\n wait Sponsored"), drive::kDone);
    // Nothing has been taken off the list in this test, so it holds the full history: closing the
    // explanation added no event, closing the story's page did.
    EXPECT_EQ(screen->events.join(", "), "fetched, closing home");
    ASSERT_TRUE(server.waitForRequests(kAdEventsPath, 2));
    EXPECT_EQ(server.requests(kAdEventsPath).last().query["event"], "click");
}

TEST_F(NativeAds, FailsWhenTheServerBabblesStallsOrIsOff)
{
    // The first body is no JSON at all; the second is well formed but names a local file as its
    // thumbnail. Both have to end as a failed fetch.
    for (const char* body : {"<html>", R"({"title":"a","advertiser":"b","thumbnail":"file:///etc/passwd"})"}) {
        server.setFault(kNativeAdsPath, {.body = body});
        place(0);
        EXPECT_EQ(nextEvent(), "failed");
    }
    server.setFault(kNativeAdsPath, {.stall = true});
    place(0);
    // Moving the platform clock by the timeout makes the stalled request fail without a real wait.
    clock::advance(NativeAdClient::kTimeout);
    EXPECT_EQ(nextEvent(), "failed");

    configuration::setValue("nativeAds/url", {});
    client.prefetchAdForPlacementKey("home", screen);
    // The failure is not delivered from inside the prefetch call: the list is still empty when it
    // returns, and the event follows later.
    EXPECT_TRUE(screen->events.isEmpty());
    EXPECT_EQ(nextEvent(), "prefetch failed");
}

} // namespace
} // namespace vzt::ads
