#pragma once

#include "radio/base/log/RQLogEvent.h"
#include "radio/base/text/Format.h"

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace vzt::radio {

class RQLogAppender;

/// A named source of log events with a threshold. Safe on any thread. Code logs through the macros below.
class RQLogger {
public:
    using Appenders = std::vector<std::shared_ptr<RQLogAppender>>;

    RQLogger(QString name, Appenders appenders, LogLevel level = LogLevel::Info);

    const QString& name() const { return m_name; }
    const Appenders& appenders() const { return m_appenders; }
    LogLevel level() const { return m_level.load(std::memory_order_relaxed); }
    void setLevel(LogLevel level) { m_level = level; }

    void Log(const QString& message, LogLevel level) const;
    void Debug(const QString& message) const { Log(message, LogLevel::Debug); }
    void Info(const QString& message) const { Log(message, LogLevel::Info); }
    void User(const QString& message) const { Log(message, LogLevel::User); }
    void Warn(const QString& message) const { Log(message, LogLevel::Warn); }
    void Error(const QString& message) const { Log(message, LogLevel::Error); }
    void Fatal(const QString& message) const { Log(message, LogLevel::Fatal); }
    /// Runs `routine` and logs how long it took.
    void InfoStopWatch(const QString& routineName, const std::function<void()>& routine) const;

private:
    const QString m_name;
    const Appenders m_appenders;
    std::atomic<LogLevel> m_level;
};

/// The shared factory's logger for a class.
RQLogger& _rq_internalLogger(const char* className);

} // namespace vzt::radio

/// Logs through the logger named after `Class`, with a pattern of `stringWithFormat`:
///
///     RQ_INFO(StreamingService, "Request 0x%08x got %ld from %@", this, status, stringByRedactingInfo(url));
///
/// A silenced statement costs one comparison: its arguments are not even evaluated.
#define RQ_LOG(Class, Level, pattern, ...)                                                                             \
    do {                                                                                                               \
        static const ::vzt::radio::RQLogger& rqLogger = ::vzt::radio::_rq_internalLogger(#Class);                      \
        if (rqLogger.level() <= ::vzt::radio::LogLevel::Level)                                                         \
            rqLogger.Log(::vzt::radio::stringWithFormat(pattern, {__VA_ARGS__}), ::vzt::radio::LogLevel::Level);       \
    } while (false)

#define RQ_DEBUG(Class, ...) RQ_LOG(Class, Debug, __VA_ARGS__)
#define RQ_INFO(Class, ...) RQ_LOG(Class, Info, __VA_ARGS__)
#define RQ_USER(Class, ...) RQ_LOG(Class, User, __VA_ARGS__)
#define RQ_WARN(Class, ...) RQ_LOG(Class, Warn, __VA_ARGS__)
#define RQ_ERROR(Class, ...) RQ_LOG(Class, Error, __VA_ARGS__)
#define RQ_FATAL(Class, ...) RQ_LOG(Class, Fatal, __VA_ARGS__)
