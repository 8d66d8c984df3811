#include "radio/base/bus/RQActionCenter.h"

#include "platform/foundation/Queue.h"

#include <algorithm>

namespace vzt::radio {

RQActionCenter& RQActionCenter::defaultCenter()
{
    static auto* const center = new RQActionCenter;
    return *center;
}

void RQActionCenter::performAction(
    std::shared_ptr<RQAction> action, std::shared_ptr<Object> target, Callback completion, Callback update)
{
    start({std::move(action), std::move(target), std::move(completion), std::move(update)});
}

void RQActionCenter::performAction(std::shared_ptr<RQAction> action, Callback completionBlock)
{
    start({.action = std::move(action), .completionBlock = std::move(completionBlock)});
}

void RQActionCenter::start(RQActionWrapper wrapper)
{
    const auto action = wrapper.action;
    action->setActionCenter(this);
    {
        const std::lock_guard lock(m_mutex);
        m_actionArray.push_back(std::move(wrapper));
    }
    action->perform();
}

void RQActionCenter::removeActionTarget(const Object* target)
{
    // Freed after the lock, because a target's destructor may call here again.
    std::vector<RQActionWrapper> detached;
    const std::lock_guard lock(m_mutex);
    for (RQActionWrapper& wrapper : m_actionArray) {
        if (target && wrapper.target.get() == target)
            detached.push_back(std::exchange(wrapper, {.action = wrapper.action}));
    }
}

int RQActionCenter::unfinishedCount() const
{
    const std::lock_guard lock(m_mutex);
    return int(m_actionArray.size());
}

void RQActionCenter::completeAction(const RQAction& action)
{
    std::unique_lock lock(m_mutex);
    const auto found = find(action);
    if (found == m_actionArray.end())
        return;
    RQActionWrapper wrapper = std::move(*found);
    m_actionArray.erase(found);
    lock.unlock();

    if (wrapper.target && wrapper.completionSelector)
        mainQueue().post([wrapper = std::move(wrapper)] { wrapper.completionSelector(wrapper.action); });
    else if (wrapper.completionBlock)
        wrapper.completionBlock(wrapper.action);
}

void RQActionCenter::updateAction(const RQAction& action)
{
    const std::lock_guard lock(m_mutex);
    const auto found = find(action);
    if (found != m_actionArray.end() && found->target && found->updateSelector)
        mainQueue().post([wrapper = *found] { wrapper.updateSelector(wrapper.action); });
}

std::vector<RQActionCenter::RQActionWrapper>::iterator RQActionCenter::find(const RQAction& action)
{
    return std::ranges::find(m_actionArray, &action, [](const auto& wrapper) { return wrapper.action.get(); });
}

} // namespace vzt::radio
