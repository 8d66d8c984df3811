#pragma once

#include "radio/audio/stream/RQAudioInputDataHandler.h"

#include <QFile>

#include <condition_variable>
#include <thread>

namespace vzt::radio {

/// Spools a stream, scrambled, through segment files. The reader only gets segments that the writer has closed, and
/// deletes each when it is read; the folder goes with the handler.
class RQAudioInputDataHandler_File : public RQAudioInputDataHandler {
public:
    explicit RQAudioInputDataHandler_File(Target target);
    ~RQAudioInputDataHandler_File() override;

    void writeData(QByteArrayView bytes) override;
    /// Does nothing once the consumer thread has been started, or after `cancel`.
    bool processData() override;
    void startConsumingData() override;
    bool isFinishedProcessingData() const override { return m_terminatorSent; }
    /// Waits for the consumer thread.
    void cancel() override;

    const QString& filePath() const { return m_filePath; }

private:
    enum class State { Idle = 0, ConsumerRunning = 2, StopRequested = 3, Stopped = 4 };

    bool append(QByteArrayView bytes);
    bool startNextWriteFileIfNeeded();
    bool swapWriteFileToReadIfNeeded();
    bool processDataAs(State reader);
    bool sendNextPiece();
    bool sendEndMarkIfDue();
    void closeReadFile();
    void handleData();
    void fail(const char* reason);

    const QString m_filePath;
    std::atomic<State> m_state = State::Idle;
    std::atomic<bool> m_terminatorSent = false;
    std::atomic<bool> m_hasFailed = false;

    /// Guards the writer's side and the changes of state.
    std::mutex m_mutex;
    std::condition_variable m_stopRequested;
    std::thread m_consumer;
    QFile m_currentWriteFile;
    int m_nextFileIndex = 0;
    qint64 m_bytesWrittenToCurrentFile = 0;
    std::atomic<qint64> m_bytesReceivedTotal = 0;
    std::atomic<bool> m_allBytesReceived = false;

    /// Held through each step of the reader, so that the consumer thread takes over between two pieces.
    std::mutex m_readerMutex;
    QFile m_currentReadFile;
    qint64 m_bytesSentTotal = 0;
    /// Where in the stream the segment being read ends.
    qint64 m_endOfReadFile = 0;
};

} // namespace vzt::radio
