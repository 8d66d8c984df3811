/*
 * Drives the radio through the application's screens, the desktop's media controls and the watch's
 * JSON requests, and checks that all of them show the same playback. Playback starts
 * asynchronously, so the tests poll the title published to the desktop and the control's playing
 * flag instead of reading either once. Two tests open the application in the usual way; the other
 * two start it in the background from a watch request and also count the background tasks that
 * remain. Faults are set on the newsroom before the launch, so the first requests already meet
 * them.
 */
#include "app/VZTAppDelegate.h"
#include "kit/screens/RadioControl.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/system/desktop/NowPlaying.h"
#include "platform/system/launch/Application.h"
#include "radio/session/DrovellSDK.h"
#include "tests/support/application/Journey.h"
#include "tools/newsroom/media/Media.h"

#include <QJsonDocument>

namespace vzt {
namespace {

using drive::kDone;
namespace media = newsroom::media;

class Radio : public test::Journey {
protected:
    // Needs the application open already. It returns the outcome instead of asserting, so that the
    // calling test can stop on a failure.
    drive::Outcome openRadioTab() { return driver.run("tap Menu\nwait Business\nskip 1\ntap Radio\nwait Play"); }

    // Sends one request and parses what the driver prints: askWatch(3) runs watch '{"requestType":
    // 3}'. As used here, 3 asks for the state, 4 toggles play and 5 skips. A reply that is not a
    // JSON object gives an empty map.
    QVariantMap askWatch(int requestType)
    {
        QString reply;
        driver.setPrinter([&](const QString& text) { reply = text; });
        EXPECT_EQ(driver.run(QString("watch '{\"requestType\": %1}'").arg(requestType)), kDone);
        // The printer holds a reference to the local reply, so it must be cleared before this
        // returns.
        driver.setPrinter({});
        return QJsonDocument::fromJson(reply.toUtf8()).toVariant().toMap();
    }

    /// Launches into the background for the watch's play, as when no instance runs, and answers the reply.
    QVariantMap launchForWatchPlay()
    {
        QString reply;
        application = make<VZTAppDelegate>();
        sys::launch(application, {.kind = sys::Delivery::Kind::Watch, .payload = {{"requestType", 4}}},
            [&](const QString& text) { reply = text; });
        // EXPECT, because ASSERT cannot be used in a function that returns a value; after a
        // timeout the map comes back empty.
        EXPECT_TRUE(driver.waitUntil([&] { return !reply.isEmpty(); }));
        return QJsonDocument::fromJson(reply.toUtf8()).toVariant().toMap();
    }

    QString nowPlayingTitle() const
    {
        const auto& info = sys::nowPlaying::info();
        // With nothing published the title is empty, so polls can compare it before playback has
        // begun.
        return info ? info->title : QString();
    }
};

// The steps build on each other: bulletin 0 starts, 1 follows by itself, the desktop skips to 2
// and the watch to 3.
TEST_F(Radio, TheRadioTabPlaysTheNewsInTheBackgroundAndAnswersTheDesktopAndTheWatch)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(openRadioTab(), kDone);
    ASSERT_EQ(driver.run("tap Play"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[0].title, 30s), kDone);
    ASSERT_EQ(driver.wait("Pause"), kDone);
    saveScreenshot("radio-tab");

    // Minimised, it plays on into the next bulletin.
    ASSERT_EQ(driver.run("event background"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return nowPlayingTitle() == media::kBulletins[1].title; }, 40s));
    EXPECT_TRUE(radioControl().isPlaying());

    // The desktop's controls, as a media key or playerctl sends them.
    sys::nowPlaying::send(sys::nowPlaying::Command::NextTrack);
    ASSERT_TRUE(driver.waitUntil([&] { return nowPlayingTitle() == media::kBulletins[2].title; }, 30s));
    sys::nowPlaying::send(sys::nowPlaying::Command::Pause);
    ASSERT_TRUE(driver.waitUntil([&] { return !radioControl().isPlaying(); }));
    // Pausing leaves the entry published, with only its flag cleared.
    EXPECT_FALSE(sys::nowPlaying::info()->isPlaying);

    ASSERT_EQ(driver.run("event foreground"), kDone);
    EXPECT_EQ(driver.wait("Play"), kDone);

    // The watch: its state, play, and skip.
    QVariantMap state = askWatch(3);
    EXPECT_EQ(state["isPlaying"], false);
    EXPECT_EQ(state["title"], media::kBulletins[2].title);
    EXPECT_EQ(state["stationID"], newsroom::news::kRadioStationId);
    askWatch(4);
    ASSERT_TRUE(driver.waitUntil([&] { return radioControl().isPlaying(); }, 20s));
    state = askWatch(5);
    ASSERT_TRUE(driver.waitUntil([&] { return nowPlayingTitle() == media::kBulletins[3].title; }, 30s));
}

TEST_F(Radio, WithTheServiceDownTheNewsIsUntouchedAndTheControlsStayAtPlay)
{
    newsroom.setFault("/wsv1/*", {.status = 503});
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(openRadioTab(), kDone);
    ASSERT_EQ(driver.run("tap Play\nwait 'not available' 60"), kDone);
    EXPECT_EQ(driver.wait("Play"), kDone);
    EXPECT_FALSE(radioControl().isPlaying());
    // No alert covers the news: the settings, not the token, failed.
    EXPECT_FALSE(driver.sees("OK"));
    saveScreenshot("radio-down");
    EXPECT_EQ(driver.run("tap Sections\ntap Business\nwait 'Business'"), kDone);
}

TEST_F(Radio, TheWatchsPlayLaunchesIntoTheBackgroundAndPlaysTheStationPlayedLast)
{
    // Nothing has queued a station in this process: the start-up, once finished, picks the one played last.
    const QVariantMap reply = launchForWatchPlay();
    // The answer comes before a station is chosen, hence the empty stationID; playback is polled
    // for afterwards.
    EXPECT_EQ(reply, (QVariantMap{{"isPlaying", false}, {"isSkippable", false}, {"stationID", ""}}));
    EXPECT_EQ(lifecycle::state(), ApplicationState::Background);
    ASSERT_TRUE(driver.waitUntil(
        [&] { return radioControl().isPlaying() && nowPlayingTitle() == media::kBulletins[0].title; }, 30s));
    EXPECT_TRUE(sys::nowPlaying::info()->isPlaying) << "which keeps the process";

    // Paused from the watch, nothing more holds the process once the request is done with.
    EXPECT_EQ(askWatch(4)["isPlaying"], false);
    driver.skip(3s);
    EXPECT_TRUE(driver.waitUntil([] { return lifecycle::backgroundTaskCount() == 0; }));
}

TEST_F(Radio, AWatchPlayWithNoStationToChooseEndsInErrorAndHoldsNothing)
{
    newsroom.setFault("/wsv1/recentlyplayed/*", {.stall = true});
    launchForWatchPlay();
    const auto& radio = radio::DrovellSDK::sharedInstance();
    // Start-up has to finish first, so that what is still pending is the choice of station.
    ASSERT_TRUE(driver.waitUntil([&] { return radio.stateMachine().isStartupComplete(); }));
    driver.skip(3s);
    EXPECT_TRUE(radio.wantsToPlay()) << "it waits for the recently played";
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);
    // Comes on top of the 3 seconds already skipped.
    driver.skip(radio::DrovellSDK::kStationWait);
    EXPECT_TRUE(driver.waitUntil([&] { return radio.isInError(); }));
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);
    EXPECT_FALSE(radioControl().isPlaying());
}

} // namespace
} // namespace vzt
