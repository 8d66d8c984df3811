#pragma once

#include "platform/foundation/Clock.h"
#include "platform/foundation/NotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QVariant& value, std::ostream* out);
void PrintTo(const QDateTime& date, std::ostream* out);
QT_END_NAMESPACE

/// Every test runs in a process of its own, with an empty home, a running clock in UTC and no display.
namespace vzt::test {

/// Runs the main loop until `condition` holds, for at least as long between two askings as one took. False when `limit`
/// of real time passes first.
[[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Seconds limit = 20s);
/// Runs the main loop until it and the workers have nothing left to do. Does not wait for the network or for timers.
void settle();

/// The folder that holds this test's Documents, Library and Caches.
QString home();
/// Makes `folder` the home: of this process, and of those that it starts from then on.
void setHome(const QString& folder);

/// A home of the test's own, begun empty, for as long as it lives: what an earlier test of the same run left on disk
/// and in the instances of its home (the application's stores and settings, its instance's socket, the files by which a
/// relaunched process and its test wait for each other, a desktop's bus) is no part of this one. A relaunched process
/// keeps the home that its test gave it.
class OwnHome {
public:
    OwnHome();
    ~OwnHome();
    OwnHome(const OwnHome&) = delete;
    OwnHome& operator=(const OwnHome&) = delete;

private:
    QString m_previous;
};

/// The processes that this one started, and those that they started in turn, or those of them whose command line holds
/// `marker`, such as the web engine's "--type=renderer" for its page processes.
QSet<int> descendantProcesses(const QByteArray& marker = {});

/// Runs the current test again in a new process on the same home and configuration, as a restart of the application
/// would, and answers whether it passed there. That run tells itself apart by `relaunchStage`.
[[nodiscard]] bool relaunch(const QString& stage = QStringLiteral("relaunched"));
/// Empty in the first process.
QString relaunchStage();
inline bool isRelaunched()
{
    return !relaunchStage().isEmpty();
}

/// A program that a test starts, such as a bus daemon or a checker. It is spawned by the C library, which runs nothing
/// interposable between the clone and the exec: a child started through Qt runs the thread sanitizer's hooks there
/// while it still shares this process's memory, which corrupts the sanitizer's books. It takes this process's
/// environment, but none of its open files beyond the standard three, and is killed when it goes, together with
/// whatever it started in turn; so it is when this process ends, whichever way. Start it from the main thread: its
/// tether takes the end of the starting thread for the end of the test.
class ChildProcess {
public:
    /// Looks `program` up on the path. Its standard output comes to this process; its errors go to the test's.
    /// `environment` adds variables to this process's, or replaces them ("NAME=value"), or takes them out ("NAME").
    ChildProcess(const QString& program, const QStringList& arguments, const QStringList& environment = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool isStarted() const { return m_pid > 0; }
    /// Runs the main loop until a whole line of output has come, and answers it without its end. Empty when the program
    /// ends or `limit` passes first.
    QByteArray readLine(Seconds limit = 20s);
    /// Runs the main loop until the program ends, and answers its exit status: -1 when it did not start, was killed or
    /// outlived `limit`.
    int wait(Seconds limit = 60s);
    /// What it has written since the last read.
    QByteArray readAllStandardOutput() { return std::exchange(m_output, {}); }
    void kill();

private:
    void readAvailable();

    int m_pid = 0;
    int m_outputPipe = -1;
    QByteArray m_output;
    std::optional<int> m_status;
};

/// Starts the current test again in a new process on the same home and configuration, as `relaunch` does, and goes on
/// while it runs. `environment` is added to that process's as for `ChildProcess`.
std::unique_ptr<ChildProcess> relaunchAlongside(const QString& stage, const QStringList& environment = {});

/// Runs a program to its end (see `ChildProcess`), and answers its exit status.
int execute(const QString& program, const QStringList& arguments);

/// Collects the notifications of one name.
class NotificationLog {
public:
    explicit NotificationLog(const QString& name, NotificationCenter& center = notifications());

    int count() const { return int(m_received.size()); }
    const Notification& at(int index) const { return m_received.at(index); }
    const Notification& last() const { return at(count() - 1); }
    [[nodiscard]] bool waitFor(int total = 1) const;

private:
    std::vector<Notification> m_received;
    Subscription m_subscription;
};

} // namespace vzt::test
