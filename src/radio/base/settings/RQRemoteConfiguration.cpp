/*
 * Looks up named settings, first among the debug overrides, then in the configuration dictionary,
 * and last in the default that the caller supplies. Values are kept as text and are interpreted at
 * each read, so the same entry can serve as a string, an integer or a switch. A/B tests use the
 * same lookup, with the test's name as the key and the group as the value, so an override can also
 * force a group.
 */
#include "radio/base/settings/RQRemoteConfiguration.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"

#include <QRegularExpression>

namespace vzt::radio {
namespace {

std::optional<int> wholeInteger(const QString& text)
{
    // Anchored at both ends, so " 42 " is accepted and "42px" is rejected as a whole.
    static const QRegularExpression integer("\\A\\s*[-+]?[0-9]+\\s*\\z");
    return integer.match(text).hasMatch() ? std::optional(intValue(text)) : std::nullopt;
}

} // namespace

RQRemoteConfiguration& RQRemoteConfiguration::defaultConfiguration()
{
    static auto* const configuration = new RQRemoteConfiguration;
    return *configuration;
}

RQRemoteConfiguration::RQRemoteConfiguration()
    : m_overrideDictionary(Prefs::getDictPrefForKey(kPrefDebugRemoteConfigOverride).value_or(QVariantMap()))
{
}

std::optional<QString> RQRemoteConfiguration::find(const QString& name) const
{
    // An override hides the configured value even when it is not text. In that case nothing is
    // found and the caller gets its own default.
    if (const QVariant forced = m_overrideDictionary.value(name); forced.isValid())
        return forced.typeId() == QMetaType::QString ? std::optional(forced.toString()) : std::nullopt;
    const auto found = m_configurationDictionary.find(name);
    return found == m_configurationDictionary.end() ? std::nullopt : std::optional(*found);
}

QString RQRemoteConfiguration::stringValueForName(const QString& name, const QString& defaultValue) const
{
    return find(name).value_or(defaultValue);
}

int RQRemoteConfiguration::integerValueForName(const QString& name, int defaultValue) const
{
    // A missing name and unusable text both end at the default: "10s" with a default of 5 gives 5.
    return wholeInteger(stringValueForName(name, {})).value_or(defaultValue);
}

bool RQRemoteConfiguration::boolValueForName(const QString& name, bool defaultValue) const
{
    // Lower case makes "YES" and "True" match below.
    const QString text = stringValueForName(name, {}).toLower();
    // Any number but 0 is true, so "2" switches on. Words are tried after this, and other text
    // such as "on" gives the default.
    if (const auto number = wholeInteger(text))
        return *number != 0;
    if (text == "true" || text == "yes")
        return true;
    if (text == "false" || text == "no")
        return false;
    return defaultValue;
}

void RQRemoteConfiguration::executeIfEnabledSwitch(
    const QString& name, bool defaultValue, const std::function<void()>& block) const
{
    if (boolValueForName(name, defaultValue))
        block();
}

void RQRemoteConfiguration::setDebugOverride(const QVariant& value, const QString& name)
{
    // An invalid value lifts the override, so the configured value shows again.
    if (value.isValid())
        m_overrideDictionary.insert(name, value);
    else
        m_overrideDictionary.remove(name);
    // The whole dictionary is written each time, and the constructor loads it at the next start.
    Prefs::setPref(m_overrideDictionary, kPrefDebugRemoteConfigOverride);
}

void RQRemoteConfiguration::resetDebugOverrides()
{
    m_overrideDictionary.clear();
    Prefs::deletePrefForKey(kPrefDebugRemoteConfigOverride);
}

QString RQABTestBehavior::getGroupForTest(const QString& testName, const QString& defaultValue)
{
    return RQRemoteConfiguration::defaultConfiguration().stringValueForName(testName, defaultValue);
}

void RQABTestBehavior::runTest(const QString& testName, const QString& defaultValue, const Variations& variations)
{
    // Broken arguments are programming errors, and `qFatal` ends the process at the first one.
    const auto require = [](bool holds, const char* condition) {
        if (!holds)
            qFatal("Invalid parameter not satisfying: %s", condition);
    };
    require(!variations.empty(), "[variations count] > 0");
    require(!defaultValue.isEmpty(), "[defaultValue length]");
    require(!testName.isEmpty(), "[testName length]");
    // Guarantees that the fallback at the end finds its entry.
    require(variations.contains(defaultValue), "variations[defaultValue]");

    const QString group = getGroupForTest(testName, defaultValue);
    // Exactly one variation runs. With variations "A" and "B", a group "C" is logged as an error
    // and the default runs.
    if (variations.contains(group))
        return variations.at(group)();

    RQ_ERROR(RQABTestBehavior, "A/B variation '%@' not found for test '%@', using default '%@'", group, testName,
        defaultValue);
    variations.at(defaultValue)();
}

} // namespace vzt::radio
