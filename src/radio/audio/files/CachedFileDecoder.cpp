/*
 * Copies an open cached file, byte for byte, into a temporary file and hands its path to the
 * delegate. Each piece read in the background is written before the next is requested, so pieces
 * stay in order and only one is in flight.
 */
#include "radio/audio/files/CachedFileDecoder.h"

#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/log/RQLogger.h"

#include <QDir>

namespace vzt::radio {
namespace {

QString nextCopyPath(AudioFileType fileType)
{
    static std::atomic<int> counter = 0;
    // Steps by two from 1, so names run tempCache1, tempCache3, tempCache5; the atomic counter
    // keeps them distinct across threads.
    const int instanceNumber = counter.fetch_add(2) + 1;
    return QDir(RQStoragePaths::getFpth1XDirectory())
        .filePath(stringWithFormat("tempCache%d.%@", {instanceNumber, fileType == AudioFileType::M4A ? "m4a" : "mp3"}));
}

} // namespace

CachedFileDecoder::CachedFileDecoder(
    std::shared_ptr<QFile> cachedFile, AudioFileType fileType, std::weak_ptr<CachedFileDecoderDelegate> delegate)
    : m_cachedFile(std::move(cachedFile))
    , m_fileType(fileType)
    , m_delegate(std::move(delegate))
{
}

// Deletes the copy even after success, so the delegate must keep the decoder for as long as it
// needs the file.
CachedFileDecoder::~CachedFileDecoder()
{
    cancel();
}

void CachedFileDecoder::beginDecoding()
{
    if (!m_cachedFile) {
        RQ_ERROR(CachedFileDecoder, "Nil filename, nothing to decode");
        return;
    }
    // A second run reuses the path and overwrites the earlier copy.
    if (m_decodedFileName.isEmpty())
        m_decodedFileName = nextCopyPath(m_fileType);
    QDir().mkpath(RQStoragePaths::getFpth1XDirectory());

    // A stream that does not open is reported with the first piece.
    m_writeStream.close();
    m_writeStream.setFileName(m_decodedFileName);
    // Unbuffered, so a failed write shows in the count `write` returns and not in a later flush.
    m_writeStream.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    m_decodedBytes = 0;
    m_reader = make<BackgroundReader>(*m_cachedFile);
    readNextPiece();
}

void CachedFileDecoder::cancel()
{
    // Dropping the reader also drops its pending completion, so no piece arrives after the stream
    // closes.
    m_reader.reset();
    m_writeStream.close();
    if (!m_decodedFileName.isEmpty())
        QFile::remove(m_decodedFileName);
}

void CachedFileDecoder::readNextPiece()
{
    m_reader->readInBackgroundAndNotify(
        guarded(this, [this](const BackgroundReader::Piece& piece) { audioFileReadReady(piece); }));
}

void CachedFileDecoder::audioFileReadReady(const BackgroundReader::Piece& piece)
{
    if (!m_writeStream.isOpen())
        return fail("Could not create file for decoding");
    if (!piece)
        return fail("Could not read the cached file");

    if (!piece->isEmpty()) {
        // The file itself goes on after a short write, so a short count is a failure.
        if (m_writeStream.write(*piece) != piece->size())
            return fail("Could not write the decoded file");
        m_decodedBytes += piece->size();
        return readNextPiece();
    }

    m_reader.reset();
    // Closed before the delegate hears of it, so the file is complete when it is opened.
    m_writeStream.close();
    if (const auto delegate = m_delegate.lock())
        delegate->cachedFileDecoderFullyDecodedFile(*this, m_decodedFileName);
}

void CachedFileDecoder::fail(const char* reason)
{
    RQ_ERROR(CachedFileDecoder, "%@", reason);
    // The partial copy is removed before the delegate is told.
    cancel();
    if (const auto delegate = m_delegate.lock())
        delegate->cachedFileDecoderDidFail(*this);
}

} // namespace vzt::radio
