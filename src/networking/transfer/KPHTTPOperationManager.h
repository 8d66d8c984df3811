#pragma once

#include "networking/KPCancellableOperation.h"
#include "networking/operations/OperationQueue.h"

#include <QHash>

#include <atomic>
#include <mutex>

namespace vzt {

class KPHTTPOperation;
class KPHTTPOperationQueue;
class KPNetworkRequest;

/// Joins equal GETs into one transfer, and takes each finished transfer to its callers.
class KPHTTPOperationManager : public Object {
public:
    /// The queue must outlive the manager.
    explicit KPHTTPOperationManager(KPHTTPOperationQueue& operationQueue);

    /// On a thread with a run loop.
    std::shared_ptr<KPCancellableOperation> addRequest(const std::shared_ptr<KPNetworkRequest>& request);

    bool activeConnectionCheckEnabled() const { return m_activeConnectionCheckEnabled; }
    void setActiveConnectionCheckEnabled(bool enabled) { m_activeConnectionCheckEnabled = enabled; }

private:
    std::shared_ptr<KPCancellableOperation> joinActiveOperation(const KPNetworkRequest& request);
    void operationFinished(const std::shared_ptr<KPHTTPOperation>& operation);
    void cleanupOperation(const std::shared_ptr<KPHTTPOperation>& operation);
    void processCallbacks(const KPHTTPOperation& operation);

    KPHTTPOperationQueue& m_operationQueue;
    OperationQueue m_queueForCPU;
    std::atomic<bool> m_activeConnectionCheckEnabled = true;

    std::mutex m_tableMutex;
    /// By unique id. The entry of a cancelled operation stays until the next equal request, and holds nothing alive.
    QHash<QString, std::weak_ptr<KPHTTPOperation>> m_activeCoalescableOperations;
};

} // namespace vzt
