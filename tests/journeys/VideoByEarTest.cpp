#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/widgets/LiveTray.h"
#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/ads/AdsDesk.h"

// A video and the live tray worked by keys alone, as a blind reader hears them.

namespace vzt {
namespace {

namespace news = newsroom::news;

class VideoByEar : public test::HeardAloud {
protected:
    /// What the element that has the keyboard stands at, as a slider's position.
    static QString focusedValue()
    {
        const auto view = ui::keyboard::focusedView();
        return view ? view->accessibilityValue() : QString();
    }

    /// Opens the application, with no pre-roll before its videos, and takes the keys back to the live event's entry.
    void tabToLiveEvent()
    {
        newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        ASSERT_EQ(driver.wait(news::kLiveEvent.headline, 40s), drive::kDone);
        tabTo(news::kLiveEvent.headline, "shift+Tab");
    }

    /// Opens the video screen by keys, with no pre-roll before its videos.
    void openVideos()
    {
        newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        tabTo("Menu");
        afterPressing("Return", "Search");
        tabTo("Video");
        afterPressing("Return", news::kVideo.headline);
    }
};

TEST_F(VideoByEar, AVideoPlaysPausesSeeksAndGoesFullScreenByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openVideos());
    tabTo(news::kVideo.headline);
    EXPECT_TRUE(test::heard(afterPressing("Return", "Close video"), "Close video push button."));
    // Tab goes on into the controls over the movie, which show while the keyboard is on them.
    EXPECT_TRUE(test::heard(afterPressing("Tab", "Share video"), "Share video push button."));
    EXPECT_TRUE(test::heard(tabTo("Pause"), "Pause push button."));

    // The position runs with the video unheard.
    EXPECT_TRUE(test::heardWithin(tabTo("Position"), "Position slider"));
    driver.sleep(2s);
    for (const QString& said : told("while it plays"))
        EXPECT_FALSE(said.contains(" of 0:12")) << said.toStdString();

    // Space pauses, and the button tells what it does now.
    afterPressing("shift+Tab", "Pause");
    EXPECT_TRUE(test::heard(afterPressing("space", "Play"), "Play"));
    const QStringList onSlider = afterPressing("Tab", "Position");
    const QString start = focusedValue();
    EXPECT_TRUE(test::heard(onSlider, "Position slider " + start));

    // The arrows seek, and tell where to.
    const QStringList stepped = afterPressing("Right", " of 0:12");
    EXPECT_TRUE(test::heard(stepped, focusedValue()));
    EXPECT_NE(focusedValue(), start);
    EXPECT_TRUE(test::heard(afterPressing("Left", " of 0:12"), start));
    EXPECT_EQ(focused(), "Position") << "the arrows stay on the slider";

    EXPECT_TRUE(test::heard(tabTo("Rewind"), "Rewind 30 seconds push button."));
    EXPECT_TRUE(test::heard(afterPressing("Return", "0:00 of 0:12"), "0:00 of 0:12"));
    EXPECT_EQ(focused(), "Rewind 30 seconds");

    // Full screen keeps the keyboard on the button, and Tab goes round the player's own controls there.
    tabTo("Full screen");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Leave full screen"), "Leave full screen"));
    const QStringList players{"Share video", "Save video", "Close video", "Play", "Position", "Captions",
        "Rewind 30 seconds", "Leave full screen", "Video"};
    for (int stop = 0; stop < int(players.size()); ++stop) {
        press("Tab");
        EXPECT_TRUE(players.contains(focused())) << "full screen let the keyboard go to " << focused().toStdString();
    }
    tabTo("Leave full screen");
    // Escape leaves it, and the keyboard is on the button that took the video there.
    EXPECT_TRUE(test::heard(afterPressing("Escape", "Full screen"), "Full screen"));
    EXPECT_EQ(focused(), "Full screen");

    // Closing goes back to the video that the reader chose.
    tabTo("Close video", "shift+Tab");
    driver.skip(2s);
    EXPECT_TRUE(test::heardWithin(afterPressing("Return", news::kVideo.headline), news::kVideo.headline));
    EXPECT_TRUE(focused().startsWith(news::kVideo.headline));
}

TEST_F(VideoByEar, AShowChosenAmongTheShowsOpensOnItsOwnScreenWhoseVideosPlayByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openVideos());
    tabTo("Featured");
    afterPressing("Right", "Sections");
    EXPECT_TRUE(test::heard(afterPressing("Right", "Shows"), "Shows."));
    const QString show = "The Evening Report";
    EXPECT_TRUE(test::heard(tabTo(show), show + " push button."));

    // On the show's own screen its title names the videos and opens nothing: it is heard as a heading, if at all.
    afterPressing("Return", "Video label");
    const QStringList reached = tabTo("The view from the top of the Narrows Bridge");
    EXPECT_FALSE(test::heard(reached, show + " push button.")) << reached.join(" | ").toStdString();
    EXPECT_TRUE(test::heard(afterPressing("Return", "Close video"), "Close video push button."));
}

TEST_F(VideoByEar, TheLiveTrayGoesFullScreenListensOnlyAndClosesByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToLiveEvent());
    const auto opener = ui::keyboard::focusedView();
    const QString entry = QString("LIVE, ") + news::kLiveEvent.headline + " push button.";

    // The tray opens with the keyboard on the stream, whose buttons come before it.
    EXPECT_TRUE(test::heard(afterPressing("Return", entry), entry));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Video);
    // Only a stream that plays goes full screen.
    const auto& tray = *VZTPersistentLiveViewController::sharedInstance();
    ASSERT_TRUE(driver.waitUntil(
        [&] { return tray.persistentLiveCollectionViewController()->videoController()->isCurrentlyPlayingVideo(); },
        30s));
    EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "Full screen"), "Full screen push button."));
    EXPECT_TRUE(test::heard(afterPressing("Return", "Leave full screen"), "Leave full screen push button."));
    EXPECT_TRUE(VZTFullscreenManager::sharedManager().inFullscreen());
    EXPECT_TRUE(test::heard(afterPressing("Escape", "Full screen"), "Full screen push button."));
    EXPECT_FALSE(VZTFullscreenManager::sharedManager().inFullscreen());

    // Listening only leaves a strip that goes back to the picture, and Escape there stops the sound.
    EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "Listen only"), "Listen only push button."));
    const QStringList listening = afterPressing("Return", "Escape stops");
    EXPECT_TRUE(test::heard(listening, entry));
    EXPECT_TRUE(test::heard(listening, "Escape stops the sound."));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Audio);
    EXPECT_TRUE(test::heard(afterPressing("Return", entry), entry));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Video);
    tabTo("Listen only", "shift+Tab");
    afterPressing("Return", "Escape stops");
    afterPressing("Escape", "push button");
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Closed);
    EXPECT_EQ(ui::keyboard::focusedView(), opener) << "the keyboard goes back where the reader opened the tray";
}

TEST_F(VideoByEar, TheLiveTraysEntriesAreChosenByKeysAndHeardPlaying)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToLiveEvent());
    const QString first = QString("LIVE, ") + news::kLiveEvent.headline;
    afterPressing("Return", first);
    const auto& entries = *VZTPersistentLiveViewController::sharedInstance()->persistentLiveCollectionViewController();
    const auto& player = *entries.videoController();
    const auto streamPlays = [&](qint64 guid) {
        return driver.waitUntil(
            [&] { return player.isCurrentlyPlayingVideo() && entries.guidToPlayNext() == guid; }, 30s);
    };
    ASSERT_TRUE(streamPlays(news::kLiveEvent.id));

    // The next stream is heard as it is until Return plays it, as a swipe that ends on it would; the keys stay on it.
    const QString second = QString("NOW, ") + news::kLiveChannel.headline;
    const QStringList reached = tabTo(second);
    EXPECT_TRUE(test::heard(reached, second + " push button."));
    EXPECT_FALSE(test::heard(reached, "Playing"));
    EXPECT_TRUE(test::heard(afterPressing("Return", "Playing"), "Playing"));
    EXPECT_TRUE(streamPlays(news::kLiveChannel.id));
    EXPECT_EQ(focused(), second);

    // The radio's entry takes over from the stream, and back.
    tabTo("VZT News Radio");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Playing"), "Playing"));
    EXPECT_TRUE(driver.waitUntil([] { return radioControl().isPlaying(); }, 30s));
    EXPECT_TRUE(driver.waitUntil([&] { return !player.isCurrentlyPlayingVideo(); }));
    EXPECT_TRUE(focused().contains("VZT News Radio"));
    // Away from the tray, the reader hears each item of the radio as it begins.
    tabTo("Menu");
    const QString before = radioTitle();
    EXPECT_TRUE(driver.waitUntil([&] { return radioTitle() != before; }, 30s));
    (void)heard.waitFor("notification", test::kSpeechPatience);
    driver.sleep(1s);
    const QStringList begun = told("as the next item begins");
    EXPECT_TRUE(test::heard(begun, "notification " + radioTitle()));
    EXPECT_EQ(begun.filter("notification").size(), 1) << "told once";
    tabTo(first, "shift+Tab");
    EXPECT_TRUE(test::heard(afterPressing("space", "Playing"), "Playing"));
    EXPECT_TRUE(streamPlays(news::kLiveEvent.id));
    EXPECT_FALSE(radioControl().isPlaying());
    EXPECT_EQ(focused(), first);
}

TEST_F(VideoByEar, TheRadioLeavesOnlyTheStripWhichTabReachesBringsBackAndClosesByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToLiveEvent());
    const auto opener = ui::keyboard::focusedView();
    afterPressing("Return", news::kLiveEvent.headline);
    ASSERT_NO_FATAL_FAILURE(playTheRadioInTheTray());

    // Back from the radio's entry the keyboard finds the button that a drag up stands for, as Tab does on its way in.
    EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "Listen only"), "Listen only push button."));
    const QStringList minimised = afterPressing("Return", "Escape stops");
    EXPECT_TRUE(test::heard(minimised, "RADIO, " + radioTitle() + " push button"));
    EXPECT_TRUE(test::heard(minimised, "Escape stops the sound."));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Audio);
    EXPECT_TRUE(radioControl().isPlaying());

    // Away on the screen, Tab comes back to the strip.
    tabTo("Menu");
    EXPECT_TRUE(test::heard(tabTo("RADIO", "shift+Tab"), "RADIO, " + radioTitle() + " push button"));

    // Pressed, it brings the radio's entry back with the keyboard on it.
    EXPECT_TRUE(test::heard(afterPressing("Return", "VZT News Radio"), radioTitle() + ", VZT News Radio push button"));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Video);
    EXPECT_TRUE(focused().contains("VZT News Radio"));

    // Escape from the strip stops the sound, and the keyboard is back where the reader opened the tray.
    afterPressing("shift+Tab", "Listen only");
    afterPressing("Return", "Escape stops");
    // The ticker that opened the tray tells its headline of the moment.
    EXPECT_TRUE(test::heardWithin(afterPressing("Escape", "push button"), "push button"));
    EXPECT_EQ(liveTray().trayState(), LiveTray::State::Closed);
    EXPECT_TRUE(test::waitUntil([] { return !radioControl().isPlaying(); }, test::kKeyPatience));
    EXPECT_EQ(ui::keyboard::focusedView(), opener);
}

} // namespace
} // namespace vzt
