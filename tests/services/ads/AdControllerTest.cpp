/*
 * Drives the ad controller from request to screen, with a local server standing in for the ad
 * server, the pictures, the videos and the event reports. The controller tells its delegate what
 * happened, and the delegate notes it as text that the cases take out one by one in order. What
 * the user would see is read from a window, and what was reported from the requests the server
 * received. Waiting times are skipped by advancing the clock, while cases that need a video to
 * play to its end let the clock run.
 */
#include "clients/ads/native/NativeAdClient.h"
#include "clients/ads/server/PreRollSlot.h"
#include "content/config/VZTAdConfig.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/controllers/ViewController.h"
#include "services/ads/VZTAdController.h"
#include "services/ads/VZTSharethroughManager.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

#include <gtest/gtest.h>

namespace vzt {
namespace {

using newsroom::kAdServerPath;
using VideoAdStatus = VZTAdController::VideoAdStatus;

// The description that comes with the error when no usable answer arrives from the ad server. A
// bare "failed" means that the controller gave no error.
const QString kNoSlots = "failed: [context siteSectionNonTemporalSlots] is empty";

struct Screen : ui::ViewController, VZTAdControllerDelegate {
    void adControllerWillLoadAd(VZTAdController&) override { }
    void adControllerDidLoadAd(VZTAdController&) override { events.append("loaded"); }
    void adControllerFailedToLoadAdWithError(VZTAdController&, const std::optional<Error>& error) override
    {
        events.append(error ? "failed: " + error->userInfo["description"].toString() : "failed");
    }
    void adControllerDidPlayVideoPreRollAds(VZTAdController&) override { events.append("played"); }

    QStringList events;
};

struct Ads : testing::Test {
    Ads()
    {
        // The controller was already built with this configuration as a member, so it has to see
        // the values through the shared object and not from a copy taken earlier.
        configure(*config, server);
        controller->setDelegate(screen);
        window->setRootViewController(screen);
    }

    static void configure(VZTAdConfig& config, const test::TestNewsroom& adServer)
    {
        config.setDomainName(adServer.address() + kAdServerPath);
        config.setNetworkID("77");
        config.setDisplayFallbackID("5");
        // The fraction is deliberate: the request is expected to ask for size 320x50.
        config.setBannerWidth("320.5");
        config.setBannerHeight("50");
        config.setBannerCompatibleDimensions("300,250|320,50");
    }

    void loadBanner()
    {
        controller->loadAdWithAdRequest(
            VZTAdRequest::bannerAdRequestForStoryOrSlideshowPageWithSectionId("home", "12", {{"show", "A & B"}}), base);
    }

    QString loadPreRolls()
    {
        base->setHeight(211);
        controller->loadAdWithAdRequest(VZTAdRequest::videoAdRequestForVideoWithSectionId("video", {}, "9", {}), base);
        return nextEvent();
    }

    // Puts one ad per path into a single answer, in the order given, which is the order in which
    // they are tried.
    void servePreRolls(const QStringList& paths)
    {
        QString ads;
        for (const QString& path : paths) {
            ads += "<Ad><InLine><Creatives><Creative><Linear><MediaFiles><MediaFile type='video/mp4'>"
                + server.address() + path + "</MediaFile></MediaFiles></Linear></Creative></Creatives></InLine></Ad>";
        }
        server.serve(kAdServerPath, {("<VAST>" + ads + "</VAST>").toUtf8()});
    }

    // Takes the event away, so each can be matched once and an empty list later proves that
    // nothing else happened. If none comes in time, "nothing" makes the failed comparison
    // readable.
    QString nextEvent()
    {
        return test::waitUntil([&] { return !screen->events.isEmpty(); }) ? screen->events.takeFirst() : "nothing";
    }

    // Looks through every report received so far and removes none, so the order of reports is not
    // checked.
    bool isReported(const QString& event)
    {
        return test::waitUntil([&] {
            return std::ranges::any_of(server.requests(newsroom::kAdEventsPath),
                [&](const newsroom::Request& request) { return request.query["event"] == event; });
        });
    }

    // The order matters: base needs the screen and the controller needs the configuration.
    // Destruction runs the other way, so the controller goes before the window and the server.
    test::TestNewsroom server;
    test::TestWindow window;
    std::shared_ptr<Screen> screen = make<Screen>();
    std::shared_ptr<ui::View> base = screen->view()->add(QRectF(0, 100, 375, 50));
    std::shared_ptr<VZTAdConfig> config = make<VZTAdConfig>();
    std::shared_ptr<VZTAdController> controller = make<VZTAdController>(config);
};

TEST_F(Ads, DrawsATargetedBannerAndReplacesIt)
{
    configuration::setValue("location/latitude", "44.123456789");
    configuration::setValue("location/longitude", "-68.5");
    loadBanner();
    // A second call while the first is still loading must not ask the server again, as the single
    // request below shows.
    loadBanner();
    ASSERT_EQ(nextEvent(), "loaded");
    ASSERT_EQ(server.requests(kAdServerPath).size(), 1);
    // The latitude is shortened to 44.12346 while -68.5 stays as it is, and the comma, the spaces
    // and the ampersand are escaped.
    EXPECT_EQ(server.requests(kAdServerPath)[0].target,
        "/ads?network=77&section=home&sectionNetwork=77&sectionFallback=5&asset=12&assetNetwork=77&assetFallback=5"
        "&autoplay=0&kind=banner&size=320x50&sizes=300x250%2C320x50&kv.ltlg=44.12346%2C-68.5&kv.show=A%20%26%20B");
    // The banner is centred: (375 - 320) / 2 = 27.5.
    EXPECT_EQ(base->subviews().at(0)->frame(), QRectF(27.5, 0, 320, 50));
    // The banner starts at y 100 and covers x 27.5 to 347.5, so this point lies inside it near the
    // top edge.
    EXPECT_LT(window.colorAt({250, 103}).lightness(), 128);
    EXPECT_TRUE(isReported("impression"));

    // Now the view is narrower than the banner, which must start at 0 and shrink to 300 rather
    // than stick out. The single subview shows that the old banner was taken away.
    base->setWidth(300);
    controller->reloadAd();
    ASSERT_EQ(nextEvent(), "loaded");
    ASSERT_EQ(base->subviews().size(), 1u);
    EXPECT_EQ(base->subviews()[0]->frame(), QRectF(0, 0, 300, 50));
    EXPECT_TRUE(window.texts().contains("Advertisement: Tidewater Cycles"));
}

// As after a configuration that the process loads later, which names another ad server.
TEST_F(Ads, AControllerReachesTheServerThatItsConfigurationNames)
{
    loadBanner();
    ASSERT_EQ(nextEvent(), "loaded");

    const test::TestNewsroom otherServer;
    const auto otherConfig = make<VZTAdConfig>();
    configure(*otherConfig, otherServer);
    const auto otherController = make<VZTAdController>(otherConfig);
    otherController->setDelegate(screen);
    otherController->loadAdWithAdRequest(
        VZTAdRequest::bannerAdRequestForStoryOrSlideshowPageWithSectionId("home", "12", {}), base);
    ASSERT_EQ(nextEvent(), "loaded");
    // Each server has seen one request, so the address comes from the controller's own
    // configuration and is not shared between controllers.
    EXPECT_EQ(otherServer.requests(kAdServerPath).size(), 1);
    EXPECT_EQ(server.requests(kAdServerPath).size(), 1);
}

TEST_F(Ads, ATappedBannerOpensItsPageAndGivesTheStatusBarBack)
{
    loadBanner();
    drive::Driver driver;
    ASSERT_EQ(driver.run("tap Advertisement\n wait 'Roasted on the quay' 60"), drive::kDone);
    EXPECT_TRUE(controller->adBrowserOpen());
    EXPECT_TRUE(ui::statusBar::isHidden());
    EXPECT_TRUE(isReported("click"));
    driver.sleep(300ms);
    window.saveScreenshot("banner-page");

    // Reloading beneath the open page must not close it: "Done" is still there to be tapped, and
    // an ad shows once the page is gone.
    controller->reloadAd();
    ASSERT_EQ(driver.run("tap Done\n wait Advertisement"), drive::kDone);
    EXPECT_FALSE(controller->adBrowserOpen());
    EXPECT_FALSE(ui::statusBar::isHidden());
}

TEST_F(Ads, ABannerOutOfEveryWindowLetsGoOfItsPictureAndShowsItAgainWithoutAskingAgain)
{
    // A std::function, because the lambda calls itself for the subviews and needs a name with a
    // known type to do so.
    const std::function<bool(const ui::View&)> holdsAPicture = [&](const ui::View& view) {
        return !view.contents().isNull()
            || std::ranges::any_of(view.subviews(), [&](const auto& subview) { return holdsAPicture(*subview); });
    };
    const auto count = [&](auto&& matches) { return std::ranges::count_if(server.requests(), matches); };
    const auto isPicture = [](const newsroom::Request& request) { return request.path.endsWith(".png"); };
    const auto isImpression = [](const newsroom::Request& request) { return request.query["event"] == "impression"; };
    loadBanner();
    ASSERT_EQ(nextEvent(), "loaded");
    ASSERT_TRUE(isReported("impression"));
    ASSERT_TRUE(holdsAPicture(*base));

    // A screen that another covers, or that a menu keeps for later.
    base->removeFromSuperview();
    test::settle();
    EXPECT_FALSE(holdsAPicture(*base));
    ASSERT_EQ(base->subviews().size(), 1u);

    // Back in the window it is there for the first frame, with no blank in between.
    screen->view()->addSubview(base);
    // Checked without any wait, so the picture has to be back by the time addSubview returns.
    EXPECT_TRUE(holdsAPicture(*base));
    ASSERT_TRUE(test::waitUntil([&] { return window.colorAt({250, 103}).lightness() < 128; }));
    EXPECT_EQ(controller->status(), VZTAdController::Status::Loaded);
    test::settle();
    EXPECT_TRUE(window.texts().contains("Advertisement: Lantern Coffee"));
    window.saveScreenshot("banner-shown-again");
    // Showing the banner again fetches no second picture, reports no second impression and tells
    // the delegate nothing.
    EXPECT_EQ(count(isPicture), 1);
    EXPECT_EQ(count(isImpression), 1);
    EXPECT_TRUE(screen->events.isEmpty());

    // Leaving again at once lets go of it all the same.
    base->removeFromSuperview();
    test::settle();
    screen->view()->addSubview(base);
    // Removed before anything could settle, so work begun by the return must not leave a picture
    // held in a view that is out of the window again.
    base->removeFromSuperview();
    test::settle();
    EXPECT_FALSE(holdsAPicture(*base));
}

TEST_F(Ads, ARequestAlwaysCompletes)
{
    // An error with the description comes when the ad server fails, breaks off or stays silent. A
    // valid answer without ads, or a picture that cannot be had, gives a failure without an error.
    const std::tuple<QString, newsroom::Fault, QString> faults[] = {
        {kAdServerPath, {.status = 500}, kNoSlots},
        {kAdServerPath, {.body = "<VAST><Ad"}, kNoSlots},
        {kAdServerPath, {.body = "<VAST/>"}, "failed"},
        {kAdServerPath, {.stall = true}, kNoSlots},
        {"/ads/*", {.body = "no picture"}, "failed"},
        {"/ads/*", {.stallAfter = 10}, "failed"},
    };
    for (const auto& [path, fault, outcome] : faults) {
        server.clearFaults();
        // Old requests would satisfy the wait below at once, before this round's request has
        // arrived.
        server.clearRequests();
        server.setFault(path, fault);
        loadBanner();
        if (fault.stall || fault.stallAfter) {
            // The clock may jump only after the request in question is out, or the time would pass
            // before the wait for an answer has begun. A stalled ad server needs just any request,
            // a stalled picture needs the picture's own.
            ASSERT_TRUE(test::waitUntil([&] {
                return std::ranges::any_of(server.requests(),
                    [&](const auto& request) { return fault.stall || request.path.endsWith(".png"); });
            }));
            clock::advance(5s);
        }
        EXPECT_EQ(nextEvent(), outcome);
        EXPECT_TRUE(base->subviews().empty());
    }
    server.stop();
    EXPECT_EQ(loadPreRolls(), kNoSlots);
    // With no pre-rolls loaded, playing must still report "played", or the content behind it would
    // not start.
    controller->playVideoAd();
    EXPECT_EQ(screen->events.join(", "), "played");
}

TEST_F(Ads, PlaysPausesAndReportsAPreRoll)
{
    const test::SoundCapture sound;
    ASSERT_EQ(loadPreRolls(), "loaded");
    controller->playVideoAd();
    ASSERT_TRUE(sound.waitFor(1s));
    window.advance(100ms);
    controller->pauseVideoAd();
    window.saveScreenshot("pre-roll");
    // The text matches any remaining time below ten seconds, so the exact moment of the pause does
    // not matter.
    EXPECT_TRUE(window.texts().join('|').contains("Ad · 0:0"));
    EXPECT_NE(window.colorAt({40, 130}), QColor(Qt::black));

    // A pause longer than the allowed stall must not count as one: the same slot goes on playing.
    clock::advance(ads::PreRollSlot::kLongestStall * 2);
    const auto slot = controller->currentSlot();
    controller->playVideoAd();
    EXPECT_EQ(controller->currentSlot(), slot);
    EXPECT_EQ(controller->videoAdStatus(), VideoAdStatus::Playing);

    // The rest of the video now plays in real time up to its end.
    clock::setFrozen(false);
    ASSERT_EQ(nextEvent(), "played");
    EXPECT_TRUE(base->subviews().empty());
    controller->videoContentIsPlaying();
    for (const char* event : {"impression", "start", "pause", "resume", "midpoint", "complete", "contentStart"})
        EXPECT_TRUE(isReported(event)) << event;
}

TEST_F(Ads, BrokenAndStalledPreRollsGiveWayToTheContent)
{
    // The first file cannot be played, the second does not exist and the third does not answer,
    // which covers three ways to fail in one run.
    servePreRolls({newsroom::media::kBroken, "/missing.mp4", newsroom::media::kPreRoll.path});
    server.setFault(newsroom::media::kPreRoll.path, {.stall = true});
    ASSERT_EQ(loadPreRolls(), "loaded");
    controller->playVideoAd();
    // Once no more are left, the last one is the current one. Two have failed by then, and the
    // delegate must not have heard of it.
    ASSERT_TRUE(drive::Driver().waitUntil([&] { return !controller->hasMoreVideoPreRollAds(); }));
    EXPECT_TRUE(screen->events.isEmpty());

    // The last video never starts, so the limit for starting ends it. Only then does the single
    // "played" arrive for the whole row.
    clock::advance(media::kMovieStartTimeout + 1s);
    EXPECT_EQ(nextEvent(), "played");
    EXPECT_TRUE(base->subviews().empty());
}

TEST_F(Ads, APreRollThatPlaysAndThenStandsStillGivesWayToTheContentAfterItsAllowance)
{
    // About half of the video arrives, and then nothing more.
    const test::SoundCapture sound;
    server.setFault(newsroom::media::kPreRoll.path, {.stallAfter = 40'000});
    ASSERT_EQ(loadPreRolls(), "loaded");
    controller->playVideoAd();
    ASSERT_TRUE(sound.waitFor(300ms));
    // True when no further sound was heard for a second. A video that is still playing makes it
    // false, and the wait below tries again.
    const auto standsStill = [&] {
        const Seconds heard = sound.duration();
        return !test::waitUntil([&] { return sound.duration() != heard; }, 1s);
    };
    ASSERT_TRUE(test::waitUntil(standsStill));
    // Makes sure that the sound stopped because the data ran out and not because the video was
    // over.
    ASSERT_LT(sound.duration(), newsroom::media::kPreRoll.duration - 500ms);

    // The allowance counts from the last moment the video moved on, which the first look after the stall sees.
    clock::advance(ads::PreRollSlot::kLongestStall);
    test::settle();
    EXPECT_TRUE(screen->events.isEmpty());
    EXPECT_TRUE(controller->currentSlot());
    EXPECT_TRUE(window.texts().join('|').contains("Ad · 0:0"));

    // Together with the step above this exceeds the allowance, and the slot gives up. It reports
    // an error and no completion, while the content still gets its turn.
    clock::advance(500ms);
    EXPECT_EQ(nextEvent(), "played");
    EXPECT_TRUE(base->subviews().empty());
    EXPECT_TRUE(isReported("error"));
    EXPECT_FALSE(std::ranges::any_of(server.requests(newsroom::kAdEventsPath),
        [](const newsroom::Request& request) { return request.query["event"] == "complete"; }));
}

TEST_F(Ads, APreRollSlowToGetReadyIsNotTakenForAStall)
{
    // As on a busy machine: the video is ready to play only after longer than a stall may last.
    server.setFault(newsroom::media::kPreRoll.path, {.stall = true});
    ASSERT_EQ(loadPreRolls(), "loaded");
    controller->playVideoAd();
    ASSERT_TRUE(test::waitUntil([&] { return !server.requests(newsroom::media::kPreRoll.path).isEmpty(); }));
    // Longer than a stall may last, but it has to stay below media::kMovieStartTimeout, after
    // which a video that has not started is dropped. The stall allowance applies only once a video
    // is ready.
    clock::advance(ads::PreRollSlot::kLongestStall + 2s);
    test::settle();
    EXPECT_TRUE(screen->events.isEmpty());
    EXPECT_TRUE(controller->currentSlot());

    // Lets the held answer go, so the same video can still start and finish without an error
    // report.
    server.release();
    clock::setFrozen(false);
    ASSERT_EQ(nextEvent(), "played");
    EXPECT_TRUE(isReported("complete"));
    EXPECT_FALSE(std::ranges::any_of(server.requests(newsroom::kAdEventsPath),
        [](const newsroom::Request& request) { return request.query["event"] == "error"; }));
}

TEST_F(Ads, StoppingStartsNothing)
{
    servePreRolls({newsroom::media::kPreRoll.path, newsroom::media::kPreRoll.path});
    ASSERT_EQ(loadPreRolls(), "loaded");
    controller->playVideoAd();
    controller->stopVideoAd();
    // Time enough for a second pre-roll to start or for "played" to be sent. Neither may happen,
    // and the second one stays available.
    window.advance(1min);
    EXPECT_FALSE(controller->currentSlot());
    EXPECT_TRUE(controller->hasMoreVideoPreRollAds());
    EXPECT_TRUE(base->subviews().empty());
    EXPECT_TRUE(screen->events.isEmpty());
}

TEST(NativeAdIndexes, RiseForEachPlacement)
{
    auto& manager = VZTSharethroughManager::sharedInstance();
    std::vector<int> indexes;
    // Each key counts from 0 by itself, so "b" does not disturb "a". A null key is not counted and
    // gives 0 both times. The counters live in a shared object, so the expected numbers need keys
    // that nothing else in the process has used.
    for (const char* key : {"a", "a", "b", "a", (const char*)nullptr, (const char*)nullptr})
        indexes.push_back(manager.nextIndexForKey(key));
    EXPECT_EQ(indexes, (std::vector{0, 1, 0, 2, 0, 0}));
    EXPECT_EQ(ads::NativeAdClient::sharedInstance().adCacheTime(), 20min);
}

} // namespace
} // namespace vzt
