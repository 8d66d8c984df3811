#pragma once

#include "tools/newsroom/Listener.h"

#include <mutex>

namespace vzt::test {

/// A server of somebody else's on another loopback address, 127.0.0.2. It answers every request with a short text and
/// notes down what it was sent.
class OtherHost {
public:
    OtherHost()
        : m_listener(
            0, nullptr, [this](const newsroom::Request& request) { return take(request); }, "127.0.0.2")
    {
        m_listener.start();
    }

    QString url(const QString& path) const { return QString("http://127.0.0.2:%1%2").arg(m_listener.port()).arg(path); }

    QList<newsroom::Request> requests() const
    {
        const std::lock_guard lock(m_mutex);
        return m_requests;
    }

private:
    newsroom::Delivery take(const newsroom::Request& request)
    {
        const std::lock_guard lock(m_mutex);
        m_requests.append(request);
        return {.reply = {.body = "elsewhere"}};
    }

    mutable std::mutex m_mutex;
    QList<newsroom::Request> m_requests;
    // Last, so that it stops before what its threads use is gone.
    newsroom::Listener m_listener;
};

} // namespace vzt::test
