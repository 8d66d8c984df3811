#pragma once

#include "networking/operations/QueuePriority.h"
#include "platform/foundation/Object.h"
#include "platform/foundation/Queue.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace vzt {

/// A piece of work for an `OperationQueue`. It runs once, after its dependencies, and is safe on any thread.
class Operation : public Object {
public:
    enum class State { Inited = 0, Executing = 1, Finished = 2 };

    /// Both are set before the operation is queued.
    void addDependency(const std::shared_ptr<Operation>& other);
    void setQueuePriority(QueuePriority priority) { m_priority = priority; }
    QueuePriority queuePriority() const { return m_priority; }

    /// Runs `main` unless cancelled, and finishes.
    virtual void start();
    /// A cancelled operation still passes through its queue, so that its dependants are released.
    virtual void cancel() { markCancelled(); }
    /// Whether `start` only sets the work going elsewhere, and so needs no worker.
    virtual bool isConcurrent() const { return false; }

    State state() const { return m_state; }
    bool isExecuting() const { return m_state == State::Executing; }
    bool isFinished() const { return m_state == State::Finished; }
    bool isCancelled() const { return m_isCancelled; }

    /// Calls `observer` on the thread where the operation finishes, or at once when it has finished.
    void whenFinished(Task observer);
    /// For the queue: calls `observer` as soon as nothing holds the operation back.
    void whenReady(Task observer);

protected:
    virtual void main() { }

    /// False when it was cancelled before.
    bool markCancelled() { return !m_isCancelled.exchange(true); }
    void markExecuting();
    void markFinished();

    /// Each hold keeps the operation from starting until it is released.
    void addHold() { ++m_holds; }
    void releaseHold();

private:
    QueuePriority m_priority = QueuePriority::Normal;
    std::atomic<State> m_state = State::Inited;
    std::atomic<bool> m_isCancelled = false;
    /// Not being queued is the first hold.
    std::atomic<int> m_holds = 1;
    Task m_readyObserver;

    std::mutex m_observersMutex;
    std::vector<Task> m_finishObservers;
};

} // namespace vzt
