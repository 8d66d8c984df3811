/*
 * Gathers what a log line needs at the moment of logging: time, offset to the service's clock,
 * thread and level.
 */
#include "radio/base/log/RQLogEvent.h"

#include "platform/foundation/Clock.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/text/Format.h"

#include <cerrno>
#include <pthread.h>
#include <unistd.h>

namespace vzt::radio {

QString nameForLogLevel(LogLevel level)
{
    switch (level) {
    case LogLevel::Debug: return "DEBUG";
    case LogLevel::Info: return "INFO";
    case LogLevel::User: return "USER";
    case LogLevel::Warn: return "WARN";
    case LogLevel::Error: return "ERROR";
    case LogLevel::Fatal: return "FATAL";
    }
    return "NONE";
}

RQLogEvent RQLogEvent::now(const QString& message, const QString& loggerName, LogLevel level)
{
    // Must run on the thread that logs, since the identifier is that of the caller.
    return {message, clock::secondsSince1970(), offsetToServerTime(), currentThreadIdentifier(), loggerName, level};
}

QString RQLogEvent::currentThreadIdentifier()
{
    char name[100] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);

    // A thread that nobody has named carries the start of the program's name.
    constexpr int kLongestThreadName = 15;
    // Linux cuts thread names to 15 bytes, so the program's name is cut alike before comparing.
    // Thread 1234 named net gives "1234:net", an unnamed one "1234".
    const bool isNamed = *name && QByteArray(program_invocation_short_name).left(kLongestThreadName) != name;
    return stringWithFormat("%d%@", {gettid(), isNamed ? stringWithFormat(":%s", {name}) : QString()});
}

} // namespace vzt::radio
