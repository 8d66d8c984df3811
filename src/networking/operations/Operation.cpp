#include "networking/operations/Operation.h"

#include <cassert>

namespace vzt {

void Operation::addDependency(const std::shared_ptr<Operation>& other)
{
    addHold();
    other->whenFinished(guarded(this, [this] { releaseHold(); }));
}

void Operation::start()
{
    markExecuting();
    if (!isCancelled())
        main();
    markFinished();
}

void Operation::whenFinished(Task observer)
{
    {
        const std::lock_guard lock(m_observersMutex);
        if (!isFinished()) {
            m_finishObservers.push_back(std::move(observer));
            return;
        }
    }
    observer();
}

void Operation::whenReady(Task observer)
{
    m_readyObserver = std::move(observer);
    releaseHold();
}

void Operation::releaseHold()
{
    if (--m_holds == 0)
        std::exchange(m_readyObserver, nullptr)();
}

void Operation::markExecuting()
{
    assert(m_state == State::Inited);
    m_state = State::Executing;
}

void Operation::markFinished()
{
    const auto alive = shared(this);
    std::vector<Task> observers;
    {
        const std::lock_guard lock(m_observersMutex);
        m_state = State::Finished;
        observers.swap(m_finishObservers);
    }
    for (const Task& observer : observers)
        observer();
}

} // namespace vzt
