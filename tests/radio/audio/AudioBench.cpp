/*
 * Measures how much more processor time the audio players take than a bare pipeline playing the
 * same bulletin. The bench calls processorRatio(), which sends the clip through each of the four
 * routes in turn and divides the costliest player's time by the bare pipeline's. Each route blocks
 * until its sound has ended, so the costs of two routes do not overlap.
 */
#include "radio/audio/RQAudioPlayer.h"
#include "radio/audio/players/RQAVPlayer.h"
#include "tests/support/media/BarePipeline.h"
#include "tools/bench/Bench.h"
#include "tools/newsroom/media/Media.h"

#include <QFile>

using namespace vzt;
using namespace vzt::radio;

namespace {

// One flag serves both kinds of player, and the waits below watch nothing else for the end. A
// stream error therefore aborts the run instead of leaving the loop waiting for a finish.
struct Listener : RQAVPlayerDelegate, RQAudioPlayerDelegate {
    void rqavPlayerFinishedPlaying(RQAVPlayer&) override { hasFinished = true; }
    void audioPlayerFinishedPlaying() override { hasFinished = true; }
    void audioPlayerStreamError(const QVariantMap&) override { qFatal("The stream player failed."); }

    bool hasFinished = false;
};

using Play = void (*)(const QString& path);

void playBare(const QString& path)
{
    if (!test::playSoundThroughBarePipeline(Url::fromLocalFile(path)))
        qFatal("The bare pipeline failed.");
}

void playThroughMediaPlayer(const QString& path)
{
    const auto listener = std::make_shared<Listener>();
    const auto player = make<RQAVPlayer>(make<RQAVPlayerItem>(Url::fromLocalFile(path)));
    player->setDelegate(listener);
    player->play();
    bench::runUntil([&] { return listener->hasFinished; });
}

void playThroughStreamPlayer(const QString& path)
{
    const auto listener = std::make_shared<Listener>();
    const auto player = make<RQAudioPlayer>();
    player->setAudioDelegate(listener);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    player->loadAudioFile(file, "0", RQAudioPlayerFormat::formatFromType("MP3"));
    player->play();
    // Waiting until the front has let go of its basic player, too, keeps that part of the winding
    // down inside the measured span.
    bench::runUntil([&] { return listener->hasFinished && !player->playerBasic(); });
}

void playThroughLivePlayer(const QString& path)
{
    const auto listener = std::make_shared<Listener>();
    const auto player = make<RQAudioPlayer>();
    player->setAudioDelegate(listener);
    player->loadHLSURL(Url::fromLocalFile(path));
    player->play();
    bench::runUntil([&] { return listener->hasFinished; });
}

/// For one bulletin, after a short clip has loaded the plug-ins.
double processorSecondsOf(const char* name, Play play)
{
    const auto fileOf = [](const auto& clip) { return newsroom::media::filePath(QString(clip.path) + ".mp3"); };
    play(fileOf(newsroom::media::kTone));
    const double seconds = bench::processorSecondsOf([&] { play(fileOf(newsroom::media::kBulletins[0])); });
    fprintf(stderr, "%s: %.1f ms\n", name, seconds * 1000);
    return seconds;
}

/// The costliest player's.
double processorRatio()
{
    const double baseline = processorSecondsOf("bare pipeline", playBare);
    // A braced list is evaluated from left to right, so the players run in this order. With 40 ms
    // for the baseline and 60, 70 and 50 ms for the players, the result is 70 / 40 = 1.75.
    return std::max({processorSecondsOf("media player", playThroughMediaPlayer),
               processorSecondsOf("stream player", playThroughStreamPlayer),
               processorSecondsOf("live player", playThroughLivePlayer)})
        / baseline;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"audio-cpu", 2, processorRatio}});
}
