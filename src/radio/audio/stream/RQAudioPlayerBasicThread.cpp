// The playback thread, from its start to its shutdown.

#include "platform/foundation/Queue.h"
#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/audio/stream/RQAudioInputDataHandler_File.h"
#include "radio/audio/stream/RQAudioPlayerBasic.h"

namespace vzt::radio {
namespace {

// Real time, like the sound itself.
constexpr auto kPauseAfterPiece = 10ms;
// Both pauses are upper limits, since m_wake can end the wait sooner.
constexpr auto kPauseWithoutData = 100ms;

} // namespace

// Registers with the audio session before the thread exists and deregisters on the main thread
// after it has finished. The thread is detached, so its own reference is what keeps the player
// alive meanwhile. The lambda is mutable because that reference is moved out of it at the end.
void RQAudioPlayerBasic::launchPlaybackThread()
{
    PersistentAudioSession::sharedSession().addDelegate(shared(this));
    std::thread([this, self = shared(this)]() mutable {
        pthread_setname_np(pthread_self(), "audio-playback");
        // When this is false, the delegate does not hear of an end, as nothing was started.
        const bool hasRun = startInternal();
        // The reference moves along, so that the player is never destroyed on this thread.
        mainQueue().post([this, hasRun, self = std::move(self)] {
            PersistentAudioSession::sharedSession().removeDelegate(this);
            if (const auto delegate = m_delegate.lock(); delegate && hasRun)
                delegate->finishedPlayingAudioPlayer(*this);
        });
    }).detach();
}

/// False when a stop came before the thread had begun.
bool RQAudioPlayerBasic::startInternal()
{
    Lock lock(m_mutex);
    if (m_state != State::Starting) {
        if (m_state != State::Stopping && m_state != State::Stopped)
            RQ_ERROR(RQAudioPlayerBasic, "### Not starting audio thread. State code is: %u", m_state);
        setState(State::Idle);
        return false;
    }
    // The callbacks hold a plain pointer to the player, which the reference held by the thread
    // keeps valid.
    const auto handler = std::make_shared<RQAudioInputDataHandler_File>(RQAudioInputDataHandler::Target{
        .onSuccess = [this](AudioPiece piece) { processRawAudioData(piece); },
        .onError = [this] { errorWithRawAudioData(); },
    });
    m_inputDataHandler = handler;
    // Opening can take long, and the main thread asks for the lock with every query.
    lock.unlock();
    m_audioFileStream = media::AudioFileStream::open(m_fileType,
        {
            .foundProperty = [this](auto property) { handlePropertyChangeForFileStream(property); },
            .foundPackets = [this](auto data, auto packets) { handleAudioPackets(data, packets); },
        });
    lock.lock();
    // A stop may have come while the lock was released. Setting the state without this test would
    // overwrite it.
    if (m_state == State::Starting)
        setState(State::WaitingForData);
    lock.unlock();

    if (m_audioFileStream) {
        // The source is launched and cancelled through the producer's loop, with the cancel queued
        // behind the launch. This thread stays free to play what arrives.
        const RunLoopThread producer("audio-producer");
        producer.loop().post([source = m_inputSource] { source->launchSource(); });
        runPlaybackLoop(*handler);
        producer.loop().post([source = m_inputSource] { source->cancel(); });
    } else {
        RQ_ERROR(RQAudioPlayerBasic, "Failed to open stream");
        failWithErrorCode(AudioError::StreamOpen);
    }
    // Comes before shutDown, which drops the stream and the queue, and is done after a failed open
    // too.
    handler->cancel();
    shutDown();
    return true;
}

// Handles data without the lock, then examines the state and the buffers with it. In load-only
// mode no data is processed, and the loop just waits for a change.
void RQAudioPlayerBasic::runPlaybackLoop(RQAudioInputDataHandler& handler)
{
    RQ_INFO(RQAudioPlayerBasic, "Entering main run loop");
    Lock lock(m_mutex);
    while (!runLoopShouldExit()) {
        bool hasMore = false;
        if (!m_loadOnly) {
            lock.unlock();
            hasMore = handler.processData() && !handler.isFinishedProcessingData();
            lock.lock();
        }
        // No buffer is in use although the player should be sounding. If the end of the stream was
        // already enqueued this is the real end, otherwise the data has not kept up.
        if (m_state == State::Playing && m_buffers.buffersUsed() == 0)
            m_eofEnqueued ? endStream() : pauseForUnderrun();
        // Tested again because the step above may have failed. Its wake-up came before the wait,
        // so waiting now could delay the exit by up to 100 ms.
        if (!runLoopShouldExit())
            m_wake.wait_for(lock, hasMore ? kPauseAfterPiece : kPauseWithoutData);
    }
    RQ_INFO(RQAudioPlayerBasic, "Completed main run loop");
}

// Needs the lock. A stop made for a restart keeps the loop alive, and so does Stopping, which
// lasts until the state becomes Stopped.
bool RQAudioPlayerBasic::runLoopShouldExit() const
{
    return m_errorCode != AudioError::None || (m_state == State::Stopped && m_stopReason != StopReason::Restart);
}

// Expects the lock to be held. If the queue reports a failure, succeeded has already begun the
// error stop, so the normal stop is skipped.
void RQAudioPlayerBasic::endStream()
{
    beginStopping(State::Stopping, StopReason::EndOfStream);
    SuspendPreventor::sharedPreventor().beginPrevent();
    RQ_INFO(RQAudioPlayerBasic, "Flushing audio queue from startInternal");
    if (!succeeded(m_audioQueue->status(), "Failed to flush queue", AudioError::QueueFlush))
        return;
    RQ_INFO(RQAudioPlayerBasic, "Stopping audio queue from startInternal");
    progress();
    // Lets the audio already queued sound to its end instead of cutting it off.
    m_audioQueue->stop(media::AudioQueue::Stop::AfterQueuedAudio);
}

// Expects the lock to be held. The state becomes Buffering only if the queue could be paused. The
// repeating timer stops, but one last progress report goes out before the underrun report.
void RQAudioPlayerBasic::pauseForUnderrun()
{
    RQ_INFO(RQAudioPlayerBasic, "Pausing audio queue");
    SuspendPreventor::sharedPreventor().beginPrevent();
    stopPlayTimer();
    if (!succeeded(m_audioQueue->pause(), "Failed to pause queue", AudioError::QueuePause))
        return;
    setState(State::Buffering);
    tripPlayTimer();
    report(kRQAudioPlayerBufferUnderrun,
        [this](auto& delegate) { delegate.audioPlayerBasicExperiencingBufferUnderrun(*this); });
}

void RQAudioPlayerBasic::shutDown()
{
    m_audioFileStream.reset();

    Lock lock(m_mutex);
    m_inputDataHandler.reset();
    // Taken out of the member under the lock, so that other holders of the lock find no queue
    // while this one is being destroyed.
    auto queue = std::move(m_audioQueue);
    progress();
    stopPlayTimer();
    tripPlayTimer();
    // The queue's thread may be waiting for the lock.
    lock.unlock();
    queue.reset();
    // Idle is set only after the queue has gone.
    setState(State::Idle);
}

} // namespace vzt::radio
