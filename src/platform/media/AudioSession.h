#pragma once

#include "platform/foundation/Object.h"

#include <QString>

#include <atomic>

namespace vzt::media {

/// Posted on the main thread with the session as object. The values under the keys are ints, but for the route's name.
inline const QString kAudioSessionInterruptionNotification = QStringLiteral("AudioSessionInterruption");
inline const QString kAudioSessionInterruptionTypeKey = QStringLiteral("interruptionType");
/// Only when an interruption ends: `AudioSession::kShouldResume` or 0.
inline const QString kAudioSessionInterruptionOptionKey = QStringLiteral("interruptionOption");
inline const QString kAudioSessionRouteChangeNotification = QStringLiteral("AudioSessionRouteChange");
inline const QString kAudioSessionRouteChangeReasonKey = QStringLiteral("routeChangeReason");
inline const QString kAudioSessionRouteChangePreviousRouteKey = QStringLiteral("previousRoute");

/// What the application has declared about its sound, and the news of what happens to the output. The desktop's sound
/// server mixes all programs whatever is declared. The declarations are safe on any thread.
class AudioSession : public Object {
public:
    enum class Category { SoloAmbient, Ambient, Playback };
    enum class Mixing { Exclusive, WithOthers };
    enum class InterruptionType { Ended = 0, Began = 1 };
    enum class RouteChangeReason { Unknown = 0, NewDeviceAvailable = 1, OldDeviceUnavailable = 2, CategoryChange = 3 };
    static constexpr int kShouldResume = 1;

    static AudioSession& sharedInstance();

    void setCategory(Category category, Mixing mixing = Mixing::Exclusive);
    Category category() const { return m_category; }
    bool mixesWithOthers() const { return m_mixing == Mixing::WithOthers; }
    void setActive(bool active) { m_isActive = active; }
    bool isActive() const { return m_isActive; }

    /// What the system reports, on the main thread: a call takes the output and gives it back, headphones come and go.
    void beginInterruption();
    void endInterruption(bool shouldResume = true);
    void changeRoute(RouteChangeReason reason, const QString& previousRoute = QStringLiteral("Headphones"));

private:
    std::atomic<Category> m_category = Category::SoloAmbient;
    std::atomic<Mixing> m_mixing = Mixing::Exclusive;
    std::atomic<bool> m_isActive = false;
};

} // namespace vzt::media
