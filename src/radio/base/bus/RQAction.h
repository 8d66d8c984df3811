#pragma once

#include "platform/foundation/Object.h"

#include <QVariantMap>

#include <atomic>

namespace vzt::radio {

class RQActionCenter;

/// One asynchronous piece of work with one outcome. `RQActionCenter` starts it and keeps it alive until it reports.
class RQAction : public Object {
public:
    enum class Status { NotFinished = 0, Succeeded = 1, Failed = 2, Cancelled = 3 };

    /// Starts the work. The base succeeds at once.
    virtual void perform();

    /// Report the outcome, from any thread. The centre then lets go, so an action that nobody else holds may be gone
    /// when these return. Only the first report reaches anybody.
    void completionSucceeded() { complete(Status::Succeeded); }
    void completionFailed() { complete(Status::Failed); }
    void completionCancelled() { complete(Status::Cancelled); }
    /// Reports progress.
    void update();

    Status status() const { return m_status; }
    void setStatus(Status status) { m_status = status; }
    RQActionCenter* actionCenter() const { return m_actionCenter; }
    void setActionCenter(RQActionCenter* center) { m_actionCenter = center; }

    /// Free for the caller and the subclass.
    QVariantMap userInfo;

private:
    void complete(Status status);

    std::atomic<Status> m_status = Status::NotFinished;
    std::atomic<RQActionCenter*> m_actionCenter = nullptr;
};

} // namespace vzt::radio
