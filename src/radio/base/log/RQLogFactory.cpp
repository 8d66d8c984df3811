/*
 * Creates one logger for each name, gives them a common set of appenders, and keeps their
 * thresholds in step with the preferences. Construction reads the stored levels; a later change
 * updates both memory and the preferences, so it also holds at the next start. One mutex guards
 * the default level, the overrides and the logger map. It is not recursive, so a method releases
 * it before calling another that takes it.
 */
#include "radio/base/log/RQLogFactory.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/log/RQLogAppender.h"
#include "radio/base/settings/Prefs.h"

namespace vzt::radio {

RQLogFactory& RQLogFactory::sharedFactory()
{
    // Never deleted, because the references that `RQ_LOG` keeps in static variables must stay
    // usable until the process ends.
    static auto* const factory = new RQLogFactory;
    return *factory;
}

RQLogFactory::RQLogFactory()
    : m_overrides(Prefs::getDictPrefForKey(kPrefLogLevelOverrides).value_or(QVariantMap()))
{
    // Debug is stored as 0, so the key's presence is tested apart from its value.
    if (Prefs::keyExists(kPrefLogLevelOverrideDefault))
        m_defaultLogLevel = LogLevel(Prefs::getIntegerPrefForKey(kPrefLogLevelOverrideDefault));

    m_appenders.push_back(std::make_shared<RQLogFileAppender>(std::make_shared<RQComplexLoggerLayout>()));
    if (Prefs::getBoolPrefForKey(kPrefLogToConsole))
        m_appenders.push_back(std::make_shared<RQLogConsoleAppender>(std::make_shared<RQSimpleLoggerLayout>()));
}

RQLogger& RQLogFactory::GetLogger(const QString& name)
{
    const std::lock_guard lock(m_mutex);
    const LogLevel level
        = m_overrides.contains(name) ? LogLevel(integerOf(m_overrides.value(name))) : m_defaultLogLevel;
    // An existing logger keeps its level and appenders. Map nodes do not move, so the returned
    // reference survives later insertions.
    return m_loggers.try_emplace(name, name, m_appenders, level).first->second;
}

RQLogger* RQLogFactory::GetLoggerNoCreation(const QString& name)
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_loggers.find(name);
    return found == m_loggers.end() ? nullptr : &found->second;
}

void RQLogFactory::OverrideLogLevel(LogLevel level)
{
    setAllLevels(level);
    Prefs::setIntegerPref(int(level), kPrefLogLevelOverrideDefault);
}

void RQLogFactory::OverrideLogLevel(LogLevel level, const QString& loggerName)
{
    {
        // Recorded before the lookup below, so a logger that another thread creates in between
        // already starts with the new level.
        const std::lock_guard lock(m_mutex);
        m_overrides.insert(loggerName, int(level));
    }
    Prefs::setPref(overrides(), kPrefLogLevelOverrides);
    if (RQLogger* logger = GetLoggerNoCreation(loggerName))
        logger->setLevel(level);
}

void RQLogFactory::ResetLogLevelOverride()
{
    {
        const std::lock_guard lock(m_mutex);
        m_overrides.clear();
    }
    Prefs::deletePrefForKey(kPrefLogLevelOverrides);
    Prefs::deletePrefForKey(kPrefLogLevelOverrideDefault);
    setAllLevels(LogLevel::Info);
}

LogLevel RQLogFactory::defaultLogLevel() const
{
    const std::lock_guard lock(m_mutex);
    return m_defaultLogLevel;
}

QVariantMap RQLogFactory::overrides() const
{
    const std::lock_guard lock(m_mutex);
    return m_overrides;
}

void RQLogFactory::setAllLevels(LogLevel level)
{
    const std::lock_guard lock(m_mutex);
    m_defaultLogLevel = level;
    for (auto& [name, logger] : m_loggers)
        logger.setLevel(level);
}

} // namespace vzt::radio
