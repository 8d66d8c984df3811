#pragma once

#include "content/config/VZTConfig.h"
#include "platform/foundation/Error.h"

#include <functional>

namespace vzt {

struct VZTDataProviderResponse;

/// Posted at a later turn of the main loop. Its object is the `VZTConfig` of that moment; the one that was replaced, if
/// any, is a `std::shared_ptr<VZTConfig>` in the user info.
inline const QString VZTConfigManagerConfigurationLoadedNotification
    = QStringLiteral("VZTConfigManagerConfigurationLoadedNotification");
inline constexpr QLatin1String VZTConfigManagerConfigurationLoadedPreviousConfigKey(
    "VZTConfigManagerConfigurationLoadedPreviousConfigKey");

/// Fetches the remote configuration, and archives it so that the next launch can start at once. Main thread only.
class VZTConfigManager : public Object {
public:
    using Completion = std::function<void(const std::optional<Error>&)>;
    using AlertsRecordHandler = std::function<void(const std::shared_ptr<VZTAlertsConfigItem>&)>;

    /// The manager of the home in use, whose archive it keeps.
    static VZTConfigManager& sharedManager();

    /// Null until one has been restored or fetched.
    std::shared_ptr<VZTConfig> config() const { return VZTConfig::current(); }
    bool hasConfig() const { return config() != nullptr; }
    void setConfig(std::shared_ptr<VZTConfig> config, bool save = true);

    void saveConfig() const;
    /// A missing or damaged archive changes nothing.
    void loadSavedConfig();

    /// After a failure the current configuration and its archive stay. The completion may be empty.
    void fetchConfigWithCompletion(Completion completion);
    /// With a configuration at hand, the completion runs before this returns.
    void fetchConfigIfNeededBeforeCompletion(Completion completion);

    /// Gets the alerts entry of each fetched configuration, which may be null. Breaking news starts from here.
    void setAlertsRecordHandler(AlertsRecordHandler handler) { m_alertsRecordHandler = std::move(handler); }

private:
    std::optional<Error> installFetchedConfig(const VZTDataProviderResponse& response);

    AlertsRecordHandler m_alertsRecordHandler;
};

} // namespace vzt
