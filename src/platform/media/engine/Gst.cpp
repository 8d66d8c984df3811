#include "platform/media/engine/Gst.h"

#include "platform/media/engine/HttpSource.h"

#include <gst/base/gstbasesink.h>

#include <array>
#include <mutex>
#include <thread>

namespace vzt::media::gst {
namespace {

/// Far longer than a sink's thread takes to wake on the busiest machine; only a sink that never wakes waits so long.
constexpr auto kLongestWake = 500ms;
constexpr auto kWakeCheckInterval = 1ms;

/// The general codec collection decodes nearly anything, but the first stream it decodes maps some thirty libraries
/// of it into memory, about 28 MB, for the rest of the run. The news's own formats (H.264 video, AAC and MP3 sound)
/// have small decoders of their own, which go first; the collection stays for whatever they do not take.
constexpr std::array kSmallDecoders{"openh264dec", "faad", "mpg123audiodec"};

/// Told to play, a sink lets its thread go on from the sample that it holds, but the thread may not have taken it up
/// yet. Paused in that moment, the sink counts itself still prerolled and forgets that it must wait again: its thread
/// then renders on in real time, and the speaker sounds while paused. A sink that is paused already holds its sample
/// as it should.
bool isWaking(GstBaseSink* sink)
{
    GST_OBJECT_LOCK(sink);
    const bool isPlaying = GST_STATE(sink) == GST_STATE_PLAYING;
    GST_OBJECT_UNLOCK(sink);
    if (!isPlaying)
        return false;
    GST_BASE_SINK_PREROLL_LOCK(sink);
    const bool isWaking = sink->have_preroll && !sink->need_preroll;
    GST_BASE_SINK_PREROLL_UNLOCK(sink);
    return isWaking;
}

} // namespace

void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_segtrap_set_enabled(false);
        gst_init(nullptr, nullptr);
        for (const char* name : kSmallDecoders) {
            // Looking a decoder up leaves its plugin unloaded until a stream needs it.
            if (GstPluginFeature* decoder = gst_registry_lookup_feature(gst_registry_get(), name)) {
                gst_plugin_feature_set_rank(decoder, GST_RANK_PRIMARY + 1);
                gst_object_unref(decoder);
            }
        }
        registerHttpSource();
    });
}

void awaitWakingSinks(GstElement* bin)
{
    const auto giveUpAt = std::chrono::steady_clock::now() + kLongestWake;
    GstIterator* elements = gst_bin_iterate_recurse(GST_BIN(bin));
    GValue value = G_VALUE_INIT;
    for (GstIteratorResult result; (result = gst_iterator_next(elements, &value)) != GST_ITERATOR_DONE;) {
        if (result == GST_ITERATOR_ERROR)
            break;
        // A player plugs elements in and out as it goes. Starting over costs a second look at some sinks, no more.
        if (result == GST_ITERATOR_RESYNC) {
            gst_iterator_resync(elements);
            continue;
        }
        if (auto* element = g_value_get_object(&value); GST_IS_BASE_SINK(element)) {
            while (isWaking(GST_BASE_SINK(element)) && std::chrono::steady_clock::now() < giveUpAt)
                std::this_thread::sleep_for(kWakeCheckInterval);
        }
        g_value_reset(&value);
    }
    g_value_unset(&value);
    gst_iterator_free(elements);
}

void beginStream(GstPad* input, GstCaps* caps, GstFormat format)
{
    GstSegment segment;
    gst_segment_init(&segment, format);
    gst_pad_send_event(input, gst_event_new_stream_start("stream"));
    gst_pad_send_event(input, gst_event_new_caps(caps));
    gst_pad_send_event(input, gst_event_new_segment(&segment));
    gst_caps_unref(caps);
}

} // namespace vzt::media::gst
