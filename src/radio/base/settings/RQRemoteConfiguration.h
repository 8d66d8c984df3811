#pragma once

#include <QMap>
#include <QVariantMap>

#include <functional>
#include <map>
#include <optional>

namespace vzt::radio {

/// Named values with which the service switches behaviour. A stored debug override goes before the service's value,
/// and a value of the wrong form gives the default. On the main thread.
class RQRemoteConfiguration {
public:
    static RQRemoteConfiguration& defaultConfiguration();

    /// Replaces all of the service's values.
    void setConfigurationDictionary(QMap<QString, QString> values) { m_configurationDictionary = std::move(values); }

    QString stringValueForName(const QString& name, const QString& defaultValue) const;
    int integerValueForName(const QString& name, int defaultValue) const;
    /// Understands integers, and "true", "yes", "false" and "no" in any case.
    bool boolValueForName(const QString& name, bool defaultValue) const;
    void executeIfEnabledSwitch(const QString& name, bool defaultValue, const std::function<void()>& block) const;

    /// An invalid value removes the override.
    void setDebugOverride(const QVariant& value, const QString& name);
    void resetDebugOverrides();

private:
    RQRemoteConfiguration();
    std::optional<QString> find(const QString& name) const;

    QMap<QString, QString> m_configurationDictionary;
    QVariantMap m_overrideDictionary;
};

/// A/B tests: the remote value under a test's name chooses one of its variations.
namespace RQABTestBehavior {

using Variations = std::map<QString, std::function<void()>>;

QString getGroupForTest(const QString& testName, const QString& defaultValue);
/// Runs the chosen variation, or the default one, which must be among them, when the choice is unknown.
void runTest(const QString& testName, const QString& defaultValue, const Variations& variations);

} // namespace RQABTestBehavior
} // namespace vzt::radio
