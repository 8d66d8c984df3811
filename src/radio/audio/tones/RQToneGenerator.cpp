/*
 * Builds a complete WAV file in memory: a 44-byte header followed by one unsigned byte per sample.
 * generateDataOfLength derives the sample count and the wave's period, writes the header and then
 * asks triangleAt for the height of each sample. The serializers build on one another down to
 * serializeUByte, so they share one byte order.
 */
#include "radio/audio/tones/RQToneGenerator.h"

#include <cstdlib>

namespace vzt::radio {

// 0x12345678 is appended as 78 56 34 12.
void RQSerializer::serializeULong(QByteArray& data, quint32 value)
{
    serializeUShort(data, quint16(value));
    serializeUShort(data, quint16(value >> 16));
}

void RQSerializer::serializeUShort(QByteArray& data, quint16 value)
{
    serializeUByte(data, quint8(value));
    serializeUByte(data, quint8(value >> 8));
}

void RQSerializer::serializeSShort(QByteArray& data, qint16 value)
{
    serializeUShort(data, quint16(value));
}

void RQSerializer::serializeUByte(QByteArray& data, quint8 value)
{
    data.append(char(value));
}

void RQSerializer::serializeSByte(QByteArray& data, qint8 value)
{
    serializeUByte(data, quint8(value));
}

namespace {

using namespace RQSerializer;

constexpr int kSampleRate = 22050;
constexpr int kZeroLine = 128;
constexpr int kPeak = 127;

/// For one channel of 8-bit samples.
QByteArray headerFor(quint32 sampleCount)
{
    // What follows the RIFF size field, apart from the samples: 4 bytes for "WAVE", 8 + 16 for the
    // format block and 8 for the head of the data block.
    constexpr quint32 kRestOfHeader = 36;
    constexpr quint32 kFormatBlockLength = 16;
    constexpr quint16 kLinearSamples = 1;
    constexpr quint16 kChannels = 1;
    constexpr quint16 kBytesPerFrame = 1;

    QByteArray data("RIFF");
    serializeULong(data, sampleCount + kRestOfHeader);
    data += "WAVEfmt ";
    serializeULong(data, kFormatBlockLength);
    serializeUShort(data, kLinearSamples);
    serializeUShort(data, kChannels);
    serializeULong(data, kSampleRate);
    serializeULong(data, kSampleRate * kBytesPerFrame);
    serializeUShort(data, kBytesPerFrame);
    serializeUShort(data, 8 * kBytesPerFrame);
    data += "data";
    serializeULong(data, sampleCount);
    return data;
}

// At 440 hertz the period is 22050 / 440 = 50 samples, so half is 25 and quarter 12. Sample 6
// gives 63, sample 12 the peak of 127 and sample 37 gives -127.
int triangleAt(int sample, int period)
{
    const int half = period / 2;
    const int quarter = period / 4;
    // Covers a period of 0 to 3 and keeps the divisions below from dividing by zero.
    if (quarter <= 0)
        return 0;
    const int phase = sample % period;
    // Multiplies before dividing, as the integer quotient alone would lose the slope.
    const int height = (quarter - std::abs(phase % half - quarter)) * kPeak / quarter;
    switch (phase / half) {
    case 0: return height;
    case 1: return -height;
    default: return 0; // The last sample of an odd period.
    }
}

} // namespace

QByteArray RQToneGenerator::generateDataOfLength(float seconds) const
{
    // Half a second gives 11025 samples and a file of 11069 bytes.
    const int sampleCount = seconds > 0 ? int(seconds * kSampleRate) : 0;
    const int period = tone > 0 ? kSampleRate / tone : 0;
    QByteArray data = headerFor(sampleCount);
    data.reserve(data.size() + sampleCount);
    // 128 plus or minus 127 stays within 1 to 255, so the cast loses nothing.
    for (int sample = 0; sample < sampleCount; ++sample)
        serializeUByte(data, quint8(kZeroLine + triangleAt(sample, period)));
    return data;
}

} // namespace vzt::radio
