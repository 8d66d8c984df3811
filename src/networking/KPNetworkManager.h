#pragma once

#include "networking/KPCancellableOperation.h"
#include "networking/request/KPNetworkRequest.h"

#include <mutex>

namespace vzt {

class KPBackgroundDownloader;
class KPHTTPOperationManager;

/// The way to execute requests: `executeRequest(KPNetworkRequest::requestWithURL(url, callback))`.
///
/// Equal GETs share one transfer. After it the transform block runs on a worker, the answer is stored, and the
/// completion runs on the main thread, never before `executeRequest` has returned there. Failures are the response's.
class KPNetworkManager : public Object {
public:
    /// Without a cache of its own it takes the shared one of the home in use, at each request.
    explicit KPNetworkManager(std::shared_ptr<KPHTTPCache> cache = nullptr);

    std::shared_ptr<KPCancellableOperation> executeRequest(const std::shared_ptr<KPNetworkRequest>& request);

    /// Downloads while the application is in the background. Configuration, cache and authentication play no part.
    void executeBackgroundRequest(const std::shared_ptr<KPNetworkRequest>& request);
    /// Goes on with the named download channel, and calls the handler on a worker once that has nothing left to report.
    void handleEventsForBackgroundURLSession(const QString& identifier, std::function<void()> completionHandler);

    /// Null when its folder could not be made.
    std::shared_ptr<KPHTTPCache> cache() const;
    std::optional<Error> clearCache();

    /// For requests that carry no configuration.
    KPHTTPOperationConfiguration defaultConfiguration() const;
    void setDefaultConfiguration(const KPHTTPOperationConfiguration& configuration);

    /// Whether equal GETs are joined.
    bool activeConnectionCheckEnabled() const;
    void setActiveConnectionCheckEnabled(bool enabled);

    /// One switch for the whole process.
    static bool loggingEnabled();
    static void setLoggingEnabled(bool enabled);

    bool canUseStaleCacheWhenNotReachable() const;
    void setCanUseStaleCacheWhenNotReachable(bool canUse);

protected:
    void setUp() override;

private:
    void updateStaleAnswers();
    void updateStaleAnswers(KPHTTPCache& cache);
    std::shared_ptr<KPBackgroundDownloader> backgroundDownloader();

    /// Null for the shared one.
    const std::shared_ptr<KPHTTPCache> m_ownCache;
    const std::shared_ptr<KPHTTPOperationManager> m_operationManager;
    Subscription m_reachabilityChanged;

    mutable std::mutex m_mutex;
    KPHTTPOperationConfiguration m_defaultConfiguration;
    bool m_canUseStaleCache = true;
    std::shared_ptr<KPBackgroundDownloader> m_backgroundDownloader;
};

} // namespace vzt
