/*
 * Checks the log's line format, level overrides, rotation and behaviour without a folder. The
 * tests read the files from disk: index 0 is the file being written, index 1 the one rotated away
 * before it. One test runs again in a second process to see which overrides were stored.
 */
#include "platform/foundation/Files.h"
#include "radio/base/device/RQStoragePaths.h"
#include "radio/base/log/RQLogFactory.h"
#include "tests/support/Testing.h"

#include <QRegularExpression>

#include <pthread.h>
#include <sys/stat.h>
#include <thread>

namespace vzt::radio {
namespace {

QByteArray logFile(int index = 0)
{
    return files::read(RQStoragePaths::getLogFilenames()[index]).value_or(QByteArray());
}

bool isOwnersAlone(int index)
{
    constexpr QFile::Permissions kOthers = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    const QString path = RQStoragePaths::getLogFilenames()[index];
    // The existence check matters: a missing file has no permission bits and would otherwise pass.
    return QFile::exists(path) && !(QFile::permissions(path) & kOthers);
}

TEST(RadioLog, WritesOneLineForEachAdmittedStatement)
{
    // This mask lets new files be readable by everyone, so owner-only permissions have to come
    // from the log itself.
    umask(S_IWGRP | S_IWOTH);
    clock::setFrozen(true);
    clock::setNow(QDateTime({2015, 3, 4}, {5, 6, 7}, Qt::UTC));
    int evaluations = 0;
    // A silenced statement must not evaluate its arguments; the counter would show it.
    RQ_DEBUG(Tuner, "silenced %d", ++evaluations);
    RQ_INFO(Tuner, "station %d", 9);
    RQ_ERROR(Tuner, "café");
    std::thread([] {
        pthread_setname_np(pthread_self(), "worker");
        RQ_WARN(Tuner, "static");
    }).join();

    EXPECT_EQ(evaluations, 0);
    // \A and \z tie the pattern to the whole file. WARN follows INFO directly, so the ERROR
    // statement has left no line.
    const QRegularExpression expected(R"(\A2015-03-04:05:06:07\(\w+\) \[\d+\] \(Tuner\) INFO: station 9\n)"
                                      R"(\S+ \[\d+:worker\] \(Tuner\) WARN: static\n\z)");
    EXPECT_TRUE(expected.match(logFile()).hasMatch()) << logFile().constData();
    EXPECT_TRUE(isOwnersAlone(0));
}

TEST(RadioLog, OverridesReachLaterLoggersAndLaterStarts)
{
    RQLogFactory& factory = RQLogFactory::sharedFactory();
    if (test::isRelaunched()) {
        EXPECT_EQ(factory.GetLogger("Early").level(), LogLevel::Debug);
        EXPECT_EQ(factory.GetLogger("Other").level(), LogLevel::Warn);
        factory.ResetLogLevelOverride();
        EXPECT_EQ(factory.GetLogger("Early").level(), LogLevel::Info);
        EXPECT_EQ(factory.GetLogger("Late").level(), LogLevel::Info);
        return;
    }
    const RQLogger& early = factory.GetLogger("Early");
    factory.OverrideLogLevel(LogLevel::Debug, "Early");
    factory.OverrideLogLevel(LogLevel::Debug, "Late");
    EXPECT_EQ(early.level(), LogLevel::Debug);
    // An override without a name changes existing loggers, even Early with its own. Late, created
    // afterwards, still follows the one under its name, as Early does again after the relaunch.
    factory.OverrideLogLevel(LogLevel::Warn);
    EXPECT_EQ(early.level(), LogLevel::Warn);
    EXPECT_EQ(factory.GetLogger("Late").level(), LogLevel::Debug);
    EXPECT_TRUE(test::relaunch());
}

TEST(RadioLog, RotatesWhenAnotherLineWouldNotFitAndLosesNoneBetweenThreads)
{
    // Files left readable by others, as an earlier version wrote them.
    umask(S_IWGRP | S_IWOTH);
    // Of 262,144 bytes, 104 remain. The new line still fits; then the file moves to index 1,
    // replacing "oldest", and an empty one follows.
    files::write(RQStoragePaths::getLogFilenames()[0], QByteArray(262'040, 'x'));
    files::write(RQStoragePaths::getLogFilenames()[1], "oldest");
    RQ_INFO(Tuner, "the last line");
    EXPECT_LT(logFile(1).size(), 256 * 1024);
    EXPECT_TRUE(logFile(1).endsWith("the last line\n"));
    EXPECT_EQ(logFile(), "");
    EXPECT_TRUE(isOwnersAlone(0) && isOwnersAlone(1));

    // 400 lines of a little over 800 bytes fill one file but not two. One rotation happens, so
    // both files together still hold every line.
    const auto write = [] {
        for (int line = 0; line < 200; ++line)
            RQ_INFO(Tuner, "%@", QString(800, 'y'));
    };
    std::thread other(write);
    write();
    other.join();
    EXPECT_EQ(logFile().count('\n') + logFile(1).count('\n'), 400);
}

TEST(RadioLog, GoesOnWithoutAFolder)
{
    // With a file in its place the folder cannot be created, and logging must carry on without it.
    files::write(RQStoragePaths::getPrivateDocumentDirectory(), "a file in the folder's place");
    RQ_ERROR(Tuner, "lost");
    EXPECT_EQ(logFile(), "");
}

} // namespace
} // namespace vzt::radio
