#pragma once

#include "platform/media/Types.h"

#include <gst/gst.h>

#include <memory>

/// What the users of GStreamer in this folder share.
namespace vzt::media::gst {

/// Loads GStreamer on the first call, which can take seconds: never call it on the main thread.
void initialise();

struct Unref {
    void operator()(gpointer object) const { gst_object_unref(object); }
};

template <class T>
using Ref = std::unique_ptr<T, Unref>;

/// Takes a floating object, or null.
template <class T>
Ref<T> own(T* object)
{
    return Ref<T>(object ? static_cast<T*>(gst_object_ref_sink(object)) : nullptr);
}

/// Sets a decoder, or the parser before it, up to keep time. Call it on every element that a player plugs in; it
/// leaves the others alone.
void keepTime(GstElement* element);

/// Waits until every sink in `bin` that was just told to play has taken up the sample it held, for a pause in that
/// moment would not hold it. Call it before pausing, off the main thread: it takes a few milliseconds at most.
void awaitWakingSinks(GstElement* bin);

/// Tells an input pad that is fed by hand what is about to come. Takes `caps`.
void beginStream(GstPad* input, GstCaps* caps, GstFormat format);

inline Seconds toSeconds(GstClockTime time)
{
    return std::chrono::nanoseconds(time);
}

/// A floating sink for decoded sound that leads to the speaker, or without a display to the speaker's listeners. Null
/// when a plug-in is missing.
GstElement* makeSpeakerSink();

} // namespace vzt::media::gst
