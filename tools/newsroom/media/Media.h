#pragma once

#include "platform/foundation/Clock.h"

#include <QSize>
#include <QString>

#include <array>

namespace vzt::newsroom {
class Newsroom;
}

/// The videos, streams and sounds that the newsroom serves. Give them out under the plain `address()`, since players
/// know neither adopted hosts nor the certificate.
///
/// The build makes the files only for targets that depend on tools/newsroom/media/samples (tests/support/media does).
namespace vzt::newsroom::media {

struct Clip {
    const char* path;
    /// An encoder's padding makes sound files up to 0.2 s longer.
    Seconds duration;
    const char* title;
};

/// 640 x 360 at 20 pictures a second, with a narrator. Every video here is High profile, with B-frames, three reference
/// pictures and a key picture at least every 40.
constexpr std::array<Clip, 3> kVideos{{
    {"/media/coast.mp4", 12s, "Sea wall repairs begin"},
    {"/media/valley.mp4", 10s, "Valley trail reopens"},
    {"/media/weather.mp4", 14s, "The weekend forecast"},
}};
/// Like the weather, its index is at the end, as a camera leaves it; it is short, so that a test can wait for the whole
/// file on a slow link.
constexpr Clip kIndexAtEnd{"/media/tide.mp4", 5s, "High water at noon"};
constexpr Clip kPreRoll{"/media/pre-roll.mp4", 3s, "Lantern Coffee"};
constexpr Clip kVideo720p{"/media/hd.mp4", 6s, "A morning outdoors"};
/// 640 x 360 in fields, as broadcasters send it: 25 frames a second, each of two fields that a camera took a fiftieth
/// of a second apart, coded frame or field by turns. The sound is 48 kHz stereo.
constexpr Clip kInterlaced{"/media/estuary.mp4", 10s, "A fine weekend for the boats"};
/// As a phone held upright films: 1920 x 1080 on its side, at 20 pictures a second, with the flag that turns it a
/// quarter clockwise to stand 1080 x 1920. Upright, a red band fills the top eighth; sideways, it runs down the left
/// edge.
constexpr Clip kPortrait{"/media/marsh.mp4", 10s, "Dragonflies on the marsh"};
constexpr QSize kPortraitSize{1080, 1920};

/// On demand in HLS, as services send it: a master list of three versions in transport-stream segments of
/// `kLiveSegment`, each from one key picture to the next at the same times in every version, and each sent at the
/// steady rate that its list gives. 20 pictures a second, with a narrator.
constexpr Clip kHlsVideo{"/media/clock/master.m3u8", 40s, "The terminal clock runs again"};
/// The heights of its versions' pictures, in the master list's order: 2.4, 1.1 and 0.4 Mbit/s of picture.
constexpr std::array<int, 3> kHlsHeights{1080, 720, 360};

/// Endless HLS in transport-stream segments of `kLiveSegment`, the picture's each from one key picture to the next: a
/// picture with sound, and sound alone. A fault on "/media/live/*" strikes both.
constexpr const char* kLiveVideo = "/media/live/video.m3u8";
constexpr const char* kLiveAudio = "/media/live/audio.m3u8";
constexpr Seconds kLiveSegment = 2s;

/// Speech. The paths lack an extension: add ".mp3", ".aac" (ADTS) or ".m4a".
constexpr std::array<Clip, 4> kBulletins{{
    {"/media/bulletin-headlines", 12s, "Marrow Bay headlines"},
    {"/media/bulletin-business", 12s, "Business report"},
    {"/media/bulletin-sport", 12s, "Sports desk"},
    {"/media/bulletin-weather", 12s, "Weather and tides"},
}};
/// Also without an extension.
constexpr Clip kAudioAd{"/media/audio-ad", 3s, "Lantern Coffee"};
/// A steady 440 Hz at half of full scale; also without an extension.
constexpr Clip kTone{"/media/tone", 3s, "Tone"};

/// A long tone whose pitch tells the position: it steps up every ten seconds.
constexpr Clip kScale{"/media/scale.mp3", 150s, "Scale"};
constexpr double scalePitchAt(Seconds position)
{
    return 300 + 100 * int(position / 10s);
}

/// Served like a video, but no player can read it.
constexpr const char* kBroken = "/media/broken.mp4";

/// The file behind a path, for playing it without the network.
QString filePath(const QString& path);

void openDesk(Newsroom& newsroom);

} // namespace vzt::newsroom::media
