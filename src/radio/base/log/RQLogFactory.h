#pragma once

#include "radio/base/log/RQLogger.h"

#include <QVariantMap>

#include <map>
#include <mutex>

namespace vzt::radio {

/// Makes and keeps the loggers, and stores their thresholds. Safe on any thread.
///
/// All loggers write to the log file, and to the console when `kPrefLogToConsole` was set before this start.
class RQLogFactory {
public:
    static RQLogFactory& sharedFactory();

    RQLogger& GetLogger(const QString& name);
    RQLogger* GetLoggerNoCreation(const QString& name);

    /// Sets the default and every existing logger. A logger made later still gets its own override.
    void OverrideLogLevel(LogLevel level);
    void OverrideLogLevel(LogLevel level, const QString& loggerName);
    void ResetLogLevelOverride();

    LogLevel defaultLogLevel() const;
    /// Levels as integers, by logger name.
    QVariantMap overrides() const;
    const RQLogger::Appenders& appenders() const { return m_appenders; }

private:
    RQLogFactory();
    void setAllLevels(LogLevel level);

    RQLogger::Appenders m_appenders;
    mutable std::mutex m_mutex;
    LogLevel m_defaultLogLevel = LogLevel::Info;
    std::map<QString, RQLogger> m_loggers;
    QVariantMap m_overrides;
};

} // namespace vzt::radio
