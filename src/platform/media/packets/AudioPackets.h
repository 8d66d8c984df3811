#pragma once

#include "platform/media/Types.h"

/// What the parser and the output queue of compressed sound share. Neither belongs to the main thread.
namespace vzt::media {

/// The values are four-character codes: "typ?", "dta?", "!dev" and "!dec".
enum class AudioStatus : qint32 {
    Ok = 0,
    UnsupportedFileType = 0x7479703f,
    InvalidFile = 0x6474613f,
    NoOutput = 0x21646576,
    CannotPlay = 0x21646563,
};

enum class AudioFormatID { MPEGLayer3, AAC, HighEfficiencyAAC };

struct StreamDescription {
    double sampleRate = 0;
    AudioFormatID formatID = AudioFormatID::MPEGLayer3;
    int channels = 0;
    /// For packets whose description does not say.
    quint32 framesPerPacket = 0;
};

struct PacketDescription {
    qint64 startOffset = 0;
    quint32 frames = 0;
    quint32 byteSize = 0;
};

} // namespace vzt::media
