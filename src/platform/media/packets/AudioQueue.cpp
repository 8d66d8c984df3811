/*
 * Takes packets from queued buffers to a blocking output on a worker thread, while callers start,
 * pause and stop it. Buffers wait in `m_entries`, pass packet by packet through `playPacket` to
 * the output, and go back through `bufferReturned`. One mutex guards the shared state, and the
 * worker gives it up around output calls and callbacks, so it has to look at `m_isRunning` again
 * afterwards. `m_changed` serves both sides: it wakes the worker when there is something to do,
 * and a stopping thread once the worker is no longer busy.
 */
#include "platform/media/packets/AudioQueue.h"

#include "platform/media/packets/PacketOutput.h"

namespace vzt::media {

std::unique_ptr<AudioQueue> AudioQueue::newOutput(
    const StreamDescription& format, const QByteArray& magicCookie, Callbacks callbacks)
{
    auto output = PacketOutput::open(format, magicCookie);
    return std::unique_ptr<AudioQueue>(
        output ? new AudioQueue(format, std::move(output), std::move(callbacks)) : nullptr);
}

// The thread may lock the mutex and read the flags at once. That works because `m_thread` is
// declared last, so the other members are built before it.
AudioQueue::AudioQueue(const StreamDescription& format, std::unique_ptr<PacketOutput> output, Callbacks callbacks)
    : m_format(format)
    , m_output(std::move(output))
    , m_callbacks(std::move(callbacks))
    , m_thread([this] { work(); })
{
}

AudioQueue::~AudioQueue()
{
    Lock lock(m_mutex);
    m_isDisposed = true;
    m_isRunning = false;
    m_changed.notify_all();
    lock.unlock();
    // The output is stopped before the join, since the worker may be waiting in `write`, and
    // without the mutex, which the worker needs to get out.
    m_output->stop();
    m_thread.join();
}

AudioStatus AudioQueue::enqueueBuffer(AudioQueueBuffer& buffer, std::optional<double> startSampleTime)
{
    const Lock lock(m_mutex);
    if (m_status == AudioStatus::Ok) {
        // A refused buffer is not kept and will not come back through `bufferReturned`. The status
        // is not reset by a new start.
        m_entries.push_back({&buffer, startSampleTime});
        m_changed.notify_all();
    }
    return m_status;
}

AudioStatus AudioQueue::start()
{
    if (!m_output->play())
        return AudioStatus::NoOutput;
    const Lock lock(m_mutex);
    m_isPaused = false;
    if (!std::exchange(m_isRunning, true))
        m_runningReports.push_back(true);
    m_changed.notify_all();
    return AudioStatus::Ok;
}

AudioStatus AudioQueue::pause()
{
    Lock lock(m_mutex);
    if (!m_isRunning)
        return AudioStatus::Ok;
    m_isPaused = true;
    lock.unlock();
    return m_output->pause() ? AudioStatus::Ok : AudioStatus::NoOutput;
}

void AudioQueue::stop(Stop when)
{
    // The lock ends with this `if`, as `stopNow` takes the same mutex again.
    if (const Lock lock(m_mutex); when == Stop::AfterQueuedAudio && m_isRunning) {
        m_run.stopsWhenDry = true;
        m_changed.notify_all();
        return;
    }
    stopNow();
}

void AudioQueue::stopNow()
{
    Lock lock(m_mutex);
    // Cleared before the output stops, so that a worker thrown out of `write` leaves its entry in
    // the queue to be returned below.
    m_isRunning = false;
    lock.unlock();
    m_output->stop();

    lock.lock();
    // The worker may still be reading a buffer or running `bufferReturned`, so an immediate stop
    // made from that callback would wait for itself.
    m_changed.wait(lock, [this] { return !m_isBusy; });
    m_run = {};
    const auto unplayed = std::exchange(m_entries, {});
    m_runningReports.push_back(false);
    m_changed.notify_all();
    lock.unlock();
    for (const Entry& entry : unplayed)
        m_callbacks.bufferReturned(*entry.buffer);
}

AudioStatus AudioQueue::status() const
{
    const Lock lock(m_mutex);
    return m_status;
}

void AudioQueue::setVolume(float volume)
{
    m_output->setVolume(std::clamp(volume, 0.f, 1.f));
}

std::optional<double> AudioQueue::currentSampleTime() const
{
    const Lock lock(m_mutex);
    return m_isRunning ? std::optional(m_run.sampleTime) : std::nullopt;
}

template <class Work>
void AudioQueue::unlocked(Lock& lock, Work work)
{
    m_isBusy = true;
    lock.unlock();
    work();
    lock.lock();
    m_isBusy = false;
    m_changed.notify_all();
}

void AudioQueue::work()
{
    pthread_setname_np(pthread_self(), "audio-queue");
    Lock lock(m_mutex);
    while (!m_isDisposed) {
        if (!m_runningReports.empty()) {
            const bool isRunning = m_runningReports.front();
            m_runningReports.pop_front();
            // Not counted as busy: the listener may have to wait for a thread that is stopping the queue.
            lock.unlock();
            m_callbacks.runningChanged(isRunning);
            lock.lock();
        } else if (m_isRunning && !std::exchange(m_run.hasBegun, true)) {
            // Happens once per run, before the first packet; a fresh `m_run` makes the next run do
            // it again.
            unlocked(lock, [this] { m_output->beginStream(); });
        } else if (m_isRunning && !m_entries.empty()) {
            playFirstEntry(lock);
        } else if (m_isRunning && m_run.stopsWhenDry) {
            playOut(lock);
        } else {
            m_run.isDry = m_isRunning;
            m_changed.wait(lock);
        }
    }
}

void AudioQueue::playFirstEntry(Lock& lock)
{
    const Entry entry = m_entries.front();
    // A start time can only move a buffer later: with the next frame at 44100, 48000 leaves a gap,
    // while 40000 changes nothing.
    m_run.nextSampleTime = std::max(m_run.nextSampleTime, entry.startSampleTime.value_or(0));
    if (std::exchange(m_run.isDry, false)) {
        // The output's time has gone on meanwhile, and it would cut off what seems late.
        Seconds now;
        unlocked(lock, [&] { now = m_output->runningTime(); });
        // At 44100 Hz, frame 88200 is due at 2 s. If the output has already run for 5 s, the
        // offset becomes 3 s and the packet is written for 5 s. The maximum keeps the offset from
        // shrinking, which would let packets overlap.
        m_run.timeSpentDry = std::max(m_run.timeSpentDry, now - Seconds(m_run.nextSampleTime / m_format.sampleRate));
    }

    const QByteArrayView data(entry.buffer->audioData);
    if (entry.buffer->packetDescriptions.empty() && !playPacket(lock, data, 0))
        return;
    for (const PacketDescription& packet : entry.buffer->packetDescriptions) {
        if (!playPacket(lock, data.sliced(packet.startOffset, packet.byteSize), packet.frames))
            return;
    }
    // Removed before the callback, so that a stop arriving during it does not return the buffer
    // twice.
    m_entries.pop_front();
    unlocked(lock, [&] { m_callbacks.bufferReturned(*entry.buffer); });
}

/// False when the queue has been stopped.
bool AudioQueue::playPacket(Lock& lock, QByteArrayView packet, quint32 frames)
{
    if (!m_isRunning)
        return false;
    const double start = m_run.nextSampleTime;
    const double length = frames != 0 ? frames : m_format.framesPerPacket;
    const TimeRange time{
        Seconds(start / m_format.sampleRate) + m_run.timeSpentDry, Seconds(length / m_format.sampleRate)};
    bool isPlayed = false;
    unlocked(lock, [&] { isPlayed = m_output->write(packet, time); });
    if (!m_isRunning)
        return false;

    if (!isPlayed)
        m_status = AudioStatus::CannotPlay;
    if (!m_isPaused)
        m_run.sampleTime = start;
    m_run.nextSampleTime = start + length;
    return true;
}

void AudioQueue::playOut(Lock& lock)
{
    unlocked(lock, [this] {
        m_output->drain();
        m_output->stop();
    });
    // If `stopNow` interrupted the drain, it does the reset and the report itself. Buffers queued
    // during the drain stay for the next run.
    if (!std::exchange(m_isRunning, false))
        return;
    m_run = {};
    m_runningReports.push_back(false);
}

} // namespace vzt::media
