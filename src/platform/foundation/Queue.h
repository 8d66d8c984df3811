#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <functional>
#include <memory>

namespace vzt {

using Task = std::function<void()>;

/// Somewhere to run work. Posting is safe from any thread and never runs the task before it returns.
class Queue {
public:
    virtual ~Queue() = default;
    virtual void post(Task task) = 0;
};

/// One thread's loop of tasks and timers. Tasks run first in, first out.
class RunLoop : public Queue {
public:
    /// The loop of the main thread or of a `RunLoopThread`. Other threads have none and get the main loop.
    static std::shared_ptr<RunLoop> current();

    virtual void postAfter(Seconds delay, Task task) = 0;
    virtual bool isCurrent() const = 0;
    /// Runs the waiting tasks and due timers, and what they post, until none is left. For tests and for shutting down;
    /// only on the loop's own thread.
    virtual void drain() = 0;
};

RunLoop& mainQueue();
bool isMainThread();

/// A pool of workers for tasks that may run side by side. They run below the main thread's priority, so nothing that
/// the main thread waits for may run here.
Queue& globalQueue();

/// A thread that runs a loop until this object is destroyed. Tasks posted before then still run; timers do not.
class RunLoopThread {
public:
    explicit RunLoopThread(const QString& name);
    ~RunLoopThread();

    RunLoop& loop() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

/// Runs its tasks one at a time and in order, on workers of the main thread's own priority, as the main thread may wait
/// for them. Posted tasks still run after it is destroyed.
class SerialQueue : public Queue {
public:
    explicit SerialQueue(const QString& label = {});

    void post(Task task) override;
    /// Waits for the earlier tasks, then runs `task` on the calling thread; at once when called from one of its tasks.
    void runAndWait(const Task& task);
    bool isCurrent() const;

private:
    struct State;
    std::shared_ptr<State> m_state;
};

/// Whether the workers, and so every serial queue, have nothing to do.
bool workersAreIdle();
/// Gives the workers up to `limit` of real time to finish, so that writes in progress survive the end of the process.
bool waitForWorkers(Seconds limit);

} // namespace vzt
