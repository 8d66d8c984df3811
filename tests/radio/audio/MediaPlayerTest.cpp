/*
 * Tests the media player, the decoder that copies cached files, the format parser, the suspend
 * preventor, the live stream and the tone player. Most checks pair what a listener was told with
 * what the sound capture heard, since a player may report a state that its sound does not bear
 * out. Many tests freeze the clock and advance it by hand, which makes rates, fades and gaps come
 * out at exact times.
 */
#include "radio/audio/files/CachedFileDecoder.h"
#include "radio/audio/players/RQAVPlayer.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/audio/tones/RQTonePlayer.h"
#include "tests/radio/audio/AudioFixture.h"

namespace vzt::radio {
namespace {

using Status = media::PlayerItem::Status;
using testing::ElementsAre;

// Serves a player and any number of decoders at once. Counters and lists grow over the whole test,
// while loaded and status keep just the latest value.
struct Listener : RQAVPlayerDelegate, CachedFileDecoderDelegate {
    void rqavPlayerBeganBuffering(RQAVPlayer&) override { ++stalls; }
    void rqavPlayerEndedBuffering(RQAVPlayer&) override { ++recoveries; }
    void rqavPlayerLoaded(RQAVPlayer&, float fraction) override { loaded = fraction; }
    void rqavPlayerProgressed(RQAVPlayer&, float seconds) override { progress.push_back(seconds); }
    void rqavPlayerStatusChanged(RQAVPlayer&, Status newStatus) override { status = newStatus; }
    void rqavPlayerRateChange(RQAVPlayer&, float rate) override { rates.push_back(rate); }
    void rqavPlayerFinishedPlaying(RQAVPlayer&) override { ++finishes; }
    void rqavPlayerPaused(RQAVPlayer&) override { ++pauses; }
    void cachedFileDecoderFullyDecodedFile(CachedFileDecoder&, const QString& path) override { copies << path; }
    void cachedFileDecoderDidFail(CachedFileDecoder&) override { ++failedCopies; }

    int stalls = 0, recoveries = 0, finishes = 0, pauses = 0, failedCopies = 0;
    float loaded = 0;
    Status status = Status::Unknown;
    std::vector<float> progress, rates;
    QStringList copies;
};

class MediaPlayerTest : public AudioFixture {
protected:
    // Replaces the player but keeps the listener, so counts from an earlier player carry over into
    // the next one's.
    void open(const Url& url)
    {
        player = make<RQAVPlayer>(make<RQAVPlayerItem>(url));
        player->setDelegate(heard);
    }

    bool opens(const QString& path)
    {
        open(newsroom.url(path));
        return waitUntil([&] { return heard->status == Status::ReadyToPlay && player->currentItem()->duration(); });
    }

    // Leaves 600 ms of fresh sound in the capture. The preroll's callback shows that the player
    // has settled after a seek or a resume; clearing before that could let sound from the old
    // position into the measurement. The flag is shared with the callback, so one that comes after
    // the wait has timed out still has somewhere to write.
    void listenAfresh()
    {
        const auto isSettled = std::make_shared<bool>();
        player->prerollAtRate(1, [isSettled](bool) { *isSettled = true; });
        EXPECT_TRUE(waitUntil([&] { return *isSettled; }));
        sound.clear();
        EXPECT_TRUE(sound.waitFor(600ms));
    }

    // Starts the decoder at once; its outcome reaches the test through the listener. The open mode
    // is a parameter so that a test can pass a file that is open but cannot be read.
    std::shared_ptr<CachedFileDecoder> copy(const QString& path, QIODevice::OpenMode mode, const QString& type = "MP3")
    {
        const auto file = std::make_shared<QFile>(path);
        file->open(mode);
        const auto decoder = make<CachedFileDecoder>(file, RQAudioPlayerFormat::formatFromType(type).fileType, heard);
        decoder->beginDecoding();
        return decoder;
    }

    std::shared_ptr<Listener> heard = std::make_shared<Listener>();
    std::shared_ptr<RQAVPlayer> player;
};

TEST_F(MediaPlayerTest, ATrackPlaysWithProgressAnAudibleCrossfadeAndOneFinish)
{
    ASSERT_TRUE(opens(kToneMp3));
    player->setCrossfadeDuration(1);
    player->play();
    ASSERT_TRUE(waitUntil([&] { return heard->finishes > 0; }));
    const size_t reports = heard->progress.size();
    // Another second after the finish would bring out a second finish or a late progress report.
    clock::advance(1s);

    EXPECT_EQ(heard->finishes, 1);
    EXPECT_EQ(heard->progress.size(), reports);
    EXPECT_TRUE(std::ranges::is_sorted(heard->progress));
    EXPECT_GT(heard->progress.back(), 1);
    EXPECT_NEAR(heard->loaded, 1, 0.05);
    EXPECT_NEAR(sound.frequency(1s, 2s), 440, 2);
    // The fade takes one second, so at 500 ms the tone has reached half of its full peak: 0.5 *
    // 0.5 = 0.25. From 1 s on it stands at 0.5, until it fades again towards the end.
    EXPECT_NEAR(sound.peak(400ms, 500ms), 0.25, 0.06);
    EXPECT_NEAR(sound.peak(1200ms, 1800ms), 0.5, 0.05);
    EXPECT_LT(sound.peak(2800ms), 0.2);

    newsroom.setFault(kToneMp3, {.status = 404});
    open(newsroom.url(kToneMp3));
    // The listener's status still says ReadyToPlay from the first player, so this wait cannot pass
    // before the new player has reported its failure.
    EXPECT_TRUE(waitUntil([&] { return heard->status == Status::Failed; }));
}

TEST_F(MediaPlayerTest, HeldWindingStepsThroughItsRatesAndSeeksLandWhereTheyShould)
{
    ASSERT_TRUE(opens(samples::kScale.path));
    clock::setFrozen(true);
    player->beginFastForward();
    clock::advance(4s);
    // A second call while winding is under way must neither restart the steps nor add one. The ten
    // seconds are three each at rates 4, 8 and 16, then one at 24, which comes to 84 + 24 = 108 s.
    player->beginFastForward();
    clock::advance(6s);
    EXPECT_THAT(heard->rates, ElementsAre(4, 8, 16, 24));
    EXPECT_NEAR(player->currentTime().count(), 3 * (4 + 8 + 16) + 24, 0.1);

    player->beginRewind();
    clock::advance(6s);
    player->endRewind();
    EXPECT_EQ(player->rate(), 1);
    listenAfresh();
    // Rewinding starts again from the lowest rate: three seconds at 4 and three at 8 go back 36 s,
    // from 108 s to 72 s. The pitch of the scale tells which position is really sounding.
    EXPECT_NEAR(sound.frequency(200ms, 600ms), samples::scalePitchAt(108s - 3 * (4s + 8s)), 5);

    player->play();
    player->seekToPosition(0.21f);
    EXPECT_EQ(player->currentTime(), 31s);
    clock::advance(240ms);
    // The list has not been cleared since the test began, so neither the winding nor the seeks
    // have given a progress report.
    EXPECT_TRUE(heard->progress.empty());
    listenAfresh();
    EXPECT_NEAR(sound.frequency(200ms, 600ms), samples::scalePitchAt(31s), 5);

    player->beginRewind();
    // The first six seconds of rewinding would cover 36 s, more than the 31 s or so that lie
    // behind the position, so the start is reached long before the time is up. Arriving there must
    // not count as a finish.
    clock::advance(20s);
    // Landing at the start, the engine plays on for a moment until the pause that follows the seek takes hold.
    EXPECT_NEAR(player->currentTime().count(), 0, 0.1);
    EXPECT_EQ(heard->finishes, 0);
}

TEST_F(MediaPlayerTest, InterruptionsAndLostHeadphonesPause)
{
    ASSERT_TRUE(opens(samples::kScale.path));
    EXPECT_EQ(session.category(), media::AudioSession::Category::Playback);
    session.beginInterruption();
    session.endInterruption();
    // The end of an interruption resumes just what the interruption had paused. Nothing was
    // playing here, so nothing may start.
    EXPECT_FALSE(player->isPlaying());

    player->play();
    session.beginInterruption();
    EXPECT_FALSE(player->isPlaying());
    // isPlaying() turns false at once, but the sound fades first and the rate drops to 0 when the
    // fade is over. The rate can be checked after the pause has been reported, not before.
    ASSERT_TRUE(waitUntil([&] { return heard->pauses == 2; }));
    EXPECT_EQ(player->rate(), 0);
    session.endInterruption();
    listenAfresh();
    EXPECT_GT(sound.peak(300ms), 0.4);

    session.changeRoute(RouteChangeReason::NewDeviceAvailable);
    EXPECT_TRUE(player->isPlaying());
    session.changeRoute(RouteChangeReason::OldDeviceUnavailable);
    EXPECT_FALSE(player->isPlaying());

    player->play();
    session.beginInterruption();
    // With false, the end of the interruption does not ask for playing to resume, so the player
    // stays paused, unlike after the plain call above.
    session.endInterruption(false);
    EXPECT_TRUE(waitUntil([&] { return player->rate() == 0; }));
}

TEST_F(MediaPlayerTest, PlayOvertakesAPauseThatIsStillFading)
{
    ASSERT_TRUE(opens(kToneMp3));
    clock::setFrozen(true);
    player->seekToTime(1500ms);
    player->play();
    bool isComplete = false;
    player->pauseWithCompletionBlock([&] { isComplete = true; });
    clock::advance(200ms);
    EXPECT_FALSE(player->isPlaying());
    // In the middle of the fade the player already counts as paused, yet the engine still runs at
    // rate 1.
    EXPECT_EQ(player->rate(), 1);

    player->play();
    clock::advance(200ms);
    // The completion block runs even though play() has overtaken the pause. The loud last half
    // second shows that the volume came back up and did not stay where the fade had left it.
    EXPECT_TRUE(isComplete);
    ASSERT_TRUE(waitUntil([&] { return heard->finishes == 1; }));
    EXPECT_GT(sound.peak(sound.duration() - 500ms), 0.4);
}

TEST_F(MediaPlayerTest, TheEndOfAStallDoesNotUndoAPause)
{
    newsroom.setFault(kBulletinMp3, {.stallAfter = 20'000});
    open(newsroom.url(kBulletinMp3));
    player->play();
    // The stall shows itself after the sound already received has been played, hence the long
    // limit.
    ASSERT_TRUE(waitUntil([&] { return heard->stalls > 0; }, 60s));
    player->pause();
    ASSERT_TRUE(waitUntil([&] { return heard->pauses == 2; }));

    newsroom.clearFaults();
    ASSERT_TRUE(waitUntil([&] { return heard->recoveries > 0; }));
    EXPECT_EQ(player->rate(), 0);
    EXPECT_FALSE(player->isBuffering());
}

TEST_F(MediaPlayerTest, ACachedFileIsCopiedPlayedAndDeleted)
{
    auto first = copy(samples::filePath(samples::kScale.path), QIODevice::ReadOnly);
    auto second = copy(samples::filePath(QString(samples::kTone.path) + ".m4a"), QIODevice::ReadOnly, "M4Av2_64");
    ASSERT_TRUE(waitUntil([&] { return heard->copies.size() == 2; }));
    // Copies are numbered 1, 3, 5 and so on in the order in which the decoders are made, with an
    // extension that follows the file type.
    EXPECT_THAT(scratchEntries(), ElementsAre("tempCache1.mp3", "tempCache3.m4a"));
    EXPECT_TRUE(files::read(first->decodedFileName()) == contentsOf(samples::kScale.path));

    open(Url::fromLocalFile(second->decodedFileName()));
    player->play();
    ASSERT_TRUE(sound.waitFor(1s));
    EXPECT_NEAR(sound.frequency(300ms, 1s), 440, 2);
    // Each copy lives as long as its decoder: letting go of the last reference deletes the file,
    // even with a player open on it.
    first = second = nullptr;
    EXPECT_THAT(scratchEntries(), ElementsAre());
}

TEST_F(MediaPlayerTest, ACopyThatCannotBeReadCreatedOrWrittenIsAFailure)
{
    const QDir scratch(RQStoragePaths::getFpth1XDirectory());
    // A folder in the place of the second copy keeps it from being created. The third name leads
    // to /dev/full, which opens but refuses every write for lack of space. Both traps rest on the
    // numbering, so the three copies must be started in this order.
    ASSERT_TRUE(scratch.mkpath("tempCache3.mp3"));
    ASSERT_TRUE(QFile::link("/dev/full", scratch.filePath("tempCache5.mp3")));
    const auto unreadable = copy(test::home() + "/track", QIODevice::WriteOnly);
    const auto uncreatable = copy(samples::filePath(kToneMp3), QIODevice::ReadOnly);
    const auto unwritable = copy(samples::filePath(kToneMp3), QIODevice::ReadOnly);

    ASSERT_TRUE(waitUntil([&] { return heard->failedCopies == 3; }));
    EXPECT_THAT(heard->copies, ElementsAre());
    EXPECT_FALSE(QFile::exists(unreadable->decodedFileName()));
}

TEST(RQAudioPlayerFormat, IsReadFromTheContentType)
{
    // The number after the underscore is the bit rate in thousands, and trailing letters are
    // ignored. Without a number it is 128,000. The type is matched by case, so mp3_48 keeps its
    // rate but has an unknown type.
    const std::tuple<const char*, AudioFileType, quint32> rows[] = {
        {"MP3_320", AudioFileType::MP3, 320'000},
        {"MP3_", AudioFileType::MP3, 128'000},
        {"M4Av1_64k", AudioFileType::M4A, 64'000},
        {"mp3_48", AudioFileType::Unknown, 48'000},
        {"", AudioFileType::Unknown, 128'000},
    };
    for (const auto& [type, fileType, bitRate] : rows) {
        EXPECT_EQ(RQAudioPlayerFormat::formatFromType(type).fileType, fileType) << type;
        EXPECT_EQ(RQAudioPlayerFormat::formatFromType(type).bitRate, bitRate) << type;
    }
}

TEST(SuspendPreventor, AGapHoldsExactlyOneBackgroundTask)
{
    clock::setFrozen(true);
    auto& preventor = SuspendPreventor::sharedPreventor();
    preventor.beginPrevent();
    preventor.beginPrevent();
    clock::advance(121s);
    // Two begins are undone by one end: they share a single task and are not counted. The task
    // outlasts the call and is given back when the clock moves on.
    preventor.endPreventAsync();
    test::settle();
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);
    clock::advance(10ms);
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);
}

using LivePlayerTest = AudioFixture;

TEST_F(LivePlayerTest, AStreamPlaysStandsStillWhilePausedAndReportsAnUnderrun)
{
    const auto heard = std::make_shared<AudioListener>();
    const test::NotificationLog underruns(kRQAudioPlayerBufferUnderrun);
    const auto front = make<RQAudioPlayer>();
    front->setAudioDelegate(heard);
    EXPECT_FALSE(front->play());
    front->loadHLSURL(newsroom.url(samples::kLiveAudio));
    EXPECT_FALSE(front->playAtTime(1));
    EXPECT_TRUE(front->play());
    ASSERT_TRUE(sound.waitFor(500ms));
    ASSERT_TRUE(waitUntil([&] { return !heard->progress.empty(); }));

    clock::setFrozen(true);
    front->pause();
    const double elapsed = front->timeElapsed();
    clock::advance(10s);
    EXPECT_TRUE(front->isPaused());
    front->play();
    clock::advance(1s);
    // The ten seconds spent paused must not count: after one more second of playing, progress
    // stands one second past the moment of the pause.
    EXPECT_NEAR(heard->progress.back(), elapsed + 1, 0.01);

    newsroom.setFault("/media/live/*", {.stall = true});
    ASSERT_TRUE(waitUntil([&] { return underruns.count() > 0 && front->isStalled(); }, 60s));
    EXPECT_EQ(underruns.last().userInfo[kAudioPlayerKey].value<std::shared_ptr<RQAudioPlayer>>(), front);
    EXPECT_EQ(heard->finishes, 0);
    newsroom.clearFaults();
}

TEST(Tones, AreTriangleWavesInAWavFile)
{
    const QByteArray wav = RQToneGenerator::generatorWithTone(440).generateDataOfLength(0.5);
    // One second is 22,050 samples of one byte, so half a second is 11,025 bytes, and the header
    // adds 44.
    ASSERT_EQ(wav.size(), 11069);
    EXPECT_EQ(wav.left(44).toHex(),
        "52494646352b000057415645666d7420100000000100010022560000225600000100080064617461112b0000");
    // At 440 Hz a period is about 50 samples. The four indexes are its start, its quarter, its
    // half and its three quarters, where the wave crosses the middle at 128, peaks at 255, crosses
    // again and bottoms out at 1.
    for (const auto& [index, value] : {std::pair{0, 128}, {12, 255}, {25, 128}, {37, 1}})
        EXPECT_EQ(quint8(wav[44 + index]), value);
    for (const int hertz : {0, -5, 6000, 30000})
        EXPECT_EQ(RQToneGenerator{hertz}.generateDataOfLength(1).mid(44), QByteArray(22050, char(128))) << hertz;
}

TEST(Tones, ASeriesSoundsEachToneEvenAfterAStop)
{
    clock::setFrozen(true);
    test::SoundCapture sound;
    const auto player = make<RQTonePlayer>();
    player->playTone(RQToneGenerator::generatorWithTone(440), 0.5, 0.5, 2);
    // The last argument counts repeats, so 2 gives three tones. stop() cuts off the tone at hand
    // but not the series, and the next tone sounds within the second that follows.
    for (int tone = 0; tone < 3; ++tone) {
        ASSERT_TRUE(player->avPlayer()->isPlaying());
        ASSERT_TRUE(waitUntil([&] { return !player->avPlayer()->isPlaying(); }));
        player->stop();
        clock::advance(1s);
    }
    EXPECT_FALSE(player->avPlayer()->isPlaying());
    EXPECT_NEAR(sound.duration().count(), 1.5, 0.01);
    // The period is a whole number of samples, and 22,050 / 50 gives 441 Hz, not 440.
    EXPECT_NEAR(sound.frequency(50ms, 450ms), 441, 2);
    EXPECT_NEAR(sound.peak(), 0.1, 0.01);
}

} // namespace
} // namespace vzt::radio
