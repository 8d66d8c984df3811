#include "networking/operations/KPNetworkingManager.h"

#include "networking/operations/QRunLoopOperation.h"
#include "platform/foundation/NotificationCenter.h"

namespace vzt {

KPNetworkingManager& KPNetworkingManager::sharedManager()
{
    return sharedInstanceOf<KPNetworkingManager>();
}

void KPNetworkingManager::addNetworkTransferOperation(const std::shared_ptr<Operation>& operation, Task finishedAction)
{
    countTransfers(+1);
    operation->whenFinished([this] { countTransfers(-1); });
    addOperation(operation, m_transfers, std::move(finishedAction));
}

void KPNetworkingManager::addNetworkManagementOperation(
    const std::shared_ptr<Operation>& operation, Task finishedAction)
{
    addOperation(operation, m_management, std::move(finishedAction));
}

void KPNetworkingManager::addOperation(
    const std::shared_ptr<Operation>& operation, OperationQueue& queue, Task finishedAction)
{
    auto* const runLoopOperation = dynamic_cast<QRunLoopOperation*>(operation.get());
    if (runLoopOperation && !runLoopOperation->runLoopThread())
        runLoopOperation->setRunLoopThread(&networkRunLoopThread());

    Task operationDone = [operation, action = std::move(finishedAction)] {
        if (action && !operation->isCancelled())
            action();
    };
    operation->whenFinished([origin = RunLoop::current(), operationDone = std::move(operationDone)]() mutable {
        origin->post(std::move(operationDone));
    });
    queue.addOperation(operation);
}

void KPNetworkingManager::countTransfers(int change)
{
    mainQueue().post([this, change] {
        const bool wasInUse = networkInUse();
        m_runningTransfers += change;
        if (networkInUse() != wasInUse)
            notifications().post(kNetworkInUseChangedNotification, shared(this));
    });
}

} // namespace vzt
