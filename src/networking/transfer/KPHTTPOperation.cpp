#include "networking/transfer/KPHTTPOperation.h"

#include "networking/KPNLogger.h"

#include <algorithm>

namespace vzt {
namespace {

constexpr int kNotModified = 304;

using LoadState = KPHTTPCacheLoader::LoadState;

KPHTTPOperation::Token generateToken()
{
    static std::atomic<KPHTTPOperation::Token> last = 0;
    return ++last;
}

} // namespace

Error KPHTTPOperation::errorForStatusCode(int status)
{
    switch (status) {
    case 403: return http::makeError(http::NoPermission);
    case 404: return http::makeError(http::ResourceUnavailable);
    case 500: return http::makeError(http::BadServerResponse);
    case 503: return http::makeError(http::CannotConnectToHost);
    default: return http::makeError(http::Unknown);
    }
}

KPHTTPOperation::KPHTTPOperation(std::shared_ptr<KPNetworkRequest> request)
    : QHTTPOperation(request->urlRequest)
    , m_networkRequest(std::move(request))
    , m_uniqueId(m_networkRequest->uniqueId())
{
    if (!m_networkRequest->configuration)
        m_networkRequest->configuration.emplace();

    const KPHTTPOperationConfiguration& settings = configuration();
    responseOutputStream = settings.outputStream;
    maximumResponseSize = settings.maxResponseSize;
    setQueuePriority(settings.priority);
    if (settings.timeout > 0s)
        mutableRequest().timeout = settings.timeout;
    if (!(settings.cachePolicy & KPHTTPCachePolicyIgnoreCache))
        m_cacheLoader.emplace(m_networkRequest, settings.cache.lock());
}

KPHTTPOperation::Token KPHTTPOperation::addCallback(std::shared_ptr<KPNetworkCallback> callback)
{
    const Token token = generateToken();
    const std::lock_guard lock(m_callbacksMutex);
    m_callbacksByToken.emplace(token, std::move(callback));
    return token;
}

void KPHTTPOperation::cancelOperationForToken(Token token)
{
    // Outlives the lock: what a callback has captured may cancel again as it is destroyed.
    decltype(m_callbacksByToken)::node_type withdrawn;

    // Cancelling under the lock lets a caller who joins at this moment see that it came too late.
    const std::lock_guard lock(m_callbacksMutex);
    withdrawn = m_callbacksByToken.extract(token);
    if (m_callbacksByToken.empty())
        cancel();
}

std::vector<std::shared_ptr<KPNetworkCallback>> KPHTTPOperation::callbacks() const
{
    const std::lock_guard lock(m_callbacksMutex);
    std::vector<std::shared_ptr<KPNetworkCallback>> distinct;
    for (const auto& entry : m_callbacksByToken) {
        const auto& callback = entry.second;
        if (!callback)
            continue;
        const QString id = callback->uniqueId();
        const auto isSame = [&](const auto& other) {
            return other == callback || (id != KPNetworkingUniqueIdCannotCoalesce && other->uniqueId() == id);
        };
        if (std::ranges::none_of(distinct, isSame))
            distinct.push_back(callback);
    }
    return distinct;
}

bool KPHTTPOperation::statusCodeAcceptable() const
{
    if (lastResponse() && lastResponse()->statusCode == kNotModified)
        return KPConditionalGetHelper::canUseConditionalGetForRequest(*m_networkRequest);
    return QHTTPOperation::statusCodeAcceptable();
}

void KPHTTPOperation::operationDidStart()
{
    if (loadCachedResponseForState(LoadState::BeforeTransfer)) {
        finishWithError(std::nullopt);
        return;
    }
    if (m_cacheLoader)
        KPConditionalGetHelper::configureConditionalGetRequest(
            mutableRequest(), *m_networkRequest, m_cacheLoader->cache());
    if (configuration().backgroundDownloadsEnabled)
        beginBackgroundTask();
    QHTTPOperation::operationDidStart();
}

void KPHTTPOperation::connectionDidReceiveResponse(const http::Response& response)
{
    QHTTPOperation::connectionDidReceiveResponse(response);

    const bool lacksStoredAnswer
        = response.statusCode == kNotModified && !loadCachedResponseForState(LoadState::NotModified);
    if (lacksStoredAnswer || (configuration().cancelOnStatusCodeError && !statusCodeAcceptable()))
        finishWithError(errorForStatusCode(response.statusCode));
}

void KPHTTPOperation::connectionDidFailWithError(const Error& error)
{
    if (loadCachedResponseForState(LoadState::Failed))
        finishWithError(std::nullopt);
    else
        finishWithError(error);
}

std::optional<KPCredential> KPHTTPOperation::connectionDidReceiveAuthenticationChallenge(
    const KPAuthenticationChallenge& challenge)
{
    const auto& authentication = m_networkRequest->httpAuthentication;
    if (!authentication || !authentication->canAuthenticateAgainstProtectionSpace(challenge.protectionSpace))
        return std::nullopt;
    return authentication->didReceiveAuthenticationChallenge(challenge);
}

void KPHTTPOperation::operationWillFinish()
{
    QHTTPOperation::operationWillFinish();
    if (m_networkResponse)
        return;

    m_networkResponse = make<KPNetworkResponse>();
    m_networkResponse->setHead(lastResponse());
    m_networkResponse->error = error();
    if (responseBody())
        m_networkResponse->data = *responseBody();
}

bool KPHTTPOperation::loadCachedResponseForState(LoadState state)
{
    const auto stored = m_cacheLoader ? m_cacheLoader->cachedResponseForLoadState(state) : nullptr;
    if (stored)
        m_networkResponse = stored;
    return stored != nullptr;
}

void KPHTTPOperation::beginBackgroundTask()
{
    KPNLogger::print("Starting background download task");
    m_backgroundTask
        = lifecycle::beginBackgroundTask([] { KPNLogger::print("Background task terminated due to timeout"); });
}

void KPHTTPOperation::endBackgroundTask()
{
    if (m_backgroundTask == lifecycle::BackgroundTask::Invalid)
        return;
    KPNLogger::print("Closing background download task.");
    lifecycle::endBackgroundTask(std::exchange(m_backgroundTask, lifecycle::BackgroundTask::Invalid));
}

std::shared_ptr<KPHTTPOperation> KPHTTPOperationFactory::operationWithRequest(
    const std::shared_ptr<KPNetworkRequest>& request)
{
    auto operation = make<KPHTTPOperation>(request);
    if (request->requestType() == KPRequestType::Delete)
        operation->acceptableStatusCodes = {200, 202, 204};
    return operation;
}

} // namespace vzt
