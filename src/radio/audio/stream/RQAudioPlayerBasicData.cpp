// The way of the data: from the source through the spool, the parser and the buffers to the queue.

#include "platform/http/Message.h"
#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/audio/stream/RQAudioInputDataHandler.h"
#include "radio/audio/stream/RQAudioPlayerBasic.h"

namespace vzt::radio {
namespace {

using media::AudioFormatID;

// Playback starts when all buffers but one are in use. A lower level would start sooner, with less
// in reserve against a slow transfer.
constexpr int kStartLevel = AudioBufferPool::kBufferCount - 1;

// Searches from the end for the last format that is not plain AAC, so AAC, X, AAC gives X. If all
// are AAC the last one is taken, and an empty list gives nothing, which createQueue() reports as
// an error.
std::optional<media::StreamDescription> bestFormatOf(const QList<media::StreamDescription>& formats)
{
    const auto preferred = std::find_if(
        formats.rbegin(), formats.rend(), [](const auto& format) { return format.formatID != AudioFormatID::AAC; });
    if (preferred != formats.rend())
        return *preferred;
    return formats.isEmpty() ? std::nullopt : std::optional(formats.last());
}

// The subtraction is unsigned, so a buffer must never hold more than kAQBufSize. Both append
// methods check the room before they insert.
size_t roomIn(const media::AudioQueueBuffer& buffer)
{
    return AudioBufferPool::kAQBufSize - buffer.audioData.size();
}

} // namespace

void RQAudioPlayerBasic::audioInputSourceHandleInputData(RQAudioInputSource& source, AudioPiece piece)
{
    Lock lock(m_mutex);
    // The copy keeps the handler alive after the lock is released, so that writing to the spool
    // does not hold up the other threads.
    const auto handler = m_inputDataHandler;
    lock.unlock();
    // A relaunched transfer can outlive the playback.
    if (!handler || !piece)
        source.cancel();
    if (!handler)
        return;

    if (piece) {
        handler->writeData(*piece);
    } else if (isFinishing()) {
        RQ_INFO(RQAudioPlayerBasic, "Ignoring downloaded data due to finishing state");
    } else {
        RQ_INFO(RQAudioPlayerBasic, "Writing final nil into InputDataHandler");
        // The empty piece marks the end of the data. It travels through the spool behind the last
        // bytes and reaches processEndOfData() after they have been parsed.
        handler->writeData({});
    }
    report(kRQAudioPlayerDownloadedNotification,
        [this](auto& delegate) { delegate.audioPlayerBasicLoad(*this, percentLoaded()); });
}

void RQAudioPlayerBasic::audioInputSourceHandleInputDataError(RQAudioInputSource& source, const Error& error)
{
    // Closes the request first, whatever the error, since playback ends in all three cases.
    source.cancel();
    if (error.is(http::kErrorDomain, http::CannotConnectToHost)) {
        RQ_ERROR(RQAudioPlayerBasic, "Failed audio input source - no connection");
        failWithErrorCode(AudioError::CouldNotConnect);
    } else if (error.is(http::kErrorDomain, kFileDoesNotExist)) {
        RQ_ERROR(RQAudioPlayerBasic, "Failed audio input source - file does not exist");
        failWithErrorCode(AudioError::FileNotFound);
    } else {
        RQ_ERROR(RQAudioPlayerBasic, "Failed audio input source - other");
        failWithErrorCode(AudioError::NoAudioData);
    }
}

void RQAudioPlayerBasic::errorWithRawAudioData()
{
    RQ_INFO(RQAudioPlayerBasic, "errorWithRawAudioData");
    failWithErrorCode(AudioError::NoAudioData);
}

// m_discontinuous stays true until handleAudioPackets() clears it, so every piece before the first
// packets is parsed as discontinuous. m_mutex is not held here, because handing over packets can
// mean waiting for a free buffer.
void RQAudioPlayerBasic::processRawAudioData(AudioPiece piece)
{
    if (isFinishing())
        return;
    if (!piece)
        return processEndOfData();
    const char* failure = m_discontinuous ? "Failed to parse bytes (discontinuous)" : "Failed to parse bytes";
    succeeded(m_audioFileStream->parseBytes(*piece, m_discontinuous), failure, AudioError::ParseBytes);
}

void RQAudioPlayerBasic::processEndOfData()
{
    // The parser is finished first, so that packets it may still deliver join the last buffer,
    // which is then handed over partly filled.
    m_audioFileStream->finish();
    if (isFinishing() || (!m_buffers.filling().audioData.empty() && !enqueueBuffer()))
        return;
    const Lock lock(m_mutex);
    // A short stream may never reach kStartLevel, so the start is forced with whatever is queued.
    restartIfReady(true);
    m_eofEnqueued = true;
}

void RQAudioPlayerBasic::handlePropertyChangeForFileStream(media::AudioFileStream::Property property)
{
    if (isFinishing())
        return;
    if (property == media::AudioFileStream::Property::ReadyToProducePackets)
        return createQueue();
    const Lock lock(m_mutex);
    // An unknown count becomes 0, which makes expectedDurationInSeconds() fall back to the nominal
    // length.
    m_audioByteCount = quint32(m_audioFileStream->audioDataByteCount().value_or(0));
}

void RQAudioPlayerBasic::createQueue()
{
    const auto format = bestFormatOf(m_audioFileStream->formatList());
    if (!format) {
        RQ_ERROR(RQAudioPlayerBasic, "Failed to get stream property - data format");
        return failWithErrorCode(AudioError::StreamProperty);
    }
    auto queue = media::AudioQueue::newOutput(*format, m_audioFileStream->magicCookie(),
        {
            .bufferReturned = [this](auto& buffer) { handleBufferCompleteForQueue(buffer); },
            .runningChanged = [this](bool isRunning) { handlePropertyChangeForQueue(isRunning); },
        });
    if (!queue) {
        RQ_ERROR(RQAudioPlayerBasic, "Failed to create queue");
        return failWithErrorCode(AudioError::QueueCreation);
    }
    // The queue and its sample rate appear together under the lock, since progress() divides by
    // the rate as soon as it finds a queue.
    const Lock lock(m_mutex);
    m_sampleRate = format->sampleRate;
    m_audioQueue = std::move(queue);
}

void RQAudioPlayerBasic::handleAudioPackets(QByteArrayView data, std::span<const media::PacketDescription> packets)
{
    Lock lock(m_mutex);
    if (isFinishing())
        return;
    // An unknown rate is stored as kUnknownBitRate rather than 0, so the stream is not asked again
    // with every batch of packets.
    if (m_bitRate == 0)
        m_bitRate = m_audioFileStream->bitRate().value_or(kUnknownBitRate);
    // Released before the packets are appended, because enqueueBuffer() may wait for the queue's
    // thread to return a buffer.
    lock.unlock();
    m_discontinuous = false;

    if (packets.empty())
        return appendUndescribedBytes(data);
    for (const auto& packet : packets) {
        if (!appendPacket(data.sliced(packet.startOffset, packet.byteSize), packet.frames))
            return;
    }
}

/// False when the player is finishing.
bool RQAudioPlayerBasic::appendPacket(QByteArrayView bytes, quint32 frames)
{
    const size_t size = bytes.size();
    // Such a packet would not fit even into an empty buffer, and packets are not split.
    if (size > AudioBufferPool::kAQBufSize) {
        RQ_ERROR(RQAudioPlayerBasic, "Buffer is too small");
        failWithErrorCode(AudioError::BufferTooSmall);
        return false;
    }
    // With 100 bytes of room and a packet of 400, the present buffer is handed over and the packet
    // starts the next one. The buffer must be fetched after this step, as enqueueBuffer() may have
    // moved on to another.
    if (roomIn(m_buffers.filling()) < size && !enqueueBuffer())
        return false;

    auto& [audioData, descriptions] = m_buffers.filling();
    // The description comes before the bytes, because its offset is the size so far: packets of
    // 400 and 420 bytes get offsets 0 and 400.
    descriptions.push_back({qint64(audioData.size()), frames, quint32(size)});
    audioData.insert(audioData.end(), bytes.begin(), bytes.end());
    // A buffer is also full when its descriptions run out, however much room for bytes is left.
    return descriptions.size() < AudioBufferPool::kPacketCapacity || enqueueBuffer();
}

// Data without packet descriptions may be cut anywhere. With 100 bytes of room, 250 bytes put 100
// into this buffer and the rest into the next. A buffer that becomes exactly full stays until more
// bytes or the end of the data arrive.
void RQAudioPlayerBasic::appendUndescribedBytes(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && (roomIn(m_buffers.filling()) > 0 || enqueueBuffer())) {
        auto& buffer = m_buffers.filling();
        const qsizetype count = std::min<qsizetype>(roomIn(buffer), bytes.size());
        buffer.audioData.insert(buffer.audioData.end(), bytes.begin(), bytes.begin() + count);
        bytes = bytes.sliced(count);
    }
}

/// Hands over the buffer being filled and waits for the next. False when the player is finishing: the next buffer may
/// then still be in the queue.
bool RQAudioPlayerBasic::enqueueBuffer()
{
    Lock lock(m_mutex);
    if (isFinishing())
        return false;
    const auto status = m_audioQueue->enqueueBuffer(m_buffers.takeFilled(), scheduledSampleTime());
    if (!succeeded(status, "Failed to enqueue buffer (not pending)", AudioError::Enqueue))
        return false;
    // Must come before the wait: if every buffer is handed over and the queue has not started,
    // none would ever come back.
    restartIfReady(false);
    lock.unlock();
    m_buffers.waitForFreeBuffer();
    // Asked again because a stop or an error may have come during the wait.
    return !isFinishing();
}

// Turns the start time into a sample time on the queue's clock: a start 2 s ahead gives 88200 at
// 44100 Hz. Without a start time, or once it has passed, the buffer gets no time of its own. The
// first delay is the one kept, and progress() subtracts it.
std::optional<double> RQAudioPlayerBasic::scheduledSampleTime()
{
    const double delay = m_playStartTime - clock::uptime().count();
    if (m_playStartTime <= 0 || delay <= 0)
        return std::nullopt;
    if (m_delayedSeconds == 0)
        m_delayedSeconds = delay;
    return getSampleTimeFromSeconds(delay);
}

// Needs m_mutex held. It starts the queue from Buffering, from WaitingForData or after a stop for
// a restart, and does nothing in other states, so it can be called after every buffer.
void RQAudioPlayerBasic::restartIfReady(bool force)
{
    const bool isBuffering = m_state == State::Buffering;
    const bool awaitsStart
        = m_state == State::WaitingForData || (m_state == State::Stopped && m_stopReason == StopReason::Restart);
    if (isFinishing() || !(isBuffering || awaitsStart) || (!force && m_buffers.buffersUsed() < kStartLevel))
        return;

    if (isBuffering) {
        RQ_INFO(RQAudioPlayerBasic, "Restarting from buffering state");
    } else {
        RQ_INFO(RQAudioPlayerBasic, "Restarting from other state: %d", m_state);
        // Set before the queue starts, because handlePropertyChangeForQueue() moves to Playing
        // from this state when the queue reports that it runs. From Buffering, Playing is set
        // below without waiting for that report.
        setState(State::WaitingForQueue);
    }
    if (m_pauseState != 0) {
        // The buffers are ready but the player is paused, so the start is left to playInternal(),
        // which acts on Paused.
        setState(State::Paused);
        return report(kRQAudioPlayerPauseStateChangeNotification,
            [this](auto& delegate) { delegate.audioPlayerBasicStateChanged(*this); });
    }
    if (!startQueue("Failed to start queue"))
        return;
    if (isBuffering) {
        SuspendPreventor::sharedPreventor().endPrevent();
        setState(State::Playing);
    } else {
        SuspendPreventor::sharedPreventor().endPreventAsync();
    }
}

// The normal return does not take m_mutex, so the queue's thread can give buffers back while
// another thread holds it to stop the queue.
void RQAudioPlayerBasic::handleBufferCompleteForQueue(media::AudioQueueBuffer& buffer)
{
    if (m_buffers.giveBack(buffer))
        return;
    RQ_ERROR(RQAudioPlayerBasic, "Buffers do not match");
    failWithErrorCode(AudioError::BufferMismatch);
}

void RQAudioPlayerBasic::handlePropertyChangeForQueue(bool isRunning)
{
    const Lock lock(m_mutex);
    if (m_state == State::Stopping && !isRunning) {
        RQ_INFO(RQAudioPlayerBasic, "In AudioQueue IsRunning - Sate=STOPPING New=STOPPED");
        setState(State::Stopped);
        // A stop by request ends in the same state but is not reported as finished playing.
        if (m_stopReason == StopReason::EndOfStream)
            report(kRQAudioPlayerFinishedPlayingNotification,
                [this](auto& delegate) { delegate.audioPlayerBasicFinishedPlaying(*this); });
    } else if (m_state == State::WaitingForQueue && isRunning) {
        RQ_INFO(RQAudioPlayerBasic, "In AudioQueue IsRunning - Sate=WAITING New=PLAYING");
        setState(State::Playing);
    } else {
        // The report that the queue ended during a restart also lands here, as the state is then
        // not Stopping; it changes nothing.
        RQ_ERROR(RQAudioPlayerBasic, "In AudioQueue IsRunning - State=%u is unexpected.", m_state);
    }
}

// The lock is held throughout, so the parsing thread cannot enqueue a newer buffer ahead of the
// kept ones.
void RQAudioPlayerBasic::internalRestartAtCurrentPacket()
{
    const Lock lock(m_mutex);
    if (!m_audioQueue || isFinishing())
        return;
    // Read before the delay is cleared and the queue stopped, since progress() needs both. With
    // m_seekTime 30 and 12 s on the clock it becomes 42, and the new clock counts on from there.
    m_seekTime = progress();
    m_playStartTime = m_delayedSeconds = 0;
    RQ_INFO(RQAudioPlayerBasic, "Setting stopped state from restart");
    // The Restart reason keeps isFinishing() false, so parsing goes on, and it lets
    // restartIfReady() start from Stopped.
    beginStopping(State::Stopped, StopReason::Restart);
    RQ_INFO(RQAudioPlayerBasic, "Stopping audio queue from internalRestart");
    const auto kept = m_buffers.keepBuffersDuring([this] { m_audioQueue->stop(media::AudioQueue::Stop::Immediately); });

    // They go back at once: the filler may be waiting for one of them, or have nothing left to hand over.
    for (auto* buffer : kept) {
        if (!succeeded(m_audioQueue->enqueueBuffer(*buffer), "Failed to enqueue buffer (pending)", AudioError::Enqueue))
            return;
    }
    // Once the last buffer has been enqueued, no later enqueueBuffer() can bring the level up, so
    // the start is forced. Before that, too few kept buffers simply wait for the next one.
    restartIfReady(m_eofEnqueued);
}

} // namespace vzt::radio
