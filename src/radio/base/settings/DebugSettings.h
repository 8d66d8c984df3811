#pragma once

#include "platform/foundation/Object.h"

#include <QString>

#include <atomic>
#include <optional>

namespace vzt::radio {

enum class ApplicationUIType { NotForced = 0, Tablet = 1, Phone = 2 };

/// Switches that provoke rare situations. All are off unless a developer or a test sets them.
struct DebugSettings {
    /// These are kept in the preferences. Times are whole seconds, and 0 is off.
    ApplicationUIType debugForcedApplicationUIType() const;
    void setDebugForcedApplicationUIType(ApplicationUIType type);
    int debugForceWSTokenExpiry() const;
    void setDebugForceWSTokenExpiry(int seconds);
    int debugForceSlowConnection() const;
    void setDebugForceSlowConnection(int seconds);
    bool debugShowBrightProgress() const;
    void setDebugShowBrightProgress(bool show);

    /// Every request fails, or is answered with this HTTP status, without leaving the device.
    bool debugForceNoServer = false;
    int debugForceOutage = 0;

    bool debugForceAbuse = false;
    bool debugForcePingBlackout = false;
    int debugForceRateLimit = 0;
    bool debugForceOneShotUrls = false;
    bool debugIgnoreVad = false;
    /// These two are also used by the threads that download audio.
    std::atomic<bool> debugForceRangeRetry = false;
    std::atomic<bool> debugForceTrackEnd = false;
    bool debugForceSkip = false;
    bool debugInjectLyrics = false;
    std::shared_ptr<Object> debugForceNextAudioAd;
    std::optional<QString> debugPlayIdAfterEarlyFetch;
    std::optional<QString> debugPlayIdAfterEarlyPlay;

    /// Reads one station with the name, description and image of another.
    bool debugForceModifyStation = false;
    std::shared_ptr<Object> debugForceModifyStationToChange;
    std::shared_ptr<Object> debugForceModifyStationToCopy;
};

} // namespace vzt::radio
