/*
 * Plays samples served by a test newsroom and judges the result by the sound captured, the end
 * notifications counted and what the item and player report. Tests set up `item` and `player`
 * through `open()` or by hand, and the last one plays bytes from memory instead. Where pitch tells
 * the position, `pitchHeardNext()` prerolls first and then listens, so the player must already
 * have been told to play. Tests that freeze the clock move it by hand, which makes positions plain
 * arithmetic.
 */
#include "platform/media/Player.h"

#include "platform/foundation/Files.h"
#include "platform/media/SoundPlayer.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/OtherHost.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/media/Media.h"

namespace vzt::media {
namespace {

namespace samples = newsroom::media;
using Key = PlayerItem::Key;
using test::waitUntil;

class PlayerTest : public testing::Test {
protected:
    void open(const QString& path)
    {
        item = make<PlayerItem>(newsroom.url(path));
        player = make<Player>(item);
    }

    /// Whether the player became ready, and has finished seeking.
    bool prerolls()
    {
        // Shared with the callback, which may still answer after the wait has timed out and this
        // function has returned. A timeout counts as not ready.
        const auto answer = std::make_shared<std::optional<bool>>();
        player->prerollAtRate(1, [answer](bool isReady) { *answer = isReady; });
        return waitUntil([&] { return answer->has_value(); }) && **answer;
    }

    // Clears the capture only after the preroll, so that sound from before a seek is not measured,
    // and skips the first 200 ms of what follows.
    double pitchHeardNext()
    {
        EXPECT_TRUE(prerolls());
        sound.clear();
        EXPECT_TRUE(sound.waitFor(600ms));
        return sound.frequency(200ms, 600ms);
    }

    // Members are destroyed in reverse order, so the player and item go before the capture and the
    // newsroom they use.
    test::TestNewsroom newsroom;
    test::SoundCapture sound;
    test::NotificationLog ends{kPlayerItemDidPlayToEndTimeNotification};
    std::shared_ptr<PlayerItem> item;
    std::shared_ptr<Player> player;
};

TEST_F(PlayerTest, AnAssetLoadsItsDurationAndPlaysWithoutFetchingAgain)
{
    for (const char* extension : {".mp3", ".aac", ".m4a"}) {
        SCOPED_TRACE(extension);
        const QString path = QString(samples::kTone.path) + extension;
        const auto asset = make<Asset>(newsroom.url(path));
        bool isLoaded = false;
        asset->loadDuration([&] { isLoaded = true; });
        ASSERT_TRUE(waitUntil([&] { return isLoaded; }));
        EXPECT_NEAR(asset->duration().value_or(0s).count(), samples::kTone.duration.count(), 0.3);

        // From here on the server refuses the path, so playback can succeed only with what the
        // asset already holds.
        newsroom.setFault(path, {.status = 500});
        item = make<PlayerItem>(asset);
        player = make<Player>(item);
        std::vector<Key> changes;
        const auto observation = item->observe([&](Key key) { changes.push_back(key); });
        player->seekToTime(2s);
        sound.clear();
        player->play();
        // The log runs on through all three formats, hence one more than the count so far.
        ASSERT_TRUE(ends.waitFor(ends.count() + 1));

        EXPECT_NEAR(sound.frequency(200ms, 800ms), 440, 2);
        EXPECT_NEAR(sound.duration().count(), 1.05, 0.25);
        EXPECT_EQ(player->rate(), 0);
        EXPECT_THAT(changes, testing::IsSupersetOf({Key::Status, Key::LoadedTimeRanges, Key::PlaybackLikelyToKeepUp}));
        EXPECT_THAT(item->loadedTimeRanges(), testing::ElementsAre(TimeRange{0s, *item->duration()}));
    }
}

TEST_F(PlayerTest, AMissingItemFails)
{
    open("/media/missing.mp3");
    player->play();
    // A timeout would give false too; the status and error below show that the failure was
    // reported.
    EXPECT_FALSE(prerolls());
    EXPECT_EQ(item->status(), PlayerItem::Status::Failed);
    EXPECT_TRUE(item->error()->is(kErrorDomain, int(ErrorCode::Unavailable)));
    EXPECT_EQ(player->rate(), 0);
    EXPECT_EQ(ends.count(), 0);
}

TEST_F(PlayerTest, TheAddresssPasswordStaysWithItsHost)
{
    const QString path = "/media/moved.mp3";
    test::OtherHost other;
    newsroom.serve(path, newsroom::Reply::redirect(other.url(path)));
    item = make<PlayerItem>(Url(newsroom.address().replace("http://", "http://reader:secret@") + path));
    player = make<Player>(item);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return !other.requests().isEmpty(); }));

    // Shows that the password was sent at all, without which the loop below would prove nothing.
    EXPECT_FALSE(newsroom.requests(path).first().header("Authorization").isEmpty());
    for (const auto& request : other.requests())
        EXPECT_EQ(request.header("Authorization"), "");
}

TEST_F(PlayerTest, RampsFollowTheItemsTimeAndScaleWithTheVolume)
{
    open(QString(samples::kTone.path) + ".m4a");
    // Given out of order on purpose of time: the rise over 0 to 2 s comes second, the fall from 2
    // to 2.5 s first.
    item->setVolumeRamps({{1, 0, {2s, 500ms}}, {0, 1, {0s, 2s}}});
    player->setVolume(0.5);
    player->seekToTime(1s);
    player->play();
    ASSERT_TRUE(ends.waitFor());

    // Heard times count from the seek to 1 s: 200 ms is item time 1.2 s, so 1.2 / 2 = 0.6; 1250 ms
    // is 2.25 s, halfway down the fall; 1700 ms is past it, where the gain stays 0.
    const std::pair<Seconds, double> gains[] = {{200ms, 0.6}, {900ms, 0.95}, {1250ms, 0.5}, {1700ms, 0}};
    // 0.25 is the peak expected at full gain with the volume at 0.5. The 10 ms window holds about
    // four periods of the 440 Hz tone, enough to catch a crest.
    for (const auto& [heardAt, gain] : gains)
        EXPECT_NEAR(sound.peak(heardAt - 5ms, heardAt + 5ms) / 0.25, gain, 0.1) << heardAt.count();
}

TEST_F(PlayerTest, FastAndNegativeRatesLandWhereThePositionSays)
{
    clock::setFrozen(true);
    open(samples::kScale.path);
    ASSERT_TRUE(prerolls());

    player->setRate(24);
    clock::advance(3s);
    // 3 s at 24 times the speed is 72 s; below, 100 - 16 * 3 gives 52 s.
    EXPECT_NEAR(player->currentTime().count(), 72, 0.2);
    player->play();
    EXPECT_NEAR(pitchHeardNext(), samples::scalePitchAt(72s), 5);

    player->seekToTime(100s);
    player->setRate(-16);
    clock::advance(3s);
    player->play();
    EXPECT_NEAR(pitchHeardNext(), samples::scalePitchAt(52s), 5);

    // 10 s at this rate covers 240 s, past either end of the sample. Running back to the start
    // counts as an end too, and the position stops exactly at the limit.
    for (const float rate : {-24, 24}) {
        const int before = ends.count();
        player->setRate(rate);
        clock::advance(10s);
        EXPECT_EQ(ends.count(), before + 1);
        EXPECT_EQ(player->rate(), 0);
        EXPECT_EQ(player->currentTime(), rate < 0 ? 0s : *item->duration());
    }
}

TEST_F(PlayerTest, StartsAtAHostTimeAndStandsStillWhilePaused)
{
    clock::setFrozen(true);
    open(samples::kScale.path);
    // Item time 31 s is due 5 s from now by the frozen clock, so nothing may sound until the clock
    // is advanced.
    player->setRate(1, 31s, clock::uptime() + 5s);
    ASSERT_TRUE(prerolls());
    EXPECT_FALSE(waitUntil([&] { return sound.duration() > 0s; }, 300ms));
    clock::advance(5s);
    EXPECT_NEAR(pitchHeardNext(), samples::scalePitchAt(31s), 5);

    player->pause();
    const auto standsStill = [&] {
        const Seconds position = player->currentTime();
        return !waitUntil([&] { return player->currentTime() != position; }, 400ms);
    };
    // Retried, since the position may still move for a moment after the pause.
    EXPECT_TRUE(waitUntil(standsStill));
    EXPECT_GT(player->currentTime(), 31.4s);
}

TEST_F(PlayerTest, ReportsWhatHasLoadedAndAnEmptyBuffer)
{
    const QString path = QString(samples::kBulletins[0].path) + ".mp3";
    newsroom.setFault(path, {.stallAfter = 20'000});
    open(path);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return item->isPlaybackBufferEmpty(); }));
    EXPECT_FALSE(item->isPlaybackLikelyToKeepUp());
    // The rate stays as asked while the buffer is empty, so sound resumes below without another
    // `play()`.
    EXPECT_EQ(player->rate(), 1);
    ASSERT_EQ(item->loadedTimeRanges().size(), 1);
    EXPECT_NEAR(item->loadedTimeRanges()[0].end().count(), 3.3, 0.8);

    newsroom.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return item->isPlaybackLikelyToKeepUp(); }));
    EXPECT_FALSE(item->isPlaybackBufferEmpty());
    EXPECT_TRUE(sound.waitFor(sound.duration() + 1s));
}

TEST_F(PlayerTest, ASoundInMemoryPlaysOnceMoreThanItsLoops)
{
    const auto tone = make<SoundPlayer>(files::read(samples::filePath(QString(samples::kTone.path) + ".m4a")).value());
    // One loop means two passes, hence twice the duration below.
    tone->setNumberOfLoops(1);
    tone->play();
    // Bytes that are not audio must leave the player stopped and add nothing to the captured
    // sound.
    const auto noise = make<SoundPlayer>("no sound");
    noise->play();
    ASSERT_TRUE(waitUntil([&] { return !tone->isPlaying() && !noise->isPlaying(); }));
    EXPECT_NEAR(sound.duration().count(), 2 * samples::kTone.duration.count(), 0.3);
    EXPECT_NEAR(sound.frequency(1s, 2s), 440, 2);
}

} // namespace
} // namespace vzt::media
