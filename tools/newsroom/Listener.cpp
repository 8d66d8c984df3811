#include "tools/newsroom/Listener.h"

#include "tools/newsroom/Certificate.h"

#include <QDir>

#include <httplib.h>

#include <list>

namespace vzt::newsroom {
namespace {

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

    void shutdown() override { m_workers.clear(); }

private:
    struct Worker {
        std::atomic<bool> isDone = false;
        std::jthread thread;
    };

    std::list<Worker> m_workers;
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

void send(Delivery delivery, httplib::Response& response)
{
    const Reply& reply = delivery.reply;
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name.toStdString(), value.toStdString());
    if (reply.body.isEmpty())
        return;

    response.set_content_provider(reply.body.size(), reply.contentType.toStdString(),
        [body = reply.body, pace = delivery.pace](size_t sent, size_t remaining, httplib::DataSink& sink) {
            const size_t length = pace ? std::min<size_t>(pace(qint64(sent)), remaining) : remaining;
            return length > 0 && sink.write(body.constData() + sent, length);
        });
}

} // namespace

struct Listener::State {
    void respond(const httplib::Request& source, const httplib::ContentReader* readBody, httplib::Response& response)
    {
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

    Responder responder;
    std::unique_ptr<httplib::Server> server;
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
        state->server = std::make_unique<httplib::SSLServer>([&](SSL_CTX& context) {
            state->secureContext = &context;
            return certificate->installIn(context);
        });
    } else {
        state->server = std::make_unique<httplib::Server>();
    }

    httplib::Server& server = *state->server;
    server.new_task_queue = [] { return new ThreadPerConnection; };
    server.set_tcp_nodelay(true).set_keep_alive_max_count(kRequestsPerConnection);
    server.set_write_timeout(kPatientSeconds); // A paused player stops reading.

    int listeningSocket = -1;
    server.set_socket_options([&listeningSocket](int socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listeningSocket = socket;
    });

    const httplib::Server::Handler plain
        = [state](auto& request, auto& response) { state->respond(request, nullptr, response); };
    const httplib::Server::HandlerWithContentReader withBody
        = [state](auto& request, auto& response, auto& reader) { state->respond(request, &reader, response); };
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
    m_state->server->stop();
    for (const int socket : socketsOn(port()))
        shutdown(socket, SHUT_RDWR);
    m_state->thread.join();
}

} // namespace vzt::newsroom
