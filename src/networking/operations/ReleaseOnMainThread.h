#pragma once

#include "platform/foundation/Queue.h"

namespace vzt {

/// Empties a caller's block. Its last holder may be a worker, but what it captured belongs to the main thread.
template <class Signature>
void releaseOnMainThread(std::function<Signature>& block)
{
    if (block && !isMainThread())
        mainQueue().post([released = std::move(block)] {});
    block = nullptr;
}

} // namespace vzt
