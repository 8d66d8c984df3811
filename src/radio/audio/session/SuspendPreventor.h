#pragma once

#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Timer.h"

#include <mutex>

namespace vzt::radio {

/// Holds one background task while no sound comes out, so that the application outlasts the gap between two tracks.
/// Beginning twice and ending twice do nothing. Safe on any thread.
class SuspendPreventor {
public:
    static SuspendPreventor& sharedPreventor();

    void beginPrevent();
    void endPrevent();
    /// Ends on the main thread, a moment from now.
    void endPreventAsync();

private:
    SuspendPreventor() = default;

    std::mutex m_mutex;
    lifecycle::BackgroundTask m_bgTaskID = lifecycle::BackgroundTask::Invalid;
    Timer m_suspendPreventorTimeout;
};

} // namespace vzt::radio
