/*
 * Sets the platform's audio session up for playback and spreads its interruptions and route
 * changes to the registered delegates. The constructor subscribes to both notifications; each
 * handler turns the raw values into this class's types and calls the delegates in turn. The mutex
 * guards the delegate collection and is released before any delegate or the platform session is
 * called.
 */
#include "radio/audio/session/PersistentAudioSession.h"

namespace vzt::radio {

using media::AudioSession;

PersistentAudioSession& PersistentAudioSession::sharedSession()
{
    // Created on first use and never destroyed, so the handlers that capture `this` stay valid
    // until the process ends.
    static auto* const instance = new PersistentAudioSession;
    return *instance;
}

PersistentAudioSession::PersistentAudioSession()
{
    const AudioSession* session = &AudioSession::sharedInstance();
    m_interruption = notifications().observe(media::kAudioSessionInterruptionNotification, session,
        [this](const Notification& notification) { audioSessionDidChangeInterruptionType(notification); });
    m_routeChange = notifications().observe(media::kAudioSessionRouteChangeNotification, session,
        [this](const Notification& notification) { audioSessionDidChangeRoute(notification); });
    reinitialize();
}

void PersistentAudioSession::reinitialize()
{
    // The category is set first, so that the session becomes active already configured for
    // playback.
    AudioSession::sharedInstance().setCategory(AudioSession::Category::Playback);
    setActive();
}

void PersistentAudioSession::setActive()
{
    AudioSession::sharedInstance().setActive(true);
}

void PersistentAudioSession::addDelegate(const std::shared_ptr<PersistentAudioSessionDelegate>& delegate)
{
    std::unique_lock lock(m_mutex);
    m_delegateCollection.addDelegate(delegate);
    // Released early so that other threads need not wait for the session to be set up.
    lock.unlock();
    reinitialize();
}

void PersistentAudioSession::removeDelegate(const PersistentAudioSessionDelegate* delegate)
{
    const std::lock_guard lock(m_mutex);
    m_delegateCollection.removeDelegate(delegate);
}

// Returns strong references in a separate list, so delegates can be removed, or released by their
// owners, while a handler is still going through it.
std::vector<std::shared_ptr<PersistentAudioSessionDelegate>> PersistentAudioSession::delegates() const
{
    const std::lock_guard lock(m_mutex);
    return m_delegateCollection.delegates();
}

void PersistentAudioSession::audioSessionDidChangeInterruptionType(const Notification& notification)
{
    using Type = AudioSession::InterruptionType;
    const auto type = Type(notification.userInfo[media::kAudioSessionInterruptionTypeKey].toInt());
    const int option = notification.userInfo[media::kAudioSessionInterruptionOptionKey].toInt();
    RQ_INFO(PersistentAudioSession, "Interruption received (%lu:%lu)", type, option);
    // An unknown value returns before anything changes, leaving both `m_interrupted` and the
    // delegates as they were.
    if (type != Type::Began && type != Type::Ended) {
        RQ_ERROR(PersistentAudioSession, "Unknown interruption type %lu", type);
        return;
    }

    // Updated before the delegates are called, so `isInterrupted` already gives them the new
    // state.
    m_interrupted = type == Type::Began;
    const auto event = type == Type::Began ? InterruptionEvent::Began : InterruptionEvent::Ended;
    // Any option other than `kShouldResume` means do not resume. `RQAVPlayer` looks at this only
    // when an interruption ends.
    const auto endType
        = option == AudioSession::kShouldResume ? InterruptionEndType::ShouldResume : InterruptionEndType::DoNotResume;
    for (const auto& delegate : delegates())
        delegate->handleInterruptionEvent(event, endType);
}

void PersistentAudioSession::audioSessionDidChangeRoute(const Notification& notification)
{
    const auto reason = RouteChangeReason(notification.userInfo[media::kAudioSessionRouteChangeReasonKey].toInt());
    const QString previousRoute = notification.userInfo[media::kAudioSessionRouteChangePreviousRouteKey].toString();
    RQ_INFO(PersistentAudioSession, "Audio route change received (%lu:%lu)", reason, previousRoute);
    for (const auto& delegate : delegates()) {
        RQ_INFO(PersistentAudioSession, "Audio route change for delegate %@", delegate);
        delegate->handleRouteChangeForReason(reason, previousRoute);
    }
}

} // namespace vzt::radio
