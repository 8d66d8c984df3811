#pragma once

#include <QByteArray>

namespace vzt::radio {

/// Appends integers of a fixed width, least significant byte first.
namespace RQSerializer {

void serializeULong(QByteArray& data, quint32 value);
void serializeUShort(QByteArray& data, quint16 value);
void serializeSShort(QByteArray& data, qint16 value);
void serializeUByte(QByteArray& data, quint8 value);
void serializeSByte(QByteArray& data, qint8 value);

} // namespace RQSerializer

/// Makes WAV files of a triangle wave.
struct RQToneGenerator {
    static RQToneGenerator generatorWithSilence() { return {}; }
    static RQToneGenerator generatorWithTone(int hertz) { return {hertz}; }

    /// A negative length gives no samples.
    QByteArray generateDataOfLength(float seconds) const;

    /// In hertz. Anything outside 1 to 5512 is silence.
    int tone = 0;
};

} // namespace vzt::radio
