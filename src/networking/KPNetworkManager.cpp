/*
 * Completes requests and passes them to the operation manager, or to a background downloader made
 * on first need. It also tells the cache whether expired answers may be served, and works that out
 * again at set-up, on a reachability change, on a change of the setting and when it gives a
 * request its cache. One mutex guards the default configuration, the setting and the downloader.
 */
#include "networking/KPNetworkManager.h"

#include "networking/KPNLogger.h"
#include "networking/cache/KPHTTPCache.h"
#include "networking/operations/KPNetworkingManager.h"
#include "networking/reachability/KPANReachability.h"
#include "networking/transfer/KPBackgroundDownloader.h"
#include "networking/transfer/KPHTTPOperationManager.h"
#include "platform/foundation/NotificationCenter.h"

namespace vzt {

KPNetworkManager::KPNetworkManager(std::shared_ptr<KPHTTPCache> cache)
    : m_ownCache(std::move(cache))
    , m_operationManager(make<KPHTTPOperationManager>(KPNetworkingManager::sharedManager()))
{
}

void KPNetworkManager::setUp()
{
    Object::setUp();
    // Applied once directly, since the observer below hears only of later changes.
    updateStaleAnswers();
    m_reachabilityChanged = notifications().observe(
        KPANReachabilityChangedNotification, guarded(this, [this](const Notification&) { updateStaleAnswers(); }));
}

std::shared_ptr<KPCancellableOperation> KPNetworkManager::executeRequest(
    const std::shared_ptr<KPNetworkRequest>& request)
{
    if (!request)
        return nullptr;
    // The request itself is changed, so the caller's object keeps the configuration and cache it
    // is given here.
    if (!request->configuration)
        request->configuration = defaultConfiguration();
    // A live cache that the configuration already names is left alone; one never set or already
    // destroyed is replaced.
    if (request->cachesResponse && request->configuration->cache.expired()) {
        const auto cache = this->cache();
        // A home's cache that this manager has not used before learns whether stale answers will do.
        if (cache)
            updateStaleAnswers(*cache);
        request->configuration->cache = cache;
    }
    return m_operationManager->addRequest(request);
}

void KPNetworkManager::executeBackgroundRequest(const std::shared_ptr<KPNetworkRequest>& request)
{
    if (request)
        backgroundDownloader()->download(request);
}

void KPNetworkManager::handleEventsForBackgroundURLSession(
    const QString& identifier, std::function<void()> completionHandler)
{
    backgroundDownloader()->handleEventsForChannel(identifier, std::move(completionHandler));
}

std::shared_ptr<KPBackgroundDownloader> KPNetworkManager::backgroundDownloader()
{
    // Held across the test and the creation, so that concurrent first calls end up with one
    // downloader.
    const std::lock_guard lock(m_mutex);
    if (!m_backgroundDownloader)
        m_backgroundDownloader = make<KPBackgroundDownloader>();
    return m_backgroundDownloader;
}

std::shared_ptr<KPHTTPCache> KPNetworkManager::cache() const
{
    // Decided anew at each call, and the shared cache can differ between calls. Callers therefore
    // take the result once into a local and test that for null.
    return m_ownCache ? m_ownCache : KPHTTPCache::sharedHTTPCache();
}

std::optional<Error> KPNetworkManager::clearCache()
{
    const auto cache = this->cache();
    // Without a cache there is nothing to clear, which counts as no error.
    return cache ? cache->removeAllResponses() : std::nullopt;
}

KPHTTPOperationConfiguration KPNetworkManager::defaultConfiguration() const
{
    const std::lock_guard lock(m_mutex);
    return m_defaultConfiguration;
}

void KPNetworkManager::setDefaultConfiguration(const KPHTTPOperationConfiguration& configuration)
{
    const std::lock_guard lock(m_mutex);
    m_defaultConfiguration = configuration.copy();
}

bool KPNetworkManager::activeConnectionCheckEnabled() const
{
    return m_operationManager->activeConnectionCheckEnabled();
}

void KPNetworkManager::setActiveConnectionCheckEnabled(bool enabled)
{
    m_operationManager->setActiveConnectionCheckEnabled(enabled);
}

bool KPNetworkManager::loggingEnabled()
{
    return KPNLogger::enabled();
}

void KPNetworkManager::setLoggingEnabled(bool enabled)
{
    KPNLogger::setEnabled(enabled);
}

bool KPNetworkManager::canUseStaleCacheWhenNotReachable() const
{
    const std::lock_guard lock(m_mutex);
    return m_canUseStaleCache;
}

void KPNetworkManager::setCanUseStaleCacheWhenNotReachable(bool canUse)
{
    {
        // The block ends the lock before `updateStaleAnswers` takes the same mutex, which is not
        // recursive. The exchange yields the old value, so setting an unchanged one stops here.
        const std::lock_guard lock(m_mutex);
        if (std::exchange(m_canUseStaleCache, canUse) == canUse)
            return;
    }
    updateStaleAnswers();
}

void KPNetworkManager::updateStaleAnswers()
{
    if (const auto cache = this->cache())
        updateStaleAnswers(*cache);
}

void KPNetworkManager::updateStaleAnswers(KPHTTPCache& cache)
{
    // Covers both working out the flag and storing it, so that of two concurrent updates the later
    // one stands. The flag is true only when the setting is on and the network is unreachable.
    const std::lock_guard lock(m_mutex);
    cache.setReturnsExpiredResponses(m_canUseStaleCache && !KPANReachability::sharedInstance().isReachable());
}

} // namespace vzt
