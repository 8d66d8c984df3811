/*
 * Plays real clips from the fixture's newsroom in the video player and its variants, and works
 * them by touch, keys, device events and notifications. A test makes its videos with video(),
 * hands them to put(), which adds a player to the window and keeps it for the helpers, and then
 * waits with plays() for a title. Unless a test is about ads, it calls withoutAds() before the
 * player, so that the content starts directly. Owner, the players' delegate, records which videos
 * started. The last three tests need no player and check how captions and times are read and
 * written.
 */
#include "content/model/VZTVideo.h"
#include "features/video/VZTVideoView.h"
#include "features/video/captions/VZTCaptionedMoviePlayer.h"
#include "features/video/variants/VZTVideoIndexVideoController.h"
#include "features/video/variants/VZTVideoStoryVideoController.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/screens/VZTViewController.h"
#include "networking/reachability/KPANReachability.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

#include <QDir>

namespace vzt {
namespace {

using drive::kDone;
using testing::ElementsAre;
namespace clips = newsroom::media;

// In points of the window, which is 375 wide, so this is the middle from left to right.
const QPointF kOnTheMovie{187, 150};

// Notes starts in order and with repeats, so a video that is started again after a stop appears
// twice.
struct Owner : VZTVideoControllerDelegate {
    void startedPlayingVideo(const std::shared_ptr<VZTVideo>& video) override { started << video->titleAttr(); }
    void followVideo(const std::shared_ptr<VZTVideo>& video) override { followed = video; }
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override { return followed == video; }
    // The same height as that of the label below.
    qreal heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>&) override { return 60; }
    std::shared_ptr<ui::View> viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) override
    {
        // The title in the text lets a test see which video the annotation belongs to. For a null
        // video the label stays empty.
        const auto label = make<ui::Label>(QRectF(0, 0, 100, 60));
        label->setText(video ? "About: " + video->titleAttr() : QString());
        return label;
    }

    QStringList started;
    std::shared_ptr<VZTVideo> followed;
};

class VideoPlayerTest : public test::ScreenFixture {
protected:
    std::shared_ptr<VZTVideo> video(const QString& title, const QString& path = clips::kVideos[0].path)
    {
        // The address is the newsroom's, so a fault set there for the same path reaches this
        // video.
        auto video = make<VZTVideo>();
        video->setTitleAttr(title);
        video->setUrl(newsroom.address() + path);
        video->setThumbnail(newsroom.address() + "/pictures/span/640x360.jpg");
        return video;
    }

    template <class Player = VZTVideoController>
    std::shared_ptr<Player> put(const VZTVideoList& videos)
    {
        // The delegate and autoplay are set before the view goes into the window, so the player
        // has both by the time it is shown.
        auto made = make<Player>(videos, "news");
        made->setDelegate(owner);
        made->setAutoPlay(true);
        // Leaves 20 points for the status bar at the top of the 375 by 667 screen.
        window->add(QRectF(0, 20, 375, 647))->addSubview(made->playerView());
        // Keeps the last player made, under its base type; a test that needs the variant's own
        // methods uses the pointer returned.
        player = made;
        return made;
    }

    // The ad server answers with an error, so the player goes on to the video itself.
    void withoutAds() { newsroom.setFault(newsroom::kAdServerPath, {.status = 500}); }
    // Asks the view at each call, because the player can put a new movie player in place of the
    // old one.
    VZTCaptionedMoviePlayer& movie() { return *player->view()->player(); }

    bool plays(const QString& title)
    {
        // Holds on to the view and not to the movie. Both conditions are needed: the title alone
        // could match a video that has not begun to play.
        const auto& view = *player->view();
        return driver.waitUntil(
            [&] { return view.isCurrentlyPlayingVideo() && view.currentVideo()->titleAttr() == title; }, 30s);
    }

    void goNearTheEnd()
    {
        driver.skip(2s);
        // Of the 1.4 seconds left, one is played below, so about 0.4 remain: late enough for the
        // prompt of the next video, and not yet the end. A 12-second clip goes to 10.6 and stands
        // near 11.6. The movie must be playing when this is called.
        movie().setCurrentPlaybackTime(movie().duration() - 1.4s);
        driver.skip(1s);
    }

    // Titles of the videos still to come, in order; the one playing is not among them.
    QStringList queued() const
    {
        QStringList titles;
        for (const auto& video : player->videoQueueController()->videos())
            titles << video->titleAttr();
        return titles;
    }

    std::shared_ptr<Owner> owner = std::make_shared<Owner>();
    std::shared_ptr<VZTVideoController> player;
};

TEST_F(VideoPlayerTest, PlaysPreRollThenEachVideoAndClosesAfterTheLast)
{
    const auto unusable = video("Unusable");
    // A video with this address is to be left out: the first to play is the second in the list,
    // and the queue at the end holds two of the three.
    unusable->setUrl("NULL");
    put({unusable, video("Sea wall repairs begin"), video("Valley trail reopens", clips::kVideos[1].path)});
    driver.sleep(500ms);
    window.saveScreenshot("video-header");
    ASSERT_EQ(driver.run("tap 'WATCH & READ'\n wait 'UP NEXT'\n wait 'Ad ·' 30"), kDone);
    EXPECT_TRUE(player->isCurrentlyPlayingVideo());
    window.saveScreenshot("video-ad");
    // Ads are cut off once the first pre-roll is running, so the second video starts without one.
    withoutAds();
    ASSERT_TRUE(plays("Sea wall repairs begin"));
    EXPECT_FALSE(driver.sees("UP NEXT"));

    // The reader's pause must not hide the end of a later video.
    goNearTheEnd();
    EXPECT_TRUE(driver.sees("UP NEXT") && driver.sees("Valley trail reopens"));
    player->pausePlaying();
    // Dragging to the right leaves the queue as it was, and dragging to the left goes on to the
    // next video.
    EXPECT_THAT(queued(), ElementsAre("Valley trail reopens"));
    ASSERT_EQ(driver.drag({100, 150}, {300, 150}), kDone);
    EXPECT_EQ(queued().size(), 1);
    ASSERT_EQ(driver.drag({300, 150}, {100, 150}), kDone);
    ASSERT_TRUE(plays("Valley trail reopens"));

    goNearTheEnd();
    ASSERT_EQ(driver.wait("WATCH & READ\nSea wall", 30s), kDone);
    // 84 is the height of the header alone, which is what remains of a closed player. Both usable
    // videos are queued again.
    EXPECT_EQ(player->view()->height(), 84);
    EXPECT_EQ(queued().size(), 2);
}

TEST_F(VideoPlayerTest, AnHlsVideoShowsItsLengthRewindsAndPromptsOnlyNearItsEnd)
{
    withoutAds();
    put({video(clips::kHlsVideo.title, clips::kHlsVideo.path), video("Second")})->expand(false);
    ASSERT_TRUE(plays(clips::kHlsVideo.title));
    driver.skip(2s);
    EXPECT_FALSE(driver.sees("UP NEXT"));
    // Brings up the controls, where the length of 40 seconds can be read.
    ASSERT_EQ(driver.tap(kOnTheMovie), kDone);
    ASSERT_EQ(driver.run("wait 0:40\n tap Pause"), kDone);

    // Paused, so that the prompt for the next video does not come meanwhile.
    movie().setCurrentPlaybackTime(35.4s);
    // 35.4 less 30 seconds is 5.4, shown as 0:05.
    ASSERT_EQ(driver.run("tap 'Rewind 30 seconds'\n wait 0:05"), kDone);
    driver.sleep(1s);
    EXPECT_NEAR(movie().currentPlaybackTime().count(), 5.4, 0.5);
    ASSERT_EQ(driver.tap("Play"), kDone);
    // The time has to pass 6.5, which from 5.4 proves that the movie runs on after the jump.
    ASSERT_TRUE(driver.waitUntil([&] { return movie().currentPlaybackTime() > 6.5s; }, 10s));
    EXPECT_FALSE(driver.sees("UP NEXT"));

    goNearTheEnd();
    EXPECT_TRUE(driver.sees("UP NEXT") && driver.sees("Second"));
}

TEST_F(VideoPlayerTest, ControlsWorkTheMovie)
{
    withoutAds();
    // The one caption lasts a minute and the clip 12 seconds, so it is due at whatever moment the
    // test looks.
    newsroom.serve("/long.xml",
        {R"(<tt><p begin="0:0:0.0" dur="0:1:0.0" >Crews began work on the sea wall this morning</p></tt>)"});
    const auto captioned = video("Sea wall repairs begin");
    captioned->setCaptionUrl(newsroom.address() + "/long.xml");
    put({captioned, video("Second")})->expand(false);
    ASSERT_TRUE(plays("Sea wall repairs begin"));
    driver.skip(2s);

    ASSERT_EQ(driver.tap(kOnTheMovie), kDone);
    // Readers hear whether captions are on, as the button's picture shows.
    const auto captions = [] {
        // Looks the button up at each call, so the state read is that of the element shown now;
        // null when there is none.
        for (const ui::ReadableElement& element : ui::readableElements()) {
            if (element.name == "Captions")
                return element.view;
        }
        return std::shared_ptr<ui::View>();
    };
    ASSERT_TRUE(captions());
    EXPECT_EQ(ui::desktopRoleName(*captions()), "check box");
    EXPECT_EQ(captions()->accessibilityChecked(), false);
    ASSERT_EQ(driver.run("tap Pause\n wait 0:12\n tap 'Save video'\n wait 'Video saved'\n tap Captions"), kDone);
    EXPECT_EQ(captions()->accessibilityChecked(), true);
    // Neither saving the video nor turning on captions may start a paused movie.
    EXPECT_EQ(movie().playbackState(), media::MoviePlayer::PlaybackState::Paused);
    const auto& scrubber = *player->view()->videoControlsView()->videoControlsBar()->scrubber();
    // A null view as target gives points of the window, which is what the driver drags between.
    const QPointF thumb = scrubber.convertPointToView(scrubber.thumbRect().center(), nullptr);
    const QPointF middle = scrubber.convertPointToView(scrubber.bounds().center(), nullptr);
    // The middle of the bar is 6 seconds of 12, so 30 points further to the right must come out
    // later than 7.
    ASSERT_EQ(driver.drag(thumb, middle + QPointF(30, 0)), kDone);
    EXPECT_GT(movie().currentPlaybackTime(), 7s);
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    window.saveScreenshot("video-controls");
    // With less than 30 seconds played, the rewind stops at 0:00 and does not go below it.
    ASSERT_EQ(
        driver.run("tap 'Rewind 30 seconds'\n wait 0:00\n tap Play\n tap 'Full screen'\n wait 'Crews began'"), kDone);

    EXPECT_TRUE(VZTFullscreenManager::sharedManager().inFullscreen());
    EXPECT_TRUE(player->isCurrentlyPlayingVideo());
    // The width and height of the upright 375 by 667 screen, exchanged.
    EXPECT_EQ(movie().view()->size(), QSizeF(667, 375));
    // The reader turns the phone to watch, and back once the picture has gone.
    EXPECT_EQ(ui::screen::orientation(), ui::DeviceOrientation::LandscapeLeft);
    driver.settle();
    window.saveScreenshot("video-full-screen");

    // Closing leaves full screen, and the next movie player starts with its captions off.
    ASSERT_EQ(driver.run("tap 187 333\n tap 'Close video'\n wait 'WATCH & READ'"), kDone);
    EXPECT_FALSE(VZTFullscreenManager::sharedManager().inFullscreen());
    EXPECT_FALSE(window->viewWithTag(kFullscreenHostViewTag));
    EXPECT_EQ(ui::screen::orientation(), ui::DeviceOrientation::Portrait);
    EXPECT_FALSE(player->view()->videoControlsView()->videoControlsBar()->isCaptionEnabled());
}

TEST_F(VideoPlayerTest, TheKeyboardAloneWorksThePlayerAndKeepsItsPlace)
{
    withoutAds();
    put({video("Sea wall repairs begin"), video("Second")});
    // Gives a word in place of a null view, so that a failed check prints where the focus was.
    const auto focused = [] {
        const auto view = ui::keyboard::focusedView();
        return view ? ui::accessibilityName(*view) : QString("nothing");
    };
    // Presses the key until the name has the focus, at most 20 times, and returns the name
    // reached. The caller compares it, so that a miss tells where the keyboard ended up.
    const auto tabTo = [&](const QString& name, const QString& key = "Tab") {
        for (int stop = 0; stop < 20 && focused() != name; ++stop)
            EXPECT_EQ(driver.key(key), kDone);
        return focused();
    };
    const auto& view = *player->view();
    const auto& overlay = *view.videoControlsView();
    const auto& scrubber = *overlay.videoControlsBar()->scrubber();

    ASSERT_EQ(tabTo("Play video"), "Play video");
    ASSERT_EQ(driver.key("Return"), kDone);
    ASSERT_TRUE(plays("Sea wall repairs begin"));
    EXPECT_EQ(focused(), "Close video") << "the header's button that replaced the one pressed";
    EXPECT_TRUE(overlay.isHidden());

    // Tab from the header goes into the controls, which show while the keyboard is on them.
    ASSERT_EQ(driver.key("Tab"), kDone);
    EXPECT_EQ(focused(), "Share video");
    EXPECT_FALSE(overlay.isHidden());
    EXPECT_EQ(overlay.alpha(), 1);
    ASSERT_EQ(tabTo("Pause"), "Pause");
    ASSERT_EQ(driver.key("Space"), kDone);
    // Pausing renames the button, and the focus must stay on it.
    EXPECT_EQ(focused(), "Play");
    EXPECT_EQ(movie().playbackState(), media::MoviePlayer::PlaybackState::Paused);

    // The arrows seek by steps, told as times, and never leave the slider.
    ASSERT_EQ(tabTo("Position"), "Position");
    driver.settle();
    window.saveScreenshot("video-controls-keys");
    // Read while paused, so it holds still while the steps below are counted from it.
    const double start = scrubber.value();
    ASSERT_EQ(driver.run("key Right\n key Right\n key Right\n skip 1.5"), kDone);
    EXPECT_NEAR(movie().currentPlaybackTime().count(), start + 3, 0.5) << "a second a step for a 12-second video";
    // From a start of 4 seconds three steps give "0:07 of 0:12".
    EXPECT_EQ(scrubber.accessibilityValue(),
        VZTVideoControlsBar::formatedTime(Seconds(start + 3)) + " of " + VZTVideoControlsBar::formatedTime(12s));
    ASSERT_EQ(driver.key("Left"), kDone);
    EXPECT_NEAR(movie().currentPlaybackTime().count(), start + 2, 0.5);
    EXPECT_EQ(focused(), "Position");
    EXPECT_EQ(movie().playbackState(), media::MoviePlayer::PlaybackState::Paused) << "paused it stays paused";

    // Readers hear the position move by the reader's steps, and not as it runs with the video.
    {
        // In a block of its own, so that the listener is gone before the rest of the test. What it
        // has at first is dropped by the call below.
        test::HeardByReaders readers;
        readers.frame();
        ASSERT_EQ(driver.key("Right"), kDone);
        EXPECT_THAT(readers.frame(), testing::Contains("value: Position"));
        movie().play();
        // Three seconds of playing move the slider, and none of that may be announced.
        for (int second = 0; second < 3; ++second) {
            driver.sleep(1s);
            EXPECT_THAT(readers.frame(), testing::Not(testing::Contains("value: Position")));
        }
        // The movie is still running here: a key press is told even while it plays.
        ASSERT_EQ(driver.key("Left"), kDone);
        EXPECT_THAT(readers.frame(), testing::Contains("value: Position"));
        movie().pause();
    }

    // Full screen and back, the keyboard staying on the button that took it there.
    ASSERT_EQ(tabTo("Full screen"), "Full screen");
    // The button takes a new name in full screen but keeps the focus, so Escape can bring the
    // keyboard back to the same place.
    ASSERT_EQ(driver.key("Return"), kDone);
    EXPECT_TRUE(view.isFullScreen());
    EXPECT_EQ(focused(), "Leave full screen");
    EXPECT_FALSE(overlay.isHidden());
    driver.settle();
    window.saveScreenshot("video-full-screen-keys");
    ASSERT_EQ(driver.key("Escape"), kDone);
    EXPECT_FALSE(view.isFullScreen());
    EXPECT_FALSE(VZTFullscreenManager::sharedManager().inFullscreen());
    EXPECT_EQ(focused(), "Full screen");

    // Out of the controls they go away again, and back the keyboard finds them.
    ASSERT_EQ(driver.key("Tab"), kDone);
    EXPECT_EQ(focused(), "Video");
    EXPECT_TRUE(overlay.isHidden());
    ASSERT_EQ(driver.key("Shift+Tab"), kDone);
    EXPECT_EQ(focused(), "Full screen") << "the controls stand before the movie";
    // Backwards from the controls the keyboard reaches the header, and with it off them they hide
    // again.
    ASSERT_EQ(tabTo("Close video", "Shift+Tab"), "Close video");
    EXPECT_TRUE(overlay.isHidden());
    driver.skip(2s);
    ASSERT_EQ(driver.run("key Return\n wait 'WATCH & READ'"), kDone);
    driver.settle();
    EXPECT_EQ(focused(), "Play video");
}

TEST_F(VideoPlayerTest, AnInterlacedVideoPlaysWithMovingPicturesAndSound)
{
    withoutAds();
    // Made before the player, so that it can hear the clip from its start.
    const test::SoundCapture sound;
    const auto& clip = clips::kInterlaced;
    put({video(clip.title, clip.path)})->expand(false);
    ASSERT_TRUE(plays(clip.title));
    ASSERT_TRUE(sound.waitFor(2s));
    EXPECT_GT(sound.peak(), 0.05);
    EXPECT_NEAR(movie().duration().count(), clip.duration.count(), 0.1);

    // The camera moves, with sky beside the caption's red label.
    const QImage before = window.grab();
    // Any change in the window counts as movement, which a decoder stuck on one picture would not
    // give.
    ASSERT_TRUE(driver.waitUntil([&] { return window.grab() != before; }));
    window.saveScreenshot("video-interlaced");
    const QImage shown = window.grab();
    const QRectF picture = movie().view()->convertRectToView(movie().view()->bounds(), nullptr);
    // The share of the pixels in a part of the picture, given in fractions of its size, whose colour holds.
    const auto share = [&](QRectF part, bool (*holds)(QColor)) {
        const QRectF area(picture.topLeft() + QPointF(part.x() * picture.width(), part.y() * picture.height()),
            QSizeF(part.width() * picture.width(), part.height() * picture.height()));
        // The grabbed picture has two pixels to a point: an area of 50 by 40 points at (10, 20) is
        // copied as 100 by 80 pixels at (20, 40).
        const QImage pixels = shown.copy(QRectF(2 * area.topLeft(), 2 * area.size()).toRect());
        int count = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            for (int x = 0; x < pixels.width(); ++x)
                count += holds(pixels.pixelColor(x, y));
        }
        return double(count) / double(pixels.width() * pixels.height());
    };
    // Sky must fill over nine tenths of its part, while for the label three tenths of red are
    // enough. Wrong colours or a shifted picture would miss one or the other.
    EXPECT_GT(share({0.2, 0.3, 0.3, 0.2}, [](QColor color) { return color.blue() > color.red() + 40; }), 0.9);
    EXPECT_GT(share({0.05, 0.08, 0.15, 0.04}, [](QColor color) { return color.red() > color.blue() + 80; }), 0.3);
    // A second, longer wait shows that sound and picture go on after the first moments.
    ASSERT_TRUE(sound.waitFor(4s));
    EXPECT_GT(movie().currentPlaybackTime(), 3s);
    EXPECT_FALSE(driver.sees("Error Playing Video"));
}

TEST_F(VideoPlayerTest, TurningTheDeviceGoesFullScreenWithoutInterruptingAndTheTrayClosesIt)
{
    // Supplies the player that playVideos() asks for, so that the screen itself, and not put(),
    // owns and places it.
    struct Screen : VZTViewController {
        std::shared_ptr<InlinePlayer> playerForVideos(const VZTVideoList& videos) override
        {
            return make<VZTVideoController>(videos, "news");
        }
    };

    withoutAds();
    const auto screen = show(make<Screen>());
    screen->setAutoPlayVideo(true);
    screen->playVideos({video("First"), video("Second")});
    player = screen->currentPlayer<VZTVideoController>();
    ASSERT_TRUE(player && plays("First"));

    // Starts counting once the video plays. A pause or restart during the turns would be posted as
    // a change, so a count of 0 means that playing was not interrupted.
    const test::NotificationLog stateChanges(media::kMoviePlayerPlaybackStateDidChangeNotification);
    ASSERT_EQ(driver.run("event landscape\n skip 1"), kDone);
    EXPECT_TRUE(player->isCurrentlyFullScreen() && ui::statusBar::isHidden());
    ASSERT_EQ(driver.run("event portrait\n skip 2"), kDone);
    EXPECT_FALSE(player->isCurrentlyFullScreen() || ui::statusBar::isHidden());
    EXPECT_EQ(stateChanges.count(), 0);
    window.saveScreenshot("video-screen");

    // An open tray stops the player and folds it down to its header.
    notifications().post(kPersistentLiveVideoTrayDidOpen);
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    EXPECT_TRUE(driver.waitUntil([&] { return player->headerIsMinimized(); }));
}

TEST_F(VideoPlayerTest, APhonesPortraitVideoStandsUprightAndFillsTheScreensHeightInFullScreen)
{
    withoutAds();
    put({video("Dragonflies", clips::kPortrait.path)})->expand(false);
    ASSERT_TRUE(plays("Dragonflies"));
    // The shape of the picture is not known until the movie has reported its size, and the points
    // below are worked out from that shape.
    ASSERT_TRUE(driver.waitUntil([&] { return !movie().naturalSize().isEmpty(); }));
    driver.sleep(300ms);

    const auto& picture = *player->view()->videoContainerView();
    const QRectF shown = picture.convertRectToView(picture.bounds(), nullptr);
    // The width of an upright 1080 by 1920 picture that fills the height: 240 points high gives
    // 135 wide, with black on both sides.
    const qreal width = shown.height() * 1080 / 1920;
    window.saveScreenshot("video-portrait-story");
    // The points lie 3 inside the picture's edge. Red at the top right, no red halfway down on the
    // left and black outside together tell that it is upright and in its place.
    EXPECT_TRUE(isRed(window.colorAt({shown.center().x() + width / 2 - 3, shown.top() + 3})));
    EXPECT_FALSE(isRed(window.colorAt({shown.center().x() - width / 2 + 3, shown.center().y()})));
    EXPECT_EQ(window.colorAt({shown.left() + 5, shown.center().y()}), QColor(Qt::black));

    ASSERT_EQ(driver.run("tap 187 150\n tap 'Full screen'"), kDone);
    const auto host = portraitFullScreen("video-portrait-full-screen");
    ASSERT_TRUE(host);

    // Turned with the device, it stands upright to the device, across the window; turned back, as before.
    ASSERT_EQ(driver.run("event landscape\n skip 1"), kDone);
    // The size is that of the turned device, and the transform turns the view within a window that
    // stays as it was.
    EXPECT_EQ(host->bounds().size(), QSizeF(667, 375));
    EXPECT_FALSE(host->transform().isIdentity());
    driver.sleep(300ms);
    window.saveScreenshot("video-portrait-full-screen-turned");
    ASSERT_EQ(driver.run("event portrait\n skip 1"), kDone);
    EXPECT_EQ(host->bounds().size(), QSizeF(375, 667));
    EXPECT_TRUE(host->transform().isIdentity());

    ASSERT_EQ(driver.run("tap 187 333\n tap 'Leave full screen'"), kDone);
    EXPECT_FALSE(window->viewWithTag(kFullscreenHostViewTag));
    // Full screen lends the picture to another host, so leaving it has to put the picture back
    // under the player.
    EXPECT_TRUE(picture.isDescendantOfView(player->view().get()));
}

TEST_F(VideoPlayerTest, DrawerReordersAndPicks)
{
    withoutAds();
    put({video("First"), video("Second"), video("Third"), video("Fourth")})->expand(false);
    ASSERT_TRUE(plays("First"));
    ASSERT_EQ(
        driver.run("tap 'Watch more video'\n wait 'Watch next'\n wait Fourth\n gone 'Watch more'\n sleep 0.3"), kDone);
    const auto& table = *player->view()->moreVideosTableView();
    // Rows are 68 points high, so 2.5 rows down is 170, the middle of the third row, Fourth. A tap
    // near its right edge queues it next, where a tap on a title plays the video at once, as
    // further down.
    ASSERT_EQ(driver.tap(table.convertPointToView({340, 2.5 * 68}, nullptr)), kDone);
    ASSERT_EQ(driver.wait("Added next in your playlist"), kDone);
    driver.settle();
    window.saveScreenshot("video-drawer");
    EXPECT_THAT(queued(), ElementsAre("Fourth", "Second", "Third"));

    goNearTheEnd();
    ASSERT_TRUE(plays("Fourth"));
    ASSERT_EQ(driver.run("skip 0.5\n tap Third"), kDone);
    ASSERT_TRUE(plays("Third"));
    // The video that was interrupted goes to the end of the queue.
    EXPECT_THAT(queued(), ElementsAre("Second", "Fourth"));
}

TEST_F(VideoPlayerTest, OneAlertStandsForARunOfBrokenVideos)
{
    // The ad server still answers here, but the clip of its ad is missing, so the failure of an ad
    // is part of the run too.
    newsroom.setFault(clips::kPreRoll.path, {.status = 404});
    const auto good = video("Good");
    // Captions that cannot be loaded must not stop the video; they just leave it without the
    // button, as the last check shows.
    good->setCaptionUrl(newsroom.address() + "/captions/missing.xml");
    put({video("Broken", clips::kBroken), video("Missing", "/media/none.mp4"), good})->expand(false);
    ASSERT_EQ(driver.run("wait 'Error Playing Video' 30\n wait 'not currently available'"), kDone);
    // With one video left, one failure is enough to give up on the next.
    ASSERT_EQ(driver.run("tap OK\n wait 'WATCH & READ' 30"), kDone);
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());

    // Called directly to move the player on to the video that is left.
    player->videoFinishedPlaying();
    ASSERT_TRUE(plays("Good"));
    ASSERT_EQ(driver.tap(kOnTheMovie), kDone);
    ASSERT_EQ(driver.wait("Pause"), kDone);
    EXPECT_FALSE(driver.sees("Captions") || driver.sees("Error Playing Video"));
}

TEST_F(VideoPlayerTest, NoAlertOfAVideoOutlivesItsPlayer)
{
    withoutAds();
    put({video("Broken", clips::kBroken), video("Second")})->expand(false);
    ASSERT_EQ(driver.wait("Error Playing Video", 30s), kDone);
    driver.skip(2100ms);
    // A screen that goes away closes its player under the alert.
    player->closeVideo();
    // Closing the player has to take its alert along, and the 5 seconds after that make sure that
    // none comes up late.
    ASSERT_EQ(driver.gone("Error Playing Video"), kDone);
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    driver.skip(5s);
    EXPECT_FALSE(driver.sees("Error Playing Video"));
}

TEST_F(VideoPlayerTest, AFailureReportedWhileClosingShowsNoAlertAndPlaysNothing)
{
    withoutAds();
    put({video("First"), video("Second")})->expand(false);
    ASSERT_TRUE(plays("First"));
    driver.skip(2100ms);
    player->view()->closeVideo();
    // The same keys that a movie player uses to report a failed end: the reason as an int, the
    // error as a variant.
    const QVariantMap failure{
        {media::kMoviePlayerPlaybackDidFinishReasonUserInfoKey, int(media::MoviePlayer::FinishReason::PlaybackError)},
        {media::kMoviePlayerErrorUserInfoKey, QVariant::fromValue(Error{.localizedDescription = "Cut"})}};
    // Posted in the name of the view's movie player right after the close, before the driver lets
    // any time pass. Taken as a normal failure, it would raise an alert or go on to Second.
    notifications().post(media::kMoviePlayerPlaybackDidFinishNotification, player->view()->player(), failure);
    driver.skip(1s);
    driver.settle();
    EXPECT_FALSE(driver.sees("Error Playing Video"));
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    EXPECT_EQ(player->view()->height(), 84);
}

TEST_F(VideoPlayerTest, AVideoWhoseServerNeverAnswersSaysSoWithinSeconds)
{
    withoutAds();
    newsroom.setFault(clips::kVideos[0].path, {.stall = true});
    put({video("Silent")})->expand(false);
    // Waits until the video has been asked for, since the time limit is measured from about then.
    ASSERT_TRUE(driver.waitUntil([&] { return !newsroom.requests(clips::kVideos[0].path).isEmpty(); }));
    // One second short of the limit there is no alert yet; one more second, and it must come.
    driver.skip(media::kMovieStartTimeout - 1s);
    EXPECT_FALSE(driver.sees("Error Playing Video"));
    window.saveScreenshot("video-silent-waiting");
    ASSERT_EQ(driver.run("skip 1\n wait 'Error Playing Video'\n wait 'not currently available'"), kDone);
    window.saveScreenshot("video-silent-said");
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
}

TEST_F(VideoPlayerTest, AnAdThatArrivesAfterClosingStartsNothing)
{
    newsroom.setFault(newsroom::kAdServerPath, {.stall = true});
    put({video("First")})->expand(false);
    // The close has to fall between the request for the ad and its answer, so the request is
    // waited for first.
    ASSERT_TRUE(driver.waitUntil([&] { return !newsroom.requests(newsroom::kAdServerPath).isEmpty(); }));
    driver.skip(2100ms);
    ASSERT_EQ(driver.tap("Close video"), kDone);
    newsroom.release();
    // Without this wait the checks below could pass because the late answer had not been handled
    // yet.
    ASSERT_TRUE(driver.waitUntil([&] { return player->adController()->status() != VZTAdController::Status::Loading; }));
    EXPECT_FALSE(player->isCurrentlyPlayingVideo());
    EXPECT_FALSE(player->view()->isPolling());
}

TEST_F(VideoPlayerTest, BackgroundingSkipsAPreRollAndPausesContent)
{
    put({video("First"), video("Second")})->expand(false);
    ASSERT_EQ(driver.wait("Ad ·", 30s), kDone);
    // The same two events have different results: during the ad they end it and the content
    // starts, while during the content they leave it paused with the queue untouched.
    ASSERT_EQ(driver.run("event background\n event foreground"), kDone);
    ASSERT_TRUE(plays("First"));

    ASSERT_EQ(driver.run("skip 2\n event background\n event foreground"), kDone);
    EXPECT_EQ(movie().playbackState(), media::MoviePlayer::PlaybackState::Paused);
    EXPECT_THAT(queued(), ElementsAre("Second"));
}

TEST_F(VideoPlayerTest, StoryKeepsItsMainVideoApartAndReturnsToItsCover)
{
    withoutAds();
    const auto story = put<VZTVideoStoryVideoController>({video("Main"), video("Second"), video("Third")});
    story->expand(false);
    story->openDrawer();
    story->resetAnnotationView();
    ASSERT_EQ(driver.run("wait 'About: Main'\n wait 'Watch next'\n wait Third\n sleep 0.5"), kDone);
    window.saveScreenshot("video-story");
    ASSERT_EQ(driver.tap("Play video"), kDone);
    ASSERT_TRUE(plays("Main"));
    ASSERT_EQ(driver.run("tap Third\n wait 'About: Third' 30"), kDone);
    // The main video was interrupted by the pick and takes its place at the end of the queue.
    EXPECT_THAT(queued(), ElementsAre("Second", "Main"));

    notifications().post(kPersistentLiveVideoTrayDidOpen);
    EXPECT_FALSE(story->isCurrentlyPlayingVideo());
    ASSERT_EQ(driver.tap("Play video"), kDone);
    // The tray stopped Third, and the play button starts it again instead of going on to the next
    // one.
    ASSERT_TRUE(plays("Third"));
    story->closeVideo();
    // After the close the main video is out of the queue and back on the cover, and Third, which
    // was playing, is in it again.
    EXPECT_THAT(queued(), ElementsAre("Second", "Third"));
    // Third is there twice: once for the pick and once for the start after the tray.
    EXPECT_THAT(owner->started, ElementsAre("Main", "Third", "Third"));

    auto& reachability = KPANReachability::sharedInstance();
    ASSERT_EQ(driver.run("event offline"), kDone);
    reachability.setHostName("");
    // The status changes some time after the event, and a tap before that would start the video.
    ASSERT_TRUE(
        driver.waitUntil([&] { return reachability.currentStatus() == KPANReachability::Status::NotReachable; }));
    ASSERT_EQ(driver.run("tap 'Play video'\n wait 'You are currently offline'\n tap OK\n wait 'Play video'"), kDone);
    // The count of starts is unchanged, so the offline alert came instead of a start and not after
    // one.
    EXPECT_EQ(owner->started.size(), 3);
}

TEST_F(VideoPlayerTest, IndexPlayerMovesAnyVideoToTheFront)
{
    withoutAds();
    const auto third = video("Third");
    const auto rewind = put<VZTDailyRewindVideoController>({video("First"), video("Second"), third});
    rewind->expand(false);
    ASSERT_TRUE(plays("First"));
    // Third is in the queue already and is moved, not doubled. Extra is new and goes in before it,
    // so the one moved last stands first.
    rewind->moveVideoToTop(third);
    rewind->moveVideoToTop(video("Extra"));
    EXPECT_THAT(queued(), ElementsAre("Extra", "Third", "Second"));
    // Changing the queue must not restart the video that plays.
    EXPECT_THAT(owner->started, ElementsAre("First"));
    EXPECT_FALSE(driver.sees("Watch more video"));
    goNearTheEnd();
    window.saveScreenshot("video-rewind");
}

TEST_F(VideoPlayerTest, FiftyPlayersLeaveNothingBehind)
{
    withoutAds();
    // On Linux this directory holds one entry for each thread of the process.
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    qsizetype settled = 0;
    for (int round = 0; round < 50; ++round) {
        put({video("First"), video("Second")})->expand(false);
        driver.skip(300ms);
        ASSERT_TRUE(plays("First"));
        // Weak pointers taken while the player is whole, so that the test can see its parts go
        // without keeping them alive.
        const std::vector<std::weak_ptr<Object>> parts{player, player->view(), player->view()->player()};
        driver.skip(2100ms);
        player->closeVideo();
        driver.skip(500ms);
        // The view tree and the fixture's own pointer would both keep the player alive, so both
        // let go before the wait.
        player->view()->superview()->removeFromSuperview();
        player.reset();
        ASSERT_TRUE(driver.waitUntil([&] { return std::ranges::all_of(parts, &std::weak_ptr<Object>::expired); }));
        // Threads are counted after the fifth round, when the pools that stay for good have been
        // started. A single thread left by each later round would make 45 more, far over the 8
        // allowed.
        if (round == 4)
            settled = threads();
    }
    // The pools of workers may still have grown a little.
    EXPECT_TRUE(test::waitUntil([&] { return threads() <= settled + 8; })) << threads() << " after " << settled;
}

TEST(VideoCaptionsTest, ReadsOnlyTheExactParagraphShape)
{
    // The second paragraph has an end and no dur, and the fourth is never closed, so both are
    // passed over.
    const QString file = R"(<tt><p begin="00:00:10.000" dur="00:00:02.500" >
        One<br/>two </p><p begin="0:0:1.0" end="0:0:2.0">Other shape</p>
        <p begin="01:02:03.4" dur="x" ></p><p begin="0:0:1.0" dur="0:0:1.0" >Cut off)";
    // 10 and 2.5 seconds give an end of 12.5. In 01:02:03.4 the part after the point counts
    // thousandths: 3600 + 120 + 3 + 0.004. The dur "x" reads as 0, so that caption ends where it
    // begins.
    EXPECT_THAT(captionArrayForCaptionXMLString(file),
        ElementsAre(VZTVideoCaption{10s, 12.5s, "One<br/>two "}, VZTVideoCaption{3723.004s, 3723.004s, ""}));
}

TEST(VideoCaptionsTest, ReadsTimesWithAUnitAndTagsWithoutABlank)
{
    // A unit makes the number a decimal, so "1.5m" is 90 seconds. Without one the fields are
    // hours, minutes and seconds from the left, so a bare "10" is ten hours, and "01.5" ends in 5
    // thousandths. An unknown unit is ignored, and a unit without a number gives 0.
    const std::pair<const char*, double> times[] = {{"10s", 10}, {"10000ms", 10}, {"1.5m", 90}, {"2h", 7200},
        {" .25s ", 0.25}, {"00:00:01.5", 1.005}, {"0:1:2.30", 62.03}, {"10", 36000}, {"10 x", 36000}, {"s", 0}};
    for (const auto& [text, seconds] : times)
        EXPECT_DOUBLE_EQ(timeIntervalFromHMSMS(text).count(), seconds) << text;

    // The third paragraph has an end after its dur and is therefore not read, while a line break
    // before the closing bracket does no harm.
    const QString file = R"(<p begin="1s" dur="2s">A</p><p begin="00:00:05.000" dur="500ms"
        >B</p><p begin="7s" dur="1s" end="8s">C</p>)";
    EXPECT_THAT(captionArrayForCaptionXMLString(file),
        ElementsAre(VZTVideoCaption{1s, 3s, "A"}, VZTVideoCaption{5s, 5.5s, "B"}));
}

TEST(VideoControlsTest, FormatsTimes)
{
    // Seconds are rounded before they are split, so 59.6 becomes 1:00 and not 0:60. Minutes run on
    // past an hour, as 3725 is 62 times 60 and 5, and a negative time or NaN shows as 0:00.
    const std::pair<double, const char*> cases[]
        = {{65, "1:05"}, {59.6, "1:00"}, {3725, "62:05"}, {-3, "0:00"}, {NAN, "0:00"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(VZTVideoControlsBar::formatedTime(Seconds(seconds)), text);
}

} // namespace
} // namespace vzt
