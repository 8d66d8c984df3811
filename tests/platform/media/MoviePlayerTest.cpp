/*
 * Plays clips and live streams from a local test newsroom through a real player and checks what a
 * user of the player can see: its state, position, notifications, sound and pictures. The newsroom
 * can stall, fail or stop on request, while the sound that comes out is captured and state changes
 * and finishes are logged. Playback and failures arrive later than the calls that cause them, so
 * the tests wait for a condition before they check. Timeouts are reached by moving the clock on,
 * not by waiting them out.
 */
#include "platform/media/MoviePlayer.h"

#include "platform/http/Network.h"
#include "platform/media/AudioSession.h"
#include "tests/platform/media/clips/Clips.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/newsroom/media/Media.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <array>
#include <atomic>
#include <cmath>

namespace vzt::media {
namespace {

namespace samples = newsroom::media;
using State = MoviePlayer::PlaybackState;
using test::waitUntil;
using testing::ElementsAre;

// Members are destroyed in reverse order, so their order matters: the subscription goes first,
// while the states it writes to still exist, and the player goes before the newsroom it loads
// from.
class MoviePlayerTest : public testing::Test {
protected:
    // Returns at once; follow it with starts, reaches or a wait on the sound or the finishes
    // before relying on playback.
    void play(const QString& path)
    {
        player->setContentURL(newsroom.url(path));
        player->play();
    }

    // Allows a whole minute, as playback has to cover the distance in real time.
    bool reaches(Seconds time)
    {
        return waitUntil([&] { return player->currentPlaybackTime() >= time; }, 60s);
    }
    bool starts()
    {
        return waitUntil([&] { return player->playbackState() == State::Playing; });
    }
    // The load state is a set of flags, so a stall can stand beside others and is tested as a bit.
    bool isStalled() const { return player->loadState() & MoviePlayer::Stalled; }
    // Reads the latest finish, so one must have been logged; wait on finishes first.
    int errorCode() const { return finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code; }
    int finishReason() const
    {
        return finishes.last().userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt();
    }

    test::TestNewsroom newsroom;
    test::SoundCapture sound;
    std::shared_ptr<MoviePlayer> player = make<MoviePlayer>();
    test::NotificationLog finishes{kMoviePlayerPlaybackDidFinishNotification};
    // The states in the order they were reported. The subscription names no player, so a second
    // player's changes land here too.
    std::vector<State> states;
    Subscription observation = notifications().observe(kMoviePlayerPlaybackStateDidChangeNotification,
        [this](const Notification& change) { states.push_back(change.objectAs<MoviePlayer>()->playbackState()); });
};

TEST_F(MoviePlayerTest, PausesAtTheEndButNeverForASeek)
{
    const auto& clip = samples::kVideos[2];
    const test::NotificationLog durations(kMovieDurationAvailableNotification);
    play(clip.path);
    // Play has been asked for, but the state does not change until playback really begins.
    EXPECT_EQ(player->playbackState(), State::Stopped);
    ASSERT_TRUE(sound.waitFor(700ms));
    ASSERT_TRUE(starts());
    EXPECT_GT(sound.peak(), 0.05);
    EXPECT_EQ(durations.count(), 1);
    EXPECT_NEAR(player->duration().count(), clip.duration.count(), 0.1);
    EXPECT_TRUE(waitUntil([&] { return player->loadState() & MoviePlayer::PlaythroughOK; }));

    // Each seek is reported as the position at once, before playback can have got there, and the
    // next one replaces it. The last, 13 s, is the one that plays out to the end.
    for (const Seconds time : {5s, 2s, 13s}) {
        player->setCurrentPlaybackTime(time);
        EXPECT_EQ(player->currentPlaybackTime(), time);
    }
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(finishReason(), int(MoviePlayer::FinishReason::PlaybackEnded));
    // The three seeks left no entry: just the start and the pause at the end.
    EXPECT_THAT(states, ElementsAre(State::Playing, State::Paused));
    EXPECT_EQ(player->currentPlaybackTime(), player->duration());
    // What the seek jumped over must not have been played, so the sound heard falls well short of
    // the clip.
    EXPECT_LT(sound.duration(), clip.duration - 2s);

    // Playing again from the end starts over at 0.
    player->play();
    EXPECT_EQ(player->currentPlaybackTime(), 0s);
    EXPECT_TRUE(reaches(200ms));
    // A point far past the end counts as reaching it, which brings the second finish.
    player->setCurrentPlaybackTime(1h);
    EXPECT_TRUE(finishes.waitFor(2));
}

TEST_F(MoviePlayerTest, RepeatsAFileWithoutChangingState)
{
    player->setContentURL(Url::fromLocalFile(samples::filePath(samples::kPreRoll.path)));
    player->setRepeatMode(MoviePlayer::RepeatMode::One);
    // No call to play follows: preparing is enough to start, as the one Playing state below shows.
    player->prepareToPlay();
    player->setCurrentPlaybackTime(2.5s);
    ASSERT_TRUE(sound.waitFor(1.5s));
    // Playback was put at 2.5 s, so a position under 2.4 s means that it has gone round to the
    // beginning.
    EXPECT_TRUE(waitUntil([&] { return player->currentPlaybackTime() < 2.4s; }));
    EXPECT_THAT(states, ElementsAre(State::Playing));
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(MoviePlayerTest, ShowsMovingPicturesUnderItsSubviewsInAnyParent)
{
    test::TestWindow window;
    const auto view = player->view();
    view->setFrame({0, 20, 375, 300});
    window->addSubview(view);
    // Half-transparent red over the left part of the picture, so that a pixel there shows whether
    // the video lies beneath it.
    view->add(QRectF(0, 120, 200, 60))->setBackgroundColor(QColor(255, 0, 0, 128));
    // Compares the window with a grab taken at the call, so each use proves movement from that
    // moment on.
    const auto pictureChanges = [&] {
        const QImage before = window.grab();
        return waitUntil([&] { return window.grab() != before; });
    };

    play(samples::kVideos[0].path);
    ASSERT_TRUE(starts());
    EXPECT_TRUE(pictureChanges());
    window.saveScreenshot("video");
    // A 640 by 360 picture in a view of 375 by 300 is 211 points high, which leaves about 44 above
    // and below. The view starts at 20, so the picture starts near 64 and y = 30 is in the upper
    // bar.
    EXPECT_EQ(window.colorAt({180, 30}), QColor(Qt::black));
    const QColor sky = window.colorAt({250, 150});
    EXPECT_GT(sky.blue(), sky.red());
    // The subview covers x 0 to 200 and y 140 to 200 in the window, so this point is under it and
    // (250, 150) is beside it. Red wins through the tint, and the blue that remains comes from the
    // video.
    const QColor tinted = window.colorAt({100, 150});
    EXPECT_GT(tinted.red(), tinted.blue());
    EXPECT_GT(tinted.blue(), 60);

    // Moves the view to another parent during playback; the pictures must go on and the state must
    // not change.
    window->add(QRectF(0, 330, 375, 330))->addSubview(view);
    EXPECT_TRUE(pictureChanges());
    EXPECT_THAT(states, ElementsAre(State::Playing));
}

TEST_F(MoviePlayerTest, APhonesPortraitVideoStandsUprightAndOthersShowAsTheyCame)
{
    test::TestWindow window;
    const auto view = player->view();
    // As high as the tray's picture, and as a story's.
    view->setFrame({0, 20, 375, 211});
    window->addSubview(view);
    const test::NotificationLog sizes(kMovieNaturalSizeAvailableNotification);
    // Ranges instead of one exact red, since coding and scaling the video shift its colours a
    // little.
    const auto isRed = [](const QColor& color) { return color.red() > 150 && color.green() < 80 && color.blue() < 90; };

    play(samples::kPortrait.path);
    ASSERT_TRUE(waitUntil([&] { return !player->naturalSize().isEmpty(); }));
    EXPECT_EQ(player->naturalSize(), samples::kPortraitSize);
    // Six points below the top of the view, where the red band is if the picture stands upright.
    ASSERT_TRUE(waitUntil([&] { return isRed(window.colorAt({187, 26})); }));
    window.saveScreenshot("video-portrait");
    // Upright it stands 211 points high and 119 wide in the middle, with its red band across the top; on its side it
    // would fill the width, with the band down its left edge.
    EXPECT_EQ(window.colorAt({110, 120}), QColor(Qt::black));
    // A width of 119 in the middle of 375 covers about 128 to 247, so 110 and 265 lie just outside
    // on either side.
    EXPECT_EQ(window.colorAt({265, 120}), QColor(Qt::black));
    // Both points are inside the picture, one near its left edge and one near its bottom, so the
    // band is at neither.
    EXPECT_FALSE(isRed(window.colorAt({140, 150})));
    EXPECT_FALSE(isRed(window.colorAt({187, 200})));
    EXPECT_EQ(sizes.count(), 1);

    play(samples::kVideos[0].path);
    // This wait relies on the size being emptied when the content is replaced. If the portrait's
    // size stayed, the wait would end at once and the next check would see the wrong size.
    ASSERT_TRUE(waitUntil([&] { return !player->naturalSize().isEmpty(); }));
    EXPECT_EQ(player->naturalSize(), QSize(640, 360));
    EXPECT_EQ(sizes.count(), 2);
}

TEST_F(MoviePlayerTest, ReportsAStallAndGoesOnFromWhereItStood)
{
    const auto& clip = samples::kVideos[1];
    // The server sends 250,000 bytes and then goes silent with the connection open, enough to
    // start playback but not to finish it.
    newsroom.setFault(clip.path, {.stallAfter = 250'000});
    play(clip.path);
    ASSERT_TRUE(waitUntil([&] { return isStalled(); }));
    // Taken during the stall; being past 500 ms shows that the clip had been playing before it.
    const Seconds position = player->currentPlaybackTime();
    EXPECT_GT(position, 500ms);

    newsroom.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return !isStalled(); }));
    EXPECT_TRUE(sound.waitFor(sound.duration() + 1s));
    EXPECT_TRUE(reaches(position + 500ms));
    // A stall shows in the load state alone, so the playback state stays at Playing throughout.
    EXPECT_THAT(states, ElementsAre(State::Playing));
}

TEST_F(MoviePlayerTest, LiveStreamsPlayPastTheirSeamAndSurviveAStall)
{
    // A player joins near the end of a round of the newsroom's loop.
    const auto radio = make<MoviePlayer>(newsroom.url(samples::kLiveAudio));
    radio->play();
    play(samples::kLiveVideo);
    ASSERT_TRUE(starts());
    // A live stream has no length, which is reported as 0.
    EXPECT_EQ(player->duration(), 0s);
    ASSERT_TRUE(sound.waitFor(4s));

    // The pattern covers the audio and the video stream, so both players stall.
    newsroom.setFault("/media/live/*", {.stall = true});
    ASSERT_TRUE(waitUntil([&] { return isStalled() && radio->loadState() & MoviePlayer::Stalled; }));
    newsroom.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return !isStalled() && radio->loadState() & MoviePlayer::Playable; }));
    // Eight more seconds of sound carry playback over the seam where the loop begins again.
    EXPECT_TRUE(sound.waitFor(sound.duration() + 8s));
    // One entry for each of the two players; neither stall nor recovery adds another.
    EXPECT_THAT(states, ElementsAre(State::Playing, State::Playing));
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(MoviePlayerTest, ALiveStreamTakesNoSeekNeitherAtOnceNorLater)
{
    play(samples::kLiveVideo);
    // Asked for before the stream has started. A seek that was kept for later would show as a
    // position near 30 s, hence the limit of 10 s below.
    player->setCurrentPlaybackTime(30s);
    ASSERT_TRUE(starts());
    ASSERT_LT(player->currentPlaybackTime(), 10s);
    ASSERT_TRUE(reaches(player->currentPlaybackTime() + 1s));

    // Back, as "Rewind 30 seconds" asks, and on: playback keeps its pace, without a jump, a repeat or a halt.
    for (const Seconds offset : {-30s, 30s}) {
        const Seconds from = player->currentPlaybackTime();
        player->setCurrentPlaybackTime(from + offset);
        QElapsedTimer elapsed;
        elapsed.start();
        Seconds last = from;
        bool isSteady = true;
        ASSERT_TRUE(waitUntil([&] {
            const Seconds now = player->currentPlaybackTime();
            // The position may not go back, nor run more than 0.3 s ahead of real time: after 2 s
            // it can be at most 2.3 s past where it began. A jump either way fails here.
            isSteady = isSteady && now >= last && (now - from).count() <= elapsed.elapsed() / 1000.0 + 0.3;
            last = now;
            // The condition turns true after five seconds, so the wait serves to sample the
            // position over that time.
            return elapsed.elapsed() > 5000;
        }));
        EXPECT_TRUE(isSteady) << "at " << last.count();
        // The steadiness check lets a halt through, since a position that stands still never goes
        // back; this one catches it.
        EXPECT_NEAR((last - from).count(), 5, 0.5);
    }
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(MoviePlayerTest, ListsOfSegmentsPlayWhateverTheirNameOrTypeAndAFinishedOneEnds)
{
    // A list of versions, under a name and type that say nothing.
    newsroom.serve("/radio/station", {.body = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\n/media/live/audio.m3u8\n"});
    play("/radio/station");
    ASSERT_TRUE(starts());
    EXPECT_EQ(player->duration(), 0s);
    ASSERT_TRUE(sound.waitFor(3s));
    EXPECT_GT(sound.peak(), 0.05);

    // Two segments of the loop, as a programme that is over, around one that is not on the web.
    newsroom.serve("/radio/replay.m3u8",
        {.body = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXTINF:2,\n/media/live/audio/3.ts\n"
                 "#EXTINF:2,\nfile:///etc/passwd\n#EXTINF:2,\n/media/live/audio/4.ts\n#EXT-X-ENDLIST\n"});
    // The capture goes on across contents, so the replay's own share is the difference from here.
    const Seconds heard = sound.duration();
    play("/radio/replay.m3u8");
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(finishReason(), int(MoviePlayer::FinishReason::PlaybackEnded));
    // Two segments' worth: the entry with the file address adds neither sound nor an error.
    EXPECT_NEAR((sound.duration() - heard).count(), 2 * samples::kLiveSegment.count(), 0.5);
    EXPECT_EQ(newsroom.requests("/media/live/audio/3.ts").size(), 1);
    EXPECT_EQ(newsroom.requests("/media/live/audio/4.ts").size(), 1);
}

TEST_F(MoviePlayerTest, ALiveListThatStartsItsNumbersAgainOrMovesPastThePlayerIsJoinedAgain)
{
    // The list starts again at 0, and by the time its fourth segment is fetched, that one is gone.
    const auto reads = std::make_shared<std::atomic<int>>(0);
    // The first read lists segments 100 to 105, the second 0 to 5, and the third and later ones 50
    // to 55, as the index stops at 2.
    newsroom.route("/radio/restarts.m3u8", [reads](const newsroom::Request&) {
        const int first = std::array{100, 0, 50}[std::min((*reads)++, 2)];
        QByteArray text = "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:" + QByteArray::number(first) + "\n";
        for (int sequence = first; sequence < first + 6; ++sequence)
            text += "#EXTINF:1.6,\n/media/live/audio/" + QByteArray::number(sequence) + ".ts\n";
        return newsroom::Reply{.body = text, .contentType = "application/vnd.apple.mpegurl"};
    });
    newsroom.setFault("/media/live/audio/4.ts", {.status = 404});
    play("/radio/restarts.m3u8");
    // A list of six is joined at its fourth entry, three from the end: 3 in the list that starts
    // at 0, and 53 in the one that starts at 50.
    ASSERT_TRUE(newsroom.waitForRequests("/media/live/audio/3.ts"));
    ASSERT_TRUE(newsroom.waitForRequests("/media/live/audio/53.ts"));
    // A segment that is gone is asked for once, not again and again.
    EXPECT_EQ(newsroom.requests("/media/live/audio/4.ts").size(), 1);
    // The number after 105 is never asked for, so the player took up the new numbering instead of
    // counting on from the old.
    EXPECT_EQ(newsroom.requests("/media/live/audio/106.ts").size(), 0);
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(MoviePlayerTest, AStreamGetsOverAFailedSegmentButNotALostServer)
{
    // The failure happens once and then clears, so asking again or going on to the next segment
    // can succeed.
    newsroom.setFault("/media/live/audio/*", {.status = 503, .times = 1});
    play(samples::kLiveAudio);
    ASSERT_TRUE(starts());
    ASSERT_TRUE(sound.waitFor(2s));
    EXPECT_EQ(finishes.count(), 0);

    // The clock is not moved on here, so the player must give up on the lost server within the
    // wait's own limit.
    newsroom.stop();
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(finishReason(), int(MoviePlayer::FinishReason::PlaybackError));
    EXPECT_EQ(errorCode(), int(ErrorCode::Unavailable));
}

TEST_F(MoviePlayerTest, BadContentFinishesWithOneError)
{
    newsroom.serve("/text.mp4", {.body = "<html>Not found</html>"});
    newsroom.serve("/empty.mp4", {});
    // An error page that never ends, and a list of versions that lists itself.
    newsroom.setFault("/gone.mp4", {.status = 404, .body = QByteArray(64 * 1024, 'x'), .stallAfter = 1024});
    newsroom.serve("/versions.m3u8", {.body = "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000\n/versions.m3u8\n"});
    // Three kinds of failure: an address that is empty or of a kind the player does not take,
    // content that cannot be fetched, and content that arrives but cannot be played. The list that
    // lists itself belongs to the last, as following it would never end.
    const std::pair<Url, ErrorCode> cases[] = {
        {Url(), ErrorCode::BadAddress},
        {Url("v4l2:///dev/video0"), ErrorCode::BadAddress},
        {Url::fromLocalFile("/no/such.mp4"), ErrorCode::Unavailable},
        {Url("http://127.0.0.1:1/refused.mp4"), ErrorCode::Unavailable},
        {newsroom.url("/media/missing.mp4"), ErrorCode::Unavailable},
        {newsroom.url("/gone.mp4"), ErrorCode::Unavailable},
        {newsroom.url("/versions.m3u8"), ErrorCode::Unplayable},
        {newsroom.url(samples::kBroken), ErrorCode::Unplayable},
        {newsroom.url("/text.mp4"), ErrorCode::Unplayable},
        {newsroom.url("/empty.mp4"), ErrorCode::Unplayable},
    };
    // Counts the finishes expected so far. One player goes through the cases in turn, so a second
    // finish for an earlier one would upset the count.
    int failures = 0;
    for (const auto& [url, code] : cases) {
        SCOPED_TRACE(url.toString().toStdString());
        player->setContentURL(url);
        player->play();
        // Even an address that can be refused on sight is reported after play has returned, not
        // from inside it.
        EXPECT_EQ(finishes.count(), failures);
        ASSERT_TRUE(finishes.waitFor(++failures));
        EXPECT_EQ(finishReason(), int(MoviePlayer::FinishReason::PlaybackError));
        EXPECT_EQ(errorCode(), int(code));
    }
    // Content that fails before it starts never changes the playback state.
    EXPECT_THAT(states, ElementsAre());

    // The clip itself is good, so the error comes from the missing network, and playing again once
    // it is back works without setting the address anew.
    http::network::setOffline(true);
    play(samples::kPreRoll.path);
    ASSERT_TRUE(finishes.waitFor(++failures));
    EXPECT_EQ(errorCode(), int(ErrorCode::NotConnected));
    http::network::setOffline(false);
    player->play();
    EXPECT_TRUE(starts());
}

TEST_F(MoviePlayerTest, GivesUpOnAServerThatStaysSilentOrHangsUp)
{
    const auto& clip = samples::kVideos[1];
    newsroom.setFault(clip.path, {.stall = true});
    play(clip.path);
    // The clock is moved once the request has arrived, so that the player is already waiting for
    // the answer.
    ASSERT_TRUE(newsroom.waitForRequests(clip.path));
    // Sooner than a stall once it plays, since all that shows meanwhile is an empty picture.
    clock::advance(kMovieStartTimeout - 1s);
    // Gives anything due by now the chance to happen; without it, the count of 0 would prove
    // little. The last second then completes the timeout.
    test::settle();
    EXPECT_EQ(finishes.count(), 0);
    clock::advance(1s);
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(errorCode(), int(ErrorCode::TimedOut));

    // This time enough arrives to start playing, so the stall timeout applies instead of the one
    // for starting.
    newsroom.setFault(clip.path, {.stallAfter = 150'000});
    player->play();
    ASSERT_TRUE(waitUntil([&] { return isStalled(); }));
    clock::advance(kStallTimeout);
    ASSERT_TRUE(finishes.waitFor(2));
    EXPECT_EQ(errorCode(), int(ErrorCode::TimedOut));
    // The first attempt never played and left no state; the second played and then stopped when it
    // timed out.
    EXPECT_THAT(states, ElementsAre(State::Playing, State::Stopped));

    newsroom.setFault(clip.path, {.stallAfter = 150'000});
    player->play();
    ASSERT_TRUE(starts());
    newsroom.setFault(clip.path, {.cutAfter = 0});
    newsroom.stop();
    // A server that has answered is asked again for as long as a stall may last.
    ASSERT_TRUE(waitUntil([&] { return isStalled(); }));
    // The server is gone, yet no finish may come until the stall timeout has passed.
    test::settle();
    EXPECT_EQ(finishes.count(), 2);
    clock::advance(kStallTimeout);
    ASSERT_TRUE(finishes.waitFor(3));
    EXPECT_EQ(finishReason(), int(MoviePlayer::FinishReason::PlaybackError));
}

TEST_F(MoviePlayerTest, ReplacedContentIsNeverHeardOfAgainAndLeavesNoThread)
{
    // Linux lists each thread of the process as a directory here.
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    // Each round replaces content that has failed and content that is playing with a seek just
    // asked for, two different points to be torn down at.
    const auto changeContent = [&](int times) {
        for (int index = 0; index < times; ++index) {
            play(samples::kBroken);
            ASSERT_TRUE(finishes.waitFor(finishes.count() + 1));
            play(samples::kVideos[0].path);
            ASSERT_TRUE(starts());
            player->setCurrentPlaybackTime(5s);
        }
        player->stop();
    };
    // Two rounds first, so that threads which are made once and then kept are already in the
    // count.
    changeContent(2);
    const auto before = threads();
    changeContent(12);
    // Twelve more rounds that each left one thread behind would exceed the allowance of 4. The
    // long wait is there because threads may end some time after the stop.
    EXPECT_TRUE(waitUntil([&] { return threads() <= before + 4; }, 40s)) << threads() << " after " << before;

    const int finished = finishes.count();
    // Replaced straight away, before its failure can be reported. The 300 ms of playback that
    // follow give a late report time to turn up.
    play("/media/missing.mp4");
    play(samples::kVideos[0].path);
    ASSERT_TRUE(reaches(300ms));
    EXPECT_EQ(finishes.count(), finished);
}

TEST_F(MoviePlayerTest, AStreamStoppedWhileItStartsUpGoesQuietly)
{
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    play(samples::kLiveAudio);
    ASSERT_TRUE(starts());
    player->stop();
    const auto before = threads();

    // Each stop finds the stream's requests at another point of their exchange.
    for (int index = 0; index < 24; ++index) {
        play(samples::kLiveAudio);
        // The condition never holds, so this is a pause: 0, 5 and so on up to 35 ms, gone through
        // three times in 24 rounds. Its result says nothing and is dropped.
        std::ignore = waitUntil([] { return false; }, index % 8 * 5ms);
        player->stop();
    }
    EXPECT_TRUE(waitUntil([&] { return threads() <= before + 4; }, 40s)) << threads() << " after " << before;

    play(samples::kLiveAudio);
    EXPECT_TRUE(starts());
    // Stopping is not an end or an error, so none of the stops is reported as a finish.
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(MoviePlayerTest, InterruptionsResumeOnlyWhatTheyStopped)
{
    auto& session = AudioSession::sharedInstance();
    play(samples::kScale.path);
    ASSERT_TRUE(starts());
    session.beginInterruption();
    session.endInterruption();
    EXPECT_THAT(states, ElementsAre(State::Playing, State::Interrupted, State::Playing));

    // Cleared so that the second half can be read on its own.
    states.clear();
    session.beginInterruption();
    player->pause();
    session.endInterruption();
    player->play();
    // Losing the output device interrupts playback without an interruption having begun, so the
    // end of one does not resume it.
    session.changeRoute(AudioSession::RouteChangeReason::OldDeviceUnavailable);
    session.endInterruption();
    // The first end adds nothing, because the pause during the interruption cancelled the
    // resuming; the second adds nothing after the route change.
    EXPECT_THAT(states, ElementsAre(State::Interrupted, State::Paused, State::Playing, State::Interrupted));
}

TEST_F(MoviePlayerTest, TheNewsKindsOfSoundPlayWithoutTheWholeCodecCollection)
{
    const QString tone = samples::kTone.path;
    for (const QString& path : {tone + ".mp3", tone + ".aac", tone + ".m4a"}) {
        SCOPED_TRACE(path.toStdString());
        // Starts the capture afresh, or the peak of one format would vouch for the next.
        sound.clear();
        play(path);
        EXPECT_TRUE(sound.waitFor(500ms));
        EXPECT_GT(sound.peak(), 0.05);
    }
    // The collection brings some thirty libraries into memory, and they stay there for the rest of the run.
    QFile maps("/proc/self/maps");
    // Read after the three formats have played, since a library appears here once it has been
    // loaded. The file covers the whole process, not this test alone.
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    EXPECT_FALSE(maps.readAll().contains("libavcodec"));
}

TEST_F(MoviePlayerTest, AnMp4sSoundKeepsItsTimeFromItsFirstFrame)
{
    // The tone is a sine from the very start, so the phase of what is heard tells the time it was heard under. Sound
    // a frame early would run ahead of the pictures, and its first frame would be cut as though it came before the
    // start.
    constexpr double kPitch = 440;
    constexpr auto kAacFrame = 64ms;
    play(samples::kTone.path + QString(".m4a"));
    ASSERT_TRUE(finishes.waitFor());
    // Losing the first frame would leave the sound at least 64 ms short.
    EXPECT_GT(sound.duration(), samples::kTone.duration - kAacFrame);

    // The chunks are joined into one run, so that a sample's index divided by the rate is its time
    // since the first sound.
    std::vector<float> heard;
    int rate = 0;
    for (const speaker::Chunk& chunk : sound.chunks()) {
        heard.insert(heard.end(), chunk.samples.begin(), chunk.samples.end());
        rate = chunk.sampleRate;
    }
    // With nothing captured the rate stays 0, and the division below would have no meaning.
    ASSERT_GT(rate, 0);
    double inPhase = 0, quadrature = 0;
    // From 0.1 s to 1 s, or to the end of shorter sound. That is 396 whole turns of 440 Hz, so the
    // sums are not skewed by a part of one.
    for (size_t index = rate / 10; index < std::min(heard.size(), size_t(rate)); ++index) {
        const double angle = 2 * M_PI * kPitch * double(index) / rate;
        inPhase += heard[index] * std::sin(angle);
        quadrature += heard[index] * std::cos(angle);
    }
    // For a sine shifted by some angle the two sums stand as its cosine and sine, so this gives
    // the angle back. A shift of 64 ms is 28.16 turns, and the 0.16 left over is about 1 radian,
    // well outside 0.3.
    EXPECT_NEAR(std::atan2(quadrature, inPhase), 0, 0.3);
}

TEST_F(MoviePlayerTest, SoundGoesOnFromASeekPointWithoutQuiet)
{
    // The points lie inside sound frames, whose sound is made with the frame before them.
    player->setContentURL(Url::fromLocalFile(test::clips::path(test::clips::kTone)));
    player->play();
    ASSERT_TRUE(sound.waitFor(300ms));
    for (const Seconds time : {1.51s, 2.53s, 0.7s}) {
        SCOPED_TRACE(time.count());
        // Measured before each seek, so the wait is for 300 ms of sound beyond what was already
        // heard.
        const Seconds heard = sound.duration();
        player->setCurrentPlaybackTime(time);
        ASSERT_TRUE(sound.waitFor(heard + 300ms));
    }
    player->pause();

    // A tone crosses its zeros in a few samples; anything longer near zero is quiet that was not in the clip.
    constexpr float kQuiet = 0.05f;
    // The current run of quiet is carried over from chunk to chunk, so a gap that spans a boundary
    // or a seek is measured whole.
    Seconds longestQuiet{};
    Seconds quiet{};
    bool hasSounded = false;
    for (const speaker::Chunk& chunk : sound.chunks()) {
        for (const float sample : chunk.samples) {
            if (std::abs(sample) >= kQuiet) {
                // Quiet before the first sound is not a gap and is not counted.
                hasSounded = true;
                quiet = {};
            } else if (hasSounded) {
                quiet += Seconds(1.0 / chunk.sampleRate);
                longestQuiet = std::max(longestQuiet, quiet);
            }
        }
    }
    // Without any sound the longest quiet would be 0 and the next check would pass, so this one
    // makes sure that the tone was heard.
    EXPECT_GT(sound.peak(), 0.5);
    // At 48,000 samples a second, for example, that allows fewer than 48 quiet samples in a row.
    EXPECT_LT(longestQuiet, 1ms);
}

} // namespace
} // namespace vzt::media
