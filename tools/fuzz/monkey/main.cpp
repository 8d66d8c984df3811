/*
 * Starts the application headless, lets a `Monkey` work it, and keeps the script of what was done.
 * The log is opened before anything is launched, and the exit handler is set before the launch,
 * because the application may quit at any moment from then on. Once it runs there are two orderly
 * ways out, the handler and the end of `main`; both flush and then leave by `_exit` with status 0.
 */
#include "app/VZTAppDelegate.h"
#include "platform/foundation/CommandLine.h"
#include "platform/system/launch/Application.h"
#include "platform/ui/core/Desktop.h"
#include "tools/drive/program/Program.h"
#include "tools/fuzz/monkey/Monkey.h"

#include <QFile>

#include <unistd.h>

using namespace vzt;

namespace {

const QString kUsage = QStringLiteral(R"(Usage: vztnews-monkey [--events N] [--seed N] [--log FILE] [OPTIONS]
Runs VZT News without a display on a newsroom of its own and an empty home, and works it with N random events
(50000), or until it quits of its own accord. Each event is written to FILE (monkey.drive) as a line of a vztnews-drive script before it happens, so that
what went wrong can be followed. It takes the options of vztnews too.)");

constexpr int kReportEvery = 1000;
/// What the monkey saw a moment ago is mostly still there; what is not will not come back by waiting for it.
constexpr Seconds kPatience = 1s;

} // namespace

int main(int argc, char** argv)
{
    const CommandLine line(argc, argv, sys::applicationOptions() + QStringList{"events", "seed", "log"}, kUsage);
    const int events = line.value("events").value_or("50000").toInt();
    const quint64 seed = line.value("seed").value_or("1").toULongLong();
    QFile log(line.value("log").value_or("monkey.drive"));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        line.refuse("cannot write " + log.fileName());

    drive::HeadlessRun run(argv, line);

    // Counts the events recorded so far. The recorder raises it and the exit handler reads it, to
    // tell how far the run got.
    int done = 0;
    // The application may quit of its own accord, as when it starts offline and the reader accepts that it cannot.
    sys::setExitHandler([&](int status) {
        std::printf(
            "monkey: %d events, seed %llu; the application quit with status %d\n", done, qulonglong(seed), status);
        std::fflush(nullptr);
        _exit(0);
    });
    sys::launch(VZTAppDelegate::forProgram(line), run.cause());
    drive::Driver driver;
    driver.setPrinter([](const QString&) {});
    driver.setPatience(kPatience);
    fuzz::Monkey monkey(driver, seed, [&](const QString& event) {
        log.write(event.toUtf8() + '\n');
        // Flushed for each event, since a crash in the next moment would lose what is still
        // buffered, the very line that matters.
        log.flush();
        if (++done % kReportEvery == 0)
            std::fprintf(stderr, "monkey: %d events\n", done);
    });
    (void)driver.wait(QStringLiteral("Top Stories"), 60s);
    // Returns only if the application neither crashed nor quit, so the line below may say so.
    monkey.perform(events);
    std::printf("monkey: %d events, seed %llu, without a crash\n", done, qulonglong(seed));

    sys::shutDown();
    run.end();
    std::fflush(nullptr);
    _exit(0);
}
