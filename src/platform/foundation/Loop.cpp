/*
 * Runs posted tasks and timers on two kinds of loop: one driven by events in the main thread's Qt
 * loop, one that blocks a worker thread on a condition variable. Work goes into queues under the
 * loop's mutex, and a wake then asks the owning thread for a turn. A turn runs what is waiting,
 * after which the loop works out how long it may sleep. Callbacks run with that mutex released, so
 * they may post, schedule or cancel on the same loop. A roster of weak references lets one call
 * wake every enlisted loop that still exists.
 */
#include "platform/foundation/Loop.h"

#include "platform/foundation/TaskTiming.h"

#include <QBasicTimer>
#include <QCoreApplication>
#include <QEvent>

#include <condition_variable>
#include <thread>

#include <pthread.h>
#include <unistd.h>

namespace vzt {
namespace {

// Set only while `ThreadLoop::run` is active. Where it is null, `ofThisThread` falls back to the
// main loop.
thread_local Loop* threadLoop = nullptr;

struct Roster {
    std::mutex mutex;
    std::vector<std::weak_ptr<Loop>> loops;
};

Roster& roster()
{
    // Never freed, so loops can still reach it while static objects are being destroyed.
    static auto& roster = *new Roster;
    return roster;
}

/// The main thread's loop, which rides on Qt's.
class MainLoop final : public Loop, private QObject {
public:
    MainLoop()
    {
        if (auto* application = QCoreApplication::instance())
            moveToThread(application->thread());
    }

private:
    void wake() override
    {
        // Many wakes before the next turn share one posted event.
        if (!m_isWakePending.exchange(true))
            QCoreApplication::postEvent(this, new QEvent(QEvent::User));
    }

    void customEvent(QEvent*) override
    {
        // Cleared before the turn: a task posted during it then sends a new event. Cleared
        // afterwards, that wake would be lost.
        m_isWakePending = false;
        turn();
    }

    void timerEvent(QTimerEvent*) override { turn(); }

    void turn()
    {
        m_alarm.stop();
        runOnce();
        if (const auto sleep = timeToSleep()) {
            // Rounded up, since waking 0.4 ms early would find nothing due and spin. The cap of 24
            // hours, 86,400,000 ms, keeps the count within an int; a turn that comes too soon just
            // sets the alarm again.
            const auto span = std::chrono::ceil<std::chrono::milliseconds>(std::min<Ticks>(*sleep, 24h));
            m_alarm.start(int(span.count()), Qt::PreciseTimer, this);
        }
    }

    std::atomic<bool> m_isWakePending = false;
    QBasicTimer m_alarm;
};

class ThreadLoop final : public Loop {
public:
    void run()
    {
        threadLoop = this;
        do
            runOnce();
        while (sleep());
        // Tasks left at quitting still run, with those they post in turn; timers do not.
        // `threadLoop` stays set until then, so `isCurrent` holds for them.
        while (runNextTask()) { }
        threadLoop = nullptr;
    }

    void quit()
    {
        const std::lock_guard lock(m_sleepMutex);
        m_isQuitting = true;
        m_wakeUp.notify_one();
    }

private:
    void wake() override
    {
        const std::lock_guard lock(m_sleepMutex);
        // Remembers a wake that comes while the loop is busy, or between working out the span and
        // waiting, so the next wait returns at once.
        m_isWoken = true;
        m_wakeUp.notify_one();
    }

    /// False when the loop is to end.
    bool sleep()
    {
        const Ticks span = timeToSleep().value_or(24h);
        std::unique_lock lock(m_sleepMutex);
        m_wakeUp.wait_for(lock, span, [this] { return m_isWoken || m_isQuitting; });
        m_isWoken = false;
        return !m_isQuitting;
    }

    std::mutex m_sleepMutex;
    std::condition_variable m_wakeUp;
    bool m_isWoken = false;
    bool m_isQuitting = false;
};

Loop& mainLoop()
{
    // The shared pointer itself is leaked, which keeps `shared_from_this` working until the
    // process ends. Enlisting has to follow construction, because `weak_from_this` is empty inside
    // a constructor.
    static const auto* const loop = [] {
        auto* made = new std::shared_ptr<Loop>(std::make_shared<MainLoop>());
        (*made)->enlist();
        return made;
    }();
    return **loop;
}

/// Left to its first use, the loop could be made by a worker.
void makeMainLoop()
{
    mainLoop();
}
Q_COREAPP_STARTUP_FUNCTION(makeMainLoop)

} // namespace

bool isMainThread()
{
    // On Linux the main thread's id equals the process id. Each thread asks once.
    thread_local const bool isMain = gettid() == getpid();
    return isMain;
}

RunLoop& mainQueue()
{
    return mainLoop();
}

std::shared_ptr<RunLoop> RunLoop::current()
{
    return Loop::ofThisThread();
}

std::shared_ptr<Loop> Loop::ofThisThread()
{
    return (threadLoop ? *threadLoop : mainLoop()).shared_from_this();
}

void Loop::enlist()
{
    const std::lock_guard lock(roster().mutex);
    std::erase_if(roster().loops, [](const auto& loop) { return loop.expired(); });
    roster().loops.push_back(weak_from_this());
}

void Loop::wakeAll()
{
    std::unique_lock lock(roster().mutex);
    // Works on a copy, so that no `wake` runs under the roster's lock.
    const auto loops = roster().loops;
    lock.unlock();
    for (const auto& entry : loops) {
        if (const auto loop = entry.lock())
            loop->wake();
    }
}

bool Loop::isCurrent() const
{
    // On a thread without a loop of its own this is false for the main loop too, although
    // `ofThisThread` returns that loop there.
    return threadLoop ? threadLoop == this : isMainThread() && this == &mainLoop();
}

void Loop::post(Task task)
{
    if (!task)
        return;
    std::unique_lock lock(m_mutex);
    m_tasks.push_back(std::move(task));
    lock.unlock();
    wake();
}

void Loop::postAfter(Seconds delay, Task task)
{
    schedule(delay, false, std::move(task));
}

std::shared_ptr<Timer::Schedule> Loop::schedule(Seconds delay, bool repeats, Task call)
{
    // Also keeps `runNextTimer` from dividing by a zero interval.
    constexpr Ticks kShortestInterval = 1ms;

    const auto schedule = std::make_shared<Timer::Schedule>();
    schedule->call = std::move(call);
    schedule->loop = weak_from_this();
    if (repeats)
        schedule->interval = std::max(toTicks(delay), kShortestInterval);

    std::unique_lock lock(m_mutex);
    // The counter keeps keys unique and runs timers with equal due times in the order they were
    // scheduled.
    schedule->key = {uptimeTicks() + schedule->interval.value_or(toTicks(delay)), ++m_timerCount};
    const auto position = m_timers.emplace(schedule->key, schedule).first;
    // A loop already sleeping towards an earlier timer needs no wake for a later one.
    const bool isEarliest = position == m_timers.begin();
    lock.unlock();
    if (isEarliest)
        wake();
    return schedule;
}

void Loop::cancel(Timer::Schedule& schedule)
{
    const std::lock_guard lock(m_mutex);
    schedule.isActive = false;
    // The key is current, because repeating timers change it under this same lock. For a single
    // call already taken out, this erases nothing.
    m_timers.erase(schedule.key);
}

std::optional<Ticks> Loop::nextDue() const
{
    const std::lock_guard lock(m_mutex);
    return m_timers.empty() ? std::nullopt : std::optional(m_timers.begin()->first.first);
}

std::optional<Ticks> Loop::timeToSleep() const
{
    const auto due = nextDue();
    if (!due)
        return std::nullopt;
    const Ticks remaining = std::max(*due - uptimeTicks(), Ticks::zero());
    // While the clock is frozen, waiting brings no timer closer.
    if (remaining > Ticks::zero() && clock::isFrozen())
        return std::nullopt;
    return remaining;
}

bool Loop::runNextTask()
{
    std::unique_lock lock(m_mutex);
    if (m_tasks.empty())
        return false;
    const Task task = std::move(m_tasks.front());
    m_tasks.pop_front();
    lock.unlock();
    const taskTiming::Stopwatch watch([&task] { return taskTiming::nameOfType(task.target_type()); });
    task();
    return true;
}

bool Loop::runNextTimer(Ticks now)
{
    std::unique_lock lock(m_mutex);
    if (m_timers.empty() || m_timers.begin()->first.first > now)
        return false;

    const auto schedule = m_timers.extract(m_timers.begin()).mapped();
    if (const auto interval = schedule->interval) {
        const Ticks due = schedule->key.first;
        // Skips missed rounds but keeps the rhythm: due at 100 with interval 30, run at 170, it is
        // next due at 100 + 30 * (70 / 30 + 1) = 190. It goes back into the map before the call,
        // so the call can cancel it.
        schedule->key = {due + *interval * ((now - due) / *interval + 1), ++m_timerCount};
        m_timers.emplace(schedule->key, schedule);
    } else {
        schedule->isActive = false;
    }
    lock.unlock();

    const std::type_info& kind = schedule->call ? schedule->call.target_type() : typeid(void);
    const taskTiming::Stopwatch watch([&kind] { return taskTiming::nameOfType(kind); });
    // A single call lets go of what it captured as soon as it has run.
    if (const Task once = schedule->interval ? nullptr : std::exchange(schedule->call, nullptr))
        once();
    else if (schedule->call)
        schedule->call();
    return true;
}

void Loop::runOnce()
{
    std::unique_lock lock(m_mutex);
    size_t waiting = m_tasks.size();
    lock.unlock();
    while (waiting-- > 0 && runNextTask()) { }

    lock.lock();
    // The count bounds the turn even if a call schedules another timer that is due at `now`.
    size_t timers = m_timers.size();
    lock.unlock();
    const Ticks now = uptimeTicks();
    while (timers-- > 0 && runNextTimer(now)) { }
}

void Loop::drain()
{
    // Tasks posted meanwhile run as well, but `now` stays fixed, so timers falling due later are
    // left.
    const Ticks now = uptimeTicks();
    while (runNextTask() || runNextTimer(now)) { }
}

struct RunLoopThread::State {
    std::shared_ptr<ThreadLoop> loop = std::make_shared<ThreadLoop>();
    std::thread thread;
};

RunLoopThread::RunLoopThread(const QString& name)
    : m_state(std::make_shared<State>())
{
    constexpr int kLongestThreadName = 15;

    m_state->loop->enlist();
    // The thread holds its own reference to the loop, which therefore survives a detach. Linux
    // refuses names over 15 bytes, so the end is kept: "background-downloads" becomes
    // "round-downloads".
    m_state->thread = std::thread([loop = m_state->loop, name = name.toUtf8().right(kLongestThreadName)] {
        pthread_setname_np(pthread_self(), name.constData());
        loop->run();
    });
}

RunLoopThread::~RunLoopThread()
{
    m_state->loop->quit();
    // A thread cannot join itself, so when the last task drops its own thread object, the thread
    // is left to finish alone.
    if (m_state->loop->isCurrent())
        m_state->thread.detach();
    else
        m_state->thread.join();
}

RunLoop& RunLoopThread::loop() const
{
    return *m_state->loop;
}

void Timer::Cancel::operator()(std::shared_ptr<Schedule>* schedule) const
{
    if (const auto loop = (*schedule)->loop.lock())
        loop->cancel(**schedule);
    delete schedule;
}

void Timer::start(Seconds delay, std::function<void()> call)
{
    // The new schedule is made first; `reset` then cancels the old one through `Cancel`.
    m_schedule.reset(new std::shared_ptr(Loop::ofThisThread()->schedule(delay, false, std::move(call))));
}

void Timer::startRepeating(Seconds interval, std::function<void()> call)
{
    m_schedule.reset(new std::shared_ptr(Loop::ofThisThread()->schedule(interval, true, std::move(call))));
}

bool Timer::isActive() const
{
    return m_schedule && (*m_schedule)->isActive;
}

void after(Seconds delay, std::function<void()> call)
{
    Loop::ofThisThread()->postAfter(delay, std::move(call));
}

} // namespace vzt
