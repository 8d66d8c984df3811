// Commands, states and queries.

#include "radio/audio/stream/RQAudioPlayerBasic.h"

#include "platform/foundation/Numbers.h"
#include "platform/foundation/Queue.h"
#include "radio/audio/session/SuspendPreventor.h"
#include "radio/audio/stream/RQAudioInputDataHandler.h"

#include <cmath>

namespace vzt::radio {

using media::AudioFileType;

// The player must exist before its source, because the source takes the shared player as its
// delegate and a constructor has no shared pointer to itself yet. The other two makers follow the
// same order.
std::shared_ptr<RQAudioPlayerBasic> RQAudioPlayerBasic::withURL(
    const Url& url, const QString& duration, AudioFileType fileType)
{
    auto player = make<RQAudioPlayerBasic>(duration, fileType);
    player->m_inputSource = RQAudioInputSource::withUrl(url, player);
    return player;
}

std::shared_ptr<RQAudioPlayerBasic> RQAudioPlayerBasic::withFile(
    const QFile& file, const QString& duration, AudioFileType fileType)
{
    auto player = make<RQAudioPlayerBasic>(duration, fileType);
    player->m_inputSource = RQAudioInputSource::withFile(file, player);
    return player;
}

std::shared_ptr<RQAudioPlayerBasic> RQAudioPlayerBasic::withData(
    const QByteArray& data, const QString& duration, AudioFileType fileType)
{
    auto player = make<RQAudioPlayerBasic>(duration, fileType);
    player->m_inputSource = RQAudioInputSource::withData(data, player);
    return player;
}

// The source made here has an empty delegate and gives bytesExpected(), bytesLoaded() and the
// destructor an object to call until a maker puts the real source in its place.
RQAudioPlayerBasic::RQAudioPlayerBasic(const QString& duration, AudioFileType fileType)
    : m_fileType(fileType)
    , m_duration(intValue(duration))
    , m_inputSource(make<RQAudioInputSource>(RQAudioInputSource::Delegate()))
{
}

RQAudioPlayerBasic::~RQAudioPlayerBasic()
{
    m_inputSource->cancel();
}

// Setting the state that already holds does nothing, so listeners get one notification for each
// real change. The posted closure owns the player until it is delivered. By then the state may
// have moved on, and a listener that asks state() gets the newer one.
void RQAudioPlayerBasic::setState(State state)
{
    const Lock lock(m_mutex);
    if (std::exchange(m_state, state) == state)
        return;
    // The playback thread may be asleep, and Stopped is the state that must end its sleep early.
    if (state == State::Stopped)
        m_wake.notify_all();
    mainQueue().post(
        [self = shared(this)] { notifications().post(kRQAudioPlayerBasicStatusChangedNotification, self); });
}

// Needs m_mutex held, so that no thread sees the new state with the old reason. isFinishing()
// tells a restart from a real stop by that pair, and progress() recognises the natural end by it.
void RQAudioPlayerBasic::beginStopping(State state, StopReason reason)
{
    m_stopReason = reason;
    setState(state);
}

void RQAudioPlayerBasic::startLoad()
{
    const Lock lock(m_mutex);
    // Both flags are set before start() launches the playback thread, which would otherwise begin
    // to parse. The mutex is recursive, so start() can take it again.
    m_loadOnly = true;
    m_pauseState = User;
    start();
}

void RQAudioPlayerBasic::start()
{
    Lock lock(m_mutex);
    switch (m_state) {
    case State::Idle:
        RQ_INFO(RQAudioPlayerBasic, "Interface start called - INITIALIZED state");
        Q_ASSERT_X(isMainThread(), "start", "Playback can only be started from the main thread.");
        // Leaving Idle before the launch makes a second start() miss this case, so one player
        // launches one playback thread.
        setState(State::Starting);
        launchPlaybackThread();
        break;
    case State::Paused:
        RQ_INFO(RQAudioPlayerBasic, "Interface start called - PAUSED state");
        lock.unlock();
        pause();
        break;
    case State::WaitingForData:
        RQ_INFO(RQAudioPlayerBasic, "Interface start called - WAITING state");
        if (m_inputDataHandler)
            m_inputDataHandler->startConsumingData();
        break;
    default: RQ_INFO(RQAudioPlayerBasic, "Interface start called - %d state", m_state);
    }
}

void RQAudioPlayerBasic::play()
{
    RQ_INFO(RQAudioPlayerBasic, "Interface play called");
    playInternal(User);
}

void RQAudioPlayerBasic::playAtTime(double hostTime)
{
    RQ_INFO(RQAudioPlayerBasic, "Interface play called with start time: %f", hostTime);
    Lock lock(m_mutex);
    // Stored before playback can begin, because scheduledSampleTime() reads it for each buffer
    // that is handed over. Buffers already in the queue keep the time they were given.
    m_playStartTime = hostTime;
    lock.unlock();
    playInternal(User);
}

void RQAudioPlayerBasic::pause()
{
    RQ_INFO(RQAudioPlayerBasic, "Interface pause called");
    pauseInternal(User);
}

void RQAudioPlayerBasic::stop()
{
    RQ_INFO(RQAudioPlayerBasic, "Interface stop called");
    stopInternal();
}

// Pause reasons are bits that add up: an interruption (1) during a user pause (2) gives 3. The
// queue is paused just for the first reason, while it runs or is about to. In the other states the
// bit is merely recorded, and restartIfReady() later goes to Paused instead of starting the queue.
void RQAudioPlayerBasic::pauseInternal(PauseReason reason)
{
    Lock lock(m_mutex);
    if (m_pauseState & reason)
        return;
    m_pauseState |= reason;
    if ((m_state == State::WaitingForQueue || m_state == State::Playing) && m_pauseState == reason && m_audioQueue) {
        stopPlayTimer();
        if (!succeeded(m_audioQueue->pause(), "Failed to pause queue from pauseInternal", AudioError::QueuePause))
            return;
        setState(State::Paused);
        tripPlayTimer();
    }
    reportPauseStateChange(lock);
}

void RQAudioPlayerBasic::playInternal(PauseReason reason)
{
    Lock lock(m_mutex);
    const unsigned oldPauseState = m_pauseState;
    const bool wasLoadOnly = m_loadOnly;
    // A user's play clears every reason, while the end of an interruption clears its own bit: 3
    // becomes 2 and the player stays paused. Play after startLoad() clears just the User bit that
    // startLoad() set, so an interruption that came during the load still holds.
    m_pauseState &= reason == User && !wasLoadOnly ? 0 : ~reason;
    if (wasLoadOnly && reason == User) {
        m_loadOnly = false;
        // The playback thread holds back parsing while m_loadOnly is set, so it has to be woken to
        // look again.
        m_wake.notify_all();
    }

    // In states other than Paused, clearing the bits is enough, since restartIfReady() starts the
    // queue once the buffers suffice.
    if (m_state == State::Paused && m_pauseState == 0 && !isFinishing()) {
        RQ_INFO(RQAudioPlayerBasic, "Unpausing stream.");
        if (!startQueue("Failed to start queue from playInternal"))
            return;
        setState(State::Playing);
        SuspendPreventor::sharedPreventor().endPrevent();
    }
    if (!wasLoadOnly && m_pauseState != oldPauseState)
        reportPauseStateChange(lock);
}

void RQAudioPlayerBasic::stopInternal()
{
    RQ_INFO(RQAudioPlayerBasic, "Stop internal");
    const Lock lock(m_mutex);
    // Nothing has been launched in Idle, so the state stays and the player can still be started.
    if (m_state == State::Idle)
        return;

    m_buffers.close();
    const bool isQueueInUse = m_state == State::WaitingForQueue || m_state == State::Playing
        || m_state == State::Buffering || m_state == State::Paused;
    // Without a queue in use there is no report of its end to wait for, so the player goes
    // straight to Stopped. A second stop during Stopping also takes this way.
    if (!m_audioQueue || !isQueueInUse) {
        RQ_INFO(RQAudioPlayerBasic, "Setting stopped state from stop internal - st(%d)", m_state);
        return beginStopping(State::Stopped, StopReason::Requested);
    }

    // Holding the lock keeps the playback thread from disposing of the queue meanwhile.
    RQ_INFO(RQAudioPlayerBasic, "Protecting Queue");
    // Called for its side effect: it stores the position in m_lastProgress while the queue's clock
    // can still be read.
    progress();
    // Stopping has to be set before the queue is stopped, because handlePropertyChangeForQueue()
    // turns the queue's report into Stopped from that state alone.
    beginStopping(State::Stopping, StopReason::Requested);
    RQ_INFO(RQAudioPlayerBasic, "Stopping from stopInternal");
    m_audioQueue->stop(media::AudioQueue::Stop::Immediately);
    tripPlayTimer();
}

// The volume is sent at each start, which covers a volume that was set before the queue existed. A
// missing queue counts as a failed start.
bool RQAudioPlayerBasic::startQueue(const char* failure)
{
    startPlayTimer();
    updateStreamVolume();
    return succeeded(
        m_audioQueue ? m_audioQueue->start() : media::AudioStatus::NoOutput, failure, AudioError::QueueStart);
}

void RQAudioPlayerBasic::handleInterruptionEvent(InterruptionEvent event, InterruptionEndType endType)
{
    if (event == InterruptionEvent::Began) {
        RQ_INFO(RQAudioPlayerBasic, "Audio stream interruption: BeginInterruption");
        pauseInternal(Interruption);
    } else if (endType == InterruptionEndType::ShouldResume) {
        RQ_INFO(RQAudioPlayerBasic, "Audio stream interruption: EndInterruption (should resume)");
        playInternal(Interruption);
    } else if (const Lock lock(m_mutex); m_pauseState & Interruption) {
        RQ_INFO(
            RQAudioPlayerBasic, "Audio stream interruption: EndInterruption - do not resume.  Switch to manual pause");
        // The player stays paused but now waits for the user: with the Interruption bit gone, a
        // later end of interruption that allows resuming has nothing left to clear.
        m_pauseState = User;
    } else {
        RQ_INFO(RQAudioPlayerBasic, "Audio stream interruption: EndInterruption - do not resume.  Nothing to do");
    }
}

void RQAudioPlayerBasic::handleRouteChangeForReason(RouteChangeReason reason, const QString&)
{
    if (reason != RouteChangeReason::OldDeviceUnavailable) {
        RQ_INFO(RQAudioPlayerBasic, "Unhandeled Audio route change: %lu", reason);
        return;
    }
    RQ_WARN(RQAudioPlayerBasic, "AudioRouteChange: Old device unavailable.");
    if (isPlaying())
        pauseInternal(User);
}

float RQAudioPlayerBasic::volume() const
{
    const Lock lock(m_mutex);
    return m_volume;
}

void RQAudioPlayerBasic::setVolume(float volume)
{
    constexpr float kSmallestChange = 0.000001f;

    const Lock lock(m_mutex);
    // A tiny change is stored but not sent on; the next startQueue() delivers it.
    if (std::abs(std::exchange(m_volume, volume) - volume) > kSmallestChange)
        updateStreamVolume();
}

void RQAudioPlayerBasic::updateStreamVolume()
{
    if (m_audioQueue)
        m_audioQueue->setVolume(m_volume);
}

quint32 RQAudioPlayerBasic::bitRate() const
{
    const Lock lock(m_mutex);
    return m_bitRate;
}

// A rate set before the first packets wins over the stream's own, which handleAudioPackets() takes
// just while this is 0.
void RQAudioPlayerBasic::setBitRate(quint32 bitRate)
{
    const Lock lock(m_mutex);
    m_bitRate = bitRate;
}

RQAudioPlayerBasic::State RQAudioPlayerBasic::state() const
{
    const Lock lock(m_mutex);
    return m_state;
}

AudioError RQAudioPlayerBasic::errorCode() const
{
    const Lock lock(m_mutex);
    return m_errorCode;
}

bool RQAudioPlayerBasic::isFinishing() const
{
    const Lock lock(m_mutex);
    // An error counts as finishing at once, before the state has reached Stopping. A stop for a
    // restart does not count, so the parsing thread goes on filling buffers through it.
    if (m_errorCode != AudioError::None)
        return m_state != State::Idle;
    return (m_state == State::Stopping || m_state == State::Stopped) && m_stopReason != StopReason::Restart;
}

bool RQAudioPlayerBasic::isWaiting() const
{
    const Lock lock(m_mutex);
    return !isFinishing()
        && (m_state == State::Starting || m_state == State::WaitingForData || m_state == State::WaitingForQueue
            || m_state == State::Buffering);
}

bool RQAudioPlayerBasic::isPaused() const
{
    const Lock lock(m_mutex);
    return m_loadOnly || (m_state != State::Stopped && m_pauseState != 0);
}

double RQAudioPlayerBasic::progress()
{
    const Lock lock(m_mutex);
    const bool isQueueStarted = m_state == State::Playing || m_state == State::Buffering || m_state == State::Stopping
        || m_state == State::Paused;
    // Before the queue has started and after it has stopped, its clock says nothing about the
    // position.
    if (m_audioQueue && !isQueueStarted)
        return m_lastProgress;

    const double expected = expectedDurationInSeconds();
    double seconds = m_lastProgress;
    // The queue's clock counts from its last start and includes the silence before a scheduled
    // one. With m_seekTime 30, sample time 88200 at 44100 Hz and no delay, the position is 32 s.
    // With a delay of 5 s the result stays below m_seekTime until the sound begins, and the clamp
    // keeps it from going under 0.
    if (const auto sampleTime = m_audioQueue ? m_audioQueue->currentSampleTime() : std::nullopt)
        seconds = m_seekTime + *sampleTime / m_sampleRate - m_delayedSeconds;
    else if ((m_state == State::Stopping || m_state == State::Stopped) && m_stopReason == StopReason::EndOfStream)
        seconds = expected;
    m_lastProgress = std::max(expected != 0 ? std::min(seconds, expected) : seconds, 0.0);
    return m_lastProgress;
}

double RQAudioPlayerBasic::expectedDurationInSeconds() const
{
    constexpr double kLargestDisagreement = 3;

    const Lock lock(m_mutex);
    if (m_audioByteCount == 0 || m_bitRate == 0 || m_bitRate == kUnknownBitRate)
        return m_duration;
    // 4,000,000 bytes at 128,000 bits per second make 250 s. That replaces a nominal 251, but
    // against a nominal 200 the nominal length is kept.
    const double estimate = m_audioByteCount * 8.0 / m_bitRate;
    return std::abs(estimate - m_duration) < kLargestDisagreement ? estimate : m_duration;
}

double RQAudioPlayerBasic::timeRemainingInSeconds() const
{
    const Lock lock(m_mutex);
    return expectedDurationInSeconds() - m_lastProgress;
}

// Rests on the last stored progress, so the result drifts later with the clock unless progress()
// is called regularly.
double RQAudioPlayerBasic::projectedEndTime() const
{
    return clock::uptime().count() + timeRemainingInSeconds();
}

// Gives a fraction: 1,000,000 of 4,000,000 bytes is 0.25. While the expected size is unknown the
// result is 0, which also avoids dividing by zero.
float RQAudioPlayerBasic::percentLoaded() const
{
    const quint32 expected = bytesExpected();
    return expected > 0 ? float(bytesLoaded()) / float(expected) : 0;
}

} // namespace vzt::radio
