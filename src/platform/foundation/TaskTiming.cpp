/*
 * Measures how long the outermost task on the main thread takes and logs it when it exceeds a
 * frame. Stopwatches nest: a shared depth tells the outermost from those inside it, and only that
 * one reads the clock. `nameTask` lets code deeper in the task replace the outermost one's
 * description, which is evaluated only if the task proves long.
 */
#include "platform/foundation/TaskTiming.h"

#include "platform/foundation/Queue.h"

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <atomic>
#include <cctype>
#include <cstring>
#include <memory>

#include <cxxabi.h>

namespace vzt::taskTiming {
namespace {

Q_LOGGING_CATEGORY(longTasks, "vzt.tasks", QtWarningMsg)

/// A frame's time at sixty frames a second.
constexpr qint64 kLongestQuietTask = 16;

std::atomic<bool> begun = false;
int depth = 0;
Stopwatch* outermost = nullptr;

const QElapsedTimer& sinceStart()
{
    static const QElapsedTimer timer = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return timer;
}

/// The names that a mangled name holds, such as "vzt::guarded::radio::RQAVPlayer::startProgressTimer", for one that
/// the demangler cannot read.
QString namesIn(const char* mangled)
{
    // Mangled names put each name's length before it: "N3vzt7guardedE" gives "vzt" and "guarded",
    // joined as "vzt::guarded". Skipping the whole name keeps digits within it from being read as
    // lengths.
    QStringList names;
    for (const char* at = mangled; *at;) {
        if (!std::isdigit(static_cast<unsigned char>(*at))) {
            ++at;
            continue;
        }
        char* end = nullptr;
        const long length = std::strtol(at, &end, 10);
        if (length <= 0 || qsizetype(std::strlen(end)) < length)
            break;
        names.append(QString::fromLatin1(end, length));
        at = end + length;
    }
    return names.join("::");
}

} // namespace

void begin()
{
    begun = true;
}

Stopwatch::Stopwatch(std::function<QString()> kind)
    : m_kind(std::move(kind))
{
    if (!begun || !isMainThread())
        return;
    m_isCounted = true;
    // The depth rises even when logging is off, because the destructor lowers it for each counted
    // stopwatch.
    if (depth++ == 0 && longTasks().isInfoEnabled()) {
        m_start = sinceStart().elapsed();
        outermost = this;
    }
}

Stopwatch::~Stopwatch()
{
    // A stopwatch made before `begin` may end after it, and must not lower a depth that it never
    // raised.
    if (!m_isCounted)
        return;
    --depth;
    if (m_start < 0)
        return;
    outermost = nullptr;
    const qint64 took = sinceStart().elapsed() - m_start;
    if (took > kLongestQuietTask)
        qCInfo(longTasks).noquote() << "long task" << took << "ms" << (m_kind ? m_kind() : QString("?"));
}

void nameTask(std::function<QString()> kind)
{
    if (outermost && isMainThread())
        outermost->m_kind = std::move(kind);
}

QString nameOfType(const std::type_info& type)
{
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    if (status != 0)
        return namesIn(type.name());
    QString name(demangled.get());
    // A lambda is named after the function that holds it, which says more than the wrappers around it.
    if (const qsizetype lambda = name.indexOf("::{lambda"); lambda > 0) {
        // Starts after the last separator that leads straight into a function's name and its
        // parenthesis: "Wrap<vzt::Foo::bar(int)::{lambda()#1}>" becomes "vzt::Foo::bar(int)". With
        // no such separator, -1 + 1 starts at the beginning.
        const qsizetype start = name.lastIndexOf(QRegularExpression(R"([<, ](?=[\w:~]+\())"), lambda) + 1;
        name = name.mid(start, lambda - start);
    }
    return name;
}

} // namespace vzt::taskTiming
