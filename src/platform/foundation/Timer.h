#pragma once

#include "platform/foundation/Clock.h"

#include <functional>
#include <memory>

namespace vzt {

/// A call scheduled on the platform clock and on the run loop of the thread that starts it. Destroying or restarting
/// the timer cancels the call; both are safe from inside the call.
class Timer {
public:
    void start(Seconds delay, std::function<void()> call);
    /// A loop that falls behind skips the missed calls instead of bunching them.
    void startRepeating(Seconds interval, std::function<void()> call);
    void stop() { m_schedule.reset(); }
    /// False again from the moment a single call begins.
    bool isActive() const;

    struct Schedule;

private:
    struct Cancel {
        void operator()(std::shared_ptr<Schedule>* schedule) const;
    };

    std::unique_ptr<std::shared_ptr<Schedule>, Cancel> m_schedule;
};

/// Calls `call` on this thread's run loop after `delay`. It cannot be cancelled, so wrap it in `guarded`.
void after(Seconds delay, std::function<void()> call);

} // namespace vzt
