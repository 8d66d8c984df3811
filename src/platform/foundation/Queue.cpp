#include "platform/foundation/Queue.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

namespace vzt {
namespace {

int niceness()
{
    return getpriority(PRIO_PROCESS, gettid());
}

int mainThreadNiceness()
{
    return getpriority(PRIO_PROCESS, getpid());
}

/// Starts threads at the main thread's priority, whichever thread asks. A thread begins at the priority of the one that
/// starts it, and one that a background worker started could never be raised to the main thread's: that takes a
/// privilege that readers do not have.
///
/// Made on first use, by the thread that first asks for a worker: no thread exists before `main` has set the process up
/// (the allocator's heaps, the signals that only `sigwait` receives), and every thread started here inherits the
/// signal mask of the one that made it.
class ThreadStarter {
public:
    static ThreadStarter& shared()
    {
        static auto& starter = *new ThreadStarter;
        return starter;
    }

    void start(Task body)
    {
        if (niceness() <= m_niceness)
            return std::thread(std::move(body)).detach();
        const std::lock_guard lock(m_mutex);
        m_waiting.push_back(std::move(body));
        m_hasWaiting.notify_one();
    }

private:
    ThreadStarter()
        : m_niceness(mainThreadNiceness())
    {
        // One asked for below the main thread's priority leaves it to the main thread; what it asks for waits till
        // then.
        const auto launch = [this] { std::thread([this] { run(); }).detach(); };
        if (niceness() <= m_niceness)
            launch();
        else
            mainQueue().post(launch);
    }

    void run()
    {
        pthread_setname_np(pthread_self(), "thread-starter");
        if (niceness() < m_niceness)
            setpriority(PRIO_PROCESS, gettid(), m_niceness);
        std::unique_lock lock(m_mutex);
        while (true) {
            m_hasWaiting.wait(lock, [this] { return !m_waiting.empty(); });
            Task body = std::move(m_waiting.front());
            m_waiting.pop_front();
            std::thread(std::move(body)).detach();
        }
    }

    const int m_niceness;
    std::mutex m_mutex;
    std::condition_variable m_hasWaiting;
    std::deque<Task> m_waiting;
};

/// Starts workers as they are needed and lets idle ones go. Its locks are the standard library's, which the thread
/// sanitizer can follow.
class WorkerPool final : public Queue {
public:
    /// Below the main thread's, as background work is on a phone: with more busy workers than cores, the main thread
    /// would otherwise get only its equal share, and a task that takes it a frame would keep the screen still for many.
    static WorkerPool& background()
    {
        static constexpr int kBackgroundNiceness = 5;
        static auto& pool = *new WorkerPool("worker", kBackgroundNiceness);
        return pool;
    }

    /// At the main thread's own priority, for work that it may wait for. A thread cannot be raised again once it has
    /// been lowered (that takes privileges a reader lacks), so this work has threads of its own.
    static WorkerPool& normal()
    {
        static auto& pool = *new WorkerPool("serial-worker", 0);
        return pool;
    }

    /// The name tells the pools apart in a list of threads; it fits the system's sixteen bytes.
    WorkerPool(const char* name, int niceness)
        : m_name(name)
        , m_niceness(niceness)
    {
    }

    void post(Task task) override
    {
        if (!task)
            return;
        const std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
        if (++m_unfinished > m_workers && m_workers < kMostWorkers) {
            ++m_workers;
            ThreadStarter::shared().start([this] { work(); });
        }
        m_hasTask.notify_one();
    }

    bool waitUntilIdle(Seconds limit)
    {
        std::unique_lock lock(m_mutex);
        return m_isIdle.wait_for(lock, limit, [this] { return m_unfinished == 0; });
    }

private:
    /// More than the cores, because tasks may wait for the disk or for a serial queue.
    static constexpr int kMostWorkers = 16;
    static constexpr auto kIdleLife = 10s;

    void work()
    {
        pthread_setname_np(pthread_self(), m_name);
        if (m_niceness != 0)
            setpriority(PRIO_PROCESS, gettid(), niceness() + m_niceness);
        std::unique_lock lock(m_mutex);
        while (m_hasTask.wait_for(lock, kIdleLife, [this] { return !m_tasks.empty(); })) {
            Task task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            std::exchange(task, nullptr)();
            lock.lock();
            if (--m_unfinished == 0)
                m_isIdle.notify_all();
        }
        --m_workers;
    }

    const char* const m_name;
    const int m_niceness;
    std::mutex m_mutex;
    std::condition_variable m_hasTask;
    std::condition_variable m_isIdle;
    std::deque<Task> m_tasks;
    int m_unfinished = 0;
    int m_workers = 0;
};

} // namespace

Queue& globalQueue()
{
    return WorkerPool::background();
}

bool workersAreIdle()
{
    return waitForWorkers(0s);
}

bool waitForWorkers(Seconds limit)
{
    // A serial queue's task may post to the pool and the pool's to a serial queue: both must be idle at once.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (true) {
        const auto left = [&] { return std::max<Seconds>(deadline - std::chrono::steady_clock::now(), 0s); };
        if (!WorkerPool::normal().waitUntilIdle(left()) || !WorkerPool::background().waitUntilIdle(left()))
            return false;
        if (WorkerPool::normal().waitUntilIdle(0s))
            return true;
    }
}

/// Whoever holds `turn` runs the queue's tasks. A caller that waits runs the earlier tasks itself when no worker has
/// begun them, so a pool full of waiting callers cannot deadlock.
struct SerialQueue::State {
    template <class Work>
    void takeTurn(Work work)
    {
        const std::lock_guard lock(turn);
        runner = std::this_thread::get_id();
        work();
        runner = std::thread::id();
    }

    void runNext(quint64 upTo)
    {
        std::unique_lock lock(mutex);
        if (begun >= upTo)
            return;
        const Task task = std::move(tasks.front());
        tasks.pop_front();
        ++begun;
        lock.unlock();
        task();
    }

    quint64 postedSoFar()
    {
        const std::lock_guard lock(mutex);
        return posted;
    }

    bool hasTasksOrRetire()
    {
        const std::lock_guard lock(mutex);
        hasWorker = !tasks.empty();
        return hasWorker;
    }

    std::mutex turn;
    std::atomic<std::thread::id> runner;

    std::mutex mutex;
    std::deque<Task> tasks;
    quint64 posted = 0;
    /// Changes only during a turn.
    quint64 begun = 0;
    bool hasWorker = false;
};

SerialQueue::SerialQueue(const QString&)
    : m_state(std::make_shared<State>())
{
}

void SerialQueue::post(Task task)
{
    if (!task)
        return;
    const auto state = m_state;
    const std::lock_guard lock(state->mutex);
    state->tasks.push_back(std::move(task));
    ++state->posted;
    if (std::exchange(state->hasWorker, true))
        return;
    WorkerPool::normal().post([state] {
        while (state->hasTasksOrRetire())
            state->takeTurn([&] { state->runNext(state->postedSoFar()); });
    });
}

void SerialQueue::runAndWait(const Task& task)
{
    if (isCurrent())
        return task();

    const auto state = m_state;
    const quint64 earlier = state->postedSoFar();
    state->takeTurn([&] {
        while (state->begun < earlier)
            state->runNext(earlier);
        task();
    });
}

bool SerialQueue::isCurrent() const
{
    return m_state->runner == std::this_thread::get_id();
}

} // namespace vzt
