#pragma once

#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

// The machinery that the clock, timers and run loops share. Nothing outside this folder includes it.

namespace vzt {

/// Uptime as a whole number, so that three steps of 0.1 s reach a timer of 0.3 s exactly.
using Ticks = std::chrono::nanoseconds;

Ticks toTicks(Seconds span);
Ticks uptimeTicks();

class Loop;

struct Timer::Schedule {
    /// The due time, then the order of scheduling.
    using Key = std::pair<Ticks, quint64>;

    Task call;
    std::optional<Ticks> interval;
    std::weak_ptr<Loop> loop;
    Key key;
    std::atomic<bool> isActive = true;
};

/// A run loop's tasks and timers. Subclasses supply the waiting.
class Loop : public RunLoop, public std::enable_shared_from_this<Loop> {
public:
    static std::shared_ptr<Loop> ofThisThread();
    /// Makes every loop look at the clock again.
    static void wakeAll();

    void post(Task task) override;
    void postAfter(Seconds delay, Task task) override;
    bool isCurrent() const override;
    void drain() override;

    std::shared_ptr<Timer::Schedule> schedule(Seconds delay, bool repeats, Task call);
    void cancel(Timer::Schedule& schedule);
    std::optional<Ticks> nextDue() const;

    /// Lists the loop for `wakeAll`.
    void enlist();

protected:
    /// Asks for a call of `runOnce`. Called on any thread.
    virtual void wake() = 0;

    /// Runs the tasks that are waiting now, then the timers that are due. What they post waits for the next turn, so
    /// that a task which keeps posting itself starves nothing.
    void runOnce();
    bool runNextTask();
    /// The real time until the next timer is due, or nothing when only a wake can bring work.
    std::optional<Ticks> timeToSleep() const;

private:
    bool runNextTimer(Ticks now);

    mutable std::mutex m_mutex;
    std::deque<Task> m_tasks;
    std::map<Timer::Schedule::Key, std::shared_ptr<Timer::Schedule>> m_timers;
    quint64 m_timerCount = 0;
};

} // namespace vzt
