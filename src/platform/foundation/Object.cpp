/*
 * Hands a cancel callback from one handle to the next and runs it at most once.
 */
#include "platform/foundation/Object.h"

namespace vzt {

Subscription::Subscription(std::function<void()> cancel)
    : m_cancel(std::move(cancel))
{
}

Subscription::Subscription(Subscription&& other) noexcept
    : m_cancel(std::exchange(other.m_cancel, nullptr))
{
}

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    if (this != &other) {
        cancel();
        m_cancel = std::exchange(other.m_cancel, nullptr);
    }
    return *this;
}

Subscription::~Subscription()
{
    cancel();
}

void Subscription::cancel()
{
    // Emptied before the call, so a callback that reaches this handle again finds nothing to
    // cancel.
    if (const auto cancel = std::exchange(m_cancel, nullptr))
        cancel();
}

} // namespace vzt
