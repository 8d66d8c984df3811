#pragma once

#include "networking/cache/KPHTTPCacheLoader.h"
#include "networking/request/KPNetworkRequest.h"
#include "networking/transfer/QHTTPOperation.h"
#include "platform/foundation/LifeCycle.h"

#include <map>

namespace vzt {

/// The transfer behind a `KPNetworkRequest`. It consults the response cache, and keeps the callback of every caller.
class KPHTTPOperation : public QHTTPOperation {
public:
    using Token = quint64;

    static Error errorForStatusCode(int status);

    explicit KPHTTPOperation(std::shared_ptr<KPNetworkRequest> request);

    /// The first caller's, whose configuration governs the transfer.
    const std::shared_ptr<KPNetworkRequest>& networkRequest() const { return m_networkRequest; }
    const KPHTTPOperationConfiguration& configuration() const { return *m_networkRequest->configuration; }
    const QString& uniqueId() const { return m_uniqueId; }
    /// Set once the operation has finished.
    const std::shared_ptr<KPNetworkResponse>& networkResponse() const { return m_networkResponse; }

    Token addCallback(std::shared_ptr<KPNetworkCallback> callback);
    /// Withdrawing the last caller cancels the operation.
    void cancelOperationForToken(Token token);
    /// In the order of joining; of those that are one object or share a unique id, only the first.
    std::vector<std::shared_ptr<KPNetworkCallback>> callbacks() const;

    void endBackgroundTask();

    bool statusCodeAcceptable() const override;

protected:
    void operationDidStart() override;
    void operationWillFinish() override;
    void connectionDidReceiveResponse(const http::Response& response) override;
    void connectionDidFailWithError(const Error& error) override;
    std::optional<KPCredential> connectionDidReceiveAuthenticationChallenge(
        const KPAuthenticationChallenge& challenge) override;

private:
    bool loadCachedResponseForState(KPHTTPCacheLoader::LoadState state);
    void beginBackgroundTask();

    const std::shared_ptr<KPNetworkRequest> m_networkRequest;
    const QString m_uniqueId;
    std::optional<KPHTTPCacheLoader> m_cacheLoader;
    std::shared_ptr<KPNetworkResponse> m_networkResponse;
    lifecycle::BackgroundTask m_backgroundTask = lifecycle::BackgroundTask::Invalid;

    mutable std::mutex m_callbacksMutex;
    std::map<Token, std::shared_ptr<KPNetworkCallback>> m_callbacksByToken;
};

namespace KPHTTPOperationFactory {

std::shared_ptr<KPHTTPOperation> operationWithRequest(const std::shared_ptr<KPNetworkRequest>& request);

} // namespace KPHTTPOperationFactory
} // namespace vzt
