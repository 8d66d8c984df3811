#include "platform/media/engine/Gst.h"

#include "platform/media/engine/HttpSource.h"

#include <gst/audio/audio.h>
#include <gst/base/gstbasesink.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>

namespace vzt::media::gst {
namespace {

/// Far longer than a sink's thread takes to wake on the busiest machine; only a sink that never wakes waits so long.
constexpr auto kLongestWake = 500ms;
constexpr auto kWakeCheckInterval = 1ms;

/// The general codec collection decodes nearly anything, but the first stream it decodes maps some thirty libraries
/// of it into memory, about 28 MB, for the rest of the run. A small decoder goes ahead of it only where it decodes
/// every stream that it accepts exactly and at least as fast: so AAC and MP3 sound, which then never bring the
/// collection in. H.264 stays with the collection: the small one there takes every profile by its caps, yet decodes
/// B-frames wrong, no interlaced picture at all, and after a seek only key frames, on a single thread.
constexpr std::array kSmallDecoders{"faad", "mpg123audiodec"};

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

/// The AAC decoder gives nothing for the first frame after a start, a seek or a break, and from then on hands out each
/// frame's sound under the time of the frame before it: a frame early, 23 ms at 44.1 kHz, ahead of the pictures.
/// Moving each frame on by its own length before it goes in sets the sound back on its time, and keeps the first frame
/// after an edit list's priming from being cut as though it came before the start. The frame it gave nothing for is
/// then a hole at the start, which a player that follows another would leave unsounded: it is filled with silence,
/// as other decoders fill it with the encoder's quiet priming.
class FrameKeeper {
public:
    static void keep(GstElement* decoder)
    {
        auto* keeper = new FrameKeeper;
        const gst::Ref<GstPad> input(gst_element_get_static_pad(decoder, "sink"));
        const gst::Ref<GstPad> output(gst_element_get_static_pad(decoder, "src"));
        gst_pad_add_probe(input.get(),
            GstPadProbeType(
                GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_EVENT_FLUSH),
            takeInput, keeper, nullptr);
        gst_pad_add_probe(output.get(), GST_PAD_PROBE_TYPE_BUFFER, takeOutput, keeper,
            [](gpointer keeper) { delete static_cast<FrameKeeper*>(keeper); });
    }

private:
    /// Buffers are recycled from thread to thread by GStreamer under locks that the thread sanitizer cannot see, and
    /// elsewhere only GStreamer's own code writes their times; checked here, the writes would pass for races with
    /// whoever held the memory before.
    __attribute__((no_sanitize("thread"))) static GstPadProbeReturn takeInput(
        GstPad*, GstPadProbeInfo* probe, gpointer data)
    {
        auto& keeper = *static_cast<FrameKeeper*>(data);
        if (GstEvent* event = GST_PAD_PROBE_INFO_EVENT(probe); event && (probe->type & GST_PAD_PROBE_TYPE_EVENT_BOTH)) {
            const std::lock_guard lock(keeper.m_mutex);
            if (GST_EVENT_TYPE(event) == GST_EVENT_STREAM_START) {
                keeper.m_start = Start::Stream;
                keeper.m_hasSounded = false;
            } else if (GST_EVENT_TYPE(event) == GST_EVENT_FLUSH_STOP && keeper.m_start != Start::Stream) {
                keeper.m_start = Start::Break;
            }
            return GST_PAD_PROBE_OK;
        }
        GstBuffer* frame = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(probe));
        probe->data = frame;
        bool isMoving = false;
        {
            const std::lock_guard lock(keeper.m_mutex);
            const Start start = std::exchange(keeper.m_start, Start::None);
            const bool isBreak = start == Start::Break || (start == Start::None && GST_BUFFER_IS_DISCONT(frame));
            if (start == Start::Stream || (isBreak && keeper.m_hasSounded)) {
                keeper.m_isMoving = true;
                keeper.m_startTime = GST_BUFFER_PTS(frame);
                keeper.m_startLength = GST_BUFFER_DURATION(frame);
            } else if (isBreak) {
                // Having given nothing yet, the decoder does not start afresh: it sounds this frame, and under its
                // own time. The hole left before a discontinuity is still filled; one before a seek no longer shows.
                keeper.m_isMoving = false;
                if (start == Start::Break)
                    keeper.m_startTime = GST_CLOCK_TIME_NONE;
            }
            isMoving = keeper.m_isMoving;
        }
        if (isMoving && GST_BUFFER_DURATION_IS_VALID(frame)) {
            if (GST_BUFFER_PTS_IS_VALID(frame))
                GST_BUFFER_PTS(frame) += GST_BUFFER_DURATION(frame);
            if (GST_BUFFER_DTS_IS_VALID(frame))
                GST_BUFFER_DTS(frame) += GST_BUFFER_DURATION(frame);
        }
        return GST_PAD_PROBE_OK;
    }

    __attribute__((no_sanitize("thread"))) static GstPadProbeReturn takeOutput(
        GstPad* pad, GstPadProbeInfo* probe, gpointer data)
    {
        auto& keeper = *static_cast<FrameKeeper*>(data);
        GstClockTime start = GST_CLOCK_TIME_NONE;
        GstClockTime length = GST_CLOCK_TIME_NONE;
        {
            const std::lock_guard lock(keeper.m_mutex);
            keeper.m_hasSounded = true;
            start = std::exchange(keeper.m_startTime, GST_CLOCK_TIME_NONE);
            length = keeper.m_startLength;
        }
        GstBuffer* sound = GST_PAD_PROBE_INFO_BUFFER(probe);
        const GstClockTime time = GST_BUFFER_PTS(sound);
        // Only the one frame's hole, where the decoder left it.
        if (!GST_CLOCK_TIME_IS_VALID(start) || !GST_CLOCK_TIME_IS_VALID(time) || !GST_CLOCK_TIME_IS_VALID(length)
            || time <= start || time - start > length)
            return GST_PAD_PROBE_OK;
        GstCaps* caps = gst_pad_get_current_caps(pad);
        GstAudioInfo format;
        const bool isKnown = caps && gst_audio_info_from_caps(&format, caps) && format.rate > 0 && format.bpf > 0
            && format.layout == GST_AUDIO_LAYOUT_INTERLEAVED;
        if (caps)
            gst_caps_unref(caps);
        if (!isKnown)
            return GST_PAD_PROBE_OK;
        const guint64 frames = gst_util_uint64_scale_round(time - start, format.rate, GST_SECOND);
        GstBuffer* filled = gst_buffer_new_allocate(nullptr, frames * format.bpf, nullptr);
        GstMapInfo map;
        gst_buffer_map(filled, &map, GST_MAP_WRITE);
        gst_audio_format_info_fill_silence(format.finfo, map.data, map.size);
        gst_buffer_unmap(filled, &map);
        gst_buffer_copy_into(filled, sound, GST_BUFFER_COPY_FLAGS, 0, 0);
        const GstClockTime soundLength = GST_BUFFER_DURATION(sound);
        filled = gst_buffer_append(filled, sound);
        GST_BUFFER_PTS(filled) = start;
        GST_BUFFER_DURATION(filled)
            = GST_CLOCK_TIME_IS_VALID(soundLength) ? soundLength + (time - start) : GST_CLOCK_TIME_NONE;
        probe->data = filled;
        return GST_PAD_PROBE_OK;
    }

    /// What the decoder makes of the next frame. After a seek's flush or a discontinuity it starts afresh, as at the
    /// start of a stream, but only once it has given sound.
    enum class Start { None, Stream, Break };

    std::mutex m_mutex;
    Start m_start = Start::Stream;
    bool m_hasSounded = false;
    bool m_isMoving = true;
    GstClockTime m_startTime = GST_CLOCK_TIME_NONE;
    GstClockTime m_startLength = GST_CLOCK_TIME_NONE;
};

/// A parser drops the frames that end before its segment starts. A demuxer sends a few of them ahead of a seek point
/// on purpose: each AAC frame's sound is made together with the frame before it, and the small decoder gives nothing
/// for the first frame after a break. Dropped, they leave the frame that holds the seek point as that first frame,
/// and the keeper can only fill it with silence. So the parser is told that the segment starts a little earlier, and
/// what leaves it carries the true segment again: the decoder then clips the frames before the seek point itself.
class LeadKeeper {
public:
    static void keep(GstElement* parser)
    {
        auto* keeper = new LeadKeeper;
        // The probes run on the streaming thread, which takes the keeper up and lets it go under GStreamer's own
        // locks, unseen by the thread sanitizer; handing it over through its mutex both ways shows the order.
        handOver(keeper);
        const gst::Ref<GstPad> input(gst_element_get_static_pad(parser, "sink"));
        const gst::Ref<GstPad> output(gst_element_get_static_pad(parser, "src"));
        if (!input || !output) {
            delete keeper;
            return;
        }
        gst_pad_add_probe(input.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, takeInput, keeper, nullptr);
        gst_pad_add_probe(output.get(), GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM, takeOutput, keeper,
            [](gpointer keeper) { delete handOver(static_cast<LeadKeeper*>(keeper)); });
    }

private:
    static LeadKeeper* handOver(LeadKeeper* keeper)
    {
        const std::lock_guard lock(keeper->m_mutex);
        return keeper;
    }

    /// More than the longest AAC frame, 128 ms at 8 kHz, so the one before the seek point gets through.
    static constexpr GstClockTime kLead = 250 * GST_MSECOND;

    static GstPadProbeReturn takeInput(GstPad*, GstPadProbeInfo* probe, gpointer data)
    {
        auto& keeper = *static_cast<LeadKeeper*>(data);
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(probe);
        if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT)
            return GST_PAD_PROBE_OK;
        const GstSegment* segment = nullptr;
        gst_event_parse_segment(event, &segment);
        const std::lock_guard lock(keeper.m_mutex);
        keeper.m_segment.reset();
        // Backwards, the frames before a point come after it.
        if (segment->format != GST_FORMAT_TIME || segment->rate <= 0)
            return GST_PAD_PROBE_OK;
        const GstClockTime lead = std::min({kLead, segment->start, segment->time});
        if (lead == 0)
            return GST_PAD_PROBE_OK;
        keeper.m_segment = *segment;
        GstSegment earlier = *segment;
        earlier.start -= lead;
        earlier.time -= lead;
        earlier.position = earlier.start;
        probe->data = withSeqnum(gst_event_new_segment(&earlier), event);
        gst_event_unref(event);
        return GST_PAD_PROBE_OK;
    }

    static GstPadProbeReturn takeOutput(GstPad*, GstPadProbeInfo* probe, gpointer data)
    {
        auto& keeper = *static_cast<LeadKeeper*>(data);
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(probe);
        if (GST_EVENT_TYPE(event) != GST_EVENT_SEGMENT)
            return GST_PAD_PROBE_OK;
        const std::lock_guard lock(keeper.m_mutex);
        if (!keeper.m_segment)
            return GST_PAD_PROBE_OK;
        probe->data = withSeqnum(gst_event_new_segment(&*keeper.m_segment), event);
        gst_event_unref(event);
        return GST_PAD_PROBE_OK;
    }

    static GstEvent* withSeqnum(GstEvent* replacement, GstEvent* original)
    {
        gst_event_set_seqnum(replacement, gst_event_get_seqnum(original));
        return replacement;
    }

    std::mutex m_mutex;
    /// The segment as it came, while the parser is told an earlier start.
    std::optional<GstSegment> m_segment;
};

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

void keepTime(GstElement* element)
{
    GstElementFactory* factory = gst_element_get_factory(element);
    const std::string_view kind = factory ? GST_OBJECT_NAME(factory) : "";
    if (kind == "faad")
        FrameKeeper::keep(element);
    else if (kind == "aacparse")
        LeadKeeper::keep(element);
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
