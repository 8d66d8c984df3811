#pragma once

#include <gst/gst.h>

namespace vzt::media::gst {

/// The element that reads web addresses for every player. It reads through libcurl, which can be cancelled at any
/// moment, and joins the segments of a live stream into one stream, so no player ever needs GStreamer's own HTTP
/// readers (those of this system can crash when a request is cancelled just as its answer arrives).
///
/// A plain answer is read as it stands, from any offset. A live HLS list of segments is read instead as the segments it
/// lists, one after another, following the list for as long as it goes on. A list that has ended and a list of
/// versions pass as they are to GStreamer's HLS demuxer, which seeks in them and chooses among versions.
void registerHttpSource();

inline constexpr const char* kHttpSourceName = "vzthttpsrc";

/// The name of the element message that the element posts, at most five times a second, while bytes or answers arrive.
inline constexpr const char* kArrivalMessage = "vzt-arrival";

/// The name of the element's boolean property that says its server has answered for the address before, as when a
/// player starts again after a failure. A transfer that fails before the server answers is then tried again, as one
/// cut off later is, rather than taken as a server that is not there.
inline constexpr const char* kAnsweredBeforeProperty = "answered-before";

} // namespace vzt::media::gst
