#include "content/model/VZTVideo.h"
#include "features/live/VZTPagedCollectionViewFlowLayout.h"
#include "features/live/VZTPersistentLiveAudioView.h"
#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveFullScreenVideoControls.h"
#include "features/live/VZTPersistentLiveRadioCell.h"
#include "features/live/VZTPersistentLiveVideoCell.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "features/live/VZTPersistentLiveViewController.h"
#include "features/radio/VZTDrovellPluginUtil.h"
#include "features/video/VZTVideoController.h"
#include "features/video/VZTVideoView.h"
#include "kit/screens/RadioControl.h"
#include "kit/screens/VZTFullscreenManager.h"
#include "kit/screens/VZTViewController.h"
#include "kit/screens/VZTViewRespectingPersistentLiveTrayPresence.h"
#include "kit/theme/Artwork.h"
#include "kit/theme/Colors.h"
#include "platform/foundation/Clock.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ImageView.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/CollectionView.h"
#include "radio/store/Stores.h"
#include "services/alerts/AlertHooks.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vzt {
namespace {

using drive::kDone;
using State = LiveTray::State;
namespace news = newsroom::news;
/// How long after it starts the breaking-news agent first polls of its own.
constexpr auto kFirstPollDelay = 10s;

class LiveTrayTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        connectAlertsToContent();
        ScreenFixture::SetUp();
        LiveTray::install(tray);
        show(make<VZTViewController>());
        tray->setupFramesAndRecognizersForPersistentVideoExperience();
        tray->restorePersistentVideoWhenDismissingPrimaryNav();
    }

    /// Has the breaking-news agent poll now, rather than on its timer.
    void poll()
    {
        const test::NotificationLog received(VZTDidReceiveAlertNotification);
        VZTBreakingNewsAgent::sharedInstance()->pollBreakingNewsFeed();
        ASSERT_TRUE(received.waitFor());
        window.advance(0s);
    }

    /// A live list of our own, in the order given.
    void serveLiveList(const std::vector<news::KnownItem>& entries, const QString& path = newsroom::media::kLiveVideo)
    {
        QJsonArray items;
        for (const auto& entry : entries) {
            const QJsonObject video{
                {"url", newsroom.address() + path}, {"thumbnail", newsroom.address() + "/pictures/woods/640x360.jpg"}};
            items.append(QJsonObject{{"guid", QJsonObject{{"pcdata", entry.id}}}, {"title", entry.headline},
                {"vztn:contentType", "video-live"}, {"vztn:videos", QJsonArray{QJsonObject{{"vztn:video", video}}}}});
        }
        const QJsonObject feed{{"channels", QJsonArray{QJsonObject{{"title", "Live Video"}, {"items", items}}}}};
        newsroom.serve(news::kAlertsPath,
            {.body = QJsonDocument(feed).toJson(QJsonDocument::Compact), .contentType = "application/json"});
    }

    void withoutAds() { newsroom.setFault(newsroom::kAdServerPath, {.status = 500}); }

    /// The application's own radio, on the newsroom's station, with the tray's live list in and no ads.
    std::shared_ptr<VZTDrovellPluginUtil> applicationsRadio()
    {
        radio::installStores();
        const auto& radio = VZTDrovellPluginUtil::sharedInstance();
        RadioControl::install(radio);
        radio->queueStationToPlay(news::kRadioStationId);
        withoutAds();
        poll();
        return radio;
    }

    VZTPersistentLiveCollectionViewController& collection() const
    {
        return *tray->persistentLiveCollectionViewController();
    }
    VZTPersistentLiveVideoController& player() const { return *collection().videoController(); }
    bool streamPlays() const
    {
        return player().playerController()->playbackState() == media::MoviePlayer::PlaybackState::Playing;
    }
    [[nodiscard]] bool plays(qint64 guid)
    {
        return driver.waitUntil([&] { return streamPlays() && collection().guidToPlayNext() == guid; }, 30s);
    }
    /// Where the screens below the tray begin.
    qreal screenTop() const { return navigation->view()->convertPointToView({}, nullptr).y(); }

    std::shared_ptr<VZTPersistentLiveViewController> tray = VZTPersistentLiveViewController::sharedInstance();
};

TEST_F(LiveTrayTest, DraggingDownInsetsTheScreensAndPlaysTheStreamThatGoesOnInTheAudioStrip)
{
    poll();
    window.saveScreenshot("live-closed");
    EXPECT_EQ(tray->container()->frame(), QRectF(0, -110, 375, 130));
    const qreal closedTop = screenTop();

    ASSERT_EQ(driver.drag({187, 30}, {187, 250}), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !tray->container()->isAnimating(); }));
    EXPECT_EQ(tray->trayState(), State::Video);
    EXPECT_EQ(tray->container()->frame(), QRectF(0, 0, 375, 130));
    EXPECT_EQ(screenTop(), closedTop + 110);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    EXPECT_TRUE(driver.sees(news::kLiveEvent.headline));
    window.saveScreenshot("live-video");

    ASSERT_EQ(driver.run("tap 90 100\n tap 'Listen only'"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !tray->container()->isAnimating(); }));
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(screenTop(), closedTop + 33);
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "LIVE");
    EXPECT_EQ(tray->audioContainer()->titleLabel()->text(), news::kLiveEvent.headline);
    driver.sleep(1s);
    EXPECT_TRUE(streamPlays());
    window.saveScreenshot("live-audio");

    // A tap on the strip opens the pictures again, and a drag upwards closes the tray and stops the sound.
    ASSERT_EQ(driver.tap(QPointF(187, 40)), kDone);
    ASSERT_TRUE(
        driver.waitUntil([&] { return tray->trayState() == State::Video && !tray->container()->isAnimating(); }));
    EXPECT_TRUE(streamPlays());
    ASSERT_EQ(driver.drag({187, 125}, {187, 5}, 150ms), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
    EXPECT_EQ(tray->trayState(), State::Closed);
    EXPECT_EQ(screenTop(), closedTop);
}

TEST_F(LiveTrayTest, ReopeningWithinHalfAnHourResumesTheChosenStream)
{
    withoutAds();
    poll();
    tray->changePersistentVideoToFinalState(State::Video, true);
    ASSERT_TRUE(plays(news::kLiveEvent.id));

    // A swipe to the second entry plays it; one that comes back to rest on it changes nothing.
    ASSERT_EQ(driver.drag({300, 80}, {60, 80}, 250ms), kDone);
    ASSERT_TRUE(plays(news::kLiveChannel.id));
    EXPECT_EQ(collection().activeCellIndexPath(), ui::IndexPath::forItem(1));
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "NOW");
    const test::NotificationLog restarts(media::kMoviePlayerPlaybackStateDidChangeNotification);
    ASSERT_EQ(driver.drag({200, 80}, {180, 80}, 1s), kDone);
    driver.sleep(1s);
    EXPECT_EQ(restarts.count(), 0);

    tray->closeTray(true);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
    driver.skip(29min);
    tray->changePersistentVideoToFinalState(State::Video, true);
    ASSERT_TRUE(plays(news::kLiveChannel.id));

    tray->closeTray(false);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
    driver.skip(31min);
    tray->changePersistentVideoToFinalState(State::Video, true);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
}

TEST_F(LiveTrayTest, TrayOpenedBeforeTheFirstListWaitsForItAndThenPlays)
{
    withoutAds();
    tray->changePersistentVideoToFinalState(State::Video, true);
    driver.settle();
    EXPECT_TRUE(tray->videoActivityIndicator()->isAnimating());
    EXPECT_TRUE(driver.sees("Loading Live Content ..."));
    EXPECT_TRUE(collection().shouldAutoplayWhenDataComesIn());

    poll();
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    EXPECT_FALSE(driver.sees("Loading Live Content ..."));
}

TEST_F(LiveTrayTest, PollThatDropsThePlayingStreamLeavesItPlayingUntilTheTrayCloses)
{
    withoutAds();
    serveLiveList({news::kLiveEvent, news::kLiveChannel});
    poll();
    tray->playVideoWithGuid(news::kLiveChannel.id);
    ASSERT_TRUE(plays(news::kLiveChannel.id));

    // Still there at another place: it plays on, scrolled into view.
    serveLiveList({news::kBreakingAlert, news::kLiveEvent, news::kLiveChannel});
    poll();
    EXPECT_EQ(collection().activeCellIndexPath(), ui::IndexPath::forItem(2));
    EXPECT_EQ(collection().currentVideoContainer().get(), player().playerView()->superview());

    // Gone: the stale index now points at another stream, which must not take the picture.
    serveLiveList({news::kLiveEvent, news::kBreakingAlert});
    poll();
    driver.sleep(1s);
    EXPECT_TRUE(streamPlays());
    EXPECT_EQ(collection().currentVideoContainer(), nullptr);
    tray->closeTray(true);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
}

TEST_F(LiveTrayTest, OnDemandVideoAndTheTrayNeverPlayTogether)
{
    withoutAds();
    poll();
    tray->playVideoWithGuid(news::kLiveEvent.id);
    ASSERT_TRUE(plays(news::kLiveEvent.id));

    auto video = make<VZTVideo>();
    video->setTitleAttr("Sea wall repairs begin");
    video->setUrl(newsroom.address() + newsroom::media::kVideos[0].path);
    const auto onDemand = make<VZTVideoController>(VZTVideoList{video}, "news");
    onDemand->setAutoPlay(true);
    window->add(QRectF(0, 150, 375, 400))->addSubview(onDemand->playerView());
    onDemand->expand(false);
    ASSERT_TRUE(driver.waitUntil([&] { return onDemand->isCurrentlyPlayingVideo(); }, 30s));
    EXPECT_FALSE(tray->isTrayOpen());
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));

    // A player ignores closing in the first seconds after it opened.
    driver.skip(3s);
    tray->playVideoWithGuid(news::kLiveEvent.id);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    EXPECT_FALSE(onDemand->isCurrentlyPlayingVideo());
}

TEST_F(LiveTrayTest, FullScreenTakesThePictureOverTheWindowAndBack)
{
    withoutAds();
    poll();
    tray->playVideoWithGuid(std::nullopt);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    const auto container = collection().currentVideoContainer();

    ASSERT_EQ(driver.run("tap 90 100\n tap 'Full screen'"), kDone);
    EXPECT_TRUE(VZTFullscreenManager::sharedManager().isCurrentlyFullscreen());
    const auto host = window->viewWithTag(kFullscreenHostViewTag);
    ASSERT_TRUE(host);
    EXPECT_EQ(host->bounds().size(), QSizeF(667, 375));
    EXPECT_TRUE(player().playerView()->isDescendantOfView(host.get()));
    // The tray does not move while the picture fills the window.
    ASSERT_EQ(driver.drag({187, 30}, {187, 300}), kDone);
    EXPECT_EQ(tray->trayState(), State::Video);

    ASSERT_EQ(driver.run("tap 187 333\n tap 'Leave full screen'"), kDone);
    EXPECT_FALSE(VZTFullscreenManager::sharedManager().isCurrentlyFullscreen());
    EXPECT_FALSE(window->viewWithTag(kFullscreenHostViewTag));
    EXPECT_EQ(player().playerView()->superview(), container.get());
    EXPECT_EQ(window->subviews().back(), tray->container());
    EXPECT_TRUE(streamPlays());

    // Turning the device goes full screen too; leaving the foreground comes back and stops, and returning resumes.
    ASSERT_EQ(driver.run("event landscape\n skip 1"), kDone);
    EXPECT_TRUE(player().isFullScreen());
    ASSERT_EQ(driver.run("event background"), kDone);
    EXPECT_FALSE(player().isFullScreen() || streamPlays());
    ASSERT_EQ(driver.run("event portrait\n event foreground"), kDone);
    ASSERT_TRUE(plays(news::kLiveEvent.id));

    // In the audio strip there is no picture to enlarge.
    tray->switchToAudioMode();
    driver.settle();
    collection().handleFullscreenMode();
    EXPECT_TRUE(driver.sees("Cannot Fullscreen Video"));
}

TEST_F(LiveTrayTest, TheKeyboardWorksTheTrayAndGoesBackWhereTheReaderWas)
{
    withoutAds();
    poll();
    // The agent's own first poll comes due while the keys are at work, the later the busier the machine, and its list
    // brings the playing entry back to the front: let it land before they begin.
    const test::NotificationLog firstPoll(VZTDidReceiveAlertNotification);
    window.advance(kFirstPollDelay);
    ASSERT_TRUE(firstPoll.waitFor());
    const auto opener = window->add<ui::Button>(QRectF(100, 400, 175, 44));
    opener->setTitle("Watch live");
    opener->onTap([this] { tray->playVideoWithGuid(std::nullopt); });
    const auto focused = [] {
        const auto view = ui::keyboard::focusedView();
        return view ? ui::accessibilityName(*view) : QString("nothing");
    };
    ui::keyboard::focus(opener);
    ASSERT_EQ(driver.key("Return"), kDone);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    driver.settle();
    EXPECT_EQ(focused(), QString("LIVE, ") + news::kLiveEvent.headline) << "on the stream that plays";

    // The stream's buttons come before it, and show while the keyboard is on them.
    ASSERT_EQ(driver.key("Shift+Tab"), kDone);
    EXPECT_EQ(focused(), "Full screen");
    EXPECT_TRUE(driver.sees("Full screen"));
    window.saveScreenshot("live-tray-keys");
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_TRUE(player().isFullScreen());
    EXPECT_EQ(focused(), "Leave full screen");
    EXPECT_TRUE(driver.sees("Leave full screen"));
    window.saveScreenshot("live-full-screen-keys");
    ASSERT_EQ(driver.key("Escape"), kDone);
    EXPECT_FALSE(player().isFullScreen());
    EXPECT_EQ(focused(), "Full screen");
    EXPECT_TRUE(streamPlays());

    // Listening only leaves the strip, which brings the picture back; Escape closes the tray from either.
    ASSERT_EQ(driver.run("key Shift+Tab\n key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(ui::keyboard::focusedView(), tray->audioContainer());
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Video);
    ASSERT_EQ(driver.run("key Escape\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Closed);
    EXPECT_FALSE(streamPlays());
    EXPECT_EQ(ui::keyboard::focusedView(), opener);

    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    ASSERT_EQ(driver.run("key Shift+Tab\n key Shift+Tab\n key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Audio);
    ASSERT_EQ(driver.run("key Escape\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Closed);
    EXPECT_FALSE(streamPlays()) << "Escape stops the sound";
    EXPECT_EQ(ui::keyboard::focusedView(), opener);

    // Tab goes once through each of the tray's other entries and on out of it; back, it comes in by the last.
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    QStringList passed;
    for (int stop = 0; stop < 8 && ui::keyboard::focusedView() != opener; ++stop) {
        ASSERT_EQ(driver.run("key Tab\n skip 1"), kDone);
        passed << focused();
    }
    EXPECT_EQ(ui::keyboard::focusedView(), opener) << passed.join(" / ").toStdString();
    EXPECT_EQ(passed.removeDuplicates(), 0) << passed.join(" / ").toStdString();
    EXPECT_TRUE(passed.contains("VZT Radio"));
    ASSERT_EQ(driver.run("key Shift+Tab\n skip 1"), kDone);
    EXPECT_EQ(focused(), "VZT Radio");
}

/// A radio that answers with a track of its own and records what it is asked.
struct TestRadio : RadioControl {
    bool isPlaying() const override { return playing; }
    void ensurePlaying() override { playing = true; }
    void ensurePaused() override { playing = false; }
    std::optional<Track> currentTrack() const override { return track; }
    double currentTrackTimeElapsed() const override { return 61.9; }
    double currentTrackDuration() const override { return 185; }

    bool playing = false;
    std::optional<Track> track;
};

TEST_F(LiveTrayTest, ReturnOnAnEntryPlaysItAsASwipeThatEndsThereWould)
{
    const auto radio = std::make_shared<TestRadio>();
    RadioControl::install(radio);
    withoutAds();
    poll();
    tray->playVideoWithGuid(news::kLiveEvent.id);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    auto& entries = *collection().persistentLiveVideoCollectionView();
    const auto entry = [&](int item) { return entries.cellForItemAtIndexPath(ui::IndexPath::forItem(item)); };
    EXPECT_EQ(entry(0)->accessibilityHint(), VZTPersistentLiveVideoCell::kPlayingHint);

    // The keys go to the next entry, which stays as it was until it is pressed.
    ui::keyboard::focus(entry(0));
    for (int stop = 0; stop < 4 && ui::keyboard::focusedView() != entry(1); ++stop)
        ASSERT_EQ(driver.run("key Tab\n skip 1"), kDone);
    ASSERT_EQ(ui::keyboard::focusedView(), entry(1));
    EXPECT_EQ(collection().activeCellIndexPath(), ui::IndexPath::forItem(0));
    EXPECT_EQ(entry(1)->accessibilityHint(), "");
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    ASSERT_TRUE(plays(news::kLiveChannel.id));
    EXPECT_EQ(collection().activeCellIndexPath(), ui::IndexPath::forItem(1));
    EXPECT_EQ(entries.contentOffset().x(), entry(1)->x()) << "it rests in front";
    EXPECT_EQ(entry(1)->accessibilityHint(), VZTPersistentLiveVideoCell::kPlayingHint);
    if (const auto first = entry(0)) {
        EXPECT_EQ(first->accessibilityHint(), "");
    }
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "NOW");
    EXPECT_EQ(ui::keyboard::focusedView(), entry(1));

    // Pressed again, the entry that plays goes on as it was, and shows its buttons as a tap would.
    const test::NotificationLog restarts(media::kMoviePlayerPlaybackStateDidChangeNotification);
    ASSERT_EQ(driver.run("key space\n skip 1"), kDone);
    EXPECT_EQ(restarts.count(), 0);
    EXPECT_FALSE(collection().activeVideoCell()->controlsOverlayView()->isHidden());

    // The radio's entry takes over from the stream.
    ui::keyboard::focus(entry(collection().radioIndex()));
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_TRUE(radio->playing);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
    EXPECT_EQ(entry(collection().radioIndex())->accessibilityHint(), VZTPersistentLiveVideoCell::kPlayingHint);
    if (const auto second = entry(1)) {
        EXPECT_EQ(second->accessibilityHint(), "");
    }
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "RADIO");
    tray->closeTray(false);
    driver.settle();
    EXPECT_FALSE(radio->playing);
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, TheRadiosEntryIsHeardAsPlayingOnlyWhileTheRadioPlays)
{
    const auto radio = applicationsRadio();
    tray->changePersistentVideoToFinalState(State::Video, false);
    tray->playVideoWithGuid(VZTPersistentLiveCollectionViewController::kRadioGuid);
    driver.settle();
    const auto entry = collection().persistentLiveVideoCollectionView()->cellForItemAtIndexPath(
        ui::IndexPath::forItem(collection().radioIndex()));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(driver.waitUntil([&] { return radio->isPlaying(); }, 20s));
    driver.settle();
    EXPECT_EQ(entry->accessibilityHint(), VZTPersistentLiveVideoCell::kPlayingHint);
    ASSERT_TRUE(radio->currentTrack());

    // The radio's own button pauses it and plays it again, and readers hear each change on the entry.
    test::HeardByReaders readers;
    // The entry is named by what the radio plays.
    const auto toldOfTheEntry = [&] {
        const QString told = "description: " + radio->currentTrack().value_or(RadioControl::Track()).title;
        return std::ranges::any_of(readers.frame(), [&](const QString& event) { return event.startsWith(told); });
    };
    ASSERT_EQ(driver.tap("Pause"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !radio->isPlaying(); }));
    driver.settle();
    EXPECT_EQ(entry->accessibilityHint(), "");
    EXPECT_TRUE(toldOfTheEntry());
    ASSERT_EQ(driver.tap("Play"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return radio->isPlaying(); }, 20s));
    driver.settle();
    EXPECT_EQ(entry->accessibilityHint(), VZTPersistentLiveVideoCell::kPlayingHint);
    EXPECT_TRUE(toldOfTheEntry());
    tray->closeTray(false);
    driver.settle();
    EXPECT_FALSE(radio->isPlaying());
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, TheRadiosEntryLeavesOnlyTheStripByKeysAndTheKeyboardGoesWithTheTray)
{
    // The agent's own first poll is over before the keys: a new live list comes only where the test polls.
    const test::NotificationLog firstPoll(VZTDidReceiveAlertNotification);
    driver.skip(11s);
    ASSERT_TRUE(firstPoll.waitFor());
    const auto radio = applicationsRadio();
    const auto opener = window->add<ui::Button>(QRectF(100, 400, 175, 44));
    opener->setTitle("Listen to the radio");
    ui::keyboard::focus(opener);
    tray->playVideoWithGuid(VZTPersistentLiveCollectionViewController::kRadioGuid);
    ASSERT_TRUE(driver.waitUntil([&] { return radio->isPlaying(); }, 20s));
    driver.settle();
    const auto radioEntry = [&] {
        return collection().persistentLiveVideoCollectionView()->cellForItemAtIndexPath<VZTPersistentLiveRadioCell>(
            ui::IndexPath::forItem(collection().radioIndex()));
    };
    EXPECT_EQ(ui::keyboard::focusedView(), radioEntry()) << "the tray opens with the keyboard on the radio";

    // On its way into the entry the keyboard finds the button that a drag up stands for, shown while it is on it.
    const auto speaker = radioEntry()->speakerButton();
    for (int stop = 0; stop < 8 && ui::keyboard::focusedView() != speaker; ++stop)
        ASSERT_EQ(driver.run("key Tab\n skip 1"), kDone);
    ASSERT_EQ(ui::keyboard::focusedView(), speaker);
    EXPECT_TRUE(driver.sees("Listen only"));
    window.saveScreenshot("live-radio-listen-only");
    const test::NotificationLog minimised(kPersistentLiveVideoHeightChangedNotification);
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(minimised.count(), 1);
    EXPECT_TRUE(radio->isPlaying());
    EXPECT_EQ(ui::keyboard::focusedView(), tray->audioContainer());

    // Pressed, the strip brings the radio's entry back with the keyboard on it, not on the strip that went.
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Video);
    EXPECT_EQ(ui::keyboard::focusedView(), radioEntry());

    // Back from the entry, the keyboard meets its button again before the entry ahead of it.
    ASSERT_EQ(driver.run("key Shift+Tab\n skip 1"), kDone);
    EXPECT_EQ(ui::keyboard::focusedView(), radioEntry()->speakerButton());
    // A new live list brings the radio back to the front, and a reader by keys on another entry with it.
    ASSERT_EQ(driver.run("key Shift+Tab\n skip 1"), kDone);
    ASSERT_EQ(ui::keyboard::focusedView(),
        collection().persistentLiveVideoCollectionView()->cellForItemAtIndexPath(
            ui::IndexPath::forItem(collection().radioIndex() - 1)));
    poll();
    driver.settle();
    EXPECT_EQ(ui::keyboard::focusedView(), radioEntry());

    // From the entry before it, which shows the radio's only in part, Tab goes on to the button first.
    ASSERT_EQ(driver.run("key Shift+Tab\n skip 1\n key Shift+Tab\n skip 1"), kDone);
    ASSERT_EQ(ui::keyboard::focusedView(),
        collection().persistentLiveVideoCollectionView()->cellForItemAtIndexPath(
            ui::IndexPath::forItem(collection().radioIndex() - 1)));
    ASSERT_EQ(driver.run("key Tab\n skip 1"), kDone);
    EXPECT_EQ(ui::keyboard::focusedView(), radioEntry()->speakerButton());
    EXPECT_TRUE(driver.sees("Listen only"));

    // Escape from the strip stops the radio and takes the keyboard back where the reader opened the tray.
    ASSERT_EQ(driver.run("key Return\n skip 1\n key Escape\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Closed);
    EXPECT_FALSE(radio->isPlaying());
    EXPECT_EQ(ui::keyboard::focusedView(), opener);
    RadioControl::install(nullptr);
}

/// With the menu's radio panel in sight as well as the tray's strip, readers hear each item begin once, not from both.
TEST_F(LiveTrayTest, AnItemIsToldOnceAsItBeginsThoughThePanelAndTheStripBothShowIt)
{
    const auto radio = applicationsRadio();
    const auto panel = radio->makeNowPlayingController();
    panel->view()->setFrame({0, 180, 375, 460});
    window->addSubview(panel->view());
    test::HeardByReaders readers;
    QStringList told;
    const auto timesTold = [&](const QString& title) {
        told << readers.frame();
        return told.count("shows: " + title);
    };
    const auto begins = [&](const QString& title) {
        return driver.waitUntil(
            [&] { return radio->isPlaying() && radio->currentTrack().value_or(RadioControl::Track()).title == title; },
            20s);
    };

    tray->openRadioInAudioMode();
    ASSERT_TRUE(begins(newsroom::media::kBulletins[0].title));
    driver.settle();
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(timesTold(newsroom::media::kBulletins[0].title), 1) << told.join(" | ").toStdString();
    ASSERT_TRUE(driver.waitUntil([&] { return radio->canSkip(); }));
    ASSERT_EQ(driver.tap("Skip"), kDone);
    ASSERT_TRUE(begins(newsroom::media::kBulletins[1].title));
    driver.settle();
    EXPECT_EQ(timesTold(newsroom::media::kBulletins[1].title), 1) << told.join(" | ").toStdString();
    tray->closeTray(false);
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, APhonesPortraitPictureStandsUprightInTheTrayAndInFullScreen)
{
    withoutAds();
    serveLiveList({news::kLiveEvent}, newsroom::media::kPortrait.path);
    poll();
    tray->playVideoWithGuid(news::kLiveEvent.id);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    ASSERT_TRUE(driver.waitUntil([&] { return !player().playerController()->naturalSize().isEmpty(); }));
    driver.sleep(300ms);

    // In the tray it stands in the middle of its cell, its red band across the top and black beside it.
    const QRectF cell = collection().currentVideoContainer()->convertRectToView(
        collection().currentVideoContainer()->bounds(), nullptr);
    const qreal width = cell.height() * 1080 / 1920;
    window.saveScreenshot("live-portrait");
    EXPECT_TRUE(isRed(window.colorAt({cell.center().x(), cell.top() + 3})));
    EXPECT_FALSE(isRed(window.colorAt({cell.center().x() - width / 2 + 3, cell.center().y()})));
    EXPECT_EQ(window.colorAt({cell.center().x() - width / 2 - 5, cell.center().y()}), QColor(Qt::black));

    // Full screen stands it upright as a phone held upright shows it, over the whole window.
    ASSERT_EQ(driver.run("tap 90 100\n tap 'Full screen'"), kDone);
    const auto host = portraitFullScreen("live-portrait-full-screen");
    ASSERT_TRUE(host);
    EXPECT_FALSE(isRed(window.colorAt({187, 333})));

    // With the device turned it stands upright to the turned device, across the window, whether it was in full
    // screen before or goes there with the turn. Turned back, it leaves full screen.
    ASSERT_EQ(driver.run("event landscape\n skip 1"), kDone);
    EXPECT_EQ(host->bounds().size(), QSizeF(667, 375));
    EXPECT_FALSE(host->transform().isIdentity());
    ASSERT_EQ(driver.run("event portrait\n skip 1"), kDone);
    ASSERT_FALSE(player().isFullScreen());
    ASSERT_EQ(driver.run("event landscape\n skip 1"), kDone);
    ASSERT_TRUE(player().isFullScreen());
    EXPECT_EQ(window->viewWithTag(kFullscreenHostViewTag)->bounds().size(), QSizeF(667, 375));
    driver.sleep(300ms);
    window.saveScreenshot("live-portrait-turned");
}

TEST_F(LiveTrayTest, RadioEntryTakesOverFromAStreamWhosePreRollIsStillOnItsWay)
{
    const auto radio = std::make_shared<TestRadio>();
    RadioControl::install(radio);
    newsroom.setFault(newsroom::kAdServerPath, {.delay = 1s});
    poll();
    tray->changePersistentVideoToFinalState(State::Video, false);
    ASSERT_TRUE(newsroom.waitForRequests(newsroom::kAdServerPath));

    tray->playVideoWithGuid(VZTPersistentLiveCollectionViewController::kRadioGuid);
    EXPECT_TRUE(radio->playing);
    EXPECT_EQ(collection().activeCellIndexPath(), ui::IndexPath::forItem(collection().radioIndex()));
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "RADIO");
    driver.sleep(3s);
    EXPECT_FALSE(player().isCurrentlyPlayingVideo() || player().awaitsPlayback());

    // A list without streams leaves no entries at all, but the radio plays on until the tray closes.
    serveLiveList({});
    poll();
    auto& entries = *collection().persistentLiveVideoCollectionView();
    EXPECT_EQ(entries.numberOfItemsInSection(0), 0);
    EXPECT_TRUE(radio->playing);

    // When streams come back, the tray shows the radio's entry again, still playing.
    serveLiveList({news::kLiveEvent, news::kLiveChannel});
    poll();
    const auto radioEntry = ui::IndexPath::forItem(collection().radioIndex());
    EXPECT_EQ(collection().activeCellIndexPath(), radioEntry);
    const auto radioCell = entries.cellForItemAtIndexPath<VZTPersistentLiveRadioCell>(radioEntry);
    ASSERT_TRUE(radioCell);
    EXPECT_EQ(entries.contentOffset().x(), radioCell->x());
    EXPECT_TRUE(radio->playing);
    tray->closeTray(false);
    driver.settle();
    EXPECT_FALSE(radio->playing);
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, RadioThatAlreadyPlaysOpensTheStripAndStartsNothingElse)
{
    const auto radio = std::make_shared<TestRadio>();
    radio->playing = true;
    radio->track = RadioControl::Track{"Evening Tide", "song"};
    RadioControl::install(radio);
    poll();
    tray->openRadioInAudioMode();
    driver.settle();
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(tray->audioContainer()->titleLabel()->text(), "Evening Tide");
    EXPECT_FALSE(player().awaitsPlayback());
    EXPECT_EQ(collection().activeCellIndexPath(), std::nullopt);
    EXPECT_EQ(collection().guidToPlayNext(), VZTPersistentLiveCollectionViewController::kRadioGuid);
    // The strip brings back the entry at rest in front, which takes the keyboard from the strip.
    ui::keyboard::focus(tray->audioContainer());
    ASSERT_EQ(driver.run("key Return\n skip 1"), kDone);
    EXPECT_EQ(tray->trayState(), State::Video);
    const auto keys = ui::keyboard::focusedView();
    EXPECT_TRUE(keys && keys->isDescendantOfView(collection().persistentLiveVideoCollectionView().get()));

    // A stream the reader picks then asks the radio to give way, so that the two never sound together.
    const test::NotificationLog yields(kAnotherStreamIsStartingNotification);
    EXPECT_EQ(yields.count(), 0);
    tray->playVideoWithGuid(news::kLiveEvent.id);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    EXPECT_EQ(yields.count(), 1);
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, WindowKeepsTheTrayAboveTheViewsThatMakeRoomForIt)
{
    const auto container = tray->container();
    const auto indexOfTray = [&] {
        const auto subviews = window->subviews();
        return int(std::ranges::find(subviews, container) - subviews.begin());
    };
    const auto room = window->add<VZTViewRespectingPersistentLiveTrayPresence>();
    tray->handleWindowRearrangement();
    EXPECT_EQ(window->subviews().back(), container);
    EXPECT_EQ(window->subviews()[indexOfTray() - 1], room);

    room->removeFromSuperview();
    tray->handleWindowRearrangement();
    EXPECT_EQ(indexOfTray(), 0);
    tray->handleVZTViewControllerViewDidAppear();
    EXPECT_EQ(window->subviews().back(), container);
}

TEST_F(LiveTrayTest, TrayComesBackInFrontOfTheScreensOnceNothingElseCoversThem)
{
    const auto container = tray->container();
    const auto screens = window->rootViewController()->view();
    const auto sheet = window->add();
    const auto alert = window->add();
    tray->handleWindowRearrangement();
    ASSERT_EQ(window->subviews().front(), container);

    // Something else still covers the screens, or the view only moved within the window.
    alert->removeFromSuperview();
    window->addSubview(alert);
    tray->handleWindowSubviewRemoval(alert.get());
    sheet->removeFromSuperview();
    tray->handleWindowSubviewRemoval(nullptr);
    EXPECT_EQ(window->subviews().front(), container);

    alert->removeFromSuperview();
    tray->handleWindowSubviewRemoval(alert.get());
    EXPECT_EQ(window->subviews(), (std::vector{screens, container}));

    // A full-screen picture stays above the tray; a host left behind once full screen is over covers the screens.
    auto& fullscreen = VZTFullscreenManager::sharedManager();
    const auto host = window->add();
    host->setTag(kFullscreenHostViewTag);
    container->removeFromSuperview();
    window->insertSubview(container, 0);
    const auto sheetLeaves = [&](bool inFullscreen) {
        fullscreen.setInFullscreen(inFullscreen);
        window->addSubview(sheet);
        sheet->removeFromSuperview();
        tray->handleWindowSubviewRemoval(nullptr);
        fullscreen.setInFullscreen(false);
        return window->subviews();
    };
    EXPECT_EQ(sheetLeaves(false), (std::vector{container, screens, host}));
    EXPECT_EQ(sheetLeaves(true), (std::vector{screens, container, host}));
}

TEST_F(LiveTrayTest, SwipesRestOnCellsAndFlingsGoOnInTheirDirection)
{
    poll();
    tray->changePersistentVideoToFinalState(State::Video, false);
    driver.settle();
    auto& view = *collection().persistentLiveVideoCollectionView();
    auto& layout = static_cast<VZTPagedCollectionViewFlowLayout&>(*view.collectionViewLayout());
    // Two streams and the radio, each cell 345 points from the next.
    EXPECT_EQ(layout.collectionViewContentSize(), QSizeF(3 * 345 + 40, 110));

    const auto target = [&](qreal from, qreal proposed, qreal velocity) {
        view.setContentOffset({from, 0});
        view.layoutIfNeeded();
        return layout.targetContentOffsetForProposedContentOffset({proposed, 0}, {velocity, 0}).x();
    };
    EXPECT_EQ(target(0, 500, 1), 345);
    EXPECT_EQ(target(345, 100, -1), 0);
    EXPECT_EQ(target(345, 400, 0), 345);
    // The nearest cell lies behind a fling, which therefore goes on a step at a time, but never past the end.
    EXPECT_EQ(target(360, 380, 0.5), 405);
    const qreal end = target(1020, 1030, 0.5);
    EXPECT_LE(end, layout.maxContentOffset());
    EXPECT_GT(end + layout.snapStep(), layout.maxContentOffset());
}

TEST_F(LiveTrayTest, ReleasedDragSettlesByFlickOrNearestRest)
{
    struct Release {
        qreal lowerEdge;
        QPointF velocity;
        State state;
    };
    // The status bar is 20 points high: the rests are at 20, 53 and 130.
    for (const auto& [edge, velocity, state] : std::vector<Release>{
             {40, {100, 250}, State::Video},
             {60, {300, 250}, State::Audio},
             {125, {0, -201}, State::Closed},
             {40, {0, 0}, State::Audio},
             {91.5, {0, 0}, State::Audio},
             {36.5, {0, 0}, State::Closed},
             {100, {0, 0}, State::Video},
             {25, {0, 200}, State::Closed},
         }) {
        EXPECT_EQ(VZTPersistentLiveViewController::finalStateForRelease(edge, velocity, 20), state)
            << edge << " at " << velocity.x() << ", " << velocity.y();
    }
}

TEST_F(LiveTrayTest, StatusBarAndRepeatedStatesReLayTheTrayWithoutNotice)
{
    const test::NotificationLog heights(kPersistentLiveVideoHeightChangedNotification);
    const test::NotificationLog moves(kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged);
    tray->switchToAudioMode();
    driver.settle();
    EXPECT_EQ(tray->container()->frame(), QRectF(0, -77, 375, 130));
    EXPECT_EQ(tray->visibleHeightOfPersistentLiveVideo(), 33);

    tray->statusBarHeightDidChange(0);
    EXPECT_EQ(tray->container()->frame(), QRectF(0, -77, 375, 110));
    EXPECT_EQ(tray->audioContainer()->frame(), QRectF(0, 77, 375, 33));
    tray->gripperView()->setAlpha(0.3);
    tray->changePersistentVideoToFinalState(State::Audio, false);
    EXPECT_EQ(tray->gripperView()->alpha(), 1);
    EXPECT_EQ(heights.count(), 1);
    EXPECT_EQ(moves.count(), 1);
    tray->statusBarHeightDidChange(20);
    tray->closeTray(false);
    tray->closeTray(false);
    EXPECT_EQ(heights.count(), 2);
}

TEST_F(LiveTrayTest, AudioStripNamesTheRadioTrackAndItsProgress)
{
    const auto radio = std::make_shared<TestRadio>();
    RadioControl::install(radio);
    const auto& strip = *tray->audioContainer();
    EXPECT_TRUE(strip.activityIndicatorView()->isAnimating());

    tray->setupAudioModeForRadio();
    EXPECT_EQ(strip.titleLabel()->text(), " ");
    EXPECT_EQ(strip.liveIndicatorLabel()->text(), "RADIO");
    EXPECT_EQ(strip.liveIndicatorViewWidth(), 57);
    EXPECT_FALSE(strip.activityIndicatorView()->isAnimating());

    radio->track = RadioControl::Track{"Morning Tide", "song"};
    notifications().post(kDrovellUtilUpdatedTrackData, nullptr, {{"CurrentTrack", "YES"}});
    notifications().post(kDrovellUtilUpdatedOnPlayProgressValue);
    EXPECT_EQ(strip.titleLabel()->text(), "Morning Tide");
    EXPECT_EQ(strip.durationLabel()->text(), "(1:01/3:05)");
    EXPECT_FALSE(strip.durationLabel()->isHidden());
    radio->track = RadioControl::Track{"Bay FM", "stream"};
    notifications().post(kDrovellUtilUpdatedTrackData, nullptr, {{"CurrentTrack", "YES"}});
    EXPECT_TRUE(strip.durationLabel()->isHidden());

    // While a stream is described, the radio's news changes nothing.
    auto item = make<VZTItemModel>();
    item->setTitle("Marrow Creek after the rain");
    tray->setupAudioModeForCurrentVideo(item);
    notifications().post(kDrovellUtilUpdatedTrackData, nullptr, {{"CurrentTrack", "NO"}});
    EXPECT_EQ(strip.titleLabel()->text(), "Marrow Creek after the rain");
    EXPECT_EQ(strip.durationLabelWidth(), 0);
    RadioControl::install(nullptr);
}

TEST_F(LiveTrayTest, LiveCellBadgesPlaceholderAndButtonRow)
{
    auto item = make<VZTItemModel>();
    item->setTitle("VZT News around the clock");
    item->setContentType("video-livelinear");
    auto video = make<VZTVideo>();
    video->setThumbnail("NULL");
    item->setVideos({video});
    const auto cell = window->add<VZTPersistentLiveVideoCell>();
    cell->setFrame({{20, 200}, VZTPersistentLiveVideoCell::size()});
    cell->setupWithItemModel(item);
    window.advance(0s);
    EXPECT_EQ(cell->label()->text(), "NOW");
    EXPECT_EQ(cell->labelBackgroundView()->backgroundColor(), colors::linearLiveLabel());
    EXPECT_EQ(cell->thumbnailImageView()->image().size(), ui::Image::named(kVZTDefaultImage).size());

    const auto row = [&] {
        cell->layoutIfNeeded();
        return std::vector<qreal>{
            cell->speakerButton()->x(), cell->airPlayButton()->x(), cell->fullscreenButton()->x()};
    };
    const qreal width = cell->controlsOverlayView()->width();
    EXPECT_EQ(row()[0], (width - 72) / 3);
    cell->routeButtonAlphaDidChange(0.5);
    EXPECT_FALSE(cell->isAirPlayAvailable());
    cell->routeButtonAlphaDidChange(1);
    const auto spread = row();
    const qreal gap = (width - 108) / 4;
    EXPECT_EQ(spread, (std::vector<qreal>{gap, 2 * gap + 36, 3 * gap + 72}));
}

} // namespace
} // namespace vzt
