/*
 * Spreads one cancellation over the operations and the download that belong to an image request.
 * The flag and both collections change under one mutex, so an operation that joins during a cancel
 * is either in the list that cancel copies or sees the flag and is cancelled on joining.
 */
#include "networking/image/KPImageCancellableRequest.h"

#include "networking/operations/Operation.h"

#include <algorithm>
#include <ranges>

namespace vzt {

void KPImageCancellableRequest::addOperation(const std::shared_ptr<Operation>& operation)
{
    const std::lock_guard lock(m_mutex);
    m_operations.push_back(operation);
    if (m_isCancelled)
        operation->cancel();
}

void KPImageCancellableRequest::setNetworkOperation(const std::shared_ptr<KPCancellableOperation>& download)
{
    const std::lock_guard lock(m_mutex);
    m_networkOperation = download;
    if (m_isCancelled)
        download->cancel();
}

void KPImageCancellableRequest::cancel()
{
    std::unique_lock lock(m_mutex);
    m_isCancelled = true;
    // Copies are taken so that the mutex is free while cancel runs on each step, which may call
    // back into this handle.
    const auto operations = m_operations;
    const auto download = m_networkOperation;
    lock.unlock();

    // Last to first: cancelling a step can release those that wait for it, and they must not run.
    for (const auto& reference : operations | std::views::reverse) {
        if (const auto operation = reference.lock())
            operation->cancel();
    }
    if (download)
        download->cancel();
}

bool KPImageCancellableRequest::isExecuting() const
{
    const std::lock_guard lock(m_mutex);
    return std::ranges::all_of(m_operations, [](const auto& reference) {
        // An operation that has already been destroyed counts as not executing.
        const auto operation = reference.lock();
        return operation && operation->isExecuting();
    });
}

} // namespace vzt
