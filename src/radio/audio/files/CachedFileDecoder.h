#pragma once

#include "radio/audio/files/BackgroundReader.h"
#include "radio/audio/files/RQAudioPlayerFormat.h"

#include <QFile>

namespace vzt::radio {

class CachedFileDecoder;

/// A copy that has begun ends in exactly one of these, never from inside `beginDecoding`, unless it is cancelled.
class CachedFileDecoderDelegate {
public:
    virtual ~CachedFileDecoderDelegate() = default;

    virtual void cachedFileDecoderFullyDecodedFile(CachedFileDecoder& decoder, const QString& path) = 0;
    /// The copy could not be made, read or written, and has been deleted.
    virtual void cachedFileDecoderDidFail(CachedFileDecoder& decoder) = 0;
};

/// Copies a cached track into a file that a media player can open. The copy lasts as long as this object does.
class CachedFileDecoder : public Object {
public:
    /// `cachedFile` is open for reading, and is copied from its position on.
    CachedFileDecoder(
        std::shared_ptr<QFile> cachedFile, AudioFileType fileType, std::weak_ptr<CachedFileDecoderDelegate> delegate);
    ~CachedFileDecoder() override;

    /// Without a file, nothing happens.
    void beginDecoding();
    /// Stops copying and deletes the copy.
    void cancel();

    /// Empty until `beginDecoding`.
    const QString& decodedFileName() const { return m_decodedFileName; }
    qint64 decodedBytes() const { return m_decodedBytes; }

private:
    void readNextPiece();
    void audioFileReadReady(const BackgroundReader::Piece& piece);
    void fail(const char* reason);

    const std::shared_ptr<QFile> m_cachedFile;
    const AudioFileType m_fileType;
    const std::weak_ptr<CachedFileDecoderDelegate> m_delegate;
    std::shared_ptr<BackgroundReader> m_reader;
    QString m_decodedFileName;
    QFile m_writeStream;
    qint64 m_decodedBytes = 0;
};

} // namespace vzt::radio
