/*
 * Splits a content type into a name and a bit rate at the first underscore, and falls back to
 * defaults for what it does not recognise.
 */
#include "radio/audio/files/RQAudioPlayerFormat.h"

#include "platform/foundation/Numbers.h"

namespace vzt::radio {

RQAudioPlayerFormat RQAudioPlayerFormat::formatFromType(const QString& type)
{
    constexpr quint32 kDefaultBitRate = 128'000;

    const QString name = type.section('_', 0, 0);
    // "MP3_320" gives 320 and so 320,000 bits per second; a result of zero selects the default
    // rate.
    const quint32 kilobits = intValue(type.section('_', 1));
    RQAudioPlayerFormat format{.bitRate = kilobits != 0 ? kilobits * 1000 : kDefaultBitRate};
    if (name == "MP3")
        format.fileType = AudioFileType::MP3;
    else if (name == "M4Av1" || name == "M4Av2")
        format.fileType = AudioFileType::M4A;
    return format;
}

} // namespace vzt::radio
