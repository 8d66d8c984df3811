/*
 * Filters messages by threshold and passes those that remain to the appenders, in order and on the
 * calling thread.
 */
#include "radio/base/log/RQLogger.h"

#include "platform/foundation/Clock.h"
#include "radio/base/log/RQLogAppender.h"
#include "radio/base/log/RQLogFactory.h"

namespace vzt::radio {

RQLogger::RQLogger(QString name, Appenders appenders, LogLevel level)
    : m_name(std::move(name))
    , m_appenders(std::move(appenders))
    , m_level(level)
{
}

void RQLogger::Log(const QString& message, LogLevel messageLevel) const
{
    // A message at the threshold itself passes: with Warn set, Warn is written and User is
    // dropped.
    if (messageLevel < level())
        return;

    // Built once, so every appender gets the same time and thread.
    const auto event = RQLogEvent::now(message, m_name, messageLevel);
    for (const auto& appender : m_appenders)
        appender->append(event);
}

void RQLogger::InfoStopWatch(const QString& routineName, const std::function<void()>& routine) const
{
    const Seconds start = clock::uptime();
    // Runs even when Info is silenced.
    routine();
    Info(stringWithFormat("Timed routine(%@) took %f seconds", {routineName, (clock::uptime() - start).count()}));
}

RQLogger& _rq_internalLogger(const char* className)
{
    return RQLogFactory::sharedFactory().GetLogger(className);
}

} // namespace vzt::radio
