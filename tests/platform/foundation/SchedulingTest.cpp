/*
 * Tests the ground that the rest of the program runs on: object ownership, timers on a movable
 * clock, the main, global and serial queues, notifications, the application's life cycle and the
 * memory allocator. Order and threads matter more than values here, so the tests record what ran,
 * when and where, and compare the record once everything has settled. Time is moved by hand where
 * possible. Where the system itself is the subject, the tests read niceness, signal masks and heap
 * statistics straight from Linux and glibc.
 */
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/TaskTiming.h"
#include "platform/foundation/Timer.h"
#include "tests/support/Testing.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

/// Stands in for the allocator's own, to see where it is called from. A test holds the gate to keep a trim running.
std::atomic<int> trimsOnTheMainThread = 0;
std::atomic<int> trimsElsewhere = 0;
std::mutex trimGate;

// A definition in the program takes precedence over the C library's, so calls to malloc_trim end
// up here and no memory is really trimmed. The call is counted before the gate is taken, which
// lets a test that holds the gate see that a trim has begun.
extern "C" int malloc_trim(size_t)
{
    ++(vzt::isMainThread() ? trimsOnTheMainThread : trimsElsewhere);
    const std::lock_guard passing(trimGate);
    return 0;
}

namespace vzt {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

struct Widget : Object {
    // Done here and not in a constructor, because a weak pointer to the object can be had only
    // once a shared pointer owns it.
    void setUp() override { self = weak(this); }
    std::weak_ptr<Widget> self;
};

struct Reentrant : Object {
    // Asks for the shared instance while that very instance is still being set up. It has to get
    // the same object back, without a second one being made and without waiting for itself.
    void setUp() override { seen = &sharedInstanceOf<Reentrant>(); }
    Reentrant* seen = nullptr;
};

TEST(Ownership, AGuardedCallbackKeepsItsOwnerWhileItRunsAndIsSkippedAfterwards)
{
    auto widget = make<Widget>();
    const auto watcher = widget->self;
    const std::function<bool()> callback = guarded(widget.get(), [&] {
        // Drops the last outside reference from inside the callback. The guard must hold one of
        // its own for the length of the call, so the watcher is still alive on the next line and
        // expires as soon as the call returns.
        widget.reset();
        return !watcher.expired();
    });
    EXPECT_TRUE(callback());
    EXPECT_TRUE(watcher.expired());
    // With its owner gone the callback is not run, and the call gives false.
    EXPECT_FALSE(callback());

    EXPECT_EQ(sharedInstanceOf<Reentrant>().seen, &sharedInstanceOf<Reentrant>());
}

TEST(Timers, AdvancingFiresEachAtItsOwnMoment)
{
    clock::setFrozen(true);
    const QDateTime start = clock::now();
    std::vector<qint64> moments;
    const auto note = [&] { moments.push_back(start.msecsTo(clock::now())); };

    Timer repeating;
    // Fires at 400 and 800. Its own block stops it once four moments have been noted, which
    // happens at 800.
    repeating.startRepeating(400ms, [&] {
        note();
        if (moments.size() > 3)
            repeating.stop();
    });
    // The inner timer is set from a task posted at 100 ms, so it is due at 300. That works only if
    // posted tasks run before the clock moves on to the next step.
    after(100ms, [&] { mainQueue().post([&] { after(0.2s, note); }); });
    after(500ms, note);
    // This timer is a temporary, destroyed at the end of the line, and a destroyed timer does not
    // fire. Hence no 200 in the results.
    Timer().start(200ms, note);
    // A delay far beyond what any clock type can count must not wrap round to an early moment. It
    // stays out of the results even after an hour.
    after(Seconds(1e300), note);

    for (int step = 0; step < 3; ++step)
        clock::advance(0.1s);
    EXPECT_THAT(moments, ElementsAre(300));
    // One jump of an hour still stops at each due moment on the way, so every block sees its own
    // time and not the end of the jump.
    clock::advance(1h);
    EXPECT_THAT(moments, ElementsAre(300, 400, 500, 800));
    EXPECT_FALSE(repeating.isActive());
}

TEST(Timers, FollowRealTimeAndAdvancesOnAnyLoop)
{
    bool hasFired = false;
    after(10ms, [&] { hasFired = true; });
    EXPECT_TRUE(test::waitUntil([&] { return hasFired; }));

    std::atomic<int> stage = 0;
    RunLoopThread thread("timers");
    thread.loop().post([&] {
        after(1h, [&] { stage = thread.loop().isCurrent() ? 2 : -1; });
        // Set after the timer, so when the main thread sees 1 the timer exists and the advance
        // below cannot come too early.
        stage = 1;
    });
    ASSERT_TRUE(test::waitUntil([&] { return stage == 1; }));
    // Moving the clock on the main thread also reaches timers of other loops, yet each fires on
    // the loop that set it, as the value 2 confirms.
    clock::advance(1h);
    EXPECT_TRUE(test::waitUntil([&] { return stage == 2; }));
}

TEST(Queues, TheMainQueueDefersAndKeepsOrder)
{
    std::vector<int> order;
    mainQueue().post([&] {
        mainQueue().post([&] { order.push_back(3); });
        order.push_back(1);
    });
    // Joining the thread ensures that its task is queued before the test goes on. When the first
    // task then posts the one that records 3, that one lines up behind this, which gives 1, 2, 3.
    std::thread([&] { mainQueue().post([&] { order.push_back(isMainThread() ? 2 : -1); }); }).join();
    EXPECT_TRUE(order.empty());
    test::settle();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
}

// A global, because Qt takes a plain function pointer as its message handler, and a lambda that
// captures something cannot become one.
QStringList longTasksLogged;

// The log names the function a task was posted from, and the test looks for this name in it, so
// renaming the function means changing the pattern too. The task spins instead of sleeping, to
// keep the main thread truly busy for the given time.
void postBusyTask(Seconds busy)
{
    mainQueue().post([busy] {
        const auto end = std::chrono::steady_clock::now() + busy;
        while (std::chrono::steady_clock::now() < end) { }
    });
}

TEST(Queues, AMainTaskLongerThanAFrameIsLoggedByWhereItWasPosted)
{
    QLoggingCategory::setFilterRules("vzt.tasks.info=true");
    const QtMessageHandler former
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
              if (qstrcmp(context.category, "vzt.tasks") == 0)
                  longTasksLogged.append(message);
          });
    taskTiming::begin();
    postBusyTask(40ms);
    postBusyTask(1ms);
    test::settle();
    // The former handler is put back before the checks, so that a failing check cannot leave this
    // one installed.
    qInstallMessageHandler(former);
    QLoggingCategory::setFilterRules("");

    ASSERT_EQ(longTasksLogged.size(), 1);
    EXPECT_THAT(longTasksLogged.front().toStdString(), testing::MatchesRegex("long task [0-9]+ ms .*postBusyTask.*"));
}

TEST(Queues, WorkersGiveWayToTheMainThreadWhenTheCoresAreBusy)
{
    std::atomic<int> workerNiceness = 0;
    // On Linux each thread has its own niceness, which getpriority reports when given a thread id.
    // A higher number means a lower priority.
    globalQueue().post([&] { workerNiceness = getpriority(PRIO_PROCESS, gettid()); });
    ASSERT_TRUE(waitForWorkers(5s));
    EXPECT_GT(workerNiceness, getpriority(PRIO_PROCESS, gettid()));
}

TEST(Queues, SerialQueuesThatTheMainThreadWaitsForRunAtItsPriorityWhoeverPostsToThem)
{
    // Posted from a worker at once, so that the serial queues need threads of their own that a worker asks for: a
    // thread starts at its starter's priority, which a reader's process may never raise again.
    constexpr int kQueues = 8;
    std::vector<std::unique_ptr<SerialQueue>> queues;
    for (int index = 0; index < kQueues; ++index)
        queues.push_back(std::make_unique<SerialQueue>());
    // No task can pass the latch until all eight have arrived, which takes eight threads at once.
    // With fewer, the tasks would block for good and the wait below would run out.
    std::latch allRunning(kQueues);
    // Niceness lies between -20 and 19, so -100 marks a queue that never ran and cannot be
    // mistaken for a result.
    std::vector<int> niceness(kQueues, -100);
    globalQueue().post([&] {
        for (int index = 0; index < kQueues; ++index) {
            queues[index]->post([&, index] {
                allRunning.arrive_and_wait();
                niceness[index] = getpriority(PRIO_PROCESS, gettid());
            });
        }
    });
    ASSERT_TRUE(waitForWorkers(10s));
    EXPECT_THAT(niceness, testing::Each(getpriority(PRIO_PROCESS, gettid())));
}

/// The threads of this process, by their ids, with their names and whether each has `signal` blocked.
std::map<QString, std::pair<QString, bool>> threadsBlocking(int signal)
{
    std::map<QString, std::pair<QString, bool>> threads;
    for (const QString& id : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile status("/proc/self/task/" + id + "/status");
        // A thread may end between the listing and this moment, and its file is then gone. Such a
        // thread is left out.
        if (!status.open(QIODevice::ReadOnly))
            continue;
        QString name;
        bool blocks = false;
        // SigBlk is a mask in hexadecimal, in which signal n is bit n - 1. If SIGUSR2 is 12, a
        // mask of 800 shifted right by 11 leaves 1, so the signal is blocked.
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Name:"))
                name = QString(line.mid(5).trimmed());
            else if (line.startsWith("SigBlk:"))
                blocks = (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
        }
        threads[id] = {name, blocks};
    }
    return threads;
}

TEST(Queues, WorkersStartOnlyOnceAskedForAndKeepTheSignalsThatMainBlockedFirst)
{
    // A process of its own, in which nothing has asked for a worker yet.
    if (!test::isRelaunched()) {
        EXPECT_TRUE(test::relaunch());
        return;
    }
    const auto before = threadsBlocking(SIGUSR2);
    for (const auto& [id, thread] : before)
        EXPECT_THAT(QStringList({"thread-starter", "worker", "serial-worker"}), Not(Contains(thread.first)))
            << qPrintable(id);

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR2);
    // A new thread inherits the signal mask of the thread that starts it. Blocking the signal
    // before the first worker is asked for should therefore show in every thread started from here
    // on.
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    // A worker that asks for a serial queue's thread leaves its start to the starter.
    SerialQueue queue;
    globalQueue().post([&] { queue.post([] {}); });
    ASSERT_TRUE(waitForWorkers(10s));
    int started = 0;
    for (const auto& [id, thread] : threadsBlocking(SIGUSR2)) {
        // Threads that were there already were started with the old mask and say nothing about the
        // workers.
        if (before.contains(id))
            continue;
        ++started;
        EXPECT_TRUE(thread.second) << qPrintable(thread.first);
    }
    // At least the starter, one worker and one thread for the serial queue.
    EXPECT_GE(started, 3);
}

TEST(Queues, ASerialQueueKeepsOrderEvenWhenEveryWorkerWaitsForIt)
{
    constexpr int kCallers = 100;
    SerialQueue queue;
    std::vector<int> progress(kCallers);
    int total = 0;
    for (int& step : progress) {
        globalQueue().post([&] {
            // Queued ahead of the addition below. Should the order be lost, a step would still be
            // 0 when it is added, and the total would fall short of 100.
            queue.post([&] { step = 1; });
            // The outer call can occupy every shared worker at once, so the serial queue must not
            // depend on one of them to get on. The inner call comes from the queue itself and has
            // to run in place, or it would wait for itself. The total needs no lock, since only
            // tasks of this one queue touch it.
            queue.runAndWait([&] { queue.runAndWait([&] { total += step; }); });
        });
    }
    test::settle();
    EXPECT_EQ(total, kCallers);
}

TEST(Notifications, ObserversMayComeAndGoDuringAPost)
{
    const auto sender = make<Widget>();
    QString heard;
    Subscription first, second, late;
    // During the first post this observer removes itself and the second, and adds a late one. The
    // removed one is not called any more and the late one not yet, so that post gives "1P".
    first = notifications().observe("event", [&](const Notification&) {
        first.cancel();
        second.cancel();
        late = notifications().observe("event", [&](auto&) { heard += "L"; });
        heard += "1";
    });
    second = notifications().observe("event", [&](auto&) { heard += "2"; });
    const auto picky = notifications().observe("event", sender.get(), [&](auto&) { heard += "P"; });

    notifications().post("event", sender);
    // Another sender does not concern the picky observer, so only the late one answers, which
    // completes "1PL".
    notifications().post("event", make<Widget>());
    notifications().post("other", sender);
    EXPECT_EQ(heard, "1PL");
}

TEST(LifeCycle, PassesThroughInactiveAndExpiresTasksOnlyInTheBackground)
{
    clock::setFrozen(true);
    QStringList heard;
    const QStringList steps{kApplicationWillResignActiveNotification, kApplicationDidEnterBackgroundNotification,
        kApplicationWillEnterForegroundNotification, kApplicationDidBecomeActiveNotification};
    // Detached, the observers stay without a Subscription being kept for each.
    for (const QString& name : steps)
        notifications().observe(name, [&](const Notification& step) { heard.append(step.name); }).detach();

    int expired = 0;
    lifecycle::beginBackgroundTask([&] { ++expired; });
    // A task that was ended must never expire, not even when the background time has run out.
    lifecycle::endBackgroundTask(lifecycle::beginBackgroundTask([] { FAIL(); }));
    // An hour in the foreground uses up none of the background time. The count starts with the
    // move to the background.
    clock::advance(1h);
    lifecycle::moveTo(ApplicationState::Background);
    clock::advance(lifecycle::kBackgroundTime - 1s);
    EXPECT_EQ(expired, 0);
    clock::advance(1s);
    EXPECT_EQ(expired, 1);
    // The expired task is taken off the list although nobody ended it.
    EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);

    lifecycle::moveTo(ApplicationState::Active);
    // The test made two moves but heard four steps: each move passes through the inactive state
    // and announces it.
    EXPECT_EQ(heard, steps);
}

TEST(LifeCycle, AMemoryWarningGivesFreePagesBackOffTheMainThread)
{
    // Trimming walks every free page of the heaps, which can take longer than a frame.
    trimsOnTheMainThread = trimsElsewhere = 0;
    lifecycle::postMemoryWarning();
    test::settle();
    EXPECT_EQ(trimsOnTheMainThread, 0);
    EXPECT_EQ(trimsElsewhere, 1);

    // Warnings that come while one trim runs need one more after it, not one each.
    std::unique_lock holding(trimGate);
    lifecycle::postMemoryWarning();
    // Delivers the warning, so that its trim starts and then blocks at the gate held here.
    mainQueue().drain();
    ASSERT_TRUE(test::waitUntil([] { return trimsElsewhere == 2; }));
    lifecycle::postMemoryWarning();
    lifecycle::postMemoryWarning();
    // Both warnings must have been delivered while the trim is still held, or they would not fall
    // together. Then one more trim does for the two: 1 + 1 + 1 = 3.
    mainQueue().drain();
    // Has to come before settle(), since the worker is still waiting for this gate.
    holding.unlock();
    test::settle();
    EXPECT_EQ(trimsElsewhere, 3);
}

TEST(LifeCycle, AFreedPictureGoesBackToTheSystemEvenAfterALargerOne)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring allocators of their own";
#endif
    lifecycle::setUpAllocator();
    // Called through these, the pairs below cannot be folded away.
    void* (*volatile allocate)(size_t) = std::malloc;
    void (*volatile release)(void*) = std::free;
    constexpr size_t kFrameBytes = 640 * 698 * 4;

    // A larger block freed first is what would draw the next ones into the heap.
    release(allocate(2 * kFrameBytes));
    // The bytes that glibc currently holds in blocks mapped directly from the system, outside its
    // heaps.
    const size_t mappedBefore = mallinfo2().hblkhd;
    void* frame = allocate(kFrameBytes);
    // At least, not exactly, because a mapping is rounded up to whole pages.
    EXPECT_GE(mallinfo2().hblkhd, mappedBefore + kFrameBytes);
    release(frame);
    // Freeing a mapped block unmaps it at once, so the figure returns to precisely where it was.
    EXPECT_EQ(mallinfo2().hblkhd, mappedBefore);
}

TEST(LifeCycle, ManyThreadsAllocatingAtOnceShareAFewHeaps)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers bring allocators of their own";
#endif
    lifecycle::setUpAllocator();
    constexpr int kThreads = 12;
    std::atomic<int> started = 0;
    std::vector<std::thread> threads;
    for (int index = 0; index < kThreads; ++index) {
        threads.emplace_back([&] {
            ++started;
            // All allocate while the others do, which is when the allocator would hand out heaps of their own.
            while (started < kThreads)
                std::this_thread::yield();
            std::vector<std::unique_ptr<char[]>> blocks;
            // Blocks of 64 to 575 bytes, small enough to come from a heap and not from mappings of
            // their own.
            for (int block = 0; block < 2000; ++block)
                blocks.push_back(std::make_unique<char[]>(64 + block % 512));
        });
    }
    // The heaps outlive the threads that used them, so they can still be counted after the join.
    for (std::thread& thread : threads)
        thread.join();

    // Each heap is one element of the allocator's own account of itself.
    char* text = nullptr;
    size_t length = 0;
    FILE* account = open_memstream(&text, &length);
    malloc_info(0, account);
    // The stream's text and length can be relied on only after a flush or close, and the buffer
    // then belongs to the caller, who frees it.
    std::fclose(account);
    const QByteArray report(text, qsizetype(length));
    std::free(text);
    EXPECT_LE(report.count("<heap nr="), lifecycle::kAllocatorArenas);
}

} // namespace
} // namespace vzt
