#pragma once

#include <QString>

namespace vzt::radio {

/// The values are stored in the preferences.
enum class LogLevel { Debug = 0, Info = 1, User = 2, Warn = 3, Error = 4, Fatal = 5 };

QString nameForLogLevel(LogLevel level);

/// One message, with when and where it was written.
struct RQLogEvent {
    QString message;
    /// Seconds since 1970, and what must be added to them to get the service's time.
    double logTime = 0;
    double logTimeOffset = 0;
    QString threadName;
    QString loggerName;
    LogLevel level = LogLevel::Info;

    /// An event of this moment and this thread.
    static RQLogEvent now(const QString& message, const QString& loggerName, LogLevel level);
    /// The thread's number, followed by ":" and its name when it has one.
    static QString currentThreadIdentifier();
};

} // namespace vzt::radio
