#include "radio/beacons/BeaconManager.h"
#include "platform/foundation/LifeCycle.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/settings/Prefs.h"
#include "radio/beacons/BeaconPlayback.h"
#include "radio/beacons/bulk/RQKBeaconModule_DrovellBulkBeacons.h"
#include "radio/beacons/live/RQKBeaconModule_DrovellLiveBeacons.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "tests/support/Testing.h"

namespace vzt::radio {
namespace {

using Beacon = std::pair<BeaconCode, QVariantMap>;

class Recorder : public RQKBeaconModuleProtocol {
public:
    bool handleBeacon(BeaconCode code, const QVariantMap& data) override
    {
        beacons.emplace_back(code, data);
        return true;
    }

    std::vector<Beacon> beacons;
};

/// A play manager as the beacons see it.
class Player : public Object, public BeaconPlayback {
public:
    bool isPlaying() const override { return playing; }
    bool isStalled() const override { return stalled; }
    std::shared_ptr<RQTrack> theCurrentTrack() const override { return track; }
    std::shared_ptr<RQStation> theCurrentStation() const override { return station; }

    void post() { Notifications::postNotification(kNotifyPlayStateChanged, shared(this)); }

    bool playing = false;
    bool stalled = false;
    std::shared_ptr<RQTrack> track;
    std::shared_ptr<RQStation> station;
};

class Beacons : public testing::Test {
protected:
    Beacons() { manager.setModules({recorder}); }

    std::vector<Beacon> take() { return std::exchange(recorder->beacons, {}); }

    static std::shared_ptr<RQTrack> track()
    {
        auto track = make<RQTrack>();
        track->setTitle("Song");
        track->setArtistName("Singer");
        track->albumName = "Album";
        track->tid = "t1";
        return track;
    }

    static std::shared_ptr<RQStation> station(const QString& sid, bool custom = false)
    {
        auto station = make<RQStation>();
        station->sid = sid;
        station->stationName = "Morning";
        station->typeStr = "news";
        station->custom = custom;
        return station;
    }

    BeaconManager& manager = BeaconManager::defaultManager();
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(Beacons, EachEventCarriesItsCodeAndFields)
{
    const auto song = track();
    const auto artist = make<RQArtist>("a9", "Band");
    const auto news = station("stations/12/34");
    const struct {
        const char* event;
        std::function<void()> fire;
        std::vector<Beacon> expected;
    } rows[] = {
        {"page", [&] { manager.beaconPage("My Music"); }, {{BeaconCode::Page, {{"page", "my_music"}}}}},
        {"login page", [&] { manager.beaconLoginPageForReason("cookies"); },
            {{BeaconCode::Page, {{"page", "login"}, {"source", "cookies"}}}}},
        {"page without secondary", [&] { manager.beaconPageSecondaryId("Home", std::nullopt); },
            {{BeaconCode::Page, {{"page", "home"}}}}},
        {"page of an item", [&] { manager.beaconPageForItem("Now", news.get()); },
            {{BeaconCode::Page, {{"page", "now"}, {"cid", "34"}, {"ctitle", "Morning"}, {"ctype", "Station"}}}}},
        {"stop without seconds", [&] { manager.beaconPlaybackStoppedForReason("aysl", -1); },
            {{BeaconCode::PlaybackStopped, {{"reason", "aysl"}}}}},
        {"stop after no wait", [&] { manager.beaconPlaybackStoppedForReason("timeout", 0); },
            {{BeaconCode::PlaybackStopped, {{"reason", "timeout"}, {"secondsWaited", "0"}}}}},
        {"dialog", [&] { manager.beaconDialogSelection("", "OK", QString(40, 'x')); },
            {{BeaconCode::Dialog, {{"option", "OK"}, {"message", QString(32, 'x')}}}}},
        {"dialog of 33", [&] { manager.beaconDialogSelection("rate", std::nullopt, QString(33, 'y')); },
            {{BeaconCode::Dialog, {{"name", "rate"}, {"message", QString(33, 'y')}}}}},
        {"unknown dialog", [&] { manager.beaconDialogShow(0); }, {}},
        {"known dialog", [&] { manager.beaconDialogShow(1); },
            {{BeaconCode::Dialog, {{"dialogId", "ENJOYING_DROVELL"}, {"testGroup", 0}}}}},
        {"action without page", [&] { manager.beaconAction(0, "Area", std::nullopt); }, {}},
        {"action without area", [&] { manager.beaconAction(0, std::nullopt, "Page"); }, {}},
        {"action",
            [&] {
                manager.beaconAction(2, "Top Bar", "Now Playing", song.get(), 3, {{"extra", "1"}});
            },
            {{BeaconCode::Action,
                {{"page", "now_playing"}, {"area", "top_bar"}, {"action", "swipe"}, {"index", "3"}, {"extra", "1"},
                    {"itemname", "Song"}, {"itemid", song->watchId()}, {"itemtype", "Track"}}}}},
        {"ad of no size",
            [&] {
                manager.beaconAdDisplayType(1, 7, "load", std::nullopt, {0, 0});
            },
            {{BeaconCode::AdDisplay, {{"type", "banner"}, {"requestid", "7"}, {"cause", "load"}}}}},
        {"ad request",
            [&] {
                manager.beaconAdRequestType(5, 8, std::nullopt, "top", {320, 50}, "k=v");
            },
            {{BeaconCode::AdRequest,
                {{"type", "unknown"}, {"requestid", "8"}, {"position", "top"}, {"size", "320x50"},
                    {"targeting", "k=v"}}}}},
        {"station", [&] { manager.beaconStationStart(news.get()); },
            {{BeaconCode::StationStart, {{"station", "Morning"}, {"stype", "news"}, {"sid", "34"}}}}},
        {"custom station", [&] { manager.beaconStationStart(station("stations/12/35", true).get()); },
            {{BeaconCode::StationStart, {{"station", "Morning"}, {"stype", "news"}}}}},
        {"pause on an artist", [&] { manager.beaconPlaybackEvent(BeaconCode::Pause, song.get(), artist.get()); },
            {{BeaconCode::Pause, {{"song", "Song"}, {"album", "Album"}, {"artist", "Band"}}}}},
        {"rating", [&] { manager.beaconRating(5, song.get(), news.get()); },
            {{BeaconCode::Rating,
                {{"song", "Song"}, {"album", "Album"}, {"artist", "Singer"}, {"station", "Morning"}, {"stype", "news"},
                    {"sid", "34"}, {"type", "song"}, {"rating", "5"}}}}},
        {"server refusal", [&] { manager.beaconAccountCreationFailedInServer(7); },
            {{BeaconCode::CreateAccountFailed, {{"error", "7"}, {"from", "server"}}}}},
        {"tones search", [&] { manager.beaconStartFullSearchWithText("jazz", true); },
            {{BeaconCode::FullTonesSearch, {{"text", "jazz"}}}}},
        {"predictive click", [&] { manager.beaconPredictiveSearchClick(artist.get(), std::nullopt); },
            {{BeaconCode::PredictiveSearchClick,
                {{"itemname", "Band"}, {"itemid", artist->watchId()}, {"itemtype", "Artist"}, {"tab", ""}}}}},
    };
    for (const auto& row : rows) {
        row.fire();
        EXPECT_EQ(take(), row.expected) << row.event;
    }
}

TEST_F(Beacons, ARestartReportsTheCurrentTrackAndStation)
{
    const auto player = make<Player>();
    player->track = track();
    player->station = station("stations/1/2");
    manager.beaconPlaybackEvent(BeaconCode::Restart, *player);
    EXPECT_EQ(take(),
        (std::vector<Beacon>{{BeaconCode::Restart,
            {{"song", "Song"}, {"album", "Album"}, {"artist", "Singer"}, {"station", "Morning"}, {"stype", "news"},
                {"sid", "2"}}}}));
}

TEST_F(Beacons, NothingGoesOutWhileDisabled)
{
    manager.disableAllBeacons = true;
    manager.beaconClientStart();
    manager.fireBeacon(BeaconCode::Skip);
    EXPECT_TRUE(take().empty());
}

TEST_F(Beacons, PlayStatesFireOnlyOnChangeAndAStallCountsAsPlaying)
{
    const auto player = make<Player>();
    player->post();
    Notifications::postNotification(kNotifyPlayStateChanged, make<Object>());
    EXPECT_TRUE(take().empty());

    player->playing = true;
    player->post();
    player->playing = false;
    player->stalled = true;
    player->post();
    player->stalled = false;
    player->post();
    EXPECT_EQ(take(), (std::vector<Beacon>{{BeaconCode::StartedPlaying, {}}, {BeaconCode::StoppedPlaying, {}}}));

    lifecycle::moveTo(ApplicationState::Background);
    EXPECT_EQ(Prefs::getIntegerPrefForKey(kPrefShutdownState), int(ShutdownState::BackgroundIdle));
    player->playing = true;
    player->post();
    EXPECT_EQ(Prefs::getIntegerPrefForKey(kPrefShutdownState), int(ShutdownState::BackgroundPlaying));
    lifecycle::moveTo(ApplicationState::Active);
    EXPECT_EQ(Prefs::getIntegerPrefForKey(kPrefShutdownState), int(ShutdownState::Foreground));
    EXPECT_EQ(take(), (std::vector<Beacon>{{BeaconCode::StartedPlaying, {}}, {BeaconCode::EnteredForeground, {}}}));
}

TEST_F(Beacons, TheFirstTrackIsReportedOncePerProcessAndAsAnInstallOnce)
{
    Notifications::postNotification(kNotifyPlayProgressChanged);
    Notifications::postNotification(kNotifyPlayProgressChanged);
    const QString expected = test::isRelaunched() ? "session" : "install";
    EXPECT_EQ(take(), (std::vector<Beacon>{{BeaconCode::FirstTrackStarted, {{"status", expected}}}}));
    if (!test::isRelaunched()) {
        EXPECT_TRUE(test::relaunch());
    }
}

TEST_F(Beacons, TheUserSettingsRepeatDaily)
{
    Prefs::setBoolPref(true, kPrefUseDarkTheme);
    Prefs::setBoolPref(false, kPrefVolumeNormalization);
    manager.setLockedPresetSource([] { return 2; });
    manager.beaconClientStart();
    const auto settings = [](const Beacon& beacon) { return beacon.first == BeaconCode::UserSettings; };
    auto beacons = take();
    ASSERT_EQ(beacons.size(), 2);
    EXPECT_EQ(beacons[0], (Beacon{BeaconCode::ClientStart, {{"status", "crash"}}}));
    EXPECT_EQ(beacons[1].second.value("nightMode"), QString("true"));
    EXPECT_EQ(beacons[1].second.value("volNorm"), QString("false"));
    EXPECT_EQ(beacons[1].second.value("presetLocks"), 2);
    EXPECT_TRUE(beacons[1].second.contains("audioQuality"));

    clock::advance(23h);
    test::settle();
    EXPECT_TRUE(take().empty());
    clock::advance(1h);
    EXPECT_TRUE(test::waitUntil([&] { return std::ranges::count_if(recorder->beacons, settings) == 1; }));
    clock::advance(24h);
    EXPECT_TRUE(test::waitUntil([&] { return std::ranges::count_if(recorder->beacons, settings) == 2; }));
}

TEST(BeaconModuleRows, NeitherRecordsTheForegroundOrPlayStateCodes)
{
    const auto live = make<RQKBeaconModule_DrovellLiveBeacons>();
    const auto bulk = make<RQKBeaconModule_DrovellBulkBeacons>();
    for (const BeaconCode code :
        {BeaconCode::EnteredForeground, BeaconCode::StartedPlaying, BeaconCode::StoppedPlaying})
        EXPECT_FALSE(live->handleBeacon(code, {}) || bulk->handleBeacon(code, {})) << int(code);
    // The live module knows only the pages of signing in.
    EXPECT_FALSE(live->handleBeacon(BeaconCode::Page, {{"page", "my_music"}}));
    EXPECT_FALSE(live->handleBeacon(BeaconCode::Skip, {}));
    EXPECT_FALSE(bulk->handleBeacon(BeaconCode::FacebookLogin, {}));
    EXPECT_FALSE(bulk->handleBeacon(BeaconCode::Dialog, {{"option", "OK"}}));
}

} // namespace
} // namespace vzt::radio
