#include "radio/audio/stream/RQAudioInputDataHandler_File.h"

#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/log/RQLogger.h"

#include <QDir>

#include <array>
#include <span>

namespace vzt::radio {
namespace {

constexpr qint64 kPieceSize = 2048;
constexpr qint64 kSmallestSegment = 32768;
constexpr auto kPauseAfterPiece = 10ms;
constexpr auto kPauseWithoutData = 250ms;

/// Keeps the segments from being playable files. It is no secret, and no file outlives its handler.
constexpr auto encr_arr = [] {
    std::array<char, 256> table{};
    for (size_t index = 0; index < table.size(); ++index)
        table[index] = char(index * 167 + 91);
    return table;
}();

/// Also undoes itself.
void scramble(std::span<char> bytes, qint64 streamPosition)
{
    for (char& byte : bytes)
        byte ^= encr_arr[streamPosition++ % encr_arr.size()];
}

QString nextSpoolDirectory()
{
    static std::atomic<quint32> next_audioInputDataHandler_file_instance = 0;
    const quint32 handlerIndex = next_audioInputDataHandler_file_instance++;
    return QDir(RQStoragePaths::getFpth1XDirectory()).filePath(stringWithFormat("pt%lu", {handlerIndex}));
}

} // namespace

RQAudioInputDataHandler_File::RQAudioInputDataHandler_File(Target target)
    : RQAudioInputDataHandler(std::move(target))
    , m_filePath(nextSpoolDirectory())
{
    RQ_INFO(RQAudioInputDataHandler_File, "Init self(%@)", this);
    QDir().mkpath(m_filePath);
}

RQAudioInputDataHandler_File::~RQAudioInputDataHandler_File()
{
    RQ_INFO(RQAudioInputDataHandler_File, "Dealloc self(%@)", this);
    RQAudioInputDataHandler_File::cancel();
    QDir(m_filePath).removeRecursively();
}

void RQAudioInputDataHandler_File::writeData(QByteArrayView bytes)
{
    if (bytes.isEmpty()) {
        RQ_INFO(RQAudioInputDataHandler_File, "All bytes received - recvd(%ld)", m_bytesReceivedTotal.load());
        m_allBytesReceived = true;
    } else if (!m_hasFailed && !append(bytes)) {
        fail("Could not write a segment");
    }
}

bool RQAudioInputDataHandler_File::append(QByteArrayView bytes)
{
    const std::lock_guard lock(m_mutex);
    std::vector<char> scrambled(bytes.begin(), bytes.end());
    scramble(scrambled, m_bytesReceivedTotal);
    if (!startNextWriteFileIfNeeded() || m_currentWriteFile.write(scrambled.data(), bytes.size()) != bytes.size())
        return false;
    m_bytesWrittenToCurrentFile += bytes.size();
    m_bytesReceivedTotal += bytes.size();
    return true;
}

bool RQAudioInputDataHandler_File::startNextWriteFileIfNeeded()
{
    if (m_currentWriteFile.isOpen())
        return true;
    m_currentWriteFile.setFileName(QDir(m_filePath).filePath(stringWithFormat("file%ld.dat", {m_nextFileIndex++})));
    m_bytesWrittenToCurrentFile = 0;
    return m_currentWriteFile.open(QIODevice::WriteOnly);
}

/// False when a segment was due and has been lost.
bool RQAudioInputDataHandler_File::swapWriteFileToReadIfNeeded()
{
    const std::lock_guard lock(m_mutex);
    const bool isDue = m_allBytesReceived || m_bytesWrittenToCurrentFile >= kSmallestSegment;
    if (m_currentReadFile.isOpen() || !m_currentWriteFile.isOpen() || !isDue)
        return true;

    m_endOfReadFile = m_bytesReceivedTotal;
    RQ_DEBUG(RQAudioInputDataHandler_File, "Swap write file - size(%ld) recvd(%ld) sent(%ld)",
        m_bytesWrittenToCurrentFile, m_endOfReadFile, m_bytesSentTotal);
    const bool isWritten = m_currentWriteFile.flush();
    m_currentWriteFile.close();
    m_currentReadFile.setFileName(m_currentWriteFile.fileName());
    return isWritten && m_currentReadFile.open(QIODevice::ReadOnly);
}

bool RQAudioInputDataHandler_File::processData()
{
    return m_state == State::Idle && processDataAs(State::Idle);
}

bool RQAudioInputDataHandler_File::processDataAs(State reader)
{
    const std::lock_guard lock(m_readerMutex);
    if (m_state != reader || m_terminatorSent || m_hasFailed)
        return false;
    if (!swapWriteFileToReadIfNeeded()) {
        fail("Could not open a segment for reading");
        return false;
    }
    const bool hasSentPiece = m_currentReadFile.isOpen() && sendNextPiece();
    return sendEndMarkIfDue() || hasSentPiece;
}

bool RQAudioInputDataHandler_File::sendNextPiece()
{
    std::array<char, kPieceSize> piece;
    const qint64 count = m_currentReadFile.read(piece.data(), kPieceSize);
    if (count != std::min(kPieceSize, m_endOfReadFile - m_bytesSentTotal)) {
        RQ_ERROR(RQAudioInputDataHandler_File, "Mismatch in bytes sent - recvd(%ld) sent(%ld)",
            m_bytesReceivedTotal.load(), m_bytesSentTotal);
        fail("Could not read a segment");
        return false;
    }

    scramble(std::span(piece).first(count), m_bytesSentTotal);
    m_bytesSentTotal += count;
    if (count == 0)
        RQ_DEBUG(RQAudioInputDataHandler_File, "Filling in empty data after read");
    else if (const auto onSuccess = target().onSuccess)
        onSuccess(QByteArrayView(piece.data(), count));

    if (count < kPieceSize) {
        RQ_DEBUG(RQAudioInputDataHandler_File, "Done reading file - data(%lu) wanted(%ld) recvd(%ld) sent(%ld)", count,
            kPieceSize, m_bytesReceivedTotal.load(), m_bytesSentTotal);
        closeReadFile();
    }
    return count > 0;
}

bool RQAudioInputDataHandler_File::sendEndMarkIfDue()
{
    // The total is final, and a failed write known, only once the input has ended.
    if (!m_allBytesReceived || m_hasFailed || m_bytesSentTotal != m_bytesReceivedTotal)
        return false;
    RQ_INFO(RQAudioInputDataHandler_File, "Last byte read from InputDataHandler");
    if (const auto onSuccess = target().onSuccess)
        onSuccess(std::nullopt);
    m_terminatorSent = true;
    return true;
}

void RQAudioInputDataHandler_File::closeReadFile()
{
    m_currentReadFile.remove();
}

void RQAudioInputDataHandler_File::fail(const char* reason)
{
    if (m_hasFailed.exchange(true))
        return;
    RQ_ERROR(RQAudioInputDataHandler_File, "%@", reason);
    if (const auto onError = target().onError)
        onError();
}

void RQAudioInputDataHandler_File::startConsumingData()
{
    const std::lock_guard lock(m_mutex);
    if (m_state != State::Idle)
        return;
    m_state = State::ConsumerRunning;
    m_consumer = std::thread([this] { handleData(); });
}

void RQAudioInputDataHandler_File::handleData()
{
    const auto isStopRequested = [this] { return m_state == State::StopRequested; };
    while (!isStopRequested()) {
        const bool hasProcessed = processDataAs(State::ConsumerRunning);
        if (isFinishedProcessingData() || m_hasFailed)
            break;
        std::unique_lock lock(m_mutex);
        m_stopRequested.wait_for(lock, hasProcessed ? kPauseAfterPiece : kPauseWithoutData, isStopRequested);
    }
}

void RQAudioInputDataHandler_File::cancel()
{
    std::unique_lock lock(m_mutex);
    m_state = State::StopRequested;
    m_stopRequested.notify_all();
    std::thread consumer = std::move(m_consumer);
    lock.unlock();
    if (consumer.joinable())
        consumer.join();
    m_state = State::Stopped;
    RQAudioInputDataHandler::cancel();
}

} // namespace vzt::radio
