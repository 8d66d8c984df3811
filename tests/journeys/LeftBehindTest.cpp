#include "platform/foundation/Files.h"
#include "tests/journeys/DesktopReader.h"
#include "tests/journeys/Orca.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace vzt::test {
namespace {

/// Marks the line in which the killed process tells its id, among the test framework's own.
constexpr char kMark[] = "@@ ready ";

/// The command lines of the processes other than this one that run for this test, whoever's children they have become:
/// they took its home from its environment.
QStringList runningForThisTest()
{
    const QByteArray mark = QByteArray(kHomeVariable) + '=' + QFile::encodeName(home());
    QStringList running;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile environment("/proc/" + entry + "/environ");
        QFile command("/proc/" + entry + "/cmdline");
        if (entry.toInt() == 0 || entry.toInt() == getpid() || !environment.open(QIODevice::ReadOnly)
            || !environment.readAll().split('\0').contains(mark) || !command.open(QIODevice::ReadOnly))
            continue;
        running << QString::fromLocal8Bit(command.readAll().replace('\0', ' ').trimmed());
    }
    return running;
}

} // namespace

// A journey's process that crashes, aborts or is killed for its time leaves nothing running: no display server, bus
// or screen reader that would hold what it inherited, such as a lock of the whole machine, and stand in a later run's
// way.
TEST(LeftBehind, ATestKilledOutrightLeavesNoneOfItsProgramsRunning)
{
    if (relaunchStage() == "killed") {
        const DesktopReader desktop;
        ASSERT_EQ(desktop.complaint(), "");
        // One that leaves the process group and the session of those that started it.
        const ChildProcess loner("setsid", {"sleep", "600"});
        std::printf("%s%d\n", kMark, int(getpid()));
        std::fflush(stdout);
        (void)waitUntil([] { return false; }, 10min);
        return;
    }

    const auto killed = relaunchAlongside("killed");
    QByteArray line;
    while (!line.startsWith(kMark) && !(line = killed->readLine(60s)).isEmpty()) { }
    ASSERT_TRUE(line.startsWith(kMark)) << killed->readAllStandardOutput().toStdString();
    const QString started = runningForThisTest().join(" | ");
    for (const char* program : {"Xvfb", "dbus-daemon --session", "at-spi-bus-launcher", "sleep 600"})
        ASSERT_TRUE(started.contains(program)) << program << " is not among " << started.toStdString();

    ::kill(line.mid(qsizetype(std::strlen(kMark))).toInt(), SIGKILL);
    EXPECT_EQ(killed->wait(), -1);
    QStringList running;
    (void)waitUntil([&] { return (running = runningForThisTest()).isEmpty(); }, 20s);
    EXPECT_EQ(running, QStringList());
}

TEST(LeftBehind, AProgramSeesNoneOfTheTestsOpenFilesButTheStandardOnes)
{
    const QString path = home() + "/held";
    const int held = ::open(QFile::encodeName(path).constData(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(held, 0);
    EXPECT_EQ(execute("test", {"-e", "/proc/self/fd/2"}), 0);
    EXPECT_EQ(execute("test", {"-e", QString("/proc/self/fd/%1").arg(held)}), 1);
    ::close(held);
}

// A journey that follows another in the same process hears its own screen reader, which writes its log afresh.
TEST(LeftBehind, ALogBegunAfreshIsHeardFromItsStart)
{
    QByteArray earlier;
    for (int line = 0; line < 100; ++line)
        earlier += "SPEECH OUTPUT: 'what an earlier reader said'\n";
    files::write(Orca::logPath(), earlier);
    Utterances heard;
    files::write(Orca::logPath(), "SPEECH OUTPUT: 'Screen reader on.'\n");
    EXPECT_TRUE(heard.waitFor("Screen reader on", 1s));
    EXPECT_EQ(heard.take(), QStringList({"Screen reader on."}));
}

} // namespace vzt::test
