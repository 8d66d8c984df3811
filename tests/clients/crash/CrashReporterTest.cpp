/*
 * Starts the crash reporter, lets a child process abort and checks in the parent that one report
 * was left behind.
 */
#include "clients/crash/CrashReporter.h"

#include "platform/foundation/Files.h"
#include "tests/support/Testing.h"

#include <QDir>

#include <csignal>
#include <sys/resource.h>

namespace vzt {
namespace {

void abortWithoutCore()
{
    // Zero for both the soft and the hard limit keeps this deliberate abort from writing a core
    // file.
    const rlimit none{};
    setrlimit(RLIMIT_CORE, &none);
    std::abort();
}

TEST(CrashReporter, LeavesAReportAndLetsTheProcessDie)
{
    crash_reporter::start();
    const QDir reports(crash_reporter::reportsDirectory());
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EXIT(abortWithoutCore(), testing::KilledBySignal(SIGABRT), "");

    // A fresh QDir, because the earlier one may hold on to its listing from before the crash.
    const QFileInfoList found = QDir(reports.path()).entryInfoList(QDir::Files);
    ASSERT_EQ(found.size(), 1);
    const QByteArray report = files::read(found.first().filePath()).value_or(QByteArray());
    EXPECT_TRUE(report.contains("Signal: SIGABRT"));
    EXPECT_TRUE(report.contains("clients_crash_test"));
}

} // namespace
} // namespace vzt
