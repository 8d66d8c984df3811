/*
 * Leaves a text file with the application's version, the signal and the stack when a fatal signal
 * arrives. start() does the preparation in normal running: it makes the directory, thins out old
 * reports, fills the global path and heading, and installs the handlers last. handleSignal then
 * works from those globals alone, writes the report and hands the signal on.
 */
#include "clients/crash/CrashReporter.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"

#include <QDir>

#include <array>
#include <climits>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <unistd.h>

namespace vzt::crash_reporter {
namespace {

constexpr int kReportsKept = 10;
constexpr int kDeepestStack = 128;

struct FatalSignal {
    int number;
    const char* name;
    struct sigaction previous;
};

// A handler may not allocate, so all that it needs is made ready beforehand.
FatalSignal g_signals[]
    = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"}, {SIGABRT, "SIGABRT"}};
char g_path[PATH_MAX];
char g_heading[256];
/// For when the main thread's own stack has overflowed.
char g_spareStack[128 << 10];

void writeReport(const char* signalName)
{
    // O_EXCL lets the first report stand: should a second signal arrive while one is being
    // written, its open fails.
    const int file = open(g_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (file < 0)
        return;
    for (const char* text : {static_cast<const char*>(g_heading), signalName, "\n\n"}) {
        if (write(file, text, std::strlen(text)) < 0)
            break;
    }
    std::array<void*, kDeepestStack> frames;
    // Writes straight to the file, where backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames.data(), backtrace(frames.data(), kDeepestStack), file);
    close(file);
}

void handleSignal(int number)
{
    for (const FatalSignal& fatal : g_signals) {
        if (fatal.number != number)
            continue;
        // The earlier action is put back before the report is written. The signal raised below
        // stays blocked until this handler returns, and then meets that action.
        sigaction(number, &fatal.previous, nullptr);
        writeReport(fatal.name);
    }
    raise(number);
}

void removeOldReports(QDir directory)
{
    // Names begin with the UTC time, so reversed name order is newest first. Of 12 files the ten
    // newest are skipped and two removed.
    for (const QString& name : directory.entryList(QDir::Files, QDir::Name | QDir::Reversed).mid(kReportsKept))
        directory.remove(name);
}

void installHandlers()
{
    // The first unwinding loads a library, which must not happen in the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    stack_t stack{};
    // An alternate stack that is already set up is left in place.
    if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {
        stack = {.ss_sp = g_spareStack, .ss_flags = 0, .ss_size = sizeof g_spareStack};
        sigaltstack(&stack, nullptr);
    }

    struct sigaction action { };
    action.sa_handler = handleSignal;
    // Without this flag the handler would run on the overflowed stack and fault again.
    action.sa_flags = SA_ONSTACK;
    for (FatalSignal& fatal : g_signals)
        sigaction(fatal.number, &action, &fatal.previous);
}

} // namespace

void start()
{
    static bool isStarted = false;
    // A second run would save handleSignal itself as the previous action, and each raise would
    // lead back to it.
    if (std::exchange(isStarted, true))
        return;

    const QDir directory(reportsDirectory());
    directory.mkpath(".");
    removeOldReports(directory);

    // Only the name is settled here; the file comes into being at a crash.
    const QString name = clock::now().toUTC().toString("yyyyMMdd-HHmmss-zzz") + ".crash";
    qstrncpy(g_path, QFile::encodeName(directory.filePath(name)), sizeof g_path);
    const QString heading
        = QString("%1 %2 (%3)\nSignal: ").arg(bundle::displayName(), bundle::shortVersion(), bundle::buildVersion());
    qstrncpy(g_heading, heading.toUtf8(), sizeof g_heading);
    installHandlers();
}

QString reportsDirectory()
{
    return files::libraryDirectory() + "/CrashReports";
}

} // namespace vzt::crash_reporter
