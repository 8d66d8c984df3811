#pragma once

#include "platform/media/packets/AudioPackets.h"

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vzt::media {

class PacketOutput;

/// Compressed sound on its way to a queue. Without descriptions it counts as one packet.
struct AudioQueueBuffer {
    std::vector<char> audioData;
    std::vector<PacketDescription> packetDescriptions;
};

/// Plays buffers of packets in the order given, on a thread of its own. `start`, `pause` and `stop` may come from any
/// thread, but one at a time; the rest is safe anywhere.
class AudioQueue {
public:
    /// They run on the queue's thread, so they must not destroy the queue, nor wait for whoever does.
    struct Callbacks {
        /// The buffer has been played. An immediate stop also waits for this call, and makes it for the unplayed ones.
        std::function<void(AudioQueueBuffer&)> bufferReturned;
        /// Follows the start of a queue that was not running, and every stop. A paused queue is still running.
        std::function<void(bool isRunning)> runningChanged;
    };

    enum class Stop { Immediately, AfterQueuedAudio };

    /// Null when the format cannot be played. Loading the decoder takes time, so keep it off the main thread.
    static std::unique_ptr<AudioQueue> newOutput(
        const StreamDescription& format, const QByteArray& magicCookie, Callbacks callbacks);
    /// Falls silent at once, without returning the buffers.
    ~AudioQueue();

    /// The buffer stays the caller's, who leaves it alone until it is returned. It sounds after the ones before it, and
    /// not before the queue's clock has reached `startSampleTime`.
    AudioStatus enqueueBuffer(AudioQueueBuffer& buffer, std::optional<double> startSampleTime = {});
    AudioStatus start();
    AudioStatus pause();
    void stop(Stop when);
    /// Not `Ok` once a packet could not be played.
    AudioStatus status() const;
    void setVolume(float volume);

    /// The frames played since the start; nothing unless running. It stands still while paused and while dry.
    std::optional<double> currentSampleTime() const;

private:
    using Lock = std::unique_lock<std::mutex>;

    struct Entry {
        AudioQueueBuffer* buffer;
        std::optional<double> startSampleTime;
    };

    /// What starts over with each run of the queue.
    struct Run {
        double sampleTime = 0;
        double nextSampleTime = 0;
        /// How long the output has run with nothing to sound.
        Seconds timeSpentDry{};
        bool hasBegun = false;
        bool isDry = false;
        bool stopsWhenDry = false;
    };

    AudioQueue(const StreamDescription& format, std::unique_ptr<PacketOutput> output, Callbacks callbacks);

    void work();
    void playFirstEntry(Lock& lock);
    bool playPacket(Lock& lock, QByteArrayView packet, quint32 frames);
    void playOut(Lock& lock);
    void stopNow();
    template <class Work>
    void unlocked(Lock& lock, Work work);

    const StreamDescription m_format;
    const std::unique_ptr<PacketOutput> m_output;
    const Callbacks m_callbacks;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Entry> m_entries;
    std::deque<bool> m_runningReports;
    Run m_run;
    AudioStatus m_status = AudioStatus::Ok;
    bool m_isRunning = false;
    bool m_isPaused = false;
    /// The thread is using the output or a buffer without the mutex.
    bool m_isBusy = false;
    bool m_isDisposed = false;
    std::thread m_thread;
};

} // namespace vzt::media
