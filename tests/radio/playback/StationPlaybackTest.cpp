/*
 * Exercises station playback from start to stop: track order, session requests, beacons, pauses,
 * interruptions, loading without playing, and recovery from failures. A test acts on the play
 * manager or the audio session, waits for the asynchronous result, then compares the player's
 * state with the newsroom's request log. Pauses by the listener and holds by the system are told
 * apart by the paused flag and the beacons, since both make isPlaying false. Faults are set before
 * the step they should disturb, and beacon logs are installed before playback so that they catch
 * its first events.
 */
#include "platform/media/AudioSession.h"
#include "radio/base/settings/Prefs.h"
#include "radio/beacons/BeaconManager.h"
#include "radio/beacons/RQKBeaconModuleProtocol.h"
#include "radio/playback/players/TrackPlaybackReport.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "tests/radio/playback/PlaybackFixture.h"
#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/radio/RadioDesk.h"

namespace vzt::radio {
namespace {

using StationPlayback = PlaybackFixture;

// Beacon module that keeps what it receives in order of arrival, so a test can count events of one
// code and read their data by position.
struct BeaconLog : RQKBeaconModuleProtocol {
    bool handleBeacon(BeaconCode code, const QVariantMap& data) override
    {
        beacons.emplace_back(code, data);
        // Reports every beacon as handled.
        return true;
    }
    // Returns copies in arrival order, empty when the code never came. A result is a snapshot, so
    // call it again after further playback.
    std::vector<QVariantMap> of(BeaconCode code) const
    {
        std::vector<QVariantMap> found;
        for (const auto& [each, data] : beacons)
            if (each == code)
                found.push_back(data);
        return found;
    }
    std::vector<std::pair<BeaconCode, QVariantMap>> beacons;
};

TEST_F(StationPlayback, OneBulletinFollowsAnotherAndTheServiceHearsHowEachEnded)
{
    const test::NotificationLog states(kNotifyPlayStateChanged);
    const test::NotificationLog tracks(kNotifyTrackDataReady);
    const auto beacons = std::make_shared<BeaconLog>();
    BeaconManager::defaultManager().setModules({beacons});
    const auto news = station(newsroom::news::kRadioStationId);
    manager.playObject(news);
    EXPECT_EQ(manager.theCurrentStation(), news);
    EXPECT_EQ(manager.getCurrentPlayable(), news);
    EXPECT_EQ(Prefs::getStringPrefForKey(kPrefLastStation), news->sid);

    ASSERT_TRUE(waitUntilPlaying("5001"));
    ASSERT_TRUE(sound.waitFor(2s));
    EXPECT_GT(sound.peak(), 0.05) << "speech is heard";
    EXPECT_EQ(states.last().object.get(), &manager);
    // The first session request has no earlier track to report, so it carries no last parameter.
    EXPECT_FALSE(queryOf(kNext).contains("last"));
    EXPECT_EQ(pattern()->onDeckTrackPlayer()->track()->tid, "5002");
    ASSERT_TRUE(waitUntil([&] { return pattern()->onDeckTrackPlayer()->percentLoaded() == 1; })) << "fetched ahead";

    // The on-deck bulletin has loaded completely by now, so the change of track below does not
    // depend on how fast its audio arrives.
    nearTheEnd();
    ASSERT_TRUE(waitUntilPlaying("5002"));
    auto query = queryOf(kNext);
    EXPECT_EQ(query["last"], "5001");
    EXPECT_EQ(query["end"], "End");
    ASSERT_EQ(manager.trackHistory().size(), 1u);
    EXPECT_EQ(manager.trackHistory().front()->tid, "5001");

    manager.skip();
    ASSERT_TRUE(waitUntilPlaying("5003"));
    query = queryOf(kNext);
    EXPECT_EQ(query["last"], "5002");
    EXPECT_EQ(query["end"], "Skip");
    // One request starts the session, one follows the end of 5001 and one the skip of 5002, which
    // makes 3. The request log therefore also shows that fetching audio ahead does not advance the
    // session.
    EXPECT_EQ(newsroom.requests(kNext).size(), 3);

    manager.stop();
    ASSERT_TRUE(newsroom.waitForRequests(kStop));
    EXPECT_EQ(queryOf(kStop)["last"], "5003");
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_FALSE(manager.currentTrack());
    EXPECT_GE(tracks.count(), 3);

    EXPECT_EQ(beacons->of(BeaconCode::StationStart).size(), 1u);
    EXPECT_EQ(beacons->of(BeaconCode::Skip).size(), 1u);
    const auto ends = beacons->of(BeaconCode::TrackEnd);
    // Three tracks were started and each ends once: 5001 by running out, 5002 by the skip, 5003 by
    // the stop.
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_EQ(ends[0]["endType"], "End");
    EXPECT_EQ(ends[1]["endType"], "Skip");
    EXPECT_EQ(ends[2]["endType"], "Unknown") << "a stop";
    EXPECT_EQ(ends[1]["prefetchPercent"], "100") << "the bulletin on deck had loaded";
    // The beacon gives the start in milliseconds as text, hence the division; the result must lie
    // within a minute of the present.
    EXPECT_NEAR(ends[0]["startTime"].toString().toDouble() / 1000, clock::secondsSince1970(), 60);
}

TEST_F(StationPlayback, AStationPlaysByItsIdOrByAWebLink)
{
    auto& store = RQKCategoryStore::sharedStore();
    // Emptying the shared store first makes the final count cover only what this test plays.
    store.populateRecents({});
    manager.playItemWithId(newsroom::radio::kLiveStationId);
    ASSERT_TRUE(waitUntil([&] { return currentTid() == "6001"; }));

    const QString sid = "stations/" + account() + '/' + newsroom::news::kRadioStationId;
    // The link carries the full sid in its query, and the station it starts must end up with
    // exactly that sid.
    manager.playItemWithId(QString("http://www.%1/listen?sid=%2").arg(newsroom::radio::kDomain, sid));
    ASSERT_TRUE(waitUntilPlaying("5001"));
    EXPECT_EQ(manager.theCurrentStation()->sid, sid);
    const auto recents = [&] { return store.recentlyPlayed()->itemList; };
    ASSERT_TRUE(waitUntil([&] { return !recents().empty() && recents().front() == manager.getCurrentPlayable(); }))
        << "what sounds is recent";
    // Two stations were played but one entry is left, because 6001 came from the live stream.
    EXPECT_EQ(recents().size(), 1u) << "a live stream is not kept among the recents";
}

TEST_F(StationPlayback, PauseAndPlayHoldTheTrack)
{
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntilPlaying("5001"));
    const auto player = std::dynamic_pointer_cast<RQAVTrackPlayer>(pattern()->currentTrackPlayer());
    manager.pause();
    EXPECT_FALSE(manager.isPlaying());
    // isPlaying turns false at once, while the audio player is still fading. The elapsed time and
    // the silence are measured only after the fade, or its tail would count as sound.
    ASSERT_TRUE(waitUntil([&] { return !player->player()->isPausing(); })) << "faded out";
    const double held = manager.timeElapsed();
    sound.clear();
    // A condition that never holds turns waitUntil into a plain wait of one second. Its false
    // result is expected and is dropped on purpose.
    std::ignore = waitUntil([] { return false; }, 1s);
    EXPECT_NEAR(manager.timeElapsed(), held, 0.3);
    EXPECT_LT(sound.peak(), 0.01);

    manager.play();
    ASSERT_TRUE(waitUntil([&] { return manager.isPlaying() && manager.timeElapsed() > held + 0.2; }));
    EXPECT_EQ(currentTid(), "5001");
    // Resuming continues the same track in the same session, so no second request for a next track
    // may appear.
    EXPECT_EQ(newsroom.requests(kNext).size(), 1);
}

TEST_F(StationPlayback, LostHeadphonesPauseUntilPlayWhileAnInterruptionOnlyHolds)
{
    using media::AudioSession;
    const auto beacons = std::make_shared<BeaconLog>();
    BeaconManager::defaultManager().setModules({beacons});
    auto& session = AudioSession::sharedInstance();
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntilPlaying("5001"));

    // A call: the sound stops, and comes back by itself when the call ends. The listener paused nothing.
    session.beginInterruption();
    ASSERT_TRUE(waitUntil([&] { return !manager.isPlaying(); }));
    // Not playing and paused are separate states: an interruption changes the first and must leave
    // the second alone, in the manager as well as in the pattern.
    EXPECT_FALSE(manager.isPaused());
    EXPECT_FALSE(pattern()->isPaused());
    session.endInterruption(true);
    ASSERT_TRUE(waitUntilPlaying("5001"));
    EXPECT_TRUE(beacons->of(BeaconCode::Pause).empty());

    // Pulled-out headphones pause it as the listener would, and one play resumes it.
    session.changeRoute(AudioSession::RouteChangeReason::OldDeviceUnavailable);
    ASSERT_TRUE(waitUntil([&] { return manager.isPaused(); }));
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_EQ(beacons->of(BeaconCode::Pause).size(), 1u);
    const double held = manager.timeElapsed();
    std::ignore = waitUntil([] { return false; }, 1s);
    EXPECT_NEAR(manager.timeElapsed(), held, 0.3) << "it stays paused";
    manager.play();
    ASSERT_TRUE(waitUntil([&] { return manager.isPlaying() && manager.timeElapsed() > held + 0.2; }));
    EXPECT_EQ(beacons->of(BeaconCode::Resume).size(), 1u);

    // Paused by the listener during a call, it stays paused when the call ends.
    session.beginInterruption();
    ASSERT_TRUE(waitUntil([&] { return !manager.isPlaying(); }));
    // Nothing sounds at this point, yet the pause must be remembered, because it overrides the
    // permission to resume given on the next line.
    manager.pause();
    session.endInterruption(true);
    // Half a second gives an unwanted automatic resume time to show itself before the check.
    std::ignore = waitUntil([] { return false; }, 500ms);
    EXPECT_FALSE(pattern()->currentTrackPlayer()->isPlaying());
    manager.play();
    ASSERT_TRUE(waitUntil([&] { return manager.isPlaying(); }));

    // A call that ends without leave to resume leaves it paused too.
    session.beginInterruption();
    ASSERT_TRUE(waitUntil([&] { return !manager.isPlaying(); }));
    session.endInterruption(false);
    ASSERT_TRUE(waitUntil([&] { return manager.isPaused(); }));
    // The three pauses are the lost headphones, the listener's pause during the call, and the call
    // that ended without permission to resume. The first call added none.
    EXPECT_EQ(beacons->of(BeaconCode::Pause).size(), 3u);
    manager.play();
    EXPECT_TRUE(waitUntil([&] { return manager.isPlaying(); }));
}

TEST_F(StationPlayback, ALiveStationPausesForLostHeadphonesAndIsHeldByACall)
{
    using media::AudioSession;
    const auto beacons = std::make_shared<BeaconLog>();
    BeaconManager::defaultManager().setModules({beacons});
    auto& session = AudioSession::sharedInstance();
    // The live track keeps its id across pauses, so both parts are needed: the id alone would also
    // match a held or paused stream.
    const auto streaming = [&] { return currentTid() == "6001" && manager.isPlaying(); };
    // Listens for a whole second to newly captured sound. Clearing first matters, since the peak
    // would otherwise still include what was heard before the pause.
    const auto silence = [&] {
        sound.clear();
        std::ignore = waitUntil([] { return false; }, 1s);
        return sound.peak() < 0.01;
    };
    manager.playObject(station(newsroom::radio::kLiveStationId));
    ASSERT_TRUE(waitUntil([&] { return streaming() && manager.timeElapsed() > 0.2; }));

    // Pulled-out headphones pause it as the listener would: nothing comes from the speaker until one play.
    const auto pausesHeard = newsroom.requests("/wsv1/event/pause").size();
    session.changeRoute(AudioSession::RouteChangeReason::OldDeviceUnavailable);
    ASSERT_TRUE(waitUntil([&] { return manager.isPaused(); }));
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_EQ(beacons->of(BeaconCode::Pause).size(), 1u);
    // The start of the stream may already have left pause requests in the log, so one more than
    // the earlier count is awaited instead of a fixed number.
    EXPECT_TRUE(newsroom.waitForRequests("/wsv1/event/pause", int(pausesHeard) + 1));
    EXPECT_TRUE(silence());
    manager.play();
    ASSERT_TRUE(waitUntil(streaming));
    // The silence check emptied the capture, so this second of sound can only come from after the
    // resume.
    ASSERT_TRUE(sound.waitFor(1s));
    EXPECT_GT(sound.peak(), 0.05);

    // A call holds it, and the listeners of the play state hear so; the listener paused nothing, and the end resumes.
    const test::NotificationLog states(kNotifyPlayStateChanged);
    session.beginInterruption();
    // Waits for the notification itself, not for the state, so a hold that changes the state
    // without telling its observers fails here.
    ASSERT_TRUE(states.waitFor());
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_FALSE(manager.isPaused());
    EXPECT_FALSE(pattern()->isPaused());
    EXPECT_TRUE(silence());
    session.endInterruption(true);
    ASSERT_TRUE(waitUntil(streaming));
    // Still the single pause from the headphones; the call has added none.
    EXPECT_EQ(beacons->of(BeaconCode::Pause).size(), 1u);

    // Paused by the listener during a call, it stays paused when the call ends.
    session.beginInterruption();
    ASSERT_TRUE(waitUntil([&] { return !manager.isPlaying(); }));
    manager.pause();
    session.endInterruption(true);
    EXPECT_TRUE(silence());
    EXPECT_TRUE(manager.isPaused());
    manager.play();
    ASSERT_TRUE(waitUntil(streaming));

    // A call that ends without leave to resume, or during which the headphones go, leaves it paused.
    for (const bool headphonesGo : {false, true}) {
        // Each round compares with its own starting count, as pauses from the earlier steps are
        // already in the log.
        const auto pauses = beacons->of(BeaconCode::Pause).size();
        session.beginInterruption();
        ASSERT_TRUE(waitUntil([&] { return !manager.isPlaying(); }));
        if (headphonesGo)
            session.changeRoute(AudioSession::RouteChangeReason::OldDeviceUnavailable);
        // The first round ends the call with false and leaves the headphones alone. The second
        // takes them away during the call and ends it with true, so there the loss of the
        // headphones must outweigh the permission to resume.
        session.endInterruption(headphonesGo);
        ASSERT_TRUE(waitUntil([&] { return manager.isPaused(); })) << headphonesGo;
        // Exactly one more pause, even in the round where a lost route and the end of a call come
        // together.
        EXPECT_EQ(beacons->of(BeaconCode::Pause).size(), pauses + 1);
        EXPECT_TRUE(silence());
        manager.play();
        ASSERT_TRUE(waitUntil(streaming));
    }
}

TEST_F(StationPlayback, NotLoadedAutomaticallyWaitsForPlay)
{
    // Applies to the next load only and is back to true afterwards, as checked below.
    manager.setShouldPlayAutomatically(false);
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntil([&] { return currentTid() == "5001"; }));
    // A full second without playback shows that the track is merely loaded, not just slow to
    // start.
    std::ignore = waitUntil([] { return false; }, 1s);
    EXPECT_FALSE(manager.isPlaying());
    EXPECT_TRUE(manager.shouldPlayAutomatically()) << "only the one load waits";
    // The track to show comes from a peek, which leaves the session untouched; the first next
    // request is sent only by play.
    EXPECT_EQ(newsroom.requests("/wsv1/session/peek").size(), 1);
    EXPECT_TRUE(newsroom.requests(kNext).isEmpty()) << "no session before play";

    manager.play();
    EXPECT_TRUE(waitUntilPlaying("5001"));
    EXPECT_EQ(newsroom.requests(kNext).size(), 1);
    EXPECT_EQ(pattern()->onDeckTrackPlayer()->track()->tid, "5002");
}

TEST_F(StationPlayback, AStationLoadedWithoutPlayingShowsItsOwnTrackOnly)
{
    constexpr char kPeek[] = "/wsv1/session/peek";
    // Holds the answer for the live station back until release is called, so it can arrive after
    // another station has been chosen.
    newsroom.setFault(kPeek, {.stall = true});
    manager.setShouldPlayAutomatically(false);
    manager.playObject(station(newsroom::radio::kLiveStationId));
    ASSERT_TRUE(newsroom.waitForRequests(kPeek, 1));

    // The first peek is answered while the second station waits for its own.
    newsroom.setFault(kPeek, {.delay = 1s});
    // Must be set again, since the load above has used up the earlier setting.
    manager.setShouldPlayAutomatically(false);
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(newsroom.waitForRequests(kPeek, 2));
    // The held answer for the live station goes out now, while the second station's own answer is
    // delayed by a second, so the outdated one can arrive first.
    newsroom.release();
    // Waits for any track id at all, not for 5001, so that a wrongly accepted 6001 would end the
    // wait and fail the next check.
    ASSERT_TRUE(waitUntil([&] { return !currentTid().isEmpty(); }));
    EXPECT_EQ(currentTid(), "5001");
    EXPECT_FALSE(manager.isPlaying());
}

TEST_F(StationPlayback, TheServiceFailingIsSurvivedAndPlayGoesOnWhenItIsBack)
{
    // One round has the service answer with an error status, the other cuts the connection without
    // an answer; both must lead to a retry.
    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 503}, newsroom::Fault{.cutAfter = 0}}) {
        newsroom.clearRequests();
        newsroom.setFault(kNext, fault);
        manager.playObject(station(newsroom::news::kRadioStationId));
        // Seeing a second request while the fault is still in place proves the retry; only then is
        // the fault removed.
        ASSERT_TRUE(newsroom.waitForRequests(kNext, 2)) << "tried again";
        newsroom.clearFaults();
        // Moves the clock on by the longest retry delay, so that a pending retry falls due
        // whatever delay had been reached.
        clock::advance(TrackPattern::kLongestRetryDelay);
        ASSERT_TRUE(waitUntilPlaying("5001"));
        manager.stop();
    }
}

TEST_F(StationPlayback, ARefusedTokenIsRenewedWithoutABreak)
{
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntilPlaying("5001"));
    // Refuses a single request, so the repeated one can succeed with the new token.
    newsroom.setFault(kNext, {.status = 401, .times = 1});
    manager.skip();
    ASSERT_TRUE(waitUntilPlaying("5002"));
    ASSERT_TRUE(waitUntil([&] { return pattern()->onDeckTrackPlayer() != nullptr; }));
    EXPECT_EQ(pattern()->onDeckTrackPlayer()->track()->tid, "5003");
    // The repeated request must still say how 5001 ended, or the service would lose the skip along
    // with the refused attempt.
    EXPECT_EQ(queryOf(kNext)["end"], "Skip");
    EXPECT_EQ(newsroom.requests("/wsv1/auth/wstoken2").size(), 1) << "a new token";
}

TEST_F(StationPlayback, ARefusalEndsPlayWithoutLoopingForEver)
{
    const test::NotificationLog stopped(kNotifyPlayerStopped);
    newsroom.setFault(kNext, {.body = "<Response status='fail' code='9'/>"});
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(stopped.waitFor());
    // The refusal arrives as a well-formed answer with a fail status, not as a network error.
    // Every attempt counts towards the limit, and play stops exactly when it is reached.
    EXPECT_EQ(newsroom.requests(kNext).size(), TrackPattern::kMostFailuresInARow);
    EXPECT_FALSE(manager.isPlaying());

    newsroom.clearFaults();
    manager.play();
    EXPECT_TRUE(waitUntil([&] { return manager.isPlaying(); })) << "play tries again";
    // Neither the series of refusals nor the later play may send a second stop.
    EXPECT_EQ(newsroom.requests(kStop).size(), 1) << "the session ended once";
}

TEST_F(StationPlayback, ATrackThatCannotBePlayedIsPassedOver)
{
    // The wildcard stands for the file extension, so the first bulletin fails in whatever format
    // it is requested.
    newsroom.setFault(QString(newsroom::media::kBulletins[0].path) + ".*", {.status = 404});
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntilPlaying("5002"));
    const auto query = queryOf(kNext);
    EXPECT_EQ(query["last"], "5001");
    EXPECT_EQ(query["end"], "Stop") << "as the service calls a failure";
}

TEST_F(StationPlayback, NoTrackPlayingGivesUpAfterAFew)
{
    const test::NotificationLog stopped(kNotifyPlayerStopped);
    // No audio can be loaded while the session requests still succeed, so the limit has to count
    // tracks that fail, not just refused requests.
    newsroom.setFault("/media/*", {.status = 404});
    manager.playObject(station(newsroom::news::kRadioStationId));
    ASSERT_TRUE(waitUntil([&] { return stopped.count() > 0; }));
    // Keeps waiting after the stop so that requests sent too late would still be counted. The
    // limit allows one request beyond the number of failures.
    std::ignore = waitUntil([] { return false; }, 1s);
    EXPECT_LE(newsroom.requests(kNext).size(), TrackPattern::kMostFailuresInARow + 1);
    EXPECT_TRUE(newsroom.waitForRequests(kStop));
}

TEST(TrackPlaybackReport, EndTypesAreNamedByReason)
{
    // Several codes share a name: 1, 4 and 5 all give Skip, while 3 and 7 give Unknown. A failure
    // prints the code, which tells such cases apart.
    const std::pair<int, const char*> cases[]
        = {{2, "End"}, {6, "Error"}, {1, "Skip"}, {4, "Skip"}, {5, "Skip"}, {3, "Unknown"}, {7, "Unknown"}};
    for (const auto& [code, name] : cases)
        EXPECT_EQ(TrackPlaybackReport::endTypeForReason(StopSkipReason(code)), name) << code;
}

} // namespace
} // namespace vzt::radio
