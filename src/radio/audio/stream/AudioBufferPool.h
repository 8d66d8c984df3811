#pragma once

#include "platform/media/packets/AudioQueue.h"

#include <array>

namespace vzt::radio {

/// The ring of buffers between the thread that fills them and the queue that plays them. Safe on any thread, except
/// that `filling` belongs to the filler.
class AudioBufferPool {
public:
    using Buffer = media::AudioQueueBuffer;

    static constexpr int kBufferCount = 16;
    static constexpr size_t kAQBufSize = 2048;
    static constexpr size_t kPacketCapacity = 128;

    AudioBufferPool();

    Buffer& filling() { return m_audioQueueBuffer[m_fillBufferIndex]; }
    /// Counts the buffer being filled as queued, and moves on to the next, which may still be in use.
    Buffer& takeFilled();
    /// Waits until the buffer to be filled has come back, or the pool is closed.
    void waitForFreeBuffer();
    /// Frees and empties a buffer. False for one that is not the pool's.
    bool giveBack(Buffer& buffer);
    int buffersUsed() const;
    /// Ends the filler's waiting for good.
    void close();

    /// The buffers given back during `stopQueue`, in order. They keep their contents and stay in use.
    std::vector<Buffer*> keepBuffersDuring(const std::function<void()>& stopQueue);

private:
    std::array<Buffer, kBufferCount> m_audioQueueBuffer;
    int m_fillBufferIndex = 0;

    mutable std::mutex m_queueBuffersMutex;
    std::condition_variable m_queueBufferReadyCondition;
    std::array<bool, kBufferCount> m_inuse{};
    bool m_isSeeking = false;
    std::vector<Buffer*> m_pendingEnqueueBuffers;
    bool m_isClosed = false;
};

} // namespace vzt::radio
