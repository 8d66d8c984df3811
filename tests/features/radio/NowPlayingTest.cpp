#include "features/radio/DrovellNowPlayingViewController.h"
#include "features/radio/VZTDrovellPluginUtil.h"
#include "platform/foundation/Configuration.h"
#include "platform/ui/controls/Button.h"
#include "radio/session/RQAlertView.h"
#include "radio/store/Stores.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tools/newsroom/media/Media.h"

namespace vzt {
namespace {

using drive::kDone;
namespace media = newsroom::media;

constexpr char kNextTrack[] = "/wsv1/session/next2*";

class NowPlaying : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        radio::installStores();
    }

    /// The adapter, with the news station queued as the launch queues it.
    VZTDrovellPluginUtil& radio()
    {
        const auto& adapter = VZTDrovellPluginUtil::sharedInstance();
        RadioControl::install(adapter);
        adapter->queueStationToPlay(newsroom::news::kRadioStationId);
        return *adapter;
    }

    /// Which of the hourly headlines is the current item, from 0; -1 for none.
    static int hourOfHeadlines()
    {
        const auto track = radio::DrovellSDK::sharedInstance().currentTrack();
        return track ? track->trackId.toInt() - test::TestNewsroom::kFirstHourlyHeadlines : -1;
    }

    QString nowPlayingTitle() const
    {
        const auto& info = sys::nowPlaying::info();
        return info ? info->title : QString();
    }
};

TEST_F(NowPlaying, PlaysTheNewsStationSkipsAndFollowsTheDesktopsControls)
{
    auto& adapter = radio();
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.wait("Play"), kDone);
    EXPECT_FALSE(adapter.isPlaying());

    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[0].title, 20s), kDone);
    ASSERT_EQ(driver.wait("Pause"), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }));
    EXPECT_EQ(nowPlayingTitle(), media::kBulletins[0].title);
    EXPECT_TRUE(driver.waitUntil([&] { return !adapter.currentArtwork().isNull(); }));

    // Skipping moves on and tells the service why.
    const auto asked = newsroom.requests(kNextTrack).size();
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.canSkip(); }));
    ASSERT_EQ(driver.tap("Skip"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[1].title, 20s), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return newsroom.requests(kNextTrack).size() > asked; }, 20s));
    EXPECT_TRUE(newsroom.requests(kNextTrack).last().target.contains("end=Skip"));
    // The desktop is told of the new track and, once it has come, of its picture.
    EXPECT_TRUE(driver.waitUntil(
        [&] { return nowPlayingTitle() == media::kBulletins[1].title && !sys::nowPlaying::info()->artwork.isNull(); }));

    // The desktop's media keys, and the watch.
    sys::nowPlaying::send(sys::nowPlaying::Command::TogglePlayPause);
    EXPECT_EQ(driver.wait("Play"), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return !adapter.isPlaying() && !sys::nowPlaying::info()->isPlaying; }));
    const QVariantMap state = adapter.watchkitRadioStateDictionary();
    EXPECT_EQ(state["isPlaying"], false);
    EXPECT_EQ(state["title"], media::kBulletins[1].title);
    EXPECT_EQ(state["stationID"], newsroom::news::kRadioStationId);
    adapter.playPauseFromWatch(true);
    EXPECT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }, 20s));
    window.saveScreenshot("radio-menu");

    // A video that starts takes the sound.
    notifications().post(kAnotherStreamIsStartingNotification);
    EXPECT_TRUE(driver.waitUntil([&] { return !adapter.isPlaying(); }));
    EXPECT_EQ(driver.wait("Play"), kDone);
}

/// An item that begins, the first once Play tunes in or the next after Skip, is told to readers as a new element
/// wherever they are, rather than as the panel's title renamed.
TEST_F(NowPlaying, ReadersAreToldOfEachItemOnceAsItBegins)
{
    auto& adapter = radio();
    test::HeardByReaders readers;
    QStringList told;
    const auto toldOf = [&](const QString& title) {
        told << readers.frame();
        return told.count("comes: " + title);
    };
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.wait("Play"), kDone);

    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[0].title, 20s), kDone);
    driver.settle();
    EXPECT_EQ(toldOf(media::kBulletins[0].title), 1) << told.join(" | ").toStdString();
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.canSkip(); }));
    ASSERT_EQ(driver.tap("Skip"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[1].title, 20s), kDone);
    driver.settle();
    EXPECT_EQ(toldOf(media::kBulletins[1].title), 1) << told.join(" | ").toStdString();
}

/// Readers are told of an item as it begins by the radio's moving on, not by a new title: the hourly headlines follow
/// one another under one title, and each is told once, also one that Play starts after a skip while paused.
TEST_F(NowPlaying, EachItemIsToldAsItBeginsThoughItsTitleIsTheSameAsTheOneBefore)
{
    newsroom.serveTheHeadlinesHourly();
    auto& adapter = radio();
    test::HeardByReaders readers;
    QStringList told;
    const QString headlines = media::kBulletins[0].title;
    const auto timesTold = [&] {
        told << readers.frame();
        return told.count("shows: " + headlines);
    };
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying() && hourOfHeadlines() == 0; }, 20s));
    driver.settle();
    EXPECT_EQ(timesTold(), 1) << told.join(" | ").toStdString();

    ASSERT_TRUE(driver.waitUntil([&] { return adapter.canSkip(); }));
    ASSERT_EQ(driver.tap("Skip"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying() && hourOfHeadlines() == 1; }, 20s));
    driver.settle();
    EXPECT_EQ(timesTold(), 2) << told.join(" | ").toStdString();

    // Paused, and skipped: the next shows, and is told only once Play begins it.
    ASSERT_EQ(driver.tap("Pause"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !adapter.isPlaying() && adapter.canSkip(); }));
    ASSERT_EQ(driver.tap("Skip"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return hourOfHeadlines() == 2; }, 20s));
    driver.settle();
    EXPECT_EQ(timesTold(), 2) << told.join(" | ").toStdString();
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }, 20s));
    driver.settle();
    EXPECT_EQ(timesTold(), 3) << told.join(" | ").toStdString();

    // Paused and played again, it goes on: nothing begins.
    ASSERT_EQ(driver.tap("Pause"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !adapter.isPlaying(); }));
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }, 20s));
    driver.settle();
    EXPECT_EQ(timesTold(), 3) << told.join(" | ").toStdString();
}

TEST_F(NowPlaying, PulledOutHeadphonesAndACallShowPlayAndOneTapPlaysAgain)
{
    auto& adapter = radio();
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }, 20s));

    ASSERT_EQ(driver.run("event headphones-out\nwait Play"), kDone);
    EXPECT_FALSE(driver.sees("Tuning in"));
    EXPECT_TRUE(driver.waitUntil([&] { return !sys::nowPlaying::info()->isPlaying; }));
    ASSERT_EQ(driver.run("tap Play\nwait Pause"), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }));

    // During a call the sound is held, not tuning in; afterwards it plays on by itself.
    ASSERT_EQ(driver.run("event interruption-began\nwait Play"), kDone);
    EXPECT_FALSE(driver.sees("Tuning in"));
    ASSERT_EQ(driver.run("event interruption-ended\nwait Pause"), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }));
}

TEST_F(NowPlaying, TheMenuFormKeepsItsButtonsAboveTheSettingsBarOnEveryPhone)
{
    constexpr qreal kSettingsBar = 44;
    const auto screen = std::dynamic_pointer_cast<DrovellNowPlayingViewController>(radio().makeNowPlayingController());
    ASSERT_TRUE(screen);
    // The pane below the menu's search field and tabs, on the small, middle and large phone.
    for (const QSizeF pane : {QSizeF(320, 460), QSizeF(375, 559), QSizeF(414, 628)}) {
        screen->view()->setFrame({{0, 0}, pane});
        screen->view()->layoutIfNeeded();
        const auto& play = screen->playPauseButton();
        EXPECT_LE(play->convertRectToView(play->bounds(), screen->view().get()).bottom(), pane.height() - kSettingsBar)
            << pane.width();
    }
}

TEST_F(NowPlaying, OneBulletinFollowsAnotherInTheTraysStrip)
{
    auto& adapter = radio();
    const auto cell = adapter.makeNowPlayingCellController();
    cell->view()->setFrame({0, 100, 375, 60});
    window.show(cell->view());
    ASSERT_EQ(driver.wait("Radio"), kDone);

    adapter.ensurePlaying();
    ASSERT_EQ(driver.wait(media::kBulletins[0].title, 20s), kDone);
    // It is heard, not passed over.
    ASSERT_TRUE(driver.waitUntil([&] { return adapter.isPlaying() && adapter.currentTrackTimeElapsed() > 1; }, 20s));
    // A bulletin lasts twelve seconds; the next follows by itself.
    ASSERT_EQ(driver.wait(media::kBulletins[1].title, 40s), kDone);
    EXPECT_EQ(driver.wait("Pause"), kDone);
    EXPECT_EQ(DrovellNowPlayingViewController::progressText(65.9, 725), "(1:05/12:05)");
    window.saveScreenshot("radio-cell");
}

TEST_F(NowPlaying, ATokenRefusedAtPlayIsAnAlertWhoseTryAgainPlays)
{
    newsroom.setFault("/wsv1/auth/wstoken2*", {.status = 503});
    auto& adapter = radio();
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_EQ(driver.wait("down for maintenance", 40s), kDone);
    EXPECT_EQ(driver.wait("not available"), kDone);
    EXPECT_FALSE(adapter.isPlaying());

    newsroom.clearFaults();
    ASSERT_EQ(driver.tap("Try Again"), kDone);
    ASSERT_EQ(driver.wait(media::kBulletins[0].title, 20s), kDone);
    EXPECT_TRUE(driver.waitUntil([&] { return adapter.isPlaying(); }, 20s));
    EXPECT_FALSE(driver.sees("not available"));
}

TEST_F(NowPlaying, AStationWhoseTracksCannotPlayReturnsTheControlsToPlay)
{
    newsroom.setFault("/media/*", {.status = 404});
    auto& adapter = radio();
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_EQ(driver.wait("not available", 40s), kDone);
    EXPECT_EQ(driver.wait("Play"), kDone);
    EXPECT_FALSE(adapter.isBusy());
}

TEST_F(NowPlaying, WithoutAServiceTheControlsStayAtPlayAndNothingSpeaks)
{
    configuration::setValue("radio/domain", {});
    auto& adapter = radio();
    show(adapter.makeNowPlayingController());
    ASSERT_EQ(driver.tap("Play"), kDone);
    (void)driver.waitUntil([] { return false; }, 3s);
    EXPECT_EQ(driver.wait("Play"), kDone);
    EXPECT_FALSE(adapter.isPlaying());
    EXPECT_TRUE(radio::RQAlertView::visibleAlerts().empty());
    EXPECT_TRUE(newsroom.requests("/wsv1/*").isEmpty());

    // The watch asking after it does not wake a package that has nowhere to go.
    EXPECT_EQ(adapter.watchkitRadioStateDictionary()["isPlaying"], false);
    adapter.playPauseFromWatch(true);
    EXPECT_EQ(radio::DrovellSDK::sharedInstance().stateMachine().state(), radio::AppStateMachine::State::Idle);
}

} // namespace
} // namespace vzt
