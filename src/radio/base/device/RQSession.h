#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/Object.h"

#include <optional>

namespace vzt::radio {

inline constexpr QLatin1String kNotifyWindowPressAction("kNotifyWindowPressAction");

/// The record of this listening session. Making it counts one start. On the main thread.
///
/// The time elapsed since something that never happened is the whole time since 2001.
class RQSession {
public:
    static RQSession& sharedSession();

    int sessionStartCount() const;
    /// Stored across starts.
    void resetTimeElapsedSinceLastPlayStart();
    Seconds timeElapsedSinceLastPlayStart() const;
    void resetLastAudioProgress() { lastAudioProgress = clock::now(); }
    Seconds timeElapsedSinceLastAudioProgress();
    void windowPressed() { lastTouchTime = clock::now(); }
    Seconds timeElapsedSinceTouch();

    bool isNewAppInstall = false;
    bool isNewAppVersion = false;
    bool wasLoggedInFromPreviousSession = false;
    bool skipNextVideoAdOpportunity = false;
    std::optional<QDateTime> lastTouchTime;
    std::optional<QDateTime> lastAudioProgress;

private:
    RQSession();

    Subscription m_windowPressed;
};

} // namespace vzt::radio
