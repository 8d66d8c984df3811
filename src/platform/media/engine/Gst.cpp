#include "platform/media/engine/Gst.h"

#include "platform/media/engine/HttpSource.h"

#include <mutex>

namespace vzt::media::gst {

void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        gst_segtrap_set_enabled(false);
        gst_init(nullptr, nullptr);
        registerHttpSource();
    });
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
