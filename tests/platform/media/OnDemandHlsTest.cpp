#include "platform/http/Network.h"
#include "platform/media/MoviePlayer.h"

#include "platform/http/Connection.h"

#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/proxy/DelayingProxy.h"
#include "tools/newsroom/media/Media.h"

#include <QDir>
#include <QElapsedTimer>

namespace vzt::media {
namespace {

namespace samples = newsroom::media;
using State = MoviePlayer::PlaybackState;
using test::waitUntil;

/// How far from its target a seek may land, and how far playback may run ahead of real time or lag behind it.
constexpr double kLanding = 0.5;

/// Where each version of the sample keeps its list and its segments.
QString versionPath(int height, const QString& file)
{
    return QString("/media/clock/%1p/%2").arg(height).arg(file);
}

class OnDemandHlsTest : public testing::Test {
protected:
    void play(const Url& url)
    {
        player->setContentURL(url);
        player->play();
    }
    bool starts()
    {
        return waitUntil([&] { return player->playbackState() == State::Playing; }, 30s);
    }
    double position() const { return player->currentPlaybackTime().count(); }
    /// The version that shows, by its height.
    int height() const { return player->naturalSize().height(); }

    /// Where playback first stands after a seek to `target`, once the pipeline reports again, and whether it then
    /// plays on at the pace of real time for `span`.
    void expectLandingAndPlaying(double target, Seconds span = 1.5s)
    {
        SCOPED_TRACE(target);
        ASSERT_TRUE(waitUntil([&] { return std::abs(position() - target) > 0.02; }, 30s));
        EXPECT_NEAR(position(), target, kLanding);
        const double landed = position();
        QElapsedTimer elapsed;
        elapsed.start();
        ASSERT_TRUE(waitUntil([&] { return position() >= landed + span.count(); }, 30s));
        EXPECT_NEAR(position() - landed, elapsed.elapsed() / 1000.0, kLanding);
        EXPECT_EQ(finishes.count(), 0);
    }

    bool hasFailed() const
    {
        return finishes.count() > 0
            && finishes.last().userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt()
            == int(MoviePlayer::FinishReason::PlaybackError);
    }
    int errorCode() const { return finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code; }

    test::TestNewsroom newsroom;
    std::shared_ptr<MoviePlayer> player = make<MoviePlayer>();
    test::NotificationLog finishes{kMoviePlayerPlaybackDidFinishNotification};
};

TEST_F(OnDemandHlsTest, ShowsItsDurationFromTheStartAndSeeksLandWhereAskedAndPlayOn)
{
    // Asked for while it loads.
    play(newsroom.url(samples::kHlsVideo.path));
    player->setCurrentPlaybackTime(12.4s);
    ASSERT_TRUE(starts());
    expectLandingAndPlaying(12.4);
    EXPECT_NEAR(player->duration().count(), samples::kHlsVideo.duration.count(), 0.1);

    // Into the middle of a segment, back over several, to the last one, and back thirty seconds from there.
    for (const double target : {23.3, 7.1, 37.9})
        player->setCurrentPlaybackTime(Seconds(target)), expectLandingAndPlaying(target);
    const double rewound = position() - 30;
    player->setCurrentPlaybackTime(Seconds(rewound));
    expectLandingAndPlaying(rewound);

    // Seeks in quick succession end where the last one asked.
    for (const double target : {30.0, 4.0, 17.7})
        player->setCurrentPlaybackTime(Seconds(target));
    expectLandingAndPlaying(17.7);

    player->setCurrentPlaybackTime(38.5s);
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt(),
        int(MoviePlayer::FinishReason::PlaybackEnded));
}

TEST_F(OnDemandHlsTest, AMasterListSettlesOnAVersionTheLinkCarriesAndMovesUpWhenItWidens)
{
    test::DelayingProxy link(newsroom.address());
    // 720 kbit/s, which carries the 360p version alone.
    link.setBytesPerSecond(90'000);
    play(Url(link.url(samples::kHlsVideo.path)));
    ASSERT_TRUE(starts());
    ASSERT_TRUE(waitUntil([&] { return height() == samples::kHlsHeights[2]; }, 30s));
    // Once settled, it keeps up.
    const double settled = position();
    QElapsedTimer elapsed;
    elapsed.start();
    ASSERT_TRUE(waitUntil([&] { return position() >= settled + 6; }, 20s));
    EXPECT_NEAR(position() - settled, elapsed.elapsed() / 1000.0, 1.0);
    EXPECT_EQ(height(), samples::kHlsHeights[2]);

    link.setBytesPerSecond(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return height() == samples::kHlsHeights[0]; }, 30s)) << height();
    EXPECT_EQ(finishes.count(), 0);
}

/// A master list starts on the largest version that what the app fetched lately over the same link can carry: the
/// smallest on a slow link, with no seconds of a larger one first, and the largest on a fast one.
TEST_F(OnDemandHlsTest, AMasterListStartsOnTheVersionThatTheLinkCarriedLately)
{
    test::DelayingProxy link(newsroom.address());
    newsroom.serve("/picture", {.body = QByteArray(150'000, 'x')});
    const auto fetchPicture = [&] {
        std::optional<http::Result> fetched;
        http::fetch({Url(link.url("/picture"))}, [&](const http::Result& result) { fetched = result; });
        return waitUntil([&] { return fetched.has_value(); }, 30s) && fetched->isSuccess();
    };
    const auto firstHeight = [&] {
        play(Url(link.url(samples::kHlsVideo.path)));
        return waitUntil([&] { return height() > 0; }, 30s) ? height() : 0;
    };

    // 720 kbit/s, which carries the 360p version alone.
    link.setBytesPerSecond(90'000);
    ASSERT_TRUE(fetchPicture());
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(firstHeight(), samples::kHlsHeights[2]);
    ASSERT_TRUE(starts());
    // Its first second comes about as fast as its first segment can, not a larger version's.
    ASSERT_TRUE(waitUntil([&] { return position() >= 1; }, 30s));
    EXPECT_LT(elapsed.elapsed(), 6000);
    // From there on it measures the link itself.
    link.setBytesPerSecond(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return height() == samples::kHlsHeights[0]; }, 30s)) << height();
    player->stop();

    ASSERT_TRUE(fetchPicture());
    EXPECT_EQ(firstHeight(), samples::kHlsHeights[0]);
    EXPECT_EQ(finishes.count(), 0);
}

TEST_F(OnDemandHlsTest, RidesOutAnOutageWhereItStoodButNotAMissingSegment)
{
    test::DelayingProxy link(newsroom.address());
    link.setBytesPerSecond(90'000);
    play(Url(link.url(samples::kHlsVideo.path)));
    ASSERT_TRUE(starts());
    ASSERT_TRUE(waitUntil([&] { return position() >= 2; }, 30s));

    // The network is gone for 20 s: the player stalls where it stood, and goes on from there once it is back.
    link.beginOutage(20s, test::DelayingProxy::Outage::Refusing);
    ASSERT_TRUE(waitUntil([&] { return player->loadState() & MoviePlayer::Stalled; }, 30s));
    const double stood = position();
    ASSERT_TRUE(waitUntil([&] { return !link.isInOutage(); }, 30s));
    ASSERT_TRUE(waitUntil([&] { return position() >= stood + 0.5; }, kStallTimeout));
    EXPECT_LT(position(), stood + 1.5);
    expectLandingAndPlaying(position(), 3s);

    for (const char* version : {"1080p", "720p", "360p"})
        newsroom.setFault(QString("/media/clock/%1/10.ts").arg(version), {.status = 404});
    play(newsroom.url(samples::kHlsVideo.path));
    player->setCurrentPlaybackTime(20.5s);
    ASSERT_TRUE(finishes.waitFor());
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt(),
        int(MoviePlayer::FinishReason::PlaybackError));
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code, int(ErrorCode::Unavailable));
}

TEST_F(OnDemandHlsTest, RidesOutAnOutageBeforeTheFirstPictureButNotAMissingListOrSegment)
{
    // The network goes once the list of versions has come, while the demuxer asks for a version's list.
    test::DelayingProxy link(newsroom.address());
    for (const int height : samples::kHlsHeights)
        newsroom.setFault(versionPath(height, "list.m3u8"), {.stall = true});
    play(Url(link.url(samples::kHlsVideo.path)));
    ASSERT_TRUE(waitUntil(
        [&] {
            return std::ranges::any_of(samples::kHlsHeights,
                [&](int height) { return !newsroom.requests(versionPath(height, "list.m3u8")).isEmpty(); });
        },
        30s));
    link.beginOutage(20s, test::DelayingProxy::Outage::Refusing);
    newsroom.clearFaults();
    ASSERT_TRUE(starts()) << (hasFailed() ? errorCode() : 0);
    EXPECT_FALSE(link.isInOutage());
    expectLandingAndPlaying(position(), 2s);

    // What the server that is there does not have still ends the video: a segment at once, a version's list, of which
    // the demuxer says only that the list of versions is not valid, after a few tries.
    for (const QString file : {"0.ts", "list.m3u8"}) {
        SCOPED_TRACE(file.toStdString());
        newsroom.clearFaults();
        for (const int height : samples::kHlsHeights)
            newsroom.setFault(versionPath(height, file), {.status = 404});
        const auto before = finishes.count();
        play(newsroom.url(samples::kHlsVideo.path));
        ASSERT_TRUE(waitUntil([&] { return finishes.count() > before; }, 20s));
        EXPECT_TRUE(hasFailed());
        if (file.endsWith(".ts")) {
            EXPECT_EQ(errorCode(), int(ErrorCode::Unavailable));
        }
    }
}

TEST_F(OnDemandHlsTest, BeforeTheFirstPictureAWholeStallAllowanceWithoutAByteFails)
{
    test::DelayingProxy link(newsroom.address());
    newsroom.setFault(versionPath(samples::kHlsHeights[0], "list.m3u8"), {.stall = true});
    play(Url(link.url(samples::kHlsVideo.path)));
    ASSERT_TRUE(newsroom.waitForRequests(versionPath(samples::kHlsHeights[0], "list.m3u8"), 1));
    link.beginOutage(1h, test::DelayingProxy::Outage::Refusing);
    newsroom.clearFaults();
    const Seconds quietSince = clock::uptime();
    // The player asks again and again and is refused each time.
    const int tries = link.connectionsMade();
    ASSERT_TRUE(waitUntil([&] { return link.connectionsMade() >= tries + 3; }, 20s));
    constexpr Seconds kMargin = 2s;
    clock::advance(kStallTimeout - kMargin - (clock::uptime() - quietSince));
    test::settle();
    EXPECT_FALSE(hasFailed());
    clock::advance(kMargin);
    ASSERT_TRUE(waitUntil([&] { return hasFailed(); }));
    EXPECT_EQ(errorCode(), int(ErrorCode::TimedOut));
}

TEST_F(OnDemandHlsTest, AfterAFailedRefetchItWaitsLongerAndGoesAtOnceWhenTheNetworkComesBack)
{
    using RealClock = std::chrono::steady_clock;
    test::DelayingProxy link(newsroom.address());
    link.setBytesPerSecond(90'000);
    play(Url(link.url(samples::kHlsVideo.path)));
    ASSERT_TRUE(starts());
    ASSERT_TRUE(waitUntil([&] { return position() >= 2; }, 30s));

    // The tries come in bursts of the demuxer's own, after pauses that grow.
    link.beginOutage(1h, test::DelayingProxy::Outage::Refusing);
    QList<RealClock::time_point> bursts;
    int seen = link.connectionsMade();
    constexpr Seconds kBurst = 0.5s;
    const auto noteTries = [&] {
        if (link.connectionsMade() == seen)
            return false;
        seen = link.connectionsMade();
        if (bursts.isEmpty() || RealClock::now() - bursts.last() > kBurst)
            bursts.append(RealClock::now());
        return false;
    };
    std::ignore = waitUntil(noteTries, 20s);
    ASSERT_GE(bursts.size(), 3);
    for (qsizetype i = 2; i < bursts.size(); ++i)
        EXPECT_GT(bursts[i] - bursts[i - 1], (bursts[i - 1] - bursts[i - 2]) * 1.5) << i;

    // Long enough for the player to notice, and far shorter than the pause it is in.
    const double stood = position();
    http::network::setOffline(true);
    std::ignore = waitUntil([] { return false; }, 1s);
    link.endOutage();
    link.setBytesPerSecond(std::nullopt);
    const int tries = link.connectionsMade();
    http::network::setOffline(false);
    const auto back = RealClock::now();
    ASSERT_TRUE(waitUntil([&] { return link.connectionsMade() > tries; }, 10s));
    EXPECT_LT(RealClock::now() - back, 1.5s);
    ASSERT_TRUE(waitUntil([&] { return position() >= stood + 1; }, kStallTimeout));
    expectLandingAndPlaying(position(), 2s);
}

/// Stops while the stream starts, seeks, changes of version and cut connections, each at another point of the
/// demuxer's exchanges; none may crash, hang or leave a thread behind.
TEST_F(OnDemandHlsTest, StopsSeeksVersionChangesAndCutLinksLeaveNothingBehind)
{
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    test::DelayingProxy link(newsroom.address());
    const Url url(link.url(samples::kHlsVideo.path));
    play(url);
    ASSERT_TRUE(starts());
    player->stop();
    const auto before = threads();

    constexpr int kRounds = 40;
    for (int round = 0; round < kRounds; ++round) {
        link.setBytesPerSecond(round % 4 == 3 ? std::optional<std::int64_t>(60'000) : std::nullopt);
        if (round % 5 == 2)
            link.cutAfter(round * 7919 % 400'000, 2);
        play(url);
        std::ignore = waitUntil([] { return false; }, std::chrono::milliseconds(round * 37 % 400));
        if (round % 3 == 1)
            player->setCurrentPlaybackTime(Seconds(round % 37));
        if (round % 6 == 4)
            link.cutAll();
        std::ignore = waitUntil([] { return false; }, std::chrono::milliseconds(round * 53 % 300));
        player->stop();
    }
    link.reset();
    EXPECT_TRUE(waitUntil([&] { return threads() <= before + 4; }, 40s)) << threads() << " after " << before;

    play(url);
    EXPECT_TRUE(starts());
}

} // namespace
} // namespace vzt::media
