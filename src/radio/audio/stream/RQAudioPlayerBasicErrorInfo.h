#pragma once

#include <QString>

namespace vzt::radio {

/// Why a stream player failed. The numbers travel in its error reports.
enum class AudioError {
    None = 0,
    CouldNotConnect = 1,
    FileNotFound = 2,
    StreamProperty = 3,
    StreamSeek = 4,
    ParseBytes = 5,
    StreamOpen = 6,
    StreamClose = 7,
    NoAudioData = 8,
    QueueCreation = 9,
    BufferAllocation = 10,
    Enqueue = 11,
    AddListener = 12,
    RemoveListener = 13,
    QueueStart = 14,
    QueuePause = 15,
    BufferMismatch = 16,
    QueueDispose = 17,
    QueueStop = 18,
    QueueFlush = 19,
    Playback = 20,
    QueueTime = 21,
    BufferTooSmall = 22,
    InternalLogic = 23,
};

struct RQAudioPlayerBasicErrorInfo {
    AudioError errorCode;
    QLatin1String errorId;
    const char* errorString;
};

/// Null for a code that is not in the table.
const RQAudioPlayerBasicErrorInfo* errorInfoForCode(AudioError code);

} // namespace vzt::radio
