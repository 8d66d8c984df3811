#include "tests/support/Testing.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Queue.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTimer>

#include <cerrno>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

QT_BEGIN_NAMESPACE

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    constexpr int kLongest = 400;
    *out << QDebug::toString(bytes.left(kLongest)).toStdString() << " (" << bytes.size() << " bytes)";
}

void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << QDebug::toString(value).toStdString();
}

void PrintTo(const QDateTime& date, std::ostream* out)
{
    *out << date.toString(Qt::ISODateWithMs).toStdString();
}

QT_END_NAMESPACE

namespace vzt::test {
namespace {

void processEvents(QEventLoop::ProcessEventsFlags flags = {})
{
    QCoreApplication::processEvents(flags);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// This process's environment with `changes` ("NAME=value") added or put in place of its own, as the C library takes
/// it.
class Environment {
public:
    explicit Environment(const QStringList& changes)
    {
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const QString& change : changes) {
            const qsizetype equals = change.indexOf('=');
            if (equals < 0)
                environment.remove(change);
            else
                environment.insert(change.left(equals), change.mid(equals + 1));
        }
        for (const QString& variable : environment.toStringList())
            m_variables.push_back(variable.toLocal8Bit());
        for (QByteArray& variable : m_variables)
            m_pointers.push_back(variable.data());
        m_pointers.push_back(nullptr);
    }

    char* const* pointers() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_variables;
    std::vector<char*> m_pointers;
};

enum class Group { Same, Own };

/// Starts a program through the C library (see `ChildProcess`), with its standard output on `output` unless that is -1.
/// It runs under a tether of its own, whose id this answers (or 0): the tether ends it, and all that it started, when
/// this process ends, be it killed, and when told to. Of what this process holds open, the program sees its standard
/// input, output and errors alone: a lock that it inherited would outlive the test.
pid_t spawn(const QString& program, const QStringList& arguments, const Environment& environment, int output = -1,
    Group group = Group::Same)
{
    std::vector<QByteArray> words{VZT_TETHER_PROGRAM, QByteArray::number(getpid()), QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> pointers;
    for (QByteArray& word : words)
        pointers.push_back(word.data());
    pointers.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output != -1)
        posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    if (group == Group::Own) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t child = 0;
    const int failure
        = posix_spawnp(&child, pointers[0], &actions, &attributes, pointers.data(), environment.pointers());
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    return failure == 0 ? child : 0;
}

/// Settles this process and leaves its configuration where the new one reads it. Answers the new one's arguments.
QStringList prepareRelaunch()
{
    settle();
    files::write(relaunchConfigurationPath(), configuration::toIni(configuration::all()));
    const auto* current = testing::UnitTest::GetInstance()->current_test_info();
    return {QString("--gtest_filter=%1.%2").arg(current->test_suite_name(), current->name())};
}

int exitStatus(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

bool waitUntil(const std::function<bool()>& condition, Seconds limit)
{
    const QDeadlineTimer deadline(std::chrono::round<std::chrono::milliseconds>(limit));
    // Other threads can make the condition true without waking this one.
    QTimer poll;
    poll.start(5ms);
    for (;;) {
        QElapsedTimer asking;
        asking.start();
        if (condition())
            return true;
        if (deadline.hasExpired())
            return false;
        // The loop runs at least as long as the question took, so that a costly one, such as a look through every
        // process of the machine, cannot starve what it waits for: the web engine does its share of a page's load on
        // this loop, a task at a time.
        const QDeadlineTimer turn(std::chrono::nanoseconds(asking.nsecsElapsed()));
        do
            processEvents(QEventLoop::WaitForMoreEvents);
        while (!turn.hasExpired());
    }
}

void settle()
{
    // A chain of work can cross between the main loop and the workers unseen, so one quiet round proves little.
    constexpr int kQuietRounds = 3;
    for (int quiet = 0; quiet < kQuietRounds; ++quiet) {
        processEvents();
        mainQueue().drain();
        if (!workersAreIdle()) {
            quiet = 0;
            // Under a sanitizer, the largest jobs take ten times their usual seconds.
            if (!waitUntil(workersAreIdle, 60s))
                return ADD_FAILURE() << "the workers never came to rest";
        }
    }
}

QSet<int> descendantProcesses(const QByteArray& marker)
{
    // One look at every process's parent, and at the command lines of this one's descendants only.
    QHash<int, QList<int>> children;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const int process = entry.toInt();
        QFile stat("/proc/" + entry + "/stat");
        if (process == 0 || !stat.open(QIODevice::ReadOnly))
            continue;
        // The state and the parent follow the name, which is in brackets and may hold anything.
        const QByteArray text = stat.readAll();
        children[text.mid(text.lastIndexOf(')') + 2).split(' ').value(1).toInt()].append(process);
    }
    QSet<int> found;
    // Under the engine's sandbox, page processes are started by a process that this one started.
    QList<int> next = children.take(getpid());
    while (!next.isEmpty()) {
        const int process = next.takeLast();
        next += children.take(process);
        QFile command(QString("/proc/%1/cmdline").arg(process));
        if (command.open(QIODevice::ReadOnly) && command.readAll().contains(marker))
            found.insert(process);
    }
    return found;
}

QString home()
{
    return qEnvironmentVariable(kHomeVariable);
}

void setHome(const QString& folder)
{
    qputenv(kHomeVariable, folder.toLocal8Bit());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, folder.toLocal8Bit());
    files::setHome(folder);
}

OwnHome::OwnHome()
{
    if (isRelaunched())
        return;
    m_previous = home();
    QTemporaryDir fresh(m_previous + "/test-XXXXXX");
    // Shared instances outlive the test and may still write beneath it: it stays until the run's home goes.
    fresh.setAutoRemove(false);
    setHome(fresh.path());
}

OwnHome::~OwnHome()
{
    if (!m_previous.isEmpty())
        setHome(m_previous);
}

QString relaunchStage()
{
    return qEnvironmentVariable(kStageVariable);
}

QString relaunchConfigurationPath()
{
    return home() + "/relaunch.conf";
}

bool relaunch(const QString& stage)
{
    const QStringList arguments = prepareRelaunch();
    // The new process inherits the output. This one waits without running its loop, as a stopped application would.
    const pid_t child = spawn(
        QCoreApplication::applicationFilePath(), arguments, Environment({QString(kStageVariable) + '=' + stage}));
    if (child == 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return false;
    }
    return exitStatus(status) == 0;
}

std::unique_ptr<ChildProcess> relaunchAlongside(const QString& stage, const QStringList& environment)
{
    const QStringList arguments = prepareRelaunch();
    return std::make_unique<ChildProcess>(QCoreApplication::applicationFilePath(), arguments,
        QStringList{QString(kStageVariable) + '=' + stage} + environment);
}

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const QStringList& environment)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return;
    m_pid = spawn(program, arguments, Environment(environment), ends[1], Group::Own);
    close(ends[1]);
    m_outputPipe = ends[0];
    fcntl(m_outputPipe, F_SETFL, fcntl(m_outputPipe, F_GETFL) | O_NONBLOCK);
}

ChildProcess::~ChildProcess()
{
    kill();
    if (m_outputPipe != -1)
        close(m_outputPipe);
}

void ChildProcess::readAvailable()
{
    constexpr int kChunk = 4096;
    char chunk[kChunk];
    ssize_t count = 0;
    while (m_outputPipe != -1 && (count = read(m_outputPipe, chunk, kChunk)) != 0) {
        if (count > 0)
            m_output.append(chunk, count);
        else if (errno != EINTR)
            return;
    }
    // The end of its output.
    if (m_outputPipe != -1)
        close(std::exchange(m_outputPipe, -1));
}

QByteArray ChildProcess::readLine(Seconds limit)
{
    (void)waitUntil(
        [&] {
            readAvailable();
            return m_output.contains('\n') || m_outputPipe == -1;
        },
        limit);
    const qsizetype end = m_output.indexOf('\n');
    if (end == -1)
        return {};
    QByteArray line = m_output.left(end);
    m_output.remove(0, end + 1);
    return line;
}

int ChildProcess::wait(Seconds limit)
{
    if (!isStarted())
        return -1;
    (void)waitUntil(
        [&] {
            readAvailable();
            int status = 0;
            if (!m_status && waitpid(m_pid, &status, WNOHANG) == m_pid)
                m_status = exitStatus(status);
            return m_status.has_value();
        },
        limit);
    readAvailable();
    return m_status.value_or(-1);
}

void ChildProcess::kill()
{
    if (!isStarted() || m_status)
        return;
    // The tether gives the program and what it started a moment to tidy up, such as a display server's lock file,
    // and then kills them. Should it not be done in time, the whole group goes.
    constexpr auto kPatience = std::chrono::seconds(8);
    constexpr auto kPause = std::chrono::milliseconds(10);
    ::kill(m_pid, SIGTERM);
    int status = 0;
    bool ended = false;
    for (const QDeadlineTimer patience(kPatience); !ended && !patience.hasExpired();) {
        ended = waitpid(m_pid, &status, WNOHANG) == m_pid;
        if (!ended)
            std::this_thread::sleep_for(kPause);
    }
    ::kill(-m_pid, SIGKILL);
    while (!ended && waitpid(m_pid, &status, 0) == -1 && errno == EINTR) { }
    // A killed program has no exit status of its own.
    m_status = -1;
}

int execute(const QString& program, const QStringList& arguments)
{
    ChildProcess child(program, arguments);
    return child.wait();
}

NotificationLog::NotificationLog(const QString& name, NotificationCenter& center)
    : m_subscription(center.observe(name, [this](const Notification& received) { m_received.push_back(received); }))
{
}

bool NotificationLog::waitFor(int total) const
{
    return waitUntil([&] { return count() >= total; });
}

} // namespace vzt::test
