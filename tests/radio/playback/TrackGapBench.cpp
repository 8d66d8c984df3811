/*
 * Measures how long playback falls silent when one bulletin follows another. The run signs in
 * anonymously against a test newsroom and starts its news station, then seeks forward in each
 * bulletin and waits for the next to be heard while a sound capture keeps track of the silence.
 * The largest gap is what the bench runner gets.
 */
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

constexpr int kTransitions = 3;

QString currentTid()
{
    const auto track = PlayManagerMarkTwo::instance().currentTrack();
    return track ? orEmpty(track->tid) : QString();
}

// Waiting for the elapsed time to pass 1 means the new bulletin is well under way, so the whole
// change lies inside the capture.
void playUntilHeard(const QString& tid)
{
    auto& manager = PlayManagerMarkTwo::instance();
    bench::runUntil([&] { return currentTid() == tid && manager.isPlaying() && manager.timeElapsed() > 1; });
}

/// In milliseconds: the longest that no player sounded while one bulletin gave way to the next, which bounds the gap
/// at the change. The quiet samples at the ends of the recordings themselves are theirs, not the player's.
double trackGap()
{
    const test::TestNewsroom newsroom;
    bool signedIn = false;
    // The observer must be in place before the sign-in starts, or the notification could pass
    // unheard.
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
        // Playback starts at 5001, so the three rounds wait for 5002, 5003 and 5004.
        const QString next = QString::number(5002 + transition);
        const auto player
            = std::dynamic_pointer_cast<RQAVTrackPlayer>(manager.currentTrackPattern()->currentTrackPlayer());
        player->seekToPosition(0.8f);
        // Cleared after the seek so that silence from an earlier round is not counted again.
        sound.clear();
        playUntilHeard(next);
        const double gap = sound.longestGap().count() * 1000;
        fprintf(stderr, "into %s: %.1f ms without sound\n", qPrintable(next), gap);
        worst = std::max(worst, gap);
    }
    manager.stop();
    return worst;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"track-gap", 100, trackGap}});
}
