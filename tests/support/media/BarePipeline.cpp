/*
 * Plays one address through a GStreamer playbin3 whose sound ends in a fakesink, blocking the
 * caller until the pipeline reports its end or an error.
 */
#include "tests/support/media/BarePipeline.h"

#include "platform/media/engine/Gst.h"

namespace vzt::test {

bool playSoundThroughBarePipeline(const Url& url)
{
    using media::gst::Ref;

    media::gst::initialise();
    const auto pipeline = media::gst::own(gst_element_factory_make("playbin3", nullptr));
    GstElement* sink = gst_element_factory_make("fakesink", nullptr);
    // A fakesink takes buffers as fast as they come unless `sync` makes each wait for its clock
    // time.
    g_object_set(sink, "sync", true, nullptr);
    g_object_set(pipeline.get(), "uri", qPrintable(url.toString()), "audio-sink", sink, nullptr);
    gst_element_set_state(pipeline.get(), GST_STATE_PLAYING);

    const Ref<GstBus> bus(gst_element_get_bus(pipeline.get()));
    GstMessage* last = gst_bus_timed_pop_filtered(
        bus.get(), GST_CLOCK_TIME_NONE, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    const bool hasEnded = GST_MESSAGE_TYPE(last) == GST_MESSAGE_EOS;
    gst_message_unref(last);
    // GStreamer wants an element in the NULL state before its last reference goes.
    gst_element_set_state(pipeline.get(), GST_STATE_NULL);
    return hasEnded;
}

} // namespace vzt::test
