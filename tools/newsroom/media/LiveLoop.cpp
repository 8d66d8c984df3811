/*
 * Plays eight stored transport stream segments as an endless live stream. The playlist derives its
 * sequence numbers from the time since the start, and `segment` maps such a number to a stored
 * file and a round. It then moves the packets' counters and times on by that many rounds, so that
 * each round continues the one before.
 */
#include "tools/newsroom/media/LiveLoop.h"

#include "platform/foundation/Files.h"
#include "tools/newsroom/media/Media.h"

namespace vzt::newsroom::media {
namespace {

constexpr int kSegmentsPerRound = 8;
constexpr int kSegmentsListed = 20;
/// 16 s on the transport stream's clock of 90 kHz.
constexpr quint64 kTicksPerRound = 16 * 90'000;

/// One packet of a transport stream, edited in place.
class Packet {
public:
    static constexpr int kSize = 188;

    explicit Packet(char* bytes)
        : m_bytes(reinterpret_cast<uchar*>(bytes))
    {
    }

    int stream() const { return (m_bytes[1] & 0x1f) << 8 | m_bytes[2]; }
    bool hasPayload() const { return m_bytes[3] & 0x10; }
    // Wraps within the low four bits and keeps the flags above them: 14 advanced by 5 gives 3.
    void advanceCounter(qint64 packets) { m_bytes[3] = (m_bytes[3] & 0xf0) | ((m_bytes[3] + packets) & 0x0f); }

    void delay(quint64 ticks)
    {
        const bool hasAdaptation = m_bytes[3] & 0x20;
        const bool hasClockReference = hasAdaptation && m_bytes[4] > 0 && m_bytes[5] & 0x10;
        if (hasClockReference)
            delayClockReference(m_bytes + 6, ticks);

        // The adaptation field's length byte does not count itself: a length of 7 puts the payload
        // at 4 + 7 + 1 = 12.
        uchar* payload = m_bytes + 4 + (hasAdaptation ? m_bytes[4] + 1 : 0);
        const bool startsUnit = m_bytes[1] & 0x40;
        // Tables set the unit flag too, but they lack the start code 0, 0, 1 and carry no such
        // times.
        if (!startsUnit || payload[0] != 0 || payload[1] != 0 || payload[2] != 1)
            return;
        const bool hasPresentationTime = payload[7] & 0x80;
        const bool hasDecodingTime = payload[7] & 0x40;
        if (hasPresentationTime)
            delayTimeStamp(payload + 9, ticks);
        if (hasDecodingTime)
            delayTimeStamp(payload + 14, ticks);
    }

private:
    static constexpr int kFieldSize = 5;
    // Times wrap at 33 bits, after about 26.5 hours.
    static constexpr quint64 kTimeMask = (1ull << 33) - 1;

    static quint64 read(const uchar* field)
    {
        quint64 bits = 0;
        for (int index = 0; index < kFieldSize; ++index)
            bits = bits << 8 | field[index];
        return bits;
    }

    static void write(uchar* field, quint64 bits)
    {
        for (int index = kFieldSize - 1; index >= 0; --index, bits >>= 8)
            field[index] = uchar(bits);
    }

    /// The time is the field's top 33 bits.
    static void delayClockReference(uchar* field, quint64 ticks) { write(field, read(field) + (ticks << 7)); }

    /// The time lies in runs of 3, 15 and 15 bits, each followed by a marker bit.
    static void delayTimeStamp(uchar* field, quint64 ticks)
    {
        // Keeps the four prefix bits and the markers at bits 32, 16 and 0.
        constexpr quint64 kPrefixAndMarkers = 0xf1'0001'0001;
        constexpr quint64 kRun = 0x7fff;
        const quint64 bits = read(field);
        const quint64 time
            = (((bits >> 33 & 7) << 30 | (bits >> 17 & kRun) << 15 | (bits >> 1 & kRun)) + ticks) & kTimeMask;
        write(field, (bits & kPrefixAndMarkers) | (time >> 30) << 33 | (time >> 15 & kRun) << 17 | (time & kRun) << 1);
    }

    uchar* m_bytes;
};

template <class Visit>
void forEachPacket(QByteArray& segment, Visit visit)
{
    // An incomplete packet at the end is left alone. The non-const `data` detaches a shared array,
    // so editing a copy leaves the stored segment as it was.
    for (qsizetype offset = 0; offset + Packet::kSize <= segment.size(); offset += Packet::kSize)
        visit(Packet(segment.data() + offset));
}

} // namespace

LiveLoop::LiveLoop(QString name)
    : m_name(std::move(name))
{
}

QByteArray LiveLoop::playlist() const
{
    // Counts whole segments: at 2 s each, 33 s gives 16, and the list runs from 16 to 35.
    const auto first = qint64((std::chrono::steady_clock::now() - m_start) / kLiveSegment);
    QString text
        = QStringLiteral("#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:%1\n").arg(first);
    for (qint64 sequence = first; sequence < first + kSegmentsListed; ++sequence)
        text += QStringLiteral("#EXTINF:%1,\n%2/%3.ts\n").arg(kLiveSegment.count()).arg(m_name).arg(sequence);
    return text.toUtf8();
}

QByteArray LiveLoop::segment(qint64 sequence)
{
    // Concurrent first calls wait here until one has read the files.
    std::call_once(m_read, [this] { readSegments(); });
    // Sequence 19 is file 3 in round 2, so its times move by 32 s.
    const qint64 round = sequence / kSegmentsPerRound;
    QByteArray segment = m_segments[sequence % kSegmentsPerRound];
    forEachPacket(segment, [&](Packet packet) {
        // The counter repeats every 16, so the round's remainder gives the same result as the
        // round and keeps the product small.
        packet.advanceCounter(round % 16 * m_packetsPerRound.value(packet.stream()));
        packet.delay(round * kTicksPerRound);
    });
    return segment;
}

void LiveLoop::readSegments()
{
    for (int index = 0; index < kSegmentsPerRound; ++index) {
        const QString path = filePath(QStringLiteral("/media/live/%1-%2.ts").arg(m_name).arg(index));
        // Only packets with a payload move the counter. An unreadable file leaves an empty
        // segment, so the others keep their index.
        forEachPacket(m_segments.emplace_back(files::read(path).value_or(QByteArray())),
            [this](Packet packet) { m_packetsPerRound[packet.stream()] += packet.hasPayload(); });
    }
}

} // namespace vzt::newsroom::media
