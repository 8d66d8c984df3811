/*
 * Reads a file on a worker queue and brings each piece back to the run loop that asked for it.
 * Descriptor and offset live in a shared cursor, which a running read keeps open even when the
 * reader is destroyed.
 */
#include "radio/audio/files/BackgroundReader.h"

#include "platform/foundation/Queue.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vzt::radio {

struct BackgroundReader::Cursor {
    ~Cursor() { ::close(descriptor); }

    Piece read()
    {
        constexpr qsizetype kPieceSize = 256 * 1024;

        QByteArray piece(kPieceSize, Qt::Uninitialized);
        // `pread` takes its own offset, because a duplicated descriptor shares the file position
        // with the original. From position 0, 600 KiB can arrive as 256, 256 and 88 KiB, then an
        // empty piece.
        const ssize_t count = TEMP_FAILURE_RETRY(::pread(descriptor, piece.data(), kPieceSize, offset));
        if (count < 0)
            return std::nullopt;
        offset += count;
        piece.truncate(count);
        return piece;
    }

    int descriptor = -1;
    qint64 offset = 0;
};

BackgroundReader::BackgroundReader(const QFile& file)
    : m_cursor(std::make_shared<Cursor>())
{
    m_cursor->descriptor = ::fcntl(file.handle(), F_DUPFD_CLOEXEC, 0);
    m_cursor->offset = file.pos();
}

BackgroundReader::~BackgroundReader() = default;

void BackgroundReader::readInBackgroundAndNotify(std::function<void(const Piece&)> completion)
{
    globalQueue().post([cursor = m_cursor, loop = std::weak_ptr(RunLoop::current()),
                           notify = guarded(this, std::move(completion))]() mutable {
        // The read happens here on the worker, while the capture is built; only the finished piece
        // travels to the caller's loop.
        if (const auto caller = loop.lock())
            caller->post([notify = std::move(notify), piece = cursor->read()]() mutable { notify(piece); });
    });
}

} // namespace vzt::radio
