#include "radio/audio/session/SuspendPreventor.h"

#include "platform/foundation/Queue.h"
#include "radio/base/log/RQLogger.h"

namespace vzt::radio {
namespace {

constexpr Seconds kTimeout = 120s;
constexpr Seconds kAsyncEndDelay = 10ms;

} // namespace

SuspendPreventor& SuspendPreventor::sharedPreventor()
{
    static auto* const instance = new SuspendPreventor;
    return *instance;
}

void SuspendPreventor::beginPrevent()
{
    const std::lock_guard lock(m_mutex);
    if (m_bgTaskID != lifecycle::BackgroundTask::Invalid)
        return;
    RQ_INFO(SuspendPreventor, "Suspend Preventor started");
    m_bgTaskID = lifecycle::beginBackgroundTask();
    m_suspendPreventorTimeout.start(kTimeout, [] { RQ_INFO(SuspendPreventor, "Suspend Preventor timeout fired"); });
}

void SuspendPreventor::endPrevent()
{
    const std::lock_guard lock(m_mutex);
    if (m_bgTaskID == lifecycle::BackgroundTask::Invalid)
        return;
    RQ_INFO(SuspendPreventor, "Suspend Preventor ended");
    m_suspendPreventorTimeout.stop();
    lifecycle::endBackgroundTask(std::exchange(m_bgTaskID, lifecycle::BackgroundTask::Invalid));
}

void SuspendPreventor::endPreventAsync()
{
    mainQueue().postAfter(kAsyncEndDelay, [this] { endPrevent(); });
}

} // namespace vzt::radio
