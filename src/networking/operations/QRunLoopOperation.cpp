#include "networking/operations/QRunLoopOperation.h"

#include "networking/KPNLogger.h"

#include <cassert>
#include <future>

namespace vzt {

Error QRunLoopOperation::cancelledError()
{
    constexpr int kUserCancelled = 3072;
    return {"NSCocoaErrorDomain", kUserCancelled, "The operation was cancelled."};
}

void QRunLoopOperation::start()
{
    markExecuting();
    actualRunLoopThread().post([self = shared(this)] { self->startOnRunLoopThread(); });
}

void QRunLoopOperation::startOnRunLoopThread()
{
    if (isCancelled())
        cancelOnRunLoopThread();
    else
        operationDidStart();
}

void QRunLoopOperation::cancel()
{
    if (!markCancelled() || !isExecuting())
        return;
    if (isActualRunLoopThread()) {
        cancelOnRunLoopThread();
        return;
    }

    const auto done = std::make_shared<std::promise<void>>();
    const auto carriedOut = done->get_future();
    actualRunLoopThread().post([self = shared(this), done] {
        self->cancelOnRunLoopThread();
        done->set_value();
    });
    carriedOut.wait();
}

void QRunLoopOperation::operationWillFinish()
{
    KPNLogger::print("Super finish");
}

void QRunLoopOperation::finishWithError(std::optional<Error> error)
{
    assert(isActualRunLoopThread());
    if (!isExecuting())
        return;
    m_error = std::move(error);
    operationWillFinish();
    markFinished();
}

} // namespace vzt
