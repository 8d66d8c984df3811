/*
 * Checks how a track player picks a rendition, plays it and keeps its playback figures. One test
 * plays a tone from a test newsroom and waits for the delegate's completion call; the others need
 * no media and drive the player under a frozen clock, start it without an address, or compare
 * computed volumes.
 */
#include "radio/playback/players/TrackPlayer.h"
#include "platform/foundation/Clock.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/items/RQTrack.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/media/Media.h"

namespace vzt::radio {
namespace {

using test::waitUntil;

// The test holds the shared pointer itself, because the player accepts a weak one and need not
// keep its listener alive.
struct Listener : TrackPlayerDelegate {
    void trackPlayerStarted(TrackPlayer&) override { ++starts; }
    void trackPlayerProgressed(TrackPlayer&, double elapsed, double) override { progress.push_back(elapsed); }
    void trackPlayerError(TrackPlayer&, const QVariantMap&) override { ++errors; }
    void trackPlayerCompletedPlayback(TrackPlayer&) override { ++completions; }

    int starts = 0, errors = 0, completions = 0;
    std::vector<double> progress;
};

// Gives one address two renditions, .aac in AACv1_64 and .mp3 in the format passed, so that the
// player has a real choice.
std::shared_ptr<RQTrack> trackAt(const QString& url, const QString& format)
{
    const auto track = make<RQTrack>();
    track->tid = "1";
    track->tlen = "3";
    for (const auto& [address, kind] : {std::pair{url + ".aac", QString("AACv1_64")}, {url + ".mp3", format}}) {
        const auto content = make<RQTrackContent>();
        content->url = address;
        content->format = kind;
        track->contentList.push_back(content);
    }
    return track;
}

TEST(TrackPlayer, TheStreamPlayerPlaysTheChosenRenditionAndReportsHowItWent)
{
    const test::TestNewsroom newsroom;
    const test::SoundCapture sound;
    const auto listener = std::make_shared<Listener>();
    const auto track = trackAt(newsroom.address() + newsroom::media::kTone.path, "MP3_128");
    EXPECT_EQ(TrackPlayer::chosenContent(*track)->format, Settings::sharedSettings().currentAudioFormatTypeString());

    const auto player = make<TrackPlayer>(track, listener);
    player->play();
    // Playback runs on while the test waits, so the figures below are read only once completion
    // has been reported.
    ASSERT_TRUE(waitUntil([&] { return listener->completions == 1; }));
    EXPECT_EQ(listener->starts, 1);
    EXPECT_EQ(listener->errors, 0);
    EXPECT_GT(sound.peak(), 0.3);
    const auto status = player->currentStatus();
    EXPECT_TRUE(status.hasStarted);
    EXPECT_NEAR(status.durationPlayed, 3, 0.5);
    EXPECT_GE(status.startDelayInterval, 0);
    EXPECT_LT(status.startDelayInterval, 5);
    // The pattern matches the .aac and the .mp3 address alike, so a single request shows that the
    // other rendition was not fetched.
    EXPECT_EQ(newsroom.requests(QString(newsroom::media::kTone.path) + ".*").size(), 1);
}

TEST(TrackPlayer, ATrackWithoutAnAddressFailsAtOnce)
{
    const auto listener = std::make_shared<Listener>();
    const auto player = make<TrackPlayer>(make<RQTrack>(), listener);
    player->play();
    // Nothing waits before this check, so the error has to be reported within play() itself.
    EXPECT_EQ(listener->errors, 1);
    EXPECT_TRUE(player->hasFailed());
}

TEST(TrackPlayer, BufferingIsCountedOnlyOnceTheTrackHasStarted)
{
    // The using-declarations make the player's inner steps callable, so the test can stage stalls
    // without any media.
    struct Probe : TrackPlayer {
        using TrackPlayer::beginBuffering;
        using TrackPlayer::reportProgress;
        using TrackPlayer::TrackPlayer;
    };
    clock::setFrozen(true);
    const auto player = make<Probe>(make<RQTrack>(), std::weak_ptr<TrackPlayerDelegate>());
    player->beginBuffering();
    clock::advance(2s);
    // This first report ends the 2 s wait, which belongs to the start. The 1 s wait after it
    // follows a report and does count, giving one event and 1 s.
    player->reportProgress(0.5, 2.5);
    player->beginBuffering();
    clock::advance(1s);
    player->reportProgress(1.5, 1.5);
    clock::setFrozen(false);

    const auto& status = player->playbackStatus();
    EXPECT_EQ(status.numBufferingEvents, 1);
    EXPECT_NEAR(status.bufferingTime, 1, 0.01) << "the wait for the first sound is not a stall";
}

TEST(TrackPlayer, VolumeFollowsTheGainOnlyWithNormalisation)
{
    RQTrack track;
    track.audioGain = -6;
    Prefs::setBoolPref(false, kPrefVolumeNormalization);
    EXPECT_EQ(TrackPlayer::normalisedVolume(track), 1);
    Prefs::setBoolPref(true, kPrefVolumeNormalization);
    // Read as decibels, -6 gives 10^(-6/20) = 0.501; +6 would give about 1.995 and is held at 1.
    EXPECT_NEAR(TrackPlayer::normalisedVolume(track), 0.5, 0.01);
    track.audioGain = 6;
    EXPECT_EQ(TrackPlayer::normalisedVolume(track), 1) << "never louder than full scale";
}

} // namespace
} // namespace vzt::radio
