#pragma once

#include "networking/operations/Operation.h"
#include "platform/foundation/Error.h"

namespace vzt {

/// An operation whose work is a series of events on one thread's run loop. It ends itself with `finishWithError`.
class QRunLoopOperation : public Operation {
public:
    /// What every cancelled operation finishes with.
    static Error cancelledError();

    /// Set before the operation starts. Null means the main thread.
    RunLoop* runLoopThread() const { return m_runLoopThread; }
    void setRunLoopThread(RunLoop* loop) { m_runLoopThread = loop; }
    RunLoop& actualRunLoopThread() const { return m_runLoopThread ? *m_runLoopThread : mainQueue(); }
    bool isActualRunLoopThread() const { return actualRunLoopThread().isCurrent(); }

    /// To be read on the run loop's thread, or after the operation has finished.
    const std::optional<Error>& error() const { return m_error; }

    void start() override;
    /// An executing operation has finished when this returns. That takes one turn of its loop, never a network wait.
    void cancel() override;
    bool isConcurrent() const override { return true; }

protected:
    /// The hooks run on the loop's thread. `operationDidStart` is skipped for an operation that is already cancelled.
    virtual void operationDidStart() { }
    virtual void operationWillFinish();

    /// On the loop's thread. Only the first call counts.
    void finishWithError(std::optional<Error> error);

private:
    void startOnRunLoopThread();
    void cancelOnRunLoopThread() { finishWithError(cancelledError()); }

    RunLoop* m_runLoopThread = nullptr;
    std::optional<Error> m_error;
};

} // namespace vzt
