#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

/// Video and sound. Everything here belongs to the main thread unless it says otherwise, and plays in real time
/// whatever the platform clock does. There is no playback on external screens or speakers.
namespace vzt::media {

inline const QString kErrorDomain = QStringLiteral("MediaErrorDomain");

enum class ErrorCode {
    /// No address, or one that is neither http(s) nor a file.
    BadAddress = 1,
    NotConnected,
    /// Missing, refused or cut off.
    Unavailable,
    /// The bytes are not media that can be played here.
    Unplayable,
    /// Nothing arrived for `kStallTimeout`.
    TimedOut,
};

/// How long a player waits for data before it fails, on the platform clock.
constexpr Seconds kStallTimeout = 30s;
/// How long a movie may take to show its first picture while nothing says that it is coming, on the platform clock.
/// The reader is looking at an empty picture meanwhile, so a server that never answers is given up on sooner than a
/// stall once it plays. Any byte or answer that arrives puts it off: from then on only `kStallTimeout` without one
/// ends the wait.
constexpr Seconds kMovieStartTimeout = 12s;

/// The values are the four-character codes "MPG3" and "m4af".
enum class AudioFileType : quint32 { Unknown = 0, MP3 = 0x4d504733, M4A = 0x6d346166 };

struct TimeRange {
    Seconds start{};
    Seconds duration{};

    Seconds end() const { return start + duration; }
    bool operator==(const TimeRange&) const = default;
};

/// A linear change of volume over a span of an item's own time. The volume is 1 before the first ramp, and stays where
/// a ramp left it until the next begins.
struct VolumeRamp {
    float from = 1;
    float to = 1;
    TimeRange range;
};

} // namespace vzt::media
