#pragma once

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "radio/base/bus/RQKWeakDelegateCollection.h"

#include <mutex>

namespace vzt::radio {

enum class InterruptionEvent { Began = 0, Ended = 1 };
enum class InterruptionEndType { DoNotResume = 0, ShouldResume = 1 };
using RouteChangeReason = media::AudioSession::RouteChangeReason;

/// Called on the main thread.
class PersistentAudioSessionDelegate {
public:
    virtual ~PersistentAudioSessionDelegate() = default;

    virtual void handleRouteChangeForReason(RouteChangeReason, const QString& /*previousRoute*/) { }
    virtual void handleInterruptionEvent(InterruptionEvent, InterruptionEndType) { }
};

/// Keeps the audio session set up for playback, and passes its news on to the players. Safe on any thread.
class PersistentAudioSession {
public:
    static PersistentAudioSession& sharedSession();

    /// Also sets the session up again, since a video may have changed it.
    void addDelegate(const std::shared_ptr<PersistentAudioSessionDelegate>& delegate);
    void removeDelegate(const PersistentAudioSessionDelegate* delegate);

    void reinitialize();
    void setActive();
    bool isInterrupted() const { return m_interrupted; }

private:
    PersistentAudioSession();

    void audioSessionDidChangeInterruptionType(const Notification& notification);
    void audioSessionDidChangeRoute(const Notification& notification);
    std::vector<std::shared_ptr<PersistentAudioSessionDelegate>> delegates() const;

    mutable std::recursive_mutex m_mutex;
    RQKWeakDelegateCollection<PersistentAudioSessionDelegate> m_delegateCollection;
    std::atomic<bool> m_interrupted = false;
    Subscription m_interruption;
    Subscription m_routeChange;
};

} // namespace vzt::radio
