/*
 * Keeps the current configuration in step with the server and with an archive in the documents
 * directory. Restoring reads that archive; fetching goes through the data provider, and a good
 * answer is installed, archived and its alerts entry handed to the registered handler. Both paths
 * end in setConfig, which swaps the shared VZTConfig::current() and tells observers later through
 * the main queue.
 */
#include "content/access/VZTConfigManager.h"

#include "content/access/VZTDataProvider.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/HomeInstance.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Queue.h"

namespace vzt {

namespace {

QString archivePath()
{
    return files::documentsDirectory() + "/previousConfig";
}

} // namespace

VZTConfigManager& VZTConfigManager::sharedManager()
{
    return homeInstanceOf<VZTConfigManager>();
}

void VZTConfigManager::setConfig(std::shared_ptr<VZTConfig> config, bool save)
{
    const auto previous = VZTConfig::current();
    // Compares pointers, not contents: a fetched copy with equal values still replaces the old
    // one, is archived and is announced.
    if (config == previous)
        return;

    VZTConfig::setCurrent(std::move(config));
    // Only the previous configuration is captured. If A is replaced by B and then by C before the
    // queue runs, the first notification carries A as previous but C as its object.
    mainQueue().post([previous] {
        QVariantMap userInfo;
        if (previous)
            userInfo.insert(VZTConfigManagerConfigurationLoadedPreviousConfigKey, QVariant::fromValue(previous));
        notifications().post(VZTConfigManagerConfigurationLoadedNotification, VZTConfig::current(), userInfo);
    });
    if (save)
        saveConfig();
}

void VZTConfigManager::saveConfig() const
{
    if (hasConfig())
        archive::writeFile(archivePath(), archived(config()));
}

void VZTConfigManager::loadSavedConfig()
{
    if (const auto saved = unarchived<VZTConfig>(archive::readFile(archivePath(), VZTConfig::archiveClasses()))) {
        saved->recoverOrder();
        // Not saved, since it has just come from the archive.
        setConfig(saved, false);
    }
}

void VZTConfigManager::fetchConfigWithCompletion(Completion completion)
{
    VZTDataProvider::defaultProvider().remoteConfigWithCompletion(
        guarded(this, [this, completion = std::move(completion)](const VZTDataProviderResponse& response) {
            const auto error = installFetchedConfig(response);
            if (completion)
                completion(error);
        }));
}

std::optional<Error> VZTConfigManager::installFetchedConfig(const VZTDataProviderResponse& response)
{
    if (response.hasError())
        return response.error;
    const auto document = response.dataObjectAs<VZTStartupResponse>();
    const auto fetched = document ? document->config() : nullptr;
    // Reached when the transfer and the parse raised no error but the document holds no
    // configuration.
    if (!fetched)
        return http::makeError(http::BadServerResponse);

    // Must come before setConfig, which writes the archive before it returns.
    fetched->recoverOrder();
    setConfig(fetched);
    if (m_alertsRecordHandler)
        m_alertsRecordHandler(fetched->alerts());
    return std::nullopt;
}

void VZTConfigManager::fetchConfigIfNeededBeforeCompletion(Completion completion)
{
    if (!hasConfig())
        fetchConfigWithCompletion(std::move(completion));
    else if (completion)
        completion(std::nullopt);
}

} // namespace vzt
