#pragma once

#include "networking/operations/Operation.h"
#include "networking/operations/OperationQueue.h"

namespace vzt {

/// Where transfers are queued.
class KPHTTPOperationQueue {
public:
    virtual ~KPHTTPOperationQueue() = default;

    /// Calls `finishedAction` on the calling thread's run loop after the operation, unless that was cancelled.
    virtual void addNetworkTransferOperation(const std::shared_ptr<Operation>& operation, Task finishedAction) = 0;
};

/// Owns the one network thread, and the queues that decide when work starts on it.
class KPNetworkingManager : public Object, public KPHTTPOperationQueue {
public:
    static constexpr int kMaximumTransfers = 10;
    /// Posted on the main thread when `networkInUse` has changed.
    static inline const QString kNetworkInUseChangedNotification = QStringLiteral("networkInUse");

    static KPNetworkingManager& sharedManager();

    RunLoop& networkRunLoopThread() const { return m_thread.loop(); }

    void addNetworkTransferOperation(const std::shared_ptr<Operation>& operation, Task finishedAction) override;
    /// The same, without the limit on transfers.
    void addNetworkManagementOperation(const std::shared_ptr<Operation>& operation, Task finishedAction);
    void cancelOperation(Operation& operation) { operation.cancel(); }

    std::vector<std::shared_ptr<Operation>> networkTransferOperations() const { return m_transfers.operations(); }
    std::vector<std::shared_ptr<Operation>> networkManagementOperations() const { return m_management.operations(); }

    /// Whether any transfer is queued or running. On the main thread.
    bool networkInUse() const { return m_runningTransfers != 0; }

private:
    void addOperation(const std::shared_ptr<Operation>& operation, OperationQueue& queue, Task finishedAction);
    void countTransfers(int change);

    RunLoopThread m_thread{QStringLiteral("networkRunLoopThread")};
    OperationQueue m_management;
    OperationQueue m_transfers{kMaximumTransfers};
    int m_runningTransfers = 0;
};

} // namespace vzt
