#pragma once

#include "platform/foundation/Clock.h"

#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vzt::test {

/// A link between a client and a server on loopback, as readers have it: it forwards the bytes of every connection
/// over real sockets, late, at a capped speed, cut off or not at all. Its spans are real time. Safe on any thread.
///
/// Point the client at `address()` in place of the server's; the requests reach the server unchanged.
class DelayingProxy {
public:
    using Clock = std::chrono::steady_clock;

    /// Forwards to `port` on 127.0.0.1; `port` 0 takes a free one of its own.
    explicit DelayingProxy(int serverPort, int port = 0);
    /// From an address such as "http://127.0.0.1:PORT".
    explicit DelayingProxy(const QString& serverAddress);
    ~DelayingProxy();
    DelayingProxy(const DelayingProxy&) = delete;
    DelayingProxy& operator=(const DelayingProxy&) = delete;

    /// "http://127.0.0.1:PORT".
    QString address() const;
    QString url(const QString& target) const { return address() + target; }
    int port() const { return m_port; }

    /// Each byte reaches the other side this much later than it left, both ways.
    void setDelay(Seconds delay);
    /// Caps what the server sends to all clients together; none caps nothing.
    void setBytesPerSecond(std::optional<std::int64_t> bytesPerSecond);
    /// Drops each of the next `connections` connections (every one when absent) once the server has sent it `bytes`.
    void cutAfter(std::int64_t bytes, std::optional<int> connections = 1);
    /// Drops every connection that is open now.
    void cutAll();

    enum class Outage {
        /// Nothing passes and new connections wait, as when a train is in a tunnel.
        Silent,
        /// Open connections are dropped and new ones refused, as when the network is gone.
        Refusing,
    };
    /// Begins an outage that lasts `span`, or until `endOutage`.
    void beginOutage(Seconds span, Outage kind = Outage::Silent);
    void endOutage();
    bool isInOutage() const;

    /// Removes the delay, the cap, the cuts and any outage.
    void reset();

    /// How many bytes the server has sent to clients through the proxy, and how many connections were made.
    std::int64_t bytesDelivered() const;
    int connectionsMade() const;

private:
    struct Link;
    class Pipe;

    void acceptConnections();
    void serve(int client);
    /// Waits until bytes may pass, and false when the proxy stops or the connection is dropped first.
    bool waitForPassage(const Link& link);
    /// False when the proxy stops or the connection is dropped first.
    bool sleepUntil(const Link& link, Clock::time_point until);
    Clock::time_point takeBandwidth(std::int64_t bytes);
    Seconds delay() const;
    std::optional<std::int64_t> bytesPerSecond() const;
    /// Where the server's side of `link` is to be cut, if anywhere.
    std::optional<std::int64_t> cutFor(Link& link);
    /// False when the connection has just been cut.
    bool noteDelivered(Link& link, std::int64_t bytes);
    void dropLinks();

    int m_serverPort = 0;
    int m_port = 0;
    int m_listener = -1;
    int m_wakeRead = -1;
    int m_wakeWrite = -1;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_stopping = false;
    Seconds m_delay = 0s;
    std::optional<std::int64_t> m_bytesPerSecond;
    Clock::time_point m_bandwidthFree;
    std::optional<std::int64_t> m_cutAfter;
    std::optional<int> m_cutsLeft;
    std::optional<Clock::time_point> m_outageEnd;
    Outage m_outage = Outage::Silent;
    std::int64_t m_delivered = 0;
    int m_connections = 0;
    std::vector<std::shared_ptr<Link>> m_links;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

} // namespace vzt::test
