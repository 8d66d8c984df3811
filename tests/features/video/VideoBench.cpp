/*
 * Compares the processor time of playing one clip in the app's player with that of a bare
 * GStreamer pipeline doing the same decoding and colour conversion. The ratio tells what the
 * player and the drawing of its window add. Both sides read the same local file, so no network has
 * a part in it.
 */
#include "content/model/VZTVideo.h"
#include "features/video/VZTVideoController.h"
#include "features/video/VZTVideoView.h"
#include "platform/foundation/Url.h"
#include "platform/ui/core/Window.h"
#include "tools/bench/Bench.h"
#include "tools/newsroom/media/Media.h"

#include <gst/gst.h>

using namespace vzt;

namespace {

constexpr int kRuns = 3;

Url clip()
{
    return Url::fromLocalFile(newsroom::media::filePath(newsroom::media::kVideo720p.path));
}

/// Decodes the clip in real time and converts its pictures to RGB, for nobody.
void playBare()
{
    // With sync=true both sinks follow the clock, so the clip takes its real length as it does on
    // screen. Without the conversion to BGRx the bare side would be spared work that a picture on
    // screen needs.
    const QString description
        = QStringLiteral(R"(playbin3 uri="%1" audio-sink="fakesink sync=true" )"
                         R"(video-sink="videoconvert ! video/x-raw,format=BGRx ! fakesink sync=true")");
    GstElement* pipeline = gst_parse_launch(qPrintable(description.arg(clip().toString())), nullptr);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // Waits without a time limit for the end of the clip or an error, whichever comes first.
    GstMessage* end = gst_bus_timed_pop_filtered(
        GST_ELEMENT_BUS(pipeline), GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (GST_MESSAGE_TYPE(end) == GST_MESSAGE_ERROR)
        qFatal("The bare pipeline could not play the clip");
    gst_message_unref(end);
    // GStreamer wants a pipeline back in the NULL state before its last reference goes.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

void playOnScreen(ui::Window& window)
{
    const auto video = make<VZTVideo>();
    video->setTitleAttr(newsroom::media::kVideo720p.title);
    video->setUrl(clip().toString());

    const auto player = make<VZTVideoController>(VZTVideoList{video}, QString());
    window.addSubview(player->view());
    player->setAutoPlay(true);
    player->expand(false);
    // Two waits, because before the start the player is not playing either, and the second alone
    // would end at once.
    bench::runUntil([&] { return player->isCurrentlyPlayingVideo(); });
    bench::runUntil([&] { return !player->isCurrentlyPlayingVideo(); });
    player->view()->removeFromSuperview();
}

double videoProcessorRatio()
{
    // Must come before the first pipeline is made.
    gst_init(nullptr, nullptr);
    const auto window = make<ui::Window>();
    window->setBackgroundColor(Qt::white);
    window->makeKeyAndVisible();

    double bare = HUGE_VAL;
    double onScreen = HUGE_VAL;
    for (int run = 0; run < kRuns; ++run) {
        // The two sides take turns, and the least of each is kept, so a disturbed run does not
        // count. With 2 seconds bare and 3 on screen the ratio is 1.5.
        bare = std::min(bare, bench::processorSecondsOf(playBare));
        onScreen = std::min(onScreen, bench::processorSecondsOf([&] { playOnScreen(*window); }));
    }
    window->close();
    return onScreen / bare;
}

} // namespace

int main(int argc, char** argv)
{
    return bench::run(argc, argv, {{"video-cpu", 2, videoProcessorRatio}});
}
