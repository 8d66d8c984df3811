#include "networking/operations/OperationQueue.h"

#include "networking/operations/Operation.h"

#include <map>
#include <set>

namespace vzt {

class OperationQueue::State : public std::enable_shared_from_this<State> {
public:
    State(int width, Queue& executor)
        : m_width(width)
        , m_executor(executor)
    {
    }

    void add(const std::shared_ptr<Operation>& operation)
    {
        std::unique_lock lock(m_mutex);
        const Ticket ticket = m_nextTicket++;
        m_operations.emplace(ticket, operation);
        lock.unlock();

        const Place place{-int(operation->queuePriority()), ticket};
        operation->whenFinished([self = shared_from_this(), ticket] { self->didFinish(ticket); });
        operation->whenReady([self = shared_from_this(), place] { self->didBecomeReady(place); });
    }

    std::vector<std::shared_ptr<Operation>> operations() const
    {
        const std::lock_guard lock(m_mutex);
        std::vector<std::shared_ptr<Operation>> result;
        for (const auto& [ticket, operation] : m_operations)
            result.push_back(operation);
        return result;
    }

private:
    using Ticket = quint64;
    /// Sorts by falling priority, then by order of arrival.
    using Place = std::pair<int, Ticket>;

    void didBecomeReady(Place place)
    {
        std::unique_lock lock(m_mutex);
        m_ready.insert(place);
        startNext(lock);
    }

    void didFinish(Ticket ticket)
    {
        std::unique_lock lock(m_mutex);
        m_operations.erase(ticket);
        --m_running;
        startNext(lock);
    }

    /// Every event frees one slot or readies one operation, so one start keeps up.
    void startNext(std::unique_lock<std::mutex>& lock)
    {
        if (m_ready.empty() || m_running == m_width)
            return;
        auto operation = m_operations.at(m_ready.extract(m_ready.begin()).value().second);
        ++m_running;
        lock.unlock();

        if (operation->isConcurrent())
            operation->start();
        else
            m_executor.post([operation = std::move(operation)] { operation->start(); });
    }

    const int m_width;
    Queue& m_executor;

    mutable std::mutex m_mutex;
    std::map<Ticket, std::shared_ptr<Operation>> m_operations;
    std::set<Place> m_ready;
    Ticket m_nextTicket = 0;
    int m_running = 0;
};

OperationQueue& OperationQueue::main()
{
    static auto* const queue = new OperationQueue(kUnlimited, mainQueue());
    return *queue;
}

OperationQueue::OperationQueue(int width, Queue& executor)
    : m_state(std::make_shared<State>(width, executor))
{
}

void OperationQueue::addOperation(const std::shared_ptr<Operation>& operation)
{
    m_state->add(operation);
}

std::vector<std::shared_ptr<Operation>> OperationQueue::operations() const
{
    return m_state->operations();
}

} // namespace vzt
