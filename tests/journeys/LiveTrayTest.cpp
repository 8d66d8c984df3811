/*
 * Drives the whole app through a scripted reader and checks the live tray above the screens: that
 * it opens by a drag or from the ticker, plays its stream, pushes the screens down or comes in
 * front of them, and keeps away while the tutorial shows. The helpers read the tray through its
 * shared instance, so they mean something only once a test has started the app. Each test prepares
 * its settings or faults first, then opens the app, and lets the screen settle before it measures
 * positions or visibility.
 */
#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "content/settings/VZTAppSettings.h"
#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/screens/navigation/VZTNavigationBar.h"
#include "kit/screens/navigation/VZTNavigationController.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/core/Window.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "tests/support/application/Journey.h"
#include "tools/newsroom/ads/AdsDesk.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

class LiveTray : public test::Journey {
protected:
    VZTPersistentLiveViewController& tray() { return *VZTPersistentLiveViewController::sharedInstance(); }
    bool streamPlays()
    {
        const auto& movie = tray().persistentLiveCollectionViewController()->videoController()->playerController();
        return movie->playbackState() == media::MoviePlayer::PlaybackState::Playing;
    }
    /// Where the screen in the middle of the drawer begins.
    qreal screenTop()
    {
        // The cast gives null when the middle of the drawer holds something other than a
        // navigation controller. The -1 then returned cannot pass for an open tray: -1 before and
        // after the drag fails against the expected 109.
        const auto stack
            = std::dynamic_pointer_cast<VZTNavigationController>(application->viewDeckController()->centerController());
        return stack ? stack->navigationBar()->convertPointToView({}, nullptr).y() : -1;
    }
    /// Opens the tray from the ticker, as a reader would, and finds it playing in front of the screens.
    void opensFromTheTickerInFrontOfTheScreens(const QString& screenshot)
    {
        // Both places of %1 take the headline, so the tap goes to the very text that was waited
        // for.
        ASSERT_EQ(driver.run(QString("wait '%1' 40\n tap '%1'").arg(news::kLiveEvent.headline)), kDone);
        ASSERT_TRUE(driver.waitUntil([&] { return streamPlays(); }, 30s));
        driver.settle();
        const auto window = tray().container()->window();
        ASSERT_TRUE(window);
        // The last subview is drawn over its siblings, so the tray must be last to cover the
        // screens.
        EXPECT_EQ(window->subviews().back(), tray().container());
        EXPECT_TRUE(driver.sees(news::kLiveEvent.headline));
        saveScreenshot(screenshot);
    }
};

TEST_F(LiveTray, OpensOverTheScreensAndPlaysOnWhileTheReaderOpensAStory)
{
    // Set before the app opens, so that even its first request for an ad fails.
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    ASSERT_EQ(open(), kDone);
    // Each poll moves the app on by a second, drops that result through the comma, and then asks
    // whether a live video has arrived. Without one the drag would have nothing to play.
    ASSERT_TRUE(driver.waitUntil([&] { return driver.skip(1s), !VZTBreakingNewsAgent::liveVideo().empty(); }));
    // Taken while the tray is closed, as the base for both later comparisons.
    const qreal closedTop = screenTop();

    ASSERT_EQ(driver.drag({187, 30}, {187, 250}), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return streamPlays(); }, 30s));
    driver.settle();
    // The open tray moves the screens down by its 110 points: a top at 20 would now be at 130.
    EXPECT_EQ(screenTop(), closedTop + 110);
    saveScreenshot("live-tray");

    ASSERT_EQ(driver.run(QString("tap '%1'\n wait 'MARROW BAY'").arg(news::kLeadStory.headline)), kDone);
    driver.settle();
    EXPECT_TRUE(streamPlays());
    // Opening a story must neither close the tray nor shift the screens again.
    EXPECT_EQ(screenTop(), closedTop + 110);
    saveScreenshot("live-tray-story");
}

TEST_F(LiveTray, OpensInFrontOfTheScreensAfterAVideoLeftFullScreen)
{
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(
        driver.run("tap Menu\n tap Video\n wait 'Sea wall repairs begin'\n tap 37 290\n wait 'Close video'"), kDone);
    ASSERT_EQ(
        driver.run("sleep 1\n tap 187 150\n tap 'Full screen'\n skip 1\n tap 187 300\n tap 'Close video'"), kDone);
    driver.settle();
    // Full screen has to be over by now, or the tray would not be opening after it.
    EXPECT_FALSE(VZTFullscreenManager::sharedManager().isCurrentlyFullscreen());

    // From the ticker, as a reader would open it.
    opensFromTheTickerInFrontOfTheScreens("live-tray-after-full-screen");
}

TEST_F(LiveTray, OpensInFrontOfTheScreensAfterAShareSheetWasCancelled)
{
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run(QString("tap '%1'\n wait 'MARROW BAY'").arg(news::kLeadStory.headline)), kDone);
    // The sheet leaves the window, and the story it was shown over stays where it was.
    ASSERT_EQ(driver.run("tap Share\n wait Copy 30\n tap Cancel\n gone Copy"), kDone);
    driver.settle();

    opensFromTheTickerInFrontOfTheScreens("live-tray-after-share");
}

TEST_F(LiveTray, StaysAwayFromTheTutorialUntilItCloses)
{
    // Has to precede the launch, so that the app finds it on starting.
    VZTAppSettings::setShouldPresentTutorial(true);
    launch();
    ASSERT_EQ(driver.wait("Skip", 40s), kDone);
    const auto& container = *tray().container();
    EXPECT_TRUE(container.isHidden());
    // The same drag opens the tray in the first test; here it must do nothing.
    ASSERT_EQ(driver.drag({187, 30}, {187, 250}), kDone);
    driver.settle();
    EXPECT_FALSE(tray().isTrayOpen());
    EXPECT_EQ(driver.run("tap Skip\n gone Skip"), kDone);

    driver.settle();
    EXPECT_FALSE(container.isHidden());
    ASSERT_EQ(driver.drag({187, 30}, {187, 250}), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return tray().isTrayOpen(); }));
}

} // namespace
} // namespace vzt
