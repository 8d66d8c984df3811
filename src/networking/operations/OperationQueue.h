#pragma once

#include "platform/foundation/Queue.h"

#include <limits>
#include <vector>

namespace vzt {

class Operation;

/// Starts operations as they become ready: the highest priority first, and no more at once than its width. Safe on any
/// thread. Its operations still run after it is destroyed.
class OperationQueue {
public:
    static constexpr int kUnlimited = std::numeric_limits<int>::max();

    /// Runs its operations on the main thread.
    static OperationQueue& main();

    explicit OperationQueue(int width = kUnlimited, Queue& executor = globalQueue());

    void addOperation(const std::shared_ptr<Operation>& operation);
    /// Those that have not finished, in the order of adding.
    std::vector<std::shared_ptr<Operation>> operations() const;

private:
    class State;
    std::shared_ptr<State> m_state;
};

} // namespace vzt
