#pragma once

#include "radio/base/bus/RQAction.h"

#include <mutex>
#include <vector>

namespace vzt::radio {

/// Starts actions and delivers each outcome once. Safe on any thread.
class RQActionCenter {
public:
    using Callback = std::function<void(const std::shared_ptr<RQAction>&)>;

    static RQActionCenter& defaultCenter();

    /// Performs `action` now. The callbacks run at a later turn of the main loop, and `target` is kept alive for them.
    /// Without a target nobody is told.
    void performAction(
        std::shared_ptr<RQAction> action, std::shared_ptr<Object> target, Callback completion, Callback update = {});
    /// Performs `action` now. The block runs inside the action's report, on the reporting thread.
    void performAction(std::shared_ptr<RQAction> action, Callback completionBlock = {});

    /// Detaches `target` from the unfinished actions that it waits for. They run on.
    void removeActionTarget(const Object* target);
    int unfinishedCount() const;

    /// Called by actions.
    void completeAction(const RQAction& action);
    void updateAction(const RQAction& action);

private:
    struct RQActionWrapper {
        std::shared_ptr<RQAction> action;
        std::shared_ptr<Object> target;
        Callback completionSelector;
        Callback updateSelector;
        Callback completionBlock;
    };

    RQActionCenter() = default;
    void start(RQActionWrapper wrapper);
    std::vector<RQActionWrapper>::iterator find(const RQAction& action);

    mutable std::mutex m_mutex;
    std::vector<RQActionWrapper> m_actionArray;
};

} // namespace vzt::radio
