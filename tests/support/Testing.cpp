#include "tests/support/Testing.h"

#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Queue.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QFile>
#include <QProcessEnvironment>
#include <QTimer>

#include <cerrno>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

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

} // namespace

bool waitUntil(const std::function<bool()>& condition, Seconds limit)
{
    const QDeadlineTimer deadline(std::chrono::round<std::chrono::milliseconds>(limit));
    // Other threads can make the condition true without waking this one.
    QTimer poll;
    poll.start(5ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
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

QString home()
{
    return qEnvironmentVariable(kHomeVariable);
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
    settle();
    files::write(relaunchConfigurationPath(), configuration::toIni(configuration::all()));

    const auto* current = testing::UnitTest::GetInstance()->current_test_info();
    QByteArray program = QFile::encodeName(QCoreApplication::applicationFilePath());
    QByteArray filter = QString("--gtest_filter=%1.%2").arg(current->test_suite_name(), current->name()).toLocal8Bit();
    char* arguments[] = {program.data(), filter.data(), nullptr};

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kStageVariable, stage);
    std::vector<QByteArray> variables;
    for (const QString& variable : environment.toStringList())
        variables.push_back(variable.toLocal8Bit());
    std::vector<char*> variablePointers;
    for (QByteArray& variable : variables)
        variablePointers.push_back(variable.data());
    variablePointers.push_back(nullptr);

    // Spawned by the C library, which runs nothing interposable between the clone and the exec. A child started by
    // Qt runs the thread sanitizer's hooks there (closing and copying descriptors) while it still shares this process's
    // memory, which corrupts the sanitizer's books here: false races after the restart, or a failed internal check.
    // The new process inherits the output.
    pid_t child = 0;
    if (posix_spawn(&child, program.constData(), nullptr, nullptr, arguments, variablePointers.data()) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) == -1) {
        if (errno != EINTR)
            return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
