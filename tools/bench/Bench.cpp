/*
 * Runs a benchmark program's figures in turn and prints each value beside its limit, inside a
 * process set up with a temporary home. The process-wide settings come before the application
 * object and the first figure, because what they govern is read from then on. After measuring, run
 * leaves through _exit and never returns to main. The other functions are ways to time a piece of
 * work, or to wait for it, inside a figure.
 */
#include "tools/bench/Bench.h"

#include "tools/bench/Reader.h"

#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Queue.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <ctime>

namespace vzt::bench {

int run(int argc, char** argv, const std::vector<Figure>& figures)
{
    // The program also starts itself as a child with an option for this one job, and the child
    // must end here before it measures anything.
    if (reader::buildsMediaRegistry(argc, argv))
        _exit(0);
    const QString wanted = argc > 1 ? argv[1] : "";
    if (wanted == "--list") {
        for (const Figure& figure : figures)
            std::puts(qPrintable(figure.name));
        return 0;
    }

    // The parts measured here allocate as they do in the application.
    lifecycle::setUpAllocator();
    QTemporaryDir home;
    files::setHome(home.path());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    runHeadless();
    std::signal(SIGPIPE, SIG_IGN);
    const QGuiApplication application(argc, argv);
    reader::setHome(home.path());

    int status = 0;
    for (const Figure& figure : figures) {
        if (!wanted.isEmpty() && figure.name != wanted && !figure.name.startsWith(wanted + '-'))
            continue;
        const double value = figure.measure();
        const QString limit = figure.limit ? QString("%1").arg(*figure.limit) : QString("-");
        std::puts(qPrintable(QString("%1 %2 %3").arg(figure.name).arg(value, 0, 'f', 2).arg(limit)));
        // Written as a negation so that a value that is not a number also counts as over the
        // limit.
        if (figure.limit && !(value <= *figure.limit))
            status = 1;
    }

    // Shared instances and their threads are never torn down, so neither is anything that they still use.
    waitForWorkers(10s);
    // _exit runs no destructors and flushes no streams, so the folder is removed and the output
    // written out by hand.
    home.remove();
    std::fflush(nullptr);
    _exit(status);
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return Seconds(std::chrono::steady_clock::now() - start).count();
}

double bestSecondsOf(int runs, const std::function<void()>& work)
{
    // One run is made even when `runs` is below 1; for 3, two more follow.
    double best = secondsOf(work);
    while (--runs > 0)
        best = std::min(best, secondsOf(work));
    return best;
}

double processorSecondsOf(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return double(std::clock() - start) / CLOCKS_PER_SEC;
}

double mainThreadSecondsOf(const std::function<void()>& work)
{
    const auto now = [] {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return double(time.tv_sec) + double(time.tv_nsec) / 1e9;
    };
    const double start = now();
    work();
    return now() - start;
}

double median(std::vector<double> values)
{
    std::ranges::sort(values);
    // The list must not be empty. For an even count it takes the upper of the two middle values: 3
    // from 1, 2, 3 and 4.
    return values[values.size() / 2];
}

void runUntil(const std::function<bool()>& condition)
{
    // The condition is looked at again only after an event, so whatever makes it true must also
    // wake the main loop.
    while (!condition())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

} // namespace vzt::bench
