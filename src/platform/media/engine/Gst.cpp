#include "platform/media/engine/Gst.h"

#include <mutex>

#include <dlfcn.h>

namespace vzt::media::gst {

void initialise()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // The HTTP elements take whichever libsoup the process has loaded, and else version 3. Version 3.2 crashes when
        // a request is cancelled just as its answer arrives, which stopping a stream that is still starting up can do:
        // it closes the answer's body after the request has gone. Version 2.4 does not.
        dlopen("libsoup-2.4.so.1", RTLD_NOW | RTLD_GLOBAL);
        gst_segtrap_set_enabled(false);
        gst_init(nullptr, nullptr);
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
