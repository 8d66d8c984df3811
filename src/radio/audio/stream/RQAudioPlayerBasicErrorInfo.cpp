/*
 * Turns an AudioError into the identifier and the English text that describe it. One constant
 * table holds the rows, and a single lookup scans it and hands out a pointer into the table, so
 * callers neither own nor free the result. The stream player sends the identifier and the number
 * to its delegate, while the text goes to the log.
 */
#include "radio/audio/stream/RQAudioPlayerBasicErrorInfo.h"

#include "radio/audio/RQAudioPlayerNotifications.h"

#include <algorithm>

namespace vzt::radio {
namespace {

// Each enumerator of AudioError has exactly one row here. Only the two network failures have an
// identifier of their own; the others share kRQAudioPlayerError_Unknown, so only the number tells
// them apart in a report. A new enumerator needs a row as well, because failWithErrorCode
// dereferences the result of the lookup.
constexpr RQAudioPlayerBasicErrorInfo kErrors[] = {
    {AudioError::None, kRQAudioPlayerError_Unknown, "No error."},
    {AudioError::CouldNotConnect, kRQAudioPlayerError_Network_CouldNotConnect, "Network connection failed"},
    {AudioError::FileNotFound, kRQAudioPlayerError_Network_FileNotFound, "Network file not found"},
    {AudioError::StreamProperty, kRQAudioPlayerError_Unknown, "File stream get property failed."},
    {AudioError::StreamSeek, kRQAudioPlayerError_Unknown, "File stream seek failed."},
    {AudioError::ParseBytes, kRQAudioPlayerError_Unknown, "Parse bytes failed."},
    {AudioError::StreamOpen, kRQAudioPlayerError_Unknown, "Open audio file stream failed."},
    {AudioError::StreamClose, kRQAudioPlayerError_Unknown, "Close audio file stream failed."},
    {AudioError::NoAudioData, kRQAudioPlayerError_Unknown, "No audio data found."},
    {AudioError::QueueCreation, kRQAudioPlayerError_Unknown, "Audio queue creation failed."},
    {AudioError::BufferAllocation, kRQAudioPlayerError_Unknown, "Audio buffer allocation failed."},
    {AudioError::Enqueue, kRQAudioPlayerError_Unknown, "Queueing of audio buffer failed."},
    {AudioError::AddListener, kRQAudioPlayerError_Unknown, "Audio queue add listener failed."},
    {AudioError::RemoveListener, kRQAudioPlayerError_Unknown, "Audio queue remove listener failed."},
    {AudioError::QueueStart, kRQAudioPlayerError_Unknown, "Audio queue start failed."},
    {AudioError::QueuePause, kRQAudioPlayerError_Unknown, "Audio queue pause failed."},
    {AudioError::BufferMismatch, kRQAudioPlayerError_Unknown, "Audio queue buffers don't match."},
    {AudioError::QueueDispose, kRQAudioPlayerError_Unknown, "Audio queue dispose failed."},
    {AudioError::QueueStop, kRQAudioPlayerError_Unknown, "Audio queue stop failed."},
    {AudioError::QueueFlush, kRQAudioPlayerError_Unknown, "Audio queue flush failed."},
    {AudioError::Playback, kRQAudioPlayerError_Unknown, "Audio playback failed"},
    {AudioError::QueueTime, kRQAudioPlayerError_Unknown, "Audio queue get current time failed."},
    {AudioError::BufferTooSmall, kRQAudioPlayerError_Unknown, "Audio packets are larger than kAQBufSize."},
    {AudioError::InternalLogic, kRQAudioPlayerError_Unknown, "Experienced internal logic error"},
};

} // namespace

// The pointer stays valid for the whole run of the program.
const RQAudioPlayerBasicErrorInfo* errorInfoForCode(AudioError code)
{
    // Compares the codes and not the positions, so the order of the rows does not matter.
    const auto* row = std::ranges::find(kErrors, code, &RQAudioPlayerBasicErrorInfo::errorCode);
    // AudioError(24), for example, matches no row and gives null.
    return row != std::end(kErrors) ? row : nullptr;
}

} // namespace vzt::radio
