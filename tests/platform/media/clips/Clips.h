#pragma once

#include "platform/foundation/Files.h"

#include <QString>

/// The media tests' own clips, which the build makes for targets that depend on tests/platform/media/clips. Each is
/// encoded as news services encode theirs: H.264 High profile with B-frames and three references, AAC sound.
namespace vzt::test::clips {

struct Picture {
    int width;
    int height;
};

/// Two seconds, 50 pictures at 25 a second. `kHighPictures` holds the encoder's own reconstruction of each, as planar
/// 4:2:0 in display order.
inline constexpr const char* kHigh = "high.mp4";
inline constexpr const char* kHighPictures = "high.yuv";
inline constexpr Picture kHighSize{640, 360};
inline constexpr int kHighPictureCount = 50;
inline constexpr int kPicturesPerSecond = 25;

/// Twelve seconds of transport stream whose only key frames are at 0 and 10 s, with a tone under it.
inline constexpr const char* kLongGop = "long-gop.ts";

/// Two seconds of 25 interlaced frames a second, top field first, of vertical stripes whose brightness is
/// 128 + 100 sin((x + kStripeShiftPerField n) / kStripeScale) in the nth field: they move by a field's shift 50 times a
/// second, and each frame's two fields lie a shift apart.
inline constexpr const char* kInterlaced = "interlaced.mp4";
inline constexpr double kStripeScale = 8;
inline constexpr double kStripeShiftPerField = 3;

/// Four seconds of a loud 440 Hz tone at 44.1 kHz, in an MP4.
inline constexpr const char* kTone = "tone.m4a";
inline constexpr double kTonePitch = 440;

inline QString path(const char* name)
{
    return files::resourcePath(QStringLiteral("../vztnews-test-clips/") + name);
}

} // namespace vzt::test::clips
