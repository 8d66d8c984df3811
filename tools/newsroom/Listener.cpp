/*
 * Serves HTTP or HTTPS on one port by bending the httplib server to its needs. The library accepts
 * connections and parses requests; `ThreadPerConnection` gives each connection its thread, and
 * `Server` wraps its socket in a `Connection` that feeds bytes to the parser. A request then
 * reaches `State::respond`, which turns it into a `Request`, calls the responder and passes the
 * `Delivery` to `send`. The port is bound in the constructor, `start` begins accepting, and `stop`
 * breaks the connections so that their threads can be joined. The responder runs on many threads
 * at once and has to do its own locking.
 */
#include "tools/newsroom/Listener.h"

#include "tools/newsroom/Certificate.h"

#include <QDir>

#include <httplib.h>

#include <arpa/inet.h>
#include <poll.h>

#include <list>

namespace vzt::newsroom {
namespace {

// Starts a thread for each job at once instead of queuing it, and clears away finished ones when
// the next arrives. The list keeps a `Worker` at its address while others come and go, which the
// running thread relies on for its reference to `isDone`.
class ThreadPerConnection : public httplib::TaskQueue {
public:
    void enqueue(std::function<void()> serve) override
    {
        m_workers.remove_if([](const Worker& worker) { return worker.isDone.load(); });
        Worker& worker = m_workers.emplace_back();
        worker.thread = std::jthread([&worker, serve = std::move(serve)] {
            serve();
            worker.isDone = true;
        });
    }

    // Destroying a `std::jthread` joins it, so this blocks until each connection has ended.
    void shutdown() override { m_workers.clear(); }

private:
    struct Worker {
        // Stands before `thread` so that it is destroyed after the join, as the thread writes to
        // it last.
        std::atomic<bool> isDone = false;
        std::jthread thread;
    };

    std::list<Worker> m_workers;
};

/// One connection's bytes, in the clear or over TLS. It mends the one thing in a request line that the server library
/// refuses although the line is sound: a query that holds another "?".
class Connection : public httplib::Stream {
public:
    Connection(int socket, SSL* tls, time_t readSeconds, time_t writeSeconds)
        : m_socket(socket)
        , m_tls(tls)
        , m_readMilliseconds(int(readSeconds * 1000))
        , m_writeMilliseconds(int(writeSeconds * 1000))
    {
    }

    /// Whether a request begins within that time.
    bool waitForRequest(time_t seconds) const { return hasPending() || isReady(POLLIN, int(seconds * 1000)); }
    /// The next bytes are a request line.
    void expectRequest()
    {
        m_isAtRequest = true;
        m_sentTarget.reset();
    }
    /// The request's target as it was sent, when the library was handed an escaped one.
    const std::optional<std::string>& sentTarget() const { return m_sentTarget; }

    bool is_readable() const override { return hasPending() || isReady(POLLIN, m_readMilliseconds); }
    bool is_writable() const override { return isReady(POLLOUT, m_writeMilliseconds); }

    ssize_t read(char* bytes, size_t size) override
    {
        // Only the first read of a request looks at its line; the library then gets it from
        // `m_line`, in pieces if it asks for fewer bytes, before any header is read on.
        if (std::exchange(m_isAtRequest, false))
            readRequestLine();
        if (m_line.empty())
            return receive(bytes, size);
        const size_t length = std::min(size, m_line.size());
        std::copy_n(m_line.begin(), length, bytes);
        m_line.erase(0, length);
        return ssize_t(length);
    }

    ssize_t write(const char* bytes, size_t size) override
    {
        if (!is_writable())
            return -1;
        if (m_tls)
            return SSL_write(m_tls, bytes, int(std::min<size_t>(size, INT_MAX)));
        ssize_t sent;
        // `MSG_NOSIGNAL` turns a closed peer into an error here instead of a SIGPIPE.
        while ((sent = send(m_socket, bytes, size, MSG_NOSIGNAL)) < 0 && errno == EINTR) { }
        return sent;
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { describe(getpeername, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { describe(getsockname, ip, port); }
    socket_t socket() const override { return m_socket; }

private:
    // Bytes already taken off the socket, here or inside OpenSSL, are invisible to `poll`; without
    // this check a request that came along with the last one would wait for more traffic.
    bool hasPending() const { return m_begin < m_end || (m_tls && SSL_pending(m_tls) > 0); }

    bool isReady(short event, int milliseconds) const
    {
        pollfd watched{.fd = m_socket, .events = event, .revents = 0};
        int ready;
        while ((ready = poll(&watched, 1, milliseconds)) < 0 && errno == EINTR) { }
        return ready > 0;
    }

    ssize_t receive(char* bytes, size_t size)
    {
        // Refills only an empty buffer, so reading a byte at a time costs no system call each, and
        // what was read beyond the request line stays for the next reads. Nothing within the read
        // timeout gives -1, and 0 from `recv` means that the peer closed.
        if (m_begin == m_end) {
            if (!is_readable())
                return -1;
            ssize_t received;
            if (m_tls) {
                received = SSL_read(m_tls, m_buffer.data(), int(m_buffer.size()));
            } else {
                while ((received = recv(m_socket, m_buffer.data(), m_buffer.size(), 0)) < 0 && errno == EINTR) { }
            }
            if (received <= 0)
                return received;
            m_begin = 0;
            m_end = size_t(received);
        }
        const size_t length = std::min(size, m_end - m_begin);
        std::copy_n(m_buffer.begin() + qsizetype(m_begin), length, bytes);
        m_begin += length;
        return ssize_t(length);
    }

    // Takes the line off the connection and escapes further question marks in the query. `GET
    // /a?b=c?d HTTP/1.1` goes to the library as `GET /a?b=c%3Fd HTTP/1.1`, and `m_sentTarget`
    // keeps `/a?b=c?d`. Other lines pass as they came.
    void readRequestLine()
    {
        // The library refuses longer lines itself.
        constexpr size_t kLongest = 16 * 1024;
        char byte = 0;
        while (byte != '\n' && m_line.size() < kLongest && receive(&byte, 1) == 1)
            m_line += byte;

        const size_t targetStart = m_line.find(' ') + 1;
        const size_t targetEnd = m_line.rfind(' ');
        // Without a space `find` gives `npos`, and adding 1 wraps to 0; with just one, both
        // searches find it and the end falls before the start.
        if (targetStart == 0 || targetEnd <= targetStart)
            return;
        const std::string target = m_line.substr(targetStart, targetEnd - targetStart);
        const size_t query = target.find('?');
        if (query == std::string::npos || target.find('?', query + 1) == std::string::npos)
            return;

        std::string escaped = target.substr(0, query + 1);
        for (const char character : std::string_view(target).substr(query + 1))
            escaped += character == '?' ? std::string_view("%3F") : std::string_view(&character, 1);
        m_line.replace(targetStart, target.size(), escaped);
        m_sentTarget = target;
    }

    void describe(int (*name)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const
    {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (name(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0 || address.sin_family != AF_INET)
            return;
        std::array<char, INET_ADDRSTRLEN> text{};
        ip = inet_ntop(AF_INET, &address.sin_addr, text.data(), text.size());
        port = ntohs(address.sin_port);
    }

    int m_socket;
    SSL* m_tls;
    int m_readMilliseconds;
    int m_writeMilliseconds;
    std::array<char, 4096> m_buffer{};
    size_t m_begin = 0;
    size_t m_end = 0;
    bool m_isAtRequest = false;
    /// The request line, once read, until the library has taken it.
    std::string m_line;
    std::optional<std::string> m_sentTarget;
};

/// The library's server, with each connection served through a `Connection`.
template <class Base>
class Server : public Base {
public:
    using Base::Base;

private:
    // Owns the socket from here on and closes it on every path. Serves requests in turn until the
    // count is used up, the server stops, no request begins in time, or one fails or ends the
    // connection. The result tells whether the last request was served.
    bool process_and_close_socket(socket_t socket) override
    {
        SSL* tls = nullptr;
        if constexpr (std::is_base_of_v<httplib::SSLServer, Base>) {
            {
                const std::lock_guard lock(m_tlsMutex);
                tls = SSL_new(this->ssl_context());
            }
            if (tls && (SSL_set_fd(tls, socket) != 1 || SSL_accept(tls) != 1)) {
                SSL_free(tls);
                tls = nullptr;
            }
            if (!tls) {
                close(socket);
                return false;
            }
        }

        bool isServed = false;
        Connection connection(socket, tls, this->read_timeout_sec_, this->write_timeout_sec_);
        for (size_t left = this->keep_alive_max_count_;
             left > 0 && this->svr_sock_ != INVALID_SOCKET && connection.waitForRequest(this->keep_alive_timeout_sec_);
             --left) {
            connection.expectRequest();
            bool isClosed = false;
            // The library has parsed the escaped target by now; the callback puts back the one
            // that was sent, which is what `toRequest` reads.
            isServed = this->process_request(connection, left == 1, isClosed, [&](httplib::Request& request) {
                if (connection.sentTarget())
                    request.target = *connection.sentTarget();
            });
            if (!isServed || isClosed)
                break;
        }

        if (tls) {
            // OpenSSL forbids a closing alert after a fatal error, so a failed connection skips
            // it.
            if (isServed)
                SSL_shutdown(tls);
            SSL_free(tls);
        }
        shutdown(socket, SHUT_RDWR);
        close(socket);
        return isServed;
    }

    std::mutex m_tlsMutex;
};

/// The descriptors of this process whose own end is `port`: the listening one and those it accepted. The server library
/// shows neither.
std::vector<int> socketsOn(int port)
{
    std::vector<int> sockets;
    for (const QString& name : QDir("/proc/self/fd").entryList(QDir::System | QDir::Files)) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        if (getsockname(name.toInt(), reinterpret_cast<sockaddr*>(&address), &length) == 0
            && address.sin_family == AF_INET && ntohs(address.sin_port) == port) {
            // A client's end may happen to have the same number; the server's ends inherit this option, and it has not.
            int isReusable = 0;
            length = sizeof isReusable;
            getsockopt(name.toInt(), SOL_SOCKET, SO_REUSEADDR, &isReusable, &length);
            if (isReusable)
                sockets.push_back(name.toInt());
        }
    }
    return sockets;
}

// Takes the query apart from the target as it was sent; the first of several equal names wins.
// `/a?x=1+2&x=3&y=%2B&z` gives "1 2" for `x`, "+" for `y` and an empty `z`. Plus signs become
// spaces before the escapes are decoded, or the one from `%2B` would be lost.
Request toRequest(const httplib::Request& source, bool isSecure)
{
    Request request{
        .method = QString::fromStdString(source.method),
        .target = QString::fromStdString(source.target),
        .path = QString::fromStdString(source.path),
        .body = QByteArray::fromStdString(source.body),
        .isSecure = isSecure,
        .remotePort = source.remote_port,
    };
    for (const QByteArray& pair : request.target.section('?', 1).toUtf8().replace('+', ' ').split('&')) {
        const qsizetype equals = pair.contains('=') ? pair.indexOf('=') : pair.size();
        const QString name = QByteArray::fromPercentEncoding(pair.left(equals));
        if (!pair.isEmpty() && !request.query.contains(name))
            request.query.insert(name, QByteArray::fromPercentEncoding(pair.mid(equals + 1)));
    }
    for (const auto& [name, value] : source.headers)
        request.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
    return request;
}

/// Answers of these kinds end at their headers: a client reads any bytes after them as the start of the next answer on
/// the connection.
bool mayCarryABody(int status)
{
    constexpr int kNoContent = 204;
    constexpr int kNotModified = 304;
    return status >= 200 && status != kNoContent && status != kNotModified;
}

void send(Delivery delivery, httplib::Response& response)
{
    const Reply& reply = delivery.reply;
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    if (reply.body.isEmpty() || !mayCarryABody(reply.status))
        return;

    // The library calls the provider after `respond` has returned, so it holds its own body and
    // pace.
    response.set_content_provider(reply.body.size(), reply.contentType.toStdString(),
        [body = reply.body, pace = delivery.pace](size_t sent, size_t remaining, httplib::DataSink& sink) {
            const size_t length = pace ? std::min<size_t>(pace(qint64(sent)), remaining) : remaining;
            // Returning false makes the library give up the connection, which is how a pace of 0
            // cuts an answer short of its announced length.
            return length > 0 && sink.write(body.constData() + sent, length);
        });
}

} // namespace

struct Listener::State {
    void respond(const httplib::Request& source, const httplib::ContentReader* readBody, httplib::Response& response)
    {
        // Copied before the headers are changed below, so that the responder still sees the
        // Content-Type.
        Request request = toRequest(source, secureContext);

        // The library would apply ranges and take forms apart itself; here both are the responder's business.
        auto& mutableSource = const_cast<httplib::Request&>(source);
        mutableSource.ranges.clear();
        mutableSource.headers.erase("Content-Type");
        if (readBody && (source.has_header("Content-Length") || source.has_header("Transfer-Encoding"))) {
            (*readBody)([&](const char* bytes, size_t length) {
                request.body.append(bytes, qsizetype(length));
                return true;
            });
        }
        send(responder(request), response);
    }

    // Has to stay the first member, as the constructor fills the struct by position.
    Responder responder;
    std::unique_ptr<httplib::Server> server;
    // Set while the HTTPS server is built and null for plain HTTP, which is how `respond` knows
    // whether a request came over TLS.
    SSL_CTX* secureContext = nullptr;
    int port = -1;
    std::thread thread;
};

Listener::Listener(int port, const Certificate* certificate, Responder responder, const char* address)
    : m_state(std::make_unique<State>(std::move(responder)))
{
    constexpr int kBacklog = 512;
    constexpr size_t kRequestsPerConnection = 100'000;
    constexpr time_t kPatientSeconds = 3600;

    State* state = m_state.get();
    if (certificate) {
        state->server = std::make_unique<Server<httplib::SSLServer>>([&](SSL_CTX& context) {
            state->secureContext = &context;
            return certificate->installIn(context);
        });
    } else {
        state->server = std::make_unique<Server<httplib::Server>>();
    }

    httplib::Server& server = *state->server;
    server.new_task_queue = [] { return new ThreadPerConnection; };
    server.set_tcp_nodelay(true).set_keep_alive_max_count(kRequestsPerConnection);
    server.set_write_timeout(kPatientSeconds); // A paused player stops reading.

    int listeningSocket = -1;
    // Besides setting the option that `socketsOn` looks for, this lends out the descriptor, which
    // `listen` needs below. It refers to a local variable, so it is withdrawn after the bind.
    server.set_socket_options([&listeningSocket](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = socket;
    });

    const httplib::Server::Handler plain
        = [state](auto& request, auto& response) { state->respond(request, nullptr, response); };
    const httplib::Server::HandlerWithContentReader withBody
        = [state](auto& request, auto& response, auto& reader) { state->respond(request, &reader, response); };
    // A dot would not match a line break, which a decoded path may contain.
    const std::string any = R"([\s\S]*)";
    server.Get(any, plain).Options(any, plain).Delete(any, plain);
    server.Post(any, withBody).Put(any, withBody).Patch(any, withBody).Delete(any, withBody);

    if (port == 0)
        state->port = server.bind_to_any_port(address);
    else if (server.bind_to_port(address, port))
        state->port = port;
    server.set_socket_options(nullptr);
    if (state->port > 0)
        listen(listeningSocket, kBacklog); // The library's own backlog is five.
}

Listener::~Listener()
{
    stop();
}

int Listener::port() const
{
    return m_state->port;
}

// Only for a listener made with a certificate, since plain HTTP has no context. Connections
// already open keep the one they began with.
void Listener::setCertificate(const Certificate& certificate)
{
    certificate.installIn(*m_state->secureContext);
}

void Listener::start()
{
    if (port() < 0)
        return;
    m_state->thread = std::thread([this] { m_state->server->listen_after_bind(); });
    // A server that is not running yet ignores being stopped.
    while (!m_state->server->is_running())
        std::this_thread::sleep_for(50us);
}

void Listener::stop()
{
    if (!m_state->thread.joinable())
        return;
    // First no more connections are accepted, then the open ones are shut down to wake threads
    // blocked on them, and last the join waits for those threads. A responder that blocks on
    // something else has to be woken by its owner beforehand.
    m_state->server->stop();
    for (const int socket : socketsOn(port()))
        shutdown(socket, SHUT_RDWR);
    m_state->thread.join();
}

} // namespace vzt::newsroom
