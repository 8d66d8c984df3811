#include "radio/audio/stream/AudioBufferPool.h"

#include <algorithm>

namespace vzt::radio {

AudioBufferPool::AudioBufferPool()
{
    for (Buffer& buffer : m_audioQueueBuffer) {
        buffer.audioData.reserve(kAQBufSize);
        buffer.packetDescriptions.reserve(kPacketCapacity);
    }
}

AudioBufferPool::Buffer& AudioBufferPool::takeFilled()
{
    const std::lock_guard lock(m_queueBuffersMutex);
    m_inuse[m_fillBufferIndex] = true;
    return m_audioQueueBuffer[std::exchange(m_fillBufferIndex, (m_fillBufferIndex + 1) % kBufferCount)];
}

void AudioBufferPool::waitForFreeBuffer()
{
    std::unique_lock lock(m_queueBuffersMutex);
    m_queueBufferReadyCondition.wait(lock, [this] { return m_isClosed || !m_inuse[m_fillBufferIndex]; });
}

bool AudioBufferPool::giveBack(Buffer& buffer)
{
    const auto own = std::ranges::find(m_audioQueueBuffer, &buffer, [](const Buffer& each) { return &each; });
    if (own == m_audioQueueBuffer.end())
        return false;

    const std::lock_guard lock(m_queueBuffersMutex);
    if (m_isSeeking) {
        m_pendingEnqueueBuffers.push_back(&buffer);
        return true;
    }
    buffer.audioData.clear();
    buffer.packetDescriptions.clear();
    m_inuse[own - m_audioQueueBuffer.begin()] = false;
    m_queueBufferReadyCondition.notify_all();
    return true;
}

int AudioBufferPool::buffersUsed() const
{
    const std::lock_guard lock(m_queueBuffersMutex);
    return std::ranges::count(m_inuse, true);
}

void AudioBufferPool::close()
{
    const std::lock_guard lock(m_queueBuffersMutex);
    m_isClosed = true;
    m_queueBufferReadyCondition.notify_all();
}

std::vector<AudioBufferPool::Buffer*> AudioBufferPool::keepBuffersDuring(const std::function<void()>& stopQueue)
{
    std::unique_lock lock(m_queueBuffersMutex);
    m_isSeeking = true;
    lock.unlock();
    stopQueue();
    lock.lock();
    m_isSeeking = false;
    return std::exchange(m_pendingEnqueueBuffers, {});
}

} // namespace vzt::radio
