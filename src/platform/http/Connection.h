#pragma once

#include "platform/foundation/Object.h"
#include "platform/http/Message.h"

namespace vzt::http {

struct Credential {
    QString user;
    QString password;
};

/// A server's demand for a password, from a 401 answer.
///
/// Whether to trust a server is never asked: a certificate that does not verify always fails the connection.
struct Challenge {
    enum class Method { Basic, Digest };

    Method method = Method::Basic;
    QString host;
    QString realm;
    int previousFailureCount = 0;
};

/// One HTTP or HTTPS exchange, with its redirects. Every status is an answer; only the transport fails. A redirect to
/// another host, another port or plain HTTP takes along only the fields of `Headers::forAnotherHost`.
///
/// Events arrive on the run loop of the thread that called `start`, never from inside it, and end with exactly one of
/// `didFinish` and `didFail`. Cancelling or destroying the connection, also from an event, ends them at once.
///
/// The configuration's section "hosts" maps "host:port" to another "address:port", and "network/certificate" names a
/// PEM file to trust beside the system's.
class Connection : public Object {
public:
    struct Events {
        /// May change the next request, or answer false to take the redirect itself as the final answer.
        std::function<bool(Request& next, const Response& redirect)> willRedirect;
        /// A credential repeats the request; without one the 401 is the final answer.
        std::function<std::optional<Credential>(const Challenge&)> didReceiveChallenge;
        std::function<void(const Response&)> didReceiveResponse;
        std::function<void(const QByteArray&)> didReceiveData;
        std::function<void()> didFinish;
        std::function<void(const Error&)> didFail;
    };

    Connection(Request request, Events events);
    ~Connection() override;

    void start();
    /// On the thread that started it.
    void cancel();

private:
    class Exchange;
    std::shared_ptr<Exchange> m_exchange;
};

/// A whole answer. With an error, the rest is whatever had arrived.
struct Result {
    Response response;
    QByteArray body;
    std::optional<Error> error;

    bool isSuccess() const { return !error && response.isSuccess(); }
};

/// Loads into memory and calls `completion` on this thread's run loop. The connection keeps itself alive until then, so
/// the handle is needed only to cancel. A body over `maximumSize` bytes fails with `BadServerResponse`.
std::shared_ptr<Connection> fetch(
    Request request, std::function<void(const Result&)> completion = {}, qint64 maximumSize = 32 << 20);

} // namespace vzt::http
