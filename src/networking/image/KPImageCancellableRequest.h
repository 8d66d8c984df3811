#pragma once

#include "networking/KPCancellableOperation.h"

#include <mutex>
#include <vector>

namespace vzt {

class Operation;

/// The handle on an image request. After `cancel` its completion is not called. Safe on any thread.
class KPImageCancellableRequest : public KPCancellableOperation {
public:
    /// What joins a cancelled request is cancelled at once.
    void addOperation(const std::shared_ptr<Operation>& operation);
    void setNetworkOperation(const std::shared_ptr<KPCancellableOperation>& download);

    void cancel() override;
    /// Only while every one of its operations executes.
    bool isExecuting() const override;

private:
    mutable std::mutex m_mutex;
    /// Weak, so that a handle that is kept does not keep the images.
    std::vector<std::weak_ptr<Operation>> m_operations;
    std::shared_ptr<KPCancellableOperation> m_networkOperation;
    bool m_isCancelled = false;
};

} // namespace vzt
