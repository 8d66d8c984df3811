#include "platform/foundation/Files.h"
#include "platform/http/Network.h"
#include "platform/media/MoviePlayer.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tests/support/proxy/DelayingProxy.h"
#include "tools/newsroom/media/Media.h"

#include <QFileInfo>

namespace vzt::media {
namespace {

namespace samples = newsroom::media;
using State = MoviePlayer::PlaybackState;
using test::waitUntil;

/// Bytes a second that the clip needs to play as it arrives.
std::int64_t bitrateOf(const samples::Clip& clip)
{
    return std::int64_t(double(QFileInfo(samples::filePath(clip.path)).size()) / clip.duration.count());
}

/// Runs the main loop while the network carries on.
void letRealTimePass(Seconds span)
{
    std::ignore = waitUntil([] { return false; }, span);
}

/// Movies over a link as readers have it, between the player and the newsroom.
class SlowLinkTest : public testing::Test {
protected:
    void play(const samples::Clip& clip)
    {
        player->setContentURL(Url(link.url(clip.path)));
        player->play();
    }

    bool hasFailed() const
    {
        return finishes.count() > m_finishedBefore
            && finishes.last().userInfo[kMoviePlayerPlaybackDidFinishReasonUserInfoKey].toInt()
            == int(MoviePlayer::FinishReason::PlaybackError);
    }
    std::string failure() const
    {
        return finishes.count() > m_finishedBefore
            ? finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().localizedDescription.toStdString()
            : std::string();
    }
    /// Plays on to its end, all of it heard, and says nothing else.
    bool playsToItsEnd(const samples::Clip& clip, Seconds limit)
    {
        const bool ends = waitUntil([&] { return finishes.count() > m_finishedBefore; }, limit);
        EXPECT_TRUE(ends);
        EXPECT_FALSE(hasFailed()) << failure();
        EXPECT_GT(sound.duration(), clip.duration - 1s);
        return ends && !hasFailed();
    }
    /// Lets the link carry some of the movie, and no picture come.
    bool receivesSomeWithoutAPicture(std::int64_t bytes)
    {
        return waitUntil([&] { return link.bytesDelivered() >= bytes; }) && player->playbackState() == State::Stopped;
    }

    /// Forgets the last movie.
    void nextRound()
    {
        player->stop();
        m_finishedBefore = finishes.count();
        sound.clear();
        link.reset();
        newsroom.clearFaults();
        newsroom.clearRequests();
    }

    test::TestNewsroom newsroom;
    test::DelayingProxy link{newsroom.address()};
    test::SoundCapture sound;
    std::shared_ptr<MoviePlayer> player = make<MoviePlayer>();
    test::NotificationLog finishes{kMoviePlayerPlaybackDidFinishNotification};

private:
    int m_finishedBefore = 0;
};

TEST_F(SlowLinkTest, AClipWithItsIndexAtTheEndStartsOnALinkAtHalfItsBitrate)
{
    const auto& clip = samples::kIndexAtEnd;
    link.setBytesPerSecond(bitrateOf(clip) / 2);
    play(clip);
    // Nothing can show before the index at the end has come, and all the while bytes arrive, which puts off the
    // start's deadline.
    ASSERT_TRUE(receivesSomeWithoutAPicture(20'000));
    clock::advance(kMovieStartTimeout + 1s);
    test::settle();
    EXPECT_FALSE(hasFailed());
    EXPECT_TRUE(playsToItsEnd(clip, 60s));
}

TEST_F(SlowLinkTest, ACutTransferGoesOnFromItsLastByte)
{
    for (const auto& clip : {samples::kVideos[0], samples::kIndexAtEnd}) {
        SCOPED_TRACE(clip.path);
        link.cutAfter(40'000, 2);
        play(clip);
        EXPECT_TRUE(playsToItsEnd(clip, 40s));
        const auto requests = newsroom.requests(clip.path);
        ASSERT_GE(requests.size(), 3);
        EXPECT_TRUE(std::ranges::any_of(requests, [](const auto& request) {
            return request.header("Range").startsWith("bytes=") && !request.header("Range").startsWith("bytes=0-");
        }));
        nextRound();
    }
}

TEST_F(SlowLinkTest, AnOutageBeforeTheFirstPictureIsRiddenOut)
{
    const auto& clip = samples::kIndexAtEnd;
    for (const auto outage : {test::DelayingProxy::Outage::Silent, test::DelayingProxy::Outage::Refusing}) {
        SCOPED_TRACE(int(outage));
        link.setBytesPerSecond(bitrateOf(clip) / 2);
        play(clip);
        ASSERT_TRUE(receivesSomeWithoutAPicture(link.bytesDelivered() + 20'000));
        // The network is gone for 20 seconds of the player's time, and a few of real time.
        link.beginOutage(3s, outage);
        letRealTimePass(0.5s);
        clock::advance(20s);
        test::settle();
        EXPECT_FALSE(hasFailed());
        ASSERT_TRUE(waitUntil([&] { return !link.isInOutage(); }));
        link.setBytesPerSecond(std::nullopt);
        EXPECT_TRUE(playsToItsEnd(clip, 30s));
        nextRound();
    }
}

TEST_F(SlowLinkTest, AWholeStallAllowanceWithoutAByteFails)
{
    const auto& clip = samples::kIndexAtEnd;
    link.setBytesPerSecond(bitrateOf(clip) / 2);
    play(clip);
    ASSERT_TRUE(receivesSomeWithoutAPicture(20'000));
    link.beginOutage(1h, test::DelayingProxy::Outage::Refusing);
    const Seconds quietSince = clock::uptime();
    const auto quiet = [&] { return clock::uptime() - quietSince; };
    // Real time passes too, in which the player asks again and again and is refused each time: no answer, no byte.
    constexpr Seconds kAlmost = kStallTimeout - 3s;
    while (quiet() < kAlmost) {
        letRealTimePass(0.3s);
        clock::advance(std::clamp<Seconds>(kAlmost - quiet(), 0s, 1s));
    }
    test::settle();
    EXPECT_FALSE(hasFailed()) << failure();
    EXPECT_GE(link.connectionsMade(), 4);
    clock::advance(kStallTimeout - quiet());
    ASSERT_TRUE(waitUntil([&] { return hasFailed(); }));
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code, int(ErrorCode::TimedOut));
}

TEST_F(SlowLinkTest, ANetworkThatComesBackIsAskedAgainAtOnce)
{
    using RealClock = std::chrono::steady_clock;
    const auto& clip = samples::kIndexAtEnd;
    link.setBytesPerSecond(bitrateOf(clip) / 2);
    play(clip);
    ASSERT_TRUE(receivesSomeWithoutAPicture(20'000));
    link.beginOutage(1h, test::DelayingProxy::Outage::Refusing);
    // The pauses between tries have grown to seconds.
    ASSERT_TRUE(waitUntil([&] { return link.connectionsMade() >= 5; }, 20s));
    const int tries = link.connectionsMade();
    // Long enough for the player to notice, and far shorter than the pause it is in.
    http::network::setOffline(true);
    letRealTimePass(1s);
    link.endOutage();
    link.setBytesPerSecond(std::nullopt);
    http::network::setOffline(false);
    const auto back = RealClock::now();
    ASSERT_TRUE(waitUntil([&] { return link.connectionsMade() > tries; }, 10s));
    EXPECT_LT(RealClock::now() - back, 1.5s);
    EXPECT_TRUE(playsToItsEnd(clip, 30s));
}

TEST_F(SlowLinkTest, AServerWithoutRangesSendsAClipWithItsIndexAtTheEndAgainAfterACut)
{
    for (const auto& clip : {samples::kIndexAtEnd, samples::kVideos[2]}) {
        for (const auto ranges : {newsroom::Ranges::Ignored, newsroom::Ranges::Refused}) {
            SCOPED_TRACE(QString("%1 %2").arg(clip.path).arg(int(ranges)).toStdString());
            newsroom.setFault(clip.path, {.ranges = ranges});
            // The cut comes before the index, and what follows is read on from the start to where it came.
            link.cutAfter(50'000);
            const auto delivered = link.bytesDelivered();
            play(clip);
            EXPECT_TRUE(playsToItsEnd(clip, 40s));
            EXPECT_EQ(newsroom.requests(clip.path).size(), 2);
            EXPECT_GT(link.bytesDelivered() - delivered, QFileInfo(samples::filePath(clip.path)).size() + 50'000);
            nextRound();
        }
    }
}

TEST_F(SlowLinkTest, AServerThatCutsOffAtTheSamePlaceEachTimeIsGivenUpOn)
{
    // Each answer is the whole file, cut off before the index: the tries bring bytes, and never one more.
    const auto& clip = samples::kIndexAtEnd;
    newsroom.setFault(clip.path, {.ranges = newsroom::Ranges::Ignored});
    link.cutAfter(50'000, std::nullopt);
    play(clip);
    ASSERT_TRUE(waitUntil([&] { return hasFailed(); }, 30s));
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code, int(ErrorCode::Unavailable));
    EXPECT_LE(newsroom.requests(clip.path).size(), 8);
}

TEST_F(SlowLinkTest, AFileThatChangesOnTheServerIsNotReadOnFromTheNewOne)
{
    const auto& clip = samples::kVideos[0];
    QByteArray changed = *files::read(samples::filePath(clip.path));
    for (qsizetype i = 100'000; i < changed.size(); ++i)
        changed[i] = char(~changed[i]);
    newsroom.setFault(clip.path, {.stallAfter = 60'000, .times = 1});
    play(clip);
    ASSERT_TRUE(waitUntil([&] { return link.bytesDelivered() >= 60'000; }));
    newsroom.setFault(clip.path, {.body = changed});
    link.cutAll();
    newsroom.release();
    ASSERT_TRUE(waitUntil([&] { return hasFailed() || finishes.count() > 0; }, 30s));
    // What fails is the transfer, before a byte of the new file reaches the decoders.
    ASSERT_TRUE(hasFailed());
    EXPECT_EQ(finishes.last().userInfo[kMoviePlayerErrorUserInfoKey].value<Error>().code, int(ErrorCode::Unavailable))
        << failure();
    EXPECT_GE(newsroom.requests(clip.path).size(), 2);
}

TEST_F(SlowLinkTest, TheLiveStreamsFirstSegmentIsWaitedForWhileItArrives)
{
    // Slower than the stream, and slow enough to split even its list.
    link.setBytesPerSecond(4'000);
    player->setContentURL(Url(link.url(samples::kLiveVideo)));
    player->play();
    ASSERT_TRUE(waitUntil([&] { return link.bytesDelivered() > 8'000; }));
    clock::advance(kMovieStartTimeout + 1s);
    test::settle();
    EXPECT_FALSE(hasFailed());
    link.setBytesPerSecond(std::nullopt);
    EXPECT_TRUE(waitUntil([&] { return player->playbackState() == State::Playing; }));
    EXPECT_TRUE(sound.waitFor(1s));
    EXPECT_EQ(finishes.count(), 0);
}

} // namespace
} // namespace vzt::media
