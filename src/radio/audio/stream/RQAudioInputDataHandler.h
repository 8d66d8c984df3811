#pragma once

#include "radio/audio/stream/RQAudioInputSource.h"

#include <mutex>

namespace vzt::radio {

/// Stands between the arrival of a stream's bytes and their parsing. One thread writes while another processes.
class RQAudioInputDataHandler {
public:
    struct Target {
        /// Takes each piece, and last the end mark.
        std::function<void(AudioPiece)> onSuccess;
        /// Bytes were lost, and no end mark will come. Called once, on either thread.
        std::function<void()> onError;
    };

    explicit RQAudioInputDataHandler(Target target)
        : m_target(std::move(target))
    {
    }
    virtual ~RQAudioInputDataHandler() = default;

    /// No bytes mark the end of the input.
    virtual void writeData(QByteArrayView) { }
    /// Hands at most one piece or the end mark to the target, and answers whether it did.
    virtual bool processData() { return false; }
    /// From now on a thread of the handler's own does the processing.
    virtual void startConsumingData() { }
    virtual bool isFinishedProcessingData() const { return true; }
    /// Lets go of the target.
    virtual void cancel()
    {
        const std::lock_guard lock(m_targetMutex);
        m_target = {};
    }

protected:
    Target target() const
    {
        const std::lock_guard lock(m_targetMutex);
        return m_target;
    }

private:
    mutable std::mutex m_targetMutex;
    Target m_target;
};

} // namespace vzt::radio
