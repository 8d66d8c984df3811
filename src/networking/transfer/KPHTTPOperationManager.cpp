#include "networking/transfer/KPHTTPOperationManager.h"

#include "networking/KPNLogger.h"
#include "networking/operations/KPNetworkingManager.h"
#include "networking/transfer/KPHTTPOperation.h"
#include "networking/transfer/KPHTTPProcessingOperations.h"

namespace vzt {
namespace {

/// One caller's place on a transfer.
class CallbackHandle : public KPCancellableOperation {
public:
    CallbackHandle(const std::shared_ptr<KPHTTPOperation>& operation, const KPNetworkRequest& request)
        : m_operation(operation)
        , m_token(operation->addCallback(request.callback))
    {
    }

    void cancel() override
    {
        if (const auto operation = m_operation.lock())
            operation->cancelOperationForToken(m_token);
    }

    bool isExecuting() const override
    {
        const auto operation = m_operation.lock();
        return operation && operation->isExecuting();
    }

private:
    const std::weak_ptr<KPHTTPOperation> m_operation;
    const KPHTTPOperation::Token m_token;
};

} // namespace

KPHTTPOperationManager::KPHTTPOperationManager(KPHTTPOperationQueue& operationQueue)
    : m_operationQueue(operationQueue)
{
}

std::shared_ptr<KPCancellableOperation> KPHTTPOperationManager::addRequest(
    const std::shared_ptr<KPNetworkRequest>& request)
{
    std::unique_lock lock(m_tableMutex);
    if (auto handle = joinActiveOperation(*request))
        return handle;

    const auto operation = KPHTTPOperationFactory::operationWithRequest(request);
    auto handle = make<CallbackHandle>(operation, *request);
    if (operation->uniqueId() != KPNetworkingUniqueIdCannotCoalesce)
        m_activeCoalescableOperations.insert(operation->uniqueId(), operation);
    lock.unlock();

    m_operationQueue.addNetworkTransferOperation(
        operation, [self = shared(this), operation] { self->operationFinished(operation); });
    return handle;
}

std::shared_ptr<KPCancellableOperation> KPHTTPOperationManager::joinActiveOperation(const KPNetworkRequest& request)
{
    if (!m_activeConnectionCheckEnabled)
        return nullptr;
    const auto operation = m_activeCoalescableOperations.value(request.uniqueId()).lock();
    if (!operation || operation->isCancelled())
        return nullptr;

    auto handle = make<CallbackHandle>(operation, request);
    if (!operation->isCancelled())
        return handle;
    KPNLogger::print("Operation was cancelled in between check and addCallback: %@", operation->uniqueId());
    return nullptr;
}

void KPHTTPOperationManager::operationFinished(const std::shared_ptr<KPHTTPOperation>& operation)
{
    KPNLogger::print("Operation finished");
    cleanupOperation(operation);
    processCallbacks(*operation);
    if (operation->configuration().backgroundDownloadsEnabled)
        mainQueue().post([operation] { operation->endBackgroundTask(); });
}

void KPHTTPOperationManager::cleanupOperation(const std::shared_ptr<KPHTTPOperation>& operation)
{
    const std::lock_guard lock(m_tableMutex);
    m_activeCoalescableOperations.remove(operation->uniqueId());
}

void KPHTTPOperationManager::processCallbacks(const KPHTTPOperation& operation)
{
    const auto callbacks = operation.callbacks();
    if (callbacks.empty())
        return;

    const bool runsEachBlock = operation.configuration().concurrentGetRequestsShouldExecuteEachWorkerBlock;
    KPHTTPCachingOperation::Transforms transforms;
    for (size_t index = 0; index < (runsEachBlock ? callbacks.size() : 1); ++index)
        transforms.push_back(make<KPHTTPTransformOperation>(callbacks[index], operation.networkResponse()));
    const auto caching
        = make<KPHTTPCachingOperation>(operation.networkRequest(), operation.networkResponse(), transforms);

    for (const auto& transform : transforms)
        m_queueForCPU.addOperation(transform);
    m_queueForCPU.addOperation(caching);

    // The chain keeps the callers' order, and lets each of them find the answer stored.
    std::shared_ptr<Operation> previous = caching;
    for (size_t index = 0; index < callbacks.size(); ++index) {
        const auto completion
            = make<KPHTTPCompletionOperation>(callbacks[index], transforms[runsEachBlock ? index : 0]);
        completion->addDependency(std::exchange(previous, completion));
        OperationQueue::main().addOperation(completion);
    }
}

} // namespace vzt
