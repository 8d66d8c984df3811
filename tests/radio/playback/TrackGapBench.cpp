#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/playback/PlayManagerMarkTwo.h"
#include "radio/playback/patterns/TrackPattern.h"
#include "radio/playback/players/RQAVTrackPlayer.h"
#include "radio/service/StreamingService.h"
#include "tests/support/media/SoundCapture.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/bench/Bench.h"

using namespace vzt;
using namespace vzt::radio;

namespace {

/// Quieter than this is silence: far below speech, and above the dither of an encoder.
constexpr float kSilence = 0.002f;
constexpr int kTransitions = 3;

QString currentTid()
{
    const auto track = PlayManagerMarkTwo::instance().currentTrack();
    return track ? orEmpty(track->tid) : QString();
}

void playUntilHeard(const QString& tid)
{
    auto& manager = PlayManagerMarkTwo::instance();
    bench::runUntil([&] { return currentTid() == tid && manager.isPlaying() && manager.timeElapsed() > 1; });
}

/// The silence around the longest stretch in which no player sounded, counting the quiet samples on either side.
struct Transition {
    Seconds unsounded{};
    Seconds silence{};
};

Transition transitionIn(const std::vector<media::speaker::Chunk>& chunks)
{
    Transition found;
    std::optional<Seconds> soundedUntil;
    size_t after = 0;
    for (size_t index = 0; index < chunks.size(); ++index) {
        const auto& chunk = chunks[index];
        const Seconds previousEnd = soundedUntil.value_or(chunk.time);
        if (chunk.time - previousEnd > found.unsounded) {
            found.unsounded = chunk.time - previousEnd;
            after = index;
        }
        soundedUntil = std::max(previousEnd, chunk.time + chunk.duration());
    }
    // Walks back to the last loud sample before the stretch, and on to the first one after it.
    std::optional<Seconds> lastLoud, firstLoud;
    for (size_t index = after; index-- > 0 && !lastLoud;) {
        const auto& chunk = chunks[index];
        for (size_t sample = chunk.samples.size(); sample-- > 0;)
            if (std::abs(chunk.samples[sample]) > kSilence) {
                lastLoud = chunk.time + Seconds(double(sample + 1) / chunk.sampleRate);
                break;
            }
    }
    for (size_t index = after; index < chunks.size() && !firstLoud; ++index) {
        const auto& chunk = chunks[index];
        for (size_t sample = 0; sample < chunk.samples.size(); ++sample)
            if (std::abs(chunk.samples[sample]) > kSilence) {
                firstLoud = chunk.time + Seconds(double(sample) / chunk.sampleRate);
                break;
            }
    }
    if (lastLoud && firstLoud)
        found.silence = *firstLoud - *lastLoud;
    return found;
}

/// In milliseconds: the longest that no player sounded while one bulletin gave way to the next. The quiet samples on
/// either side are the recordings' own, with the encoder's padding that the decoder keeps, and are printed apart.
double trackGap()
{
    const test::TestNewsroom newsroom;
    bool signedIn = false;
    Subscription token
        = notifications().observe(kNotifyWSTokenFetchSuccess, [&](const Notification&) { signedIn = true; });
    StreamingService::streamingService().signInAnonymous();
    bench::runUntil([&] { return signedIn; });

    test::SoundCapture sound;
    auto& manager = PlayManagerMarkTwo::instance();
    manager.playObject(RQStation::stationFromId(newsroom::news::kRadioStationId));
    playUntilHeard("5001");

    double worst = 0;
    for (int transition = 0; transition < kTransitions; ++transition) {
        const QString next = QString::number(5002 + transition);
        const auto player
            = std::dynamic_pointer_cast<RQAVTrackPlayer>(manager.currentTrackPattern()->currentTrackPlayer());
        player->seekToPosition(0.8f);
        sound.clear();
        playUntilHeard(next);
        const Transition measured = transitionIn(sound.chunks());
        fprintf(stderr, "into %s: %.1f ms without sound, %.1f ms of silence with the recordings' own\n",
            qPrintable(next), measured.unsounded.count() * 1000, measured.silence.count() * 1000);
        worst = std::max(worst, measured.unsounded.count() * 1000);
    }
    manager.stop();
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"track-gap", 100, trackGap}});
}
