#pragma once

#include "platform/media/packets/AudioPackets.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <memory>
#include <optional>
#include <span>

namespace vzt::media {

/// Splits an MP3, ADTS or MP4 stream into packets as its bytes arrive. The callbacks run inside `parseBytes` and
/// `finish`. One thread at a time, and never the main thread: the first parser can take seconds to open.
class AudioFileStream {
public:
    enum class Property { AudioDataByteCount, ReadyToProducePackets };

    struct Callbacks {
        /// The format is known before the first packets.
        std::function<void(Property)> foundProperty;
        /// Both arguments last only for the call.
        std::function<void(QByteArrayView, std::span<const PacketDescription>)> foundPackets;
    };

    /// The hint counts only when the first bytes do not tell the type. Null when the parsers are not installed.
    static std::unique_ptr<AudioFileStream> open(AudioFileType hint, Callbacks callbacks);
    ~AudioFileStream();

    AudioStatus parseBytes(QByteArrayView bytes, bool isDiscontinuous = false);
    /// Gives out the packets that were held back for lack of what follows them.
    void finish();

    /// The ways in which the packets can be decoded, plainest first. Empty until the parser is ready.
    QList<StreamDescription> formatList() const;
    /// What the decoder needs besides the packets; empty for MP3.
    QByteArray magicCookie() const;
    std::optional<quint32> bitRate() const;
    /// Known only when the stream states it.
    std::optional<quint64> audioDataByteCount() const { return m_audioDataByteCount; }

private:
    class Splitter;

    AudioFileStream(AudioFileType hint, Callbacks callbacks);
    bool skipTags();
    AudioStatus startSplitting();
    void report();

    const AudioFileType m_hint;
    const Callbacks m_callbacks;
    /// What has arrived while the type is still unknown.
    QByteArray m_head;
    qsizetype m_tagBytesLeft = 0;
    std::unique_ptr<Splitter> m_splitter;
    std::optional<quint64> m_audioDataByteCount;
    bool m_isReady = false;
};

} // namespace vzt::media
