/*
 * Shows a small screen built on the collection view controller and checks what it inherits: pull
 * to refresh, the banner ad, and the inline player that takes the navigation bar's place. Counters
 * in the screen record which hooks were called, and a mock player records what it is told to do.
 * The last test measures the room that the placeholder leaves for status bar and tray, in a window
 * 375 points wide and 667 high.
 */
#include "content/access/VZTConfigManager.h"
#include "kit/screens/VZTCollectionViewController.h"
#include "kit/screens/VZTMainPlaceHolderViewController.h"
#include "platform/ui/core/Screen.h"
#include "services/ads/VZTAdController.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tools/newsroom/ads/AdsDesk.h"

#include <gmock/gmock.h>

namespace vzt {
namespace {

using testing::Return;

// Mocks the calls that tests set expectations on and gives fixed answers for the rest. Full screen
// is a real flag, so what the screen asks for on one turn of the device is what it finds on the
// next.
struct MockPlayer : InlinePlayer {
    MOCK_METHOD(void, setDelegate, (std::weak_ptr<VZTVideoControllerDelegate>));
    MOCK_METHOD(void, setAutoPlay, (bool));
    MOCK_METHOD(void, setCurrentlyUsedForLiveContent, (bool));
    MOCK_METHOD(void, setVideos, (const VZTVideoList&));
    MOCK_METHOD(std::shared_ptr<VZTVideo>, currentVideo, (), (const));
    MOCK_METHOD(bool, hidesMoreDrawer, (), (const));
    MOCK_METHOD(bool, isInlinedVideo, ());
    MOCK_METHOD(void, expand, (bool));
    MOCK_METHOD(void, startPlayingVideoAtIndex, (int));
    MOCK_METHOD(void, stopPlaying, ());
    MOCK_METHOD(void, closeVideo, ());
    MOCK_METHOD(bool, isAdBrowserOpen, (), (const));

    std::shared_ptr<ui::View> playerView() override { return view; }
    // With the drawer header's 32 points this gives the height of 282 that the player's frame is
    // checked for.
    QSizeF playingSize() override { return {375, 250}; }
    QSizeF drawerHeaderSize() override { return {375, 32}; }
    bool isCurrentlyPlayingVideo() override { return true; }
    bool isCurrentlyFullScreen() override { return isFullScreen; }
    void goFullScreenVideo(bool fullScreen) override { isFullScreen = fullScreen; }

    std::shared_ptr<ui::View> view = make<ui::View>();
    bool isFullScreen = false;
};

struct Screen : VZTCollectionViewController {
    std::shared_ptr<InlinePlayer> playerForVideos(const VZTVideoList&) override { return player; }
    void performRefreshFromControl(VZTRefreshControl&) override { ++refreshes; }
    void didLoadAdController() override { ++adControllers; }
    void didLoadBannerAd() override { ++banners; }

    // NiceMock lets calls without an expectation pass silently; a call that has one is still held
    // to its count.
    std::shared_ptr<MockPlayer> player = std::make_shared<testing::NiceMock<MockPlayer>>();
    int refreshes = 0;
    int adControllers = 0;
    int banners = 0;
};

class BaseScreenTest : public test::ScreenFixture { };

TEST_F(BaseScreenTest, PullingRefreshesWithTheSpinnerBelowTheBar)
{
    const auto screen = show(make<Screen>());
    ASSERT_EQ(driver.run("drag 180 150 180 450 600\n wait Refreshing\n skip 1"), drive::kDone);
    EXPECT_EQ(screen->refreshes, 1);
    const auto control = screen->pullToRefreshControl();
    // Converting to no view gives window coordinates, in which the bar ends at 64.
    EXPECT_NEAR(control->convertPointToView({0, 0}, nullptr).y(), 64, 1);
}

TEST_F(BaseScreenTest, ABannerLoadsOnceAndAFailedOneTakesItsContainerAway)
{
    // The screen is there before the configuration.
    const auto config = VZTConfig::current();
    // With no configuration the screen comes up without an ad controller, and the notification has
    // to bring it later.
    VZTConfig::setCurrent(nullptr);
    const auto screen = show(make<Screen>());
    EXPECT_FALSE(screen->bannerAdController());
    notifications().post(VZTConfigManagerConfigurationLoadedNotification, config);
    // A second notification must not make a second controller.
    notifications().post(VZTConfigManagerConfigurationLoadedNotification, config);
    ASSERT_EQ(screen->adControllers, 1);

    const auto container = make<ui::View>(QRectF(0, 100, 375, 50));
    screen->loadBannerAdWithSectionID("local", {}, {}, container);
    // The container is not in any view yet, so nothing may be requested.
    EXPECT_FALSE(screen->bannerAdController()->adRequest());

    screen->view()->addSubview(container);
    screen->loadBannerAdWithSectionID("local", {}, {}, container);
    ASSERT_TRUE(driver.waitUntil([&] { return screen->banners == 1; }));
    // Asking again once the banner is there must leave it loaded.
    screen->loadBannerAdWithSectionID("local", {}, {}, container);
    EXPECT_TRUE(screen->isBannerAdLoaded());

    newsroom.setFault(QString(newsroom::kAdServerPath) + "*", {.status = 500});
    screen->reloadBannerAd();
    EXPECT_TRUE(driver.waitUntil([&] { return !container->superview(); }));
}

TEST_F(BaseScreenTest, ThePlayerTakesTheBarsPlaceAndFollowsTheDevice)
{
    const auto screen = show(make<Screen>());
    MockPlayer& player = *screen->player;
    screen->setAutoPlayVideo(true);
    // An expectation without Times means exactly one call, so the second playVideos() below must
    // neither expand the player nor start it again.
    EXPECT_CALL(player, expand(false));
    EXPECT_CALL(player, startPlayingVideoAtIndex(0));
    screen->playVideos({});
    screen->playVideos({});
    EXPECT_EQ(player.view->frame(), QRectF(0, 0, 375, 282));
    EXPECT_TRUE(navigation->isNavigationBarHidden());

    ui::screen::setOrientation(ui::DeviceOrientation::LandscapeLeft);
    // Lying flat says nothing about portrait or landscape, so full screen stays as the turn before
    // left it.
    ui::screen::setOrientation(ui::DeviceOrientation::FaceUp);
    EXPECT_TRUE(player.isFullScreen);
    // While the ad's browser is open, turning back to portrait must not leave full screen.
    ON_CALL(player, isAdBrowserOpen).WillByDefault(Return(true));
    ui::screen::setOrientation(ui::DeviceOrientation::Portrait);
    EXPECT_TRUE(player.isFullScreen);

    // Only the second disappearance finds it outside full screen.
    EXPECT_CALL(player, closeVideo).Times(1);
    for (const bool isFullScreen : {true, false}) {
        // Set by hand on each pass, since the turns above left the player in full screen.
        player.isFullScreen = isFullScreen;
        navigation->pushViewController(make<VZTViewController>(), false);
        navigation->popViewController(false);
    }

    screen->videoHeaderWillCollapse(player);
    window.advance(1s);
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    EXPECT_FALSE(screen->isInviewVideoAndNotInlined());
}

TEST_F(BaseScreenTest, ThePlaceholderMakesRoomForTheStatusBarAndTheTray)
{
    const auto tray = test::TestTray::installed();
    const auto screen = show(make<VZTViewController>());
    const auto root = navigation->ancestor<VZTMainPlaceHolderViewController>();
    // Measured anew at each call, in window coordinates, so it follows every change of layout.
    const auto frame = [&] { return screen->view()->convertRectToView(screen->view()->bounds(), nullptr); };
    EXPECT_EQ(frame(), QRectF(0, 20, 375, 647));

    tray->changePersistentVideoToFinalState(LiveTray::State::Video, true);
    window.advance(1s);
    // The open tray takes 110 points: the top moves from 20 to 130 and the height shrinks from 647
    // to 537.
    EXPECT_EQ(frame(), QRectF(0, 130, 375, 537));

    // Until the splash has gone, a hidden status bar keeps its room.
    statusBarRequests::setStatusBarHidden(true);
    notifications().post(kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged);
    EXPECT_EQ(frame().y(), 130);
    root->hideStatusBarSpacing();
    // The status bar's 20 points are given up and the tray's 110 remain.
    EXPECT_EQ(frame().y(), 110);
}

} // namespace
} // namespace vzt
