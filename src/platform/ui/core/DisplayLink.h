#pragma once

#include "platform/foundation/Timer.h"

namespace vzt::ui {

/// Steps a motion that changes real values, such as a scroll view's momentum. It ticks just before each frame and at
/// least 60 times a second of the platform clock, so a step must work from `clock::uptime()` and not count calls.
class DisplayLink {
public:
    /// Stopping, restarting and destroying the link are safe from inside the step.
    void start(std::function<void()> step);
    void stop();
    bool isActive() const { return bool(m_step); }

    static bool isAnyActive();
    /// For the renderer.
    static void tickAll();

private:
    std::shared_ptr<std::function<void()>> m_step;
    Timer m_timer;
};

} // namespace vzt::ui
