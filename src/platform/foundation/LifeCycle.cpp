#include "platform/foundation/LifeCycle.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"

#include <atomic>
#include <malloc.h>
#include <map>
#include <mutex>

namespace vzt::lifecycle {
namespace {

std::atomic<ApplicationState> currentState = ApplicationState::Active;
std::atomic<Seconds> enteredBackgroundAt;

class BackgroundTasks {
public:
    static BackgroundTasks& shared()
    {
        static auto& tasks = *new BackgroundTasks;
        return tasks;
    }

    BackgroundTask begin(std::function<void()> expired)
    {
        const std::lock_guard lock(m_mutex);
        const auto task = BackgroundTask(++m_lastNumber);
        m_tasks[task] = {clock::uptime(), std::move(expired)};
        mainQueue().post([this] { expireDueTasks(); });
        return task;
    }

    std::function<void()> end(BackgroundTask task)
    {
        const std::lock_guard lock(m_mutex);
        auto entry = m_tasks.extract(task);
        return entry ? std::move(entry.mapped().expired) : nullptr;
    }

    int count()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_tasks.size());
    }

    /// Also sets the timer for the next expiry.
    void expireDueTasks()
    {
        m_expiry.stop();
        while (const auto oldest = oldestTask()) {
            if (state() != ApplicationState::Background)
                return;
            const auto [task, begunAt] = *oldest;
            const Seconds remaining = std::max(begunAt, enteredBackgroundAt.load()) + kBackgroundTime - clock::uptime();
            if (remaining > 1us)
                return m_expiry.start(remaining, [this] { expireDueTasks(); });
            if (const auto expired = end(task))
                expired();
        }
    }

private:
    struct Entry {
        Seconds begunAt;
        std::function<void()> expired;
    };

    std::optional<std::pair<BackgroundTask, Seconds>> oldestTask()
    {
        const std::lock_guard lock(m_mutex);
        if (m_tasks.empty())
            return std::nullopt;
        return std::pair(m_tasks.begin()->first, m_tasks.begin()->second.begunAt);
    }

    std::mutex m_mutex;
    std::map<BackgroundTask, Entry> m_tasks;
    int m_lastNumber = 0;
    Timer m_expiry;
};

/// One trim at a time, and requests that come while one waits to begin are its own: a second trim right behind the
/// first would find little left to give back.
class Trimming {
public:
    static Trimming& shared()
    {
        static auto& trimming = *new Trimming;
        return trimming;
    }

    void request()
    {
        if (m_isWaiting.exchange(true))
            return;
        m_queue.post([this] {
            m_isWaiting = false;
            malloc_trim(0);
        });
    }

private:
    SerialQueue m_queue;
    std::atomic<bool> m_isWaiting = false;
};

void stepTowards(ApplicationState target)
{
    switch (state()) {
    case ApplicationState::Active:
        notifications().post(kApplicationWillResignActiveNotification);
        return setLaunchState(ApplicationState::Inactive);
    case ApplicationState::Background:
        notifications().post(kApplicationWillEnterForegroundNotification);
        return setLaunchState(ApplicationState::Inactive);
    case ApplicationState::Inactive:
        setLaunchState(target);
        return notifications().post(target == ApplicationState::Active ? kApplicationDidBecomeActiveNotification
                                                                       : kApplicationDidEnterBackgroundNotification);
    }
}

} // namespace

ApplicationState state()
{
    return currentState;
}

void setLaunchState(ApplicationState state)
{
    if (state == ApplicationState::Background)
        enteredBackgroundAt = clock::uptime();
    currentState = state;
    BackgroundTasks::shared().expireDueTasks();
}

void moveTo(ApplicationState target)
{
    while (state() != target)
        stepTowards(target);
}

void postMemoryWarning()
{
    notifications().post(kApplicationDidReceiveMemoryWarningNotification);
    // What the observers let go of stays with the allocator, which hands free pages back to the system only when asked.
    // Some of it goes in the next turn, as views are released on the main thread. Trimming walks every free page of the
    // heaps, which takes longer than a frame; it locks each heap in turn, so it runs at the main thread's priority.
    mainQueue().post([] { Trimming::shared().request(); });
}

void setUpAllocator()
{
    // Left to itself the allocator raises the size from which a block is mapped on its own to the largest one freed so
    // far. After the first video frame or picture, every later one then comes from the heaps, whose free middles stay
    // with the process: the opening alone (the intro's frames, its decoder's threads, the first pictures) would leave
    // some forty megabytes there. With the size fixed, each such block is unmapped as soon as it is freed. Mapping
    // costs the system time: playing a video, whose frames are mapped one by one, takes some three hundredths of a core
    // more. Fixing the size at a frame's or a picture's size or above keeps none of the gain.
    constexpr int kLargeBlockBytes = 128 * 1024;
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);

    // By default a thread that allocates while another holds the heap gets a heap of its own, up to eight for each
    // core. The web engine, the players and the workers make some sixty threads, and each of their fifty heaps keeps
    // the free space between its blocks still in use, which trimming cannot return: twenty megabytes where two heaps
    // keep nine.
    mallopt(M_ARENA_MAX, kAllocatorArenas);
}

void postWillTerminate()
{
    notifications().post(kApplicationWillTerminateNotification);
}

BackgroundTask beginBackgroundTask(std::function<void()> expired)
{
    return BackgroundTasks::shared().begin(std::move(expired));
}

void endBackgroundTask(BackgroundTask task)
{
    BackgroundTasks::shared().end(task);
}

int backgroundTaskCount()
{
    return BackgroundTasks::shared().count();
}

Seconds backgroundTimeRemaining()
{
    if (state() != ApplicationState::Background)
        return Seconds::max();
    return std::max<Seconds>(enteredBackgroundAt.load() + kBackgroundTime - clock::uptime(), 0s);
}

} // namespace vzt::lifecycle
