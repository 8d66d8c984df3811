/*
 * Relays TCP connections from loopback clients to a server port, holding their bytes back or
 * cutting them off as the settings say. An acceptor thread gives each connection a thread running
 * `serve`, which starts a second one, so that each direction has a `Pipe` of its own. A pipe
 * queues what it reads until it is due, then passes it on in slices that heed outages, the cap and
 * cuts. The settings are shared under `m_mutex`; waiting threads look at them again on `m_changed`
 * or after `kLook`. Destruction stops the acceptor first, then the links, then joins their
 * threads.
 */
#include "tests/support/proxy/DelayingProxy.h"

#include <QUrl>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <stdexcept>

namespace vzt::test {

namespace {

constexpr std::size_t kReadSize = 16 * 1024;
/// A capped link passes bytes in slices of a fiftieth of a second, but no smaller than this.
constexpr std::int64_t kSmallestSlice = 512;
/// How often a waiting side looks whether its connection was dropped or the proxy stops.
constexpr auto kLook = std::chrono::milliseconds(20);

DelayingProxy::Clock::duration asClock(Seconds span)
{
    return std::chrono::duration_cast<DelayingProxy::Clock::duration>(span);
}

int connectTo(int port)
{
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return -1;
    }
    // Turns Nagle's algorithm off, so that a small request need not wait for earlier bytes to be
    // acknowledged.
    const int on = 1;
    ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return socket;
}

bool sendAll(int socket, const char* data, std::size_t size)
{
    while (size > 0) {
        // `send` may take only part of the data, hence the loop. Without MSG_NOSIGNAL, writing to
        // a closed connection would raise SIGPIPE and could end the whole process.
        const ssize_t sent = ::send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0)
            return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

} // namespace

// The two sockets of one connection, shared by both pipes and by `m_links`. Only `serve` closes
// the sockets.
struct DelayingProxy::Link {
    int client = -1;
    int server = -1;
    std::atomic<bool> dropped = false;
    /// What the server has sent through this connection, and where it is to be cut; on the server's side only.
    std::int64_t delivered = 0;
    std::optional<std::int64_t> cutAt;

    // Shutting down, unlike closing, wakes both pipes from their socket calls and leaves the
    // descriptors valid until `serve` has joined them. The exchange lets just the first caller do
    // it.
    void drop()
    {
        if (!dropped.exchange(true)) {
            ::shutdown(client, SHUT_RDWR);
            ::shutdown(server, SHUT_RDWR);
        }
    }
};

/// One direction of a connection: reads as bytes come, and writes them on once they are due.
class DelayingProxy::Pipe {
public:
    Pipe(DelayingProxy& proxy, Link& link, bool fromServer)
        : m_proxy(proxy)
        , m_link(link)
        , m_from(fromServer ? link.server : link.client)
        , m_to(fromServer ? link.client : link.server)
        , m_fromServer(fromServer)
    {
    }

    // While the source is open, waiting for input doubles as the wait for the first due chunk.
    // Once it has ended, only the queue is left to send.
    void run()
    {
        bool ended = false;
        while (!m_link.dropped) {
            if (!ended)
                ended = !readWithin(untilDue());
            else if (!m_proxy.sleepUntil(m_link, m_queue.front().due))
                return;
            if (!forwardDue())
                return;
            // Closes only the writing half, so a client that has finished its request can still
            // receive the answer.
            if (ended && m_queue.empty()) {
                ::shutdown(m_to, SHUT_WR);
                return;
            }
        }
    }

private:
    struct Chunk {
        Clock::time_point due;
        QByteArray bytes;
    };

    /// False once the source has ended.
    bool readWithin(Clock::duration span)
    {
        pollfd source{.fd = m_from, .events = POLLIN, .revents = 0};
        const int ready = ::poll(&source, 1, int(std::chrono::duration_cast<std::chrono::milliseconds>(span).count()));
        if (ready <= 0)
            return true;
        QByteArray bytes(kReadSize, Qt::Uninitialized);
        const ssize_t count = ::recv(m_from, bytes.data(), kReadSize, 0);
        // Zero is an orderly end and a negative count an error. Either ends the reading, but
        // chunks already queued are still sent.
        if (count <= 0)
            return false;
        bytes.truncate(count);
        // The due time is fixed on reading, so a new delay affects later chunks only. Order holds
        // even when the delay shrinks: a chunk due at 1 s waits behind one due at 2 s.
        m_queue.push_back({Clock::now() + asClock(m_proxy.delay()), bytes});
        return true;
    }

    /// How long reading may wait before the first chunk in the queue is due.
    Clock::duration untilDue() const
    {
        if (m_queue.empty())
            return kLook;
        // A chunk due in 300 ms gives 20 ms, so that a drop is noticed in the meantime; an overdue
        // one gives zero.
        return std::clamp<Clock::duration>(m_queue.front().due - Clock::now(), Clock::duration::zero(), kLook);
    }

    /// False when the connection is gone.
    bool forwardDue()
    {
        while (!m_queue.empty() && m_queue.front().due <= Clock::now()) {
            QByteArray bytes = std::move(m_queue.front().bytes);
            m_queue.pop_front();
            if (!forward(bytes))
                return false;
        }
        return true;
    }

    // Asks for the settings again before each slice, so changes take hold in the middle of a
    // chunk. Only the server's bytes are capped, cut and counted.
    bool forward(const QByteArray& bytes)
    {
        qsizetype offset = 0;
        while (offset < bytes.size()) {
            if (!m_proxy.waitForPassage(m_link))
                return false;
            qsizetype slice = bytes.size() - offset;
            if (m_fromServer) {
                // A cap of 100000 bytes a second gives slices of 2000; one of 10000 would give
                // 200, which is raised to 512.
                const auto rate = m_proxy.bytesPerSecond();
                if (rate)
                    slice = std::min<qsizetype>(slice, std::max(kSmallestSlice, *rate / 50));
                // The cut shortens the slice before bandwidth is taken, so only bytes that will be
                // sent use up the cap. With 2000 delivered and a cut at 3000, at most 1000 go.
                const auto cut = m_proxy.cutFor(m_link);
                if (cut)
                    slice = std::min<qsizetype>(slice, *cut - m_link.delivered);
                if (rate && !m_proxy.sleepUntil(m_link, m_proxy.takeBandwidth(slice)))
                    return false;
            }
            // The slice is empty when the cut lies at what is already delivered, as after
            // `cutAfter(0)` on a new link. `noteDelivered` then drops it.
            if (slice > 0 && !sendAll(m_to, bytes.constData() + offset, std::size_t(slice))) {
                m_link.drop();
                return false;
            }
            offset += slice;
            if (m_fromServer && !m_proxy.noteDelivered(m_link, slice))
                return false;
        }
        return true;
    }

    DelayingProxy& m_proxy;
    Link& m_link;
    int m_from;
    int m_to;
    bool m_fromServer;
    std::deque<Chunk> m_queue;
};

DelayingProxy::DelayingProxy(int serverPort, int port)
    : m_serverPort(serverPort)
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(std::uint16_t(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(m_listener, 64) != 0
        || ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("the proxy found no port to listen on");
    // `getsockname` has filled in the port actually bound, which matters when 0 let the system
    // choose.
    m_port = ntohs(address.sin_port);

    int wake[2];
    if (::pipe2(wake, O_CLOEXEC) != 0)
        throw std::runtime_error("the proxy cannot make a pipe");
    m_wakeRead = wake[0];
    m_wakeWrite = wake[1];
    // Started last, because the thread uses the listener and the wake pipe at once.
    m_acceptor = std::thread([this] { acceptConnections(); });
}

// The address must name its port, since `QUrl::port()` gives -1 when it is absent.
DelayingProxy::DelayingProxy(const QString& serverAddress)
    : DelayingProxy(QUrl(serverAddress).port())
{
}

DelayingProxy::~DelayingProxy()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The acceptor polls without a time limit and does not wait on `m_changed`, so a byte in the
    // pipe wakes it. Its value is not read.
    const char stop = 0;
    (void)!::write(m_wakeWrite, &stop, 1);
    // With the acceptor gone `m_threads` no longer grows, so it can be walked without the lock.
    // Holding the lock while joining would deadlock, as the threads need it to finish.
    m_acceptor.join();
    dropLinks();
    for (auto& thread : m_threads)
        thread.join();
    ::close(m_listener);
    ::close(m_wakeRead);
    ::close(m_wakeWrite);
}

QString DelayingProxy::address() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

void DelayingProxy::setDelay(Seconds delay)
{
    const std::lock_guard lock(m_mutex);
    m_delay = delay;
}

void DelayingProxy::setBytesPerSecond(std::optional<std::int64_t> bytesPerSecond)
{
    {
        const std::lock_guard lock(m_mutex);
        m_bytesPerSecond = bytesPerSecond;
        // Forgets time booked under the old cap, which would otherwise hold back the next slices.
        m_bandwidthFree = Clock::now();
    }
    m_changed.notify_all();
}

void DelayingProxy::cutAfter(std::int64_t bytes, std::optional<int> connections)
{
    const std::lock_guard lock(m_mutex);
    // Nothing is cut yet: `cutFor` hands the limit to a link when its next server bytes are to
    // pass.
    m_cutAfter = bytes;
    m_cutsLeft = connections;
}

void DelayingProxy::cutAll()
{
    dropLinks();
}

void DelayingProxy::beginOutage(Seconds span, Outage kind)
{
    {
        const std::lock_guard lock(m_mutex);
        // Set before the links are dropped, so that a client reconnecting at once already meets
        // the outage.
        m_outageEnd = Clock::now() + asClock(span);
        m_outage = kind;
    }
    m_changed.notify_all();
    if (kind == Outage::Refusing)
        dropLinks();
}

void DelayingProxy::endOutage()
{
    {
        const std::lock_guard lock(m_mutex);
        m_outageEnd.reset();
    }
    m_changed.notify_all();
}

bool DelayingProxy::isInOutage() const
{
    const std::lock_guard lock(m_mutex);
    // An outage that has run out leaves its end time set, so every check compares it with the
    // clock.
    return m_outageEnd && Clock::now() < *m_outageEnd;
}

// Open connections stay open, and the counts of bytes and connections go on.
void DelayingProxy::reset()
{
    {
        const std::lock_guard lock(m_mutex);
        m_delay = 0s;
        m_bytesPerSecond.reset();
        m_cutAfter.reset();
        m_cutsLeft.reset();
        m_outageEnd.reset();
    }
    m_changed.notify_all();
}

std::int64_t DelayingProxy::bytesDelivered() const
{
    const std::lock_guard lock(m_mutex);
    return m_delivered;
}

int DelayingProxy::connectionsMade() const
{
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

Seconds DelayingProxy::delay() const
{
    const std::lock_guard lock(m_mutex);
    return m_delay;
}

std::optional<std::int64_t> DelayingProxy::bytesPerSecond() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytesPerSecond;
}

std::optional<std::int64_t> DelayingProxy::cutFor(Link& link)
{
    const std::lock_guard lock(m_mutex);
    // A cut goes to the next connections that carry the server's bytes, which keeps it for kept-alive ones too.
    if (!link.cutAt && m_cutAfter && (!m_cutsLeft || *m_cutsLeft > 0)) {
        // Counts from now, not from the connection's start: with 5000 delivered, a limit of 1000
        // cuts at 6000. The link keeps this mark, so it uses up one cut only.
        link.cutAt = link.delivered + *m_cutAfter;
        if (m_cutsLeft && --*m_cutsLeft == 0)
            m_cutAfter.reset();
    }
    return link.cutAt;
}

bool DelayingProxy::noteDelivered(Link& link, std::int64_t bytes)
{
    {
        const std::lock_guard lock(m_mutex);
        m_delivered += bytes;
    }
    link.delivered += bytes;
    if (link.cutAt && link.delivered >= *link.cutAt) {
        link.drop();
        return false;
    }
    return true;
}

bool DelayingProxy::waitForPassage(const Link& link)
{
    std::unique_lock lock(m_mutex);
    while (m_outageEnd && Clock::now() < *m_outageEnd) {
        if (m_stopping || link.dropped)
            return false;
        // Waits in short steps because a link can be dropped without a notification, as
        // `Link::drop` itself sends none.
        m_changed.wait_until(lock, std::min(*m_outageEnd, Clock::now() + kLook));
    }
    return !m_stopping && !link.dropped;
}

bool DelayingProxy::sleepUntil(const Link& link, Clock::time_point until)
{
    std::unique_lock lock(m_mutex);
    while (Clock::now() < until) {
        if (m_stopping || link.dropped)
            return false;
        m_changed.wait_until(lock, std::min(until, Clock::now() + kLook));
    }
    return !m_stopping && !link.dropped;
}

// Books a stretch of one timeline shared by all links and returns its end. At 1000 bytes a second,
// two links asking for 500 each at 0 s get 0.5 s and 1 s.
DelayingProxy::Clock::time_point DelayingProxy::takeBandwidth(std::int64_t bytes)
{
    const std::lock_guard lock(m_mutex);
    // The cap may have been lifted since the caller looked.
    if (!m_bytesPerSecond || *m_bytesPerSecond <= 0)
        return Clock::now();
    // Starting no earlier than now keeps an idle link from saving up time for a burst.
    const auto start = std::max(Clock::now(), m_bandwidthFree);
    m_bandwidthFree = start + asClock(Seconds(double(bytes) / double(*m_bytesPerSecond)));
    return m_bandwidthFree;
}

// The links stay listed until their `serve` removes them. The lock keeps that from happening, and
// the sockets from being closed, during the walk.
void DelayingProxy::dropLinks()
{
    const std::lock_guard lock(m_mutex);
    for (const auto& link : m_links)
        link->drop();
    m_changed.notify_all();
}

void DelayingProxy::acceptConnections()
{
    for (;;) {
        pollfd sockets[2]
            = {{.fd = m_listener, .events = POLLIN, .revents = 0}, {.fd = m_wakeRead, .events = POLLIN, .revents = 0}};
        if (::poll(sockets, 2, -1) < 0)
            continue;
        // Looked at before the listener, so stopping wins over a connection that arrives at the
        // same time.
        if (sockets[1].revents != 0)
            return;
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            ::close(client);
            return;
        }
        m_threads.emplace_back([this, client] { serve(client); });
    }
}

void DelayingProxy::serve(int client)
{
    auto link = std::make_shared<Link>();
    link->client = client;
    {
        std::unique_lock lock(m_mutex);
        // Counted before the outage is considered, so refused connections are included.
        ++m_connections;
        // Holds the client before the server is contacted. If the outage turns into a refusing one
        // meanwhile, the loop ends and the connection is refused below.
        while (m_outageEnd && Clock::now() < *m_outageEnd && m_outage == Outage::Silent && !m_stopping)
            m_changed.wait_until(lock, std::min(*m_outageEnd, Clock::now() + kLook));
        const bool refused = m_stopping || (m_outageEnd && Clock::now() < *m_outageEnd);
        if (refused) {
            lock.unlock();
            ::close(client);
            return;
        }
    }
    link->server = connectTo(m_serverPort);
    if (link->server < 0) {
        ::close(client);
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_links.push_back(link);
        // The destructor may have dropped the listed links while this thread was connecting. A
        // latecomer must drop itself, or the join could wait for as long as its peers stay
        // connected.
        if (m_stopping)
            link->drop();
    }

    std::thread toServer([this, link] { Pipe(*this, *link, false).run(); });
    Pipe(*this, *link, true).run();
    // Either side's end closes the other's half; a drop closes both.
    toServer.join();
    {
        // Unlisted before the sockets close, because `dropLinks` could otherwise shut down a
        // descriptor number that another connection has since been given.
        const std::lock_guard lock(m_mutex);
        std::erase(m_links, link);
    }
    ::close(link->client);
    ::close(link->server);
}

} // namespace vzt::test
