/*
 * Decodes packets and plays them through a GStreamer pipeline that has no source element. The
 * feeder pushes each buffer straight into the decoder's sink pad, so decoding and waiting for the
 * speaker happen on its own thread. State changes from another thread steer the pipeline, and
 * going down to READY is what frees a feeder that is stuck. That also ends the stream, so
 * `beginStream` must come before the next `write`.
 */
#include "platform/media/packets/PacketOutput.h"

namespace vzt::media {
namespace {

GstCaps* capsOf(const StreamDescription& format, const QByteArray& magicCookie)
{
    GstCaps* caps = gst_caps_from_string(format.formatID == AudioFormatID::MPEGLayer3
            ? "audio/mpeg,mpegversion=1,layer=3,parsed=true"
            : "audio/mpeg,mpegversion=4,stream-format=raw,framed=true");
    gst_caps_set_simple(
        caps, "rate", G_TYPE_INT, int(format.sampleRate), "channels", G_TYPE_INT, format.channels, nullptr);
    if (!magicCookie.isEmpty()) {
        GstBuffer* cookie = gst_buffer_new_memdup(magicCookie.constData(), magicCookie.size());
        gst_caps_set_simple(caps, "codec_data", GST_TYPE_BUFFER, cookie, nullptr);
        // The caps hold their own reference to the cookie, so this one is given back.
        gst_buffer_unref(cookie);
    }
    return caps;
}

gst::Ref<GstElement> bestDecoderFor(GstCaps* caps)
{
    GList* all = gst_element_factory_list_get_elements(GST_ELEMENT_FACTORY_TYPE_DECODER, GST_RANK_MARGINAL);
    // Sorting puts the highest rank first, so the head of the list is the preferred decoder.
    GList* fitting = g_list_sort(
        gst_element_factory_list_filter(all, caps, GST_PAD_SINK, false), gst_plugin_feature_rank_compare_func);
    GstElement* decoder = fitting ? gst_element_factory_create(GST_ELEMENT_FACTORY(fitting->data), nullptr) : nullptr;
    gst_plugin_feature_list_free(fitting);
    gst_plugin_feature_list_free(all);
    if (decoder)
        gst::keepTime(decoder);
    return gst::own(decoder);
}

GstClockTime toClockTime(Seconds time)
{
    // Rounded, not cut off: 1152 frames at 44100 Hz last 26122448.98 ns and become 26122449.
    return std::chrono::round<std::chrono::nanoseconds>(time).count();
}

} // namespace

std::unique_ptr<PacketOutput> PacketOutput::open(const StreamDescription& format, const QByteArray& magicCookie)
{
    gst::initialise();
    std::unique_ptr<PacketOutput> output(new PacketOutput(format, magicCookie));
    // The constructor reports failure only by leaving `m_input` empty, be it for want of a
    // decoder, a sink or a link.
    return output->m_input && output->setState(GST_STATE_READY) ? std::move(output) : nullptr;
}

PacketOutput::PacketOutput(const StreamDescription& format, const QByteArray& magicCookie)
    : m_caps(capsOf(format, magicCookie))
    , m_pipeline(gst::own(gst_pipeline_new(nullptr)))
{
    // Nobody reads the bus: a failure shows in `write`.
    const auto drop = [](GstBus*, GstMessage* message, gpointer) {
        // A handler that drops a message must release it too. Without the handler, messages would
        // pile up on the bus.
        gst_message_unref(message);
        return GST_BUS_DROP;
    };
    gst_bus_set_sync_handler(GST_ELEMENT_BUS(m_pipeline.get()), drop, nullptr, nullptr);

    const auto decoder = bestDecoderFor(m_caps);
    const auto sink = gst::own(m_fader.makeSink());
    if (!decoder || !sink)
        return;
    gst_bin_add_many(GST_BIN(m_pipeline.get()), decoder.get(), sink.get(), nullptr);
    if (gst_element_link(decoder.get(), sink.get()))
        m_input.reset(gst_element_get_static_pad(decoder.get(), "sink"));
}

PacketOutput::~PacketOutput()
{
    // GStreamer wants elements in the NULL state before their last reference goes, and the members
    // are released after this body.
    setState(GST_STATE_NULL);
    gst_caps_unref(m_caps);
}

bool PacketOutput::setState(GstState state)
{
    // A change that is still under way counts as success; only a refusal gives false.
    return gst_element_set_state(m_pipeline.get(), state) != GST_STATE_CHANGE_FAILURE;
}

bool PacketOutput::play()
{
    return setState(GST_STATE_PLAYING);
}

bool PacketOutput::pause()
{
    gst::awaitWakingSinks(m_pipeline.get());
    return setState(GST_STATE_PAUSED);
}

void PacketOutput::stop()
{
    setState(GST_STATE_READY);
}

Seconds PacketOutput::runningTime() const
{
    GstState state = GST_STATE_NULL;
    // The zero timeout means the state is read without waiting for a change to finish. Outside
    // PLAYING, the start time holds the running time at which the pipeline was paused.
    gst_element_get_state(m_pipeline.get(), &state, nullptr, 0);
    const GstClockTime time = state == GST_STATE_PLAYING ? gst_element_get_current_running_time(m_pipeline.get())
                                                         : gst_element_get_start_time(m_pipeline.get());
    return GST_CLOCK_TIME_IS_VALID(time) ? gst::toSeconds(time) : Seconds();
}

void PacketOutput::beginStream()
{
    gst::beginStream(m_input.get(), gst_caps_ref(m_caps), GST_FORMAT_TIME);
}

bool PacketOutput::write(QByteArrayView packet, TimeRange time)
{
    GstBuffer* buffer = gst_buffer_new_memdup(packet.data(), packet.size());
    GST_BUFFER_PTS(buffer) = toClockTime(time.start);
    GST_BUFFER_DURATION(buffer) = toClockTime(time.duration);
    // The pad takes the buffer over even when it fails, so there is nothing to release here.
    return gst_pad_chain(m_input.get(), buffer) == GST_FLOW_OK;
}

void PacketOutput::drain()
{
    gst_pad_send_event(m_input.get(), gst_event_new_eos());
}

} // namespace vzt::media
