// Failures, progress, and how the delegate hears of things.

#include "platform/foundation/Queue.h"
#include "radio/audio/RQAudioPlayerNotifications.h"
#include "radio/audio/stream/RQAudioPlayerBasic.h"

namespace vzt::radio {
namespace {

// Five reports a second while the timer runs.
constexpr Seconds kProgressInterval = 200ms;

// Writes a failing status both as four characters and as a number, since a status may pack four
// characters into its 32 bits: 0x70726f70 appears as "prop".
void logError(const char* text, media::AudioStatus status)
{
    // The multiplication binds before the shift and the shift before the mask, so index 3 picks
    // the top byte.
    const auto byte = [status](int index) { return quint32(status) >> 8 * index & 0xff; };
    if (status == media::AudioStatus::Ok)
        RQ_ERROR(RQAudioPlayerBasic, "%@", text);
    else
        RQ_ERROR(RQAudioPlayerBasic, "%@ err: %c%c%c%c %d\n", text, byte(3), byte(2), byte(1), byte(0), status);
}

} // namespace

// An unknown code gives an empty optional instead of a text.
std::optional<QString> RQAudioPlayerBasic::stringForErrorCode(AudioError code)
{
    const auto* info = errorInfoForCode(code);
    return info ? std::optional<QString>(info->errorString) : std::nullopt;
}

// Stores the status before failing, because failWithErrorCode logs m_err. Callers such as
// endStream already hold m_mutex, and failWithErrorCode takes it again, so the mutex has to be
// recursive.
bool RQAudioPlayerBasic::succeeded(media::AudioStatus status, const char* failure, AudioError code)
{
    const Lock lock(m_mutex);
    m_err = status;
    if (status == media::AudioStatus::Ok)
        return true;
    RQ_ERROR(RQAudioPlayerBasic, "%@", failure);
    failWithErrorCode(code);
    return false;
}

// The first error wins: later ones return early and are neither logged nor reported. Setting
// m_errorCode makes runLoopShouldExit true, and the notification wakes the playback loop so that
// it sees this at once.
void RQAudioPlayerBasic::failWithErrorCode(AudioError code)
{
    const auto* info = errorInfoForCode(code);
    Q_ASSERT(info && code != AudioError::None);
    const Lock lock(m_mutex);
    if (m_errorCode != AudioError::None)
        return;
    RQ_ERROR(RQAudioPlayerBasic, "Setting errorCode(%d)", code);
    m_errorCode = code;
    logError(info->errorString, m_err);
    m_buffers.close();
    m_wake.notify_all();

    // In other states the error is still recorded and reported, but no stop is begun here.
    if (m_state == State::Playing || m_state == State::Buffering || m_state == State::Paused) {
        stopPlayTimer();
        beginStopping(State::Stopping, StopReason::Error);
        if (m_audioQueue)
            m_audioQueue->stop(media::AudioQueue::Stop::AfterQueuedAudio);
        tripPlayTimer();
    }
    // Copied into the queued call, which runs after this function has returned.
    const QVariantMap error{{kAudioErrorCodeKey, int(code)}, {kAudioErrorIdKey, info->errorId}};
    report(
        kRQAudioPlayerStreamDataErrorNotification,
        [this, error](auto& delegate) { delegate.audioPlayerBasicError(*this, error); }, error);
}

/// Asks the delegate to post the notification, then makes `call`, if there is one.
void RQAudioPlayerBasic::report(const QString& notificationName, Report call, const QVariantMap& userInfo)
{
    // Holding self keeps the player alive until the call has run, so the raw pointers captured in
    // `call` stay valid. The delegate is looked up only on delivery; if it has gone by then, both
    // calls are dropped.
    mainQueue().post([self = shared(this), notificationName, call = std::move(call), userInfo] {
        const auto delegate = self->m_delegate.lock();
        if (!delegate)
            return;
        delegate->audioPlayerBasicPostNotification(*self, notificationName, userInfo);
        if (call)
            call(*delegate);
    });
}

/// On the main thread. Gives up the lock first, since the delegate may let go of the player.
void RQAudioPlayerBasic::reportPauseStateChange(Lock& lock)
{
    // Only the notification is queued. The direct call below therefore reaches the delegate first.
    report(kRQAudioPlayerPauseStateChangeNotification, {});
    lock.unlock();
    if (const auto delegate = m_delegate.lock())
        delegate->audioPlayerBasicStateChanged(*this);
}

void RQAudioPlayerBasic::startPlayTimer()
{
    // A second start while the timer is active does nothing. The extra trip gives a first report
    // at once instead of after 200 ms.
    mainQueue().post(guarded(this, [this] {
        if (m_playTimer.isActive())
            return;
        m_playTimer.startRepeating(kProgressInterval, [this] { tripPlayTimer(); });
        tripPlayTimer();
    }));
}

/// Queued even on the main thread, so that it cannot overtake a start.
void RQAudioPlayerBasic::stopPlayTimer()
{
    mainQueue().post(guarded(this, [this] { m_playTimer.stop(); }));
}

// The progress is read when the report is delivered, not when it is queued.
void RQAudioPlayerBasic::tripPlayTimer()
{
    report(kRQAudioPlayerProgressNotification,
        [this](auto& delegate) { delegate.audioPlayerBasicProgress(*this, float(progress())); });
}

} // namespace vzt::radio
