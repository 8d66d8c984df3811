#pragma once

#include "platform/media/Types.h"

namespace vzt::radio {

using media::AudioFileType;

/// What a content type such as "MP3_128" says about the audio.
struct RQAudioPlayerFormat {
    static RQAudioPlayerFormat formatFromType(const QString& type);

    AudioFileType fileType = AudioFileType::Unknown;
    /// Bits per second.
    quint32 bitRate = 0;
    bool forceNativeParsing = true;
    bool useNativeCodec = true;
};

} // namespace vzt::radio
