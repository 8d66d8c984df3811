/*
 * Tests the stream player from loading to winding down, through its front, RQAudioPlayer, and the
 * RQAudioPlayerBasic that the front makes for each load. The fixture keeps its own reference to
 * the basic player, because the front drops it at the end while tests still ask for its state.
 * Checks cover the sound itself, the states and errors reported, and that neither threads nor
 * spool files are left behind.
 */
#include "platform/foundation/LifeCycle.h"
#include "radio/audio/stream/RQAudioPlayerBasic.h"
#include "tests/radio/audio/AudioFixture.h"

namespace vzt::radio {
namespace {

using State = RQAudioPlayerBasic::State;
using testing::ElementsAre;

/// The threads of the stream player and of its queue.
int audioThreadCount()
{
    // Linux lists each thread of the process here, with its name in comm. A thread may end between
    // the listing and the read; its name then counts as empty and does not match.
    const QDir tasks("/proc/self/task");
    return std::ranges::count_if(tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot), [&](const QString& task) {
        return files::read(tasks.filePath(task + "/comm")).value_or("").startsWith("audio-");
    });
}

class StreamPlayerTest : public AudioFixture {
protected:
    StreamPlayerTest() { front->setAudioDelegate(heard); }

    // Faults go first, so that a held transfer cannot keep the player from ending. windsDown()
    // calls through player, so each test has to load something.
    void TearDown() override
    {
        newsroom.clearFaults();
        front->stop();
        EXPECT_TRUE(windsDown());
    }

    // The basic player is picked up right after loading, as the front may have let go of it by the
    // time a test wants to look at it.
    void load(const Url& url, const QString& duration = "0", const QString& type = "MP3_48")
    {
        front->loadAudioURL(url, duration, RQAudioPlayerFormat::formatFromType(type));
        player = front->playerBasic();
    }

    void load(const QByteArray& data, const QString& type = "MP3_48")
    {
        front->loadAudioData(data, "3", RQAudioPlayerFormat::formatFromType(type));
        player = front->playerBasic();
    }

    bool reaches(State state)
    {
        return waitUntil([&] { return player->state() == state; }, 60s);
    }

    /// Whether the player ends, leaving neither a thread nor its spool.
    bool windsDown()
    {
        const bool isGone = waitUntil([&] { return player->isIdle() && audioThreadCount() == 0; }, 60s);
        // What is still pending on the main loop gets its turn before the scratch folder is
        // inspected.
        test::settle();
        return isGone && scratchEntries().isEmpty();
    }

    // Resets the count of finishes, so that a test can play several clips in a row. The captured
    // sound is not reset; the caller has to clear it between clips. A failed assertion leaves this
    // method but not the test that called it.
    void expectWholeTone()
    {
        ASSERT_TRUE(windsDown());
        EXPECT_THAT(heard->errors, ElementsAre());
        EXPECT_EQ(std::exchange(heard->finishes, 0), 1);
        EXPECT_NEAR(sound.duration().count(), 3.1, 0.12);
        EXPECT_NEAR(sound.frequency(300ms, 2800ms), 440, 2);
    }

    std::shared_ptr<AudioListener> heard = std::make_shared<AudioListener>();
    std::shared_ptr<RQAudioPlayer> front = make<RQAudioPlayer>();
    std::shared_ptr<RQAudioPlayerBasic> player;
};

TEST_F(StreamPlayerTest, SpoolsInSilenceThenPlaysToTheEndThroughItsStates)
{
    const test::NotificationLog changes(kRQAudioPlayerBasicStatusChangedNotification);
    const test::NotificationLog finishes(kRQAudioPlayerFinishedPlayingNotification);
    front->setVolume(0.5);
    load(newsroom.url(kToneMp3), "3");
    ASSERT_TRUE(waitUntil([&] { return heard->downloaded == 1; }));
    // The download is complete, but without play() the data stays in the spool and no sound is
    // made.
    EXPECT_EQ(player->state(), State::WaitingForData);
    EXPECT_TRUE(front->isPaused());
    EXPECT_THAT(scratchEntries(), ElementsAre("pt0", "pt0/file0.dat"));
    EXPECT_EQ(sound.duration(), 0s);

    front->play();
    expectWholeTone();
    // The tone's full peak is 0.5, which the volume of 0.5 halves to 0.25.
    EXPECT_NEAR(sound.peak(1s, 2s), 0.25, 0.03);
    // Starting, waiting for data and for the queue, playing, stopping, stopped, idle.
    EXPECT_EQ(changes.count(), 7);
    EXPECT_EQ(finishes.count(), 1);
    EXPECT_TRUE(std::ranges::is_sorted(heard->progress));
    EXPECT_GT(player->expectedDurationInSeconds(), 3);
    EXPECT_FLOAT_EQ(heard->progress.back(), player->expectedDurationInSeconds());
    EXPECT_FALSE(front->playerBasic());
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);
}

TEST_F(StreamPlayerTest, PlaysAdtsFromMemoryMp4FromAFileAndMp3BehindATagThatLooksLikeSound)
{
    load(contentsOf(QString(samples::kTone.path) + ".aac"), "AAC");
    front->play();
    expectWholeTone();

    sound.clear();
    QFile file(samples::filePath(QString(samples::kTone.path) + ".m4a"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    front->loadAudioFile(file, "3", RQAudioPlayerFormat::formatFromType("M4Av2_64"));
    player = front->playerBasic();
    front->play();
    expectWholeTone();

    sound.clear();
    // The tag is filled with the last 16,384 bytes of another MP3, which hold real sound. A player
    // that looked for frames inside the tag would play a piece of the bulletin and miss both the
    // length and the pitch expected of the tone.
    load(QByteArray::fromHex("49443304000000010000") + contentsOf(kBulletinMp3).right(1 << 14) + contentsOf(kToneMp3));
    front->play();
    expectWholeTone();
}

TEST_F(StreamPlayerTest, ACutTransferResumesAndTheAudioIsComplete)
{
    newsroom.setFault(kToneMp3, {.cutAfter = 7000, .times = 1});
    // The deadline in the URL allows a retry, and the cut happens once. The same cut on a URL
    // without a deadline ends in error 8 further down.
    load(newsroom.url(kToneMp3 + "?e=" + QString::number(qint64(clock::secondsSince1970()) + 1000)));
    front->play();
    expectWholeTone();
    EXPECT_EQ(newsroom.requests(kToneMp3).last().header("Range"), "bytes=7000-");
}

TEST_F(StreamPlayerTest, ASlowTransferBuffersAndGoesOnWithoutLosingSound)
{
    const QByteArray twice = contentsOf(kToneMp3).repeated(2);
    newsroom.serve("/twice.mp3", {.body = twice});
    newsroom.setFault("/twice.mp3", {.stallAfter = 35'000});
    load(newsroom.url("/twice.mp3"));
    front->play();
    ASSERT_TRUE(waitUntil([&] { return heard->underruns == 1; }, 60s));
    EXPECT_TRUE(front->isStalled());
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 1);
    const double stalledAt = front->timeElapsed();
    watchFor(300ms);
    // While the queue is starved, the elapsed time must stand still and not run on with the clock.
    EXPECT_EQ(front->timeElapsed(), stalledAt);

    newsroom.release();
    ASSERT_TRUE(windsDown());
    EXPECT_EQ(heard->finishes, 1);
    // Two tones of about 3.1 s each; a gap in the data must cost no sound.
    EXPECT_NEAR(sound.duration().count(), 6.2, 0.2);
}

TEST_F(StreamPlayerTest, PlaysOnlyWhileNoReasonToPauseIsLeft)
{
    load(newsroom.url(samples::kScale.path));
    front->play();
    ASSERT_TRUE(sound.waitFor(300ms));
    ASSERT_TRUE(reaches(State::Playing));

    front->pause();
    front->pause();
    // A second pause adds no new reason and so reports no change.
    EXPECT_EQ(heard->stateChanges, 1);
    const double pausedAt = front->timeElapsed();
    const Seconds soundSoFar = sound.duration();
    watchFor(500ms);
    EXPECT_EQ(front->timeElapsed(), pausedAt);
    // A little sound that was already on its way may still come out after the pause.
    EXPECT_LT(sound.duration() - soundSoFar, 200ms);

    session.beginInterruption();
    session.endInterruption();
    // The interruption's reason to pause is gone, but the listener's own pause() still stands.
    // After play() takes that one away, the next interruption can end in Playing.
    EXPECT_EQ(player->state(), State::Paused);
    front->play();
    session.beginInterruption();
    EXPECT_EQ(player->state(), State::Paused);
    session.endInterruption();
    EXPECT_EQ(player->state(), State::Playing);

    session.beginInterruption();
    session.endInterruption(false);
    // Ending with false leaves the player paused until play() is called again.
    EXPECT_TRUE(front->isPaused());
    front->play();
    EXPECT_TRUE(waitUntil([&] { return front->timeElapsed() > pausedAt + 0.3; }));
    session.changeRoute(RouteChangeReason::OldDeviceUnavailable);
    EXPECT_EQ(player->state(), State::Paused);
}

TEST_F(StreamPlayerTest, ADelayedStartWaitsAndARestartKeepsTheQueuedSound)
{
    load(contentsOf(kToneMp3));
    const Seconds askedAt = std::chrono::steady_clock::now().time_since_epoch();
    EXPECT_TRUE(front->playAtTime((clock::uptime() + 1s).count()));
    ASSERT_TRUE(sound.waitFor(1s));
    // One second of waiting and about one second of sound put the last chunk near 2 s after the
    // request; 1.8 s leaves some slack. Without the wait it would come much sooner.
    EXPECT_GT(sound.chunks().back().time - askedAt, 1800ms);

    const double restartedAt = front->timeElapsed();
    EXPECT_NEAR(restartedAt, sound.duration().count(), 0.5);
    // Sound that was queued but not yet played must survive the restart. Losing it would shorten
    // the total, and repeating it would lengthen it.
    player->internalRestartAtCurrentPacket();
    ASSERT_TRUE(windsDown());
    EXPECT_EQ(heard->finishes, 1);
    EXPECT_NEAR(sound.duration().count(), 3.2, 0.3);
    EXPECT_GT(heard->progress.back(), 2.8);
}

TEST_F(StreamPlayerTest, BadInputGivesItsErrorCodeOnce)
{
    // Waits until the front has dropped its player, then takes the errors out of the list, so that
    // each case sees just its own. The list must hold exactly one, whatever else fails while the
    // player winds down.
    const auto expectError = [&](const Url& url, const QString& type, int code, const QString& identifier) {
        SCOPED_TRACE(url.toString().toStdString());
        load(url, "0", type);
        front->play();
        ASSERT_TRUE(waitUntil([&] { return !front->playerBasic(); }));
        EXPECT_THAT(
            std::exchange(heard->errors, {}), ElementsAre(QVariantMap{{"errorCode", code}, {"errorId", identifier}}));
    };
    newsroom.serve("/page", {.body = QByteArray("<p>Not sound.</p>").repeated(500)});
    // The body is playable, so the error must come from the status alone.
    newsroom.serve("/busy", {.body = contentsOf(kToneMp3), .status = 503});
    newsroom.setFault(kToneMp3, {.cutAfter = 7000});

    expectError(newsroom.url("/missing"), "MP3", 2, kRQAudioPlayerError_Network_FileNotFound);
    expectError(newsroom.url("/busy"), "MP3", 1, kRQAudioPlayerError_Network_CouldNotConnect);
    expectError(newsroom.url(kToneMp3), "MP3", 8, kRQAudioPlayerError_Unknown);
    // The same page fails with a different code depending on the type it is declared to have.
    expectError(newsroom.url("/page"), "M4Av2", 5, kRQAudioPlayerError_Unknown);
    expectError(newsroom.url("/page"), "MP3", 14, kRQAudioPlayerError_Unknown);
    expectError(Url("file:///etc/hostname"), "MP3", 1, kRQAudioPlayerError_Network_CouldNotConnect);

    newsroom::Newsroom stranger;
    expectError(Url(stranger.secureAddress() + kToneMp3), "MP3", 1, kRQAudioPlayerError_Network_CouldNotConnect);
    // The connection fails before a request is made, so the stranger's log stays empty. After
    // stop() nobody answers at its address at all.
    EXPECT_TRUE(stranger.requests().isEmpty());
    stranger.stop();
    expectError(stranger.url(kToneMp3), "MP3", 1, kRQAudioPlayerError_Network_CouldNotConnect);
    EXPECT_EQ(sound.duration(), 0s);
    EXPECT_EQ(heard->finishes, 0);
}

TEST_F(StreamPlayerTest, AStopOrAnErrorEndsThePlayerInAnyState)
{
    const auto playing = [&] {
        front->play();
        EXPECT_TRUE(reaches(State::Playing));
    };
    // Each way brings a freshly loaded player into one situation before it is ended; the first
    // ends it straight after loading. Five ways, each once stopping and once failing, make ten
    // runs.
    const std::function<void()> ways[] = {
        [] {},
        [&] { EXPECT_TRUE(reaches(State::WaitingForData)); },
        playing,
        // With every buffer in the queue, and the filler waiting for one.
        [&] {
            playing();
            front->pause();
            watchFor(200ms);
        },
        // With a queue that has never started, filled by the spool's own thread.
        [&] {
            EXPECT_TRUE(reaches(State::WaitingForData));
            // Starting the basic player directly, past the front, fills the queue without letting
            // it play, so it comes to rest in Paused.
            player->start();
            EXPECT_TRUE(reaches(State::Paused));
        },
    };
    for (const bool fails : {false, true}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(testing::Message() << "way " << &way - ways << (fails ? ", failing" : ", stopping"));
            load(newsroom.url(samples::kScale.path));
            way();
            if (fails) {
                player->failWithErrorCode(AudioError::QueuePause);
                // The first error stands: the second must neither replace the code nor be
                // reported.
                player->failWithErrorCode(AudioError::QueueStart);
            } else {
                front->stop();
            }
            // Waiting here for threads and spool to be gone keeps one run from disturbing the
            // next.
            ASSERT_TRUE(windsDown());
            EXPECT_EQ(player->errorCode(), fails ? AudioError::QueuePause : AudioError::None);
            EXPECT_EQ(std::exchange(heard->errors, {}).size(), int(fails));
        }
    }
    // Neither a stop nor an error may pass for a finish.
    EXPECT_EQ(heard->finishes, 0);
}

} // namespace
} // namespace vzt::radio
