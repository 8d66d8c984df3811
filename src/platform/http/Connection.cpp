#include "platform/http/Connection.h"

#include "platform/foundation/Queue.h"
#include "platform/foundation/TaskTiming.h"
#include "platform/http/CookieJar.h"
#include "platform/http/Network.h"
#include "platform/http/Transfer.h"

#include <QRegularExpression>

namespace vzt::http {
namespace {

constexpr int kMostRedirects = 16;
constexpr int kMostLogins = 8;

bool isToken(const QString& text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c > ' ' && c <= '~' && c != ':'; });
}

bool isSendable(const Request& request)
{
    const auto isSafe = [](const Headers::Field& field) {
        const QString& value = field.second;
        return isToken(field.first) && !value.contains('\r') && !value.contains('\n') && !value.contains(QChar(0));
    };
    return request.url.isWeb() && isToken(request.method) && std::ranges::all_of(request.headers, isSafe);
}

Request withCookies(Request request)
{
    if (request.handlesCookies && !request.headers.contains("Cookie")) {
        if (const auto cookies = CookieJar::shared().cookiesForUrl(request.url); !cookies.isEmpty())
            request.headers.set("Cookie", CookieJar::headerValue(cookies));
    }
    return request;
}

void storeCookies(const Response& response)
{
    for (const QString& field : response.cookieFields) {
        if (const auto cookie = Cookie::parse(field, response.url))
            CookieJar::shared().setCookie(*cookie);
    }
}

bool isSecure(const Url& url)
{
    return url.scheme().toLower() == "https";
}

int defaultPortOf(const Url& url)
{
    constexpr int kPlainPort = 80;
    constexpr int kSecurePort = 443;
    return isSecure(url) ? kSecurePort : kPlainPort;
}

int portOf(const Url& url)
{
    return url.port().value_or(defaultPortOf(url));
}

/// Whether what proves the reader's identity to `from` may also be shown to `to`. Another port may be another
/// server, even on the same machine; but a site that moves its reader from plain to encrypted pages, each on its
/// usual port, is still the same site.
bool mayShareCredentials(const Url& from, const Url& to)
{
    if (from.host().compare(to.host(), Qt::CaseInsensitive) != 0 || (isSecure(from) && !isSecure(to)))
        return false;
    const bool isUpgrade
        = !isSecure(from) && isSecure(to) && portOf(from) == defaultPortOf(from) && portOf(to) == defaultPortOf(to);
    return isUpgrade || portOf(from) == portOf(to);
}

std::optional<Request> redirected(Request request, const Response& response)
{
    const int status = response.statusCode;
    const auto location = response.headers.find("Location");
    if (!location || !(status == 301 || status == 302 || status == 303 || status == 307 || status == 308))
        return std::nullopt;

    request.url = response.url.resolved(percentEscape(*location));
    if (status == 303 ? request.method != "HEAD" : status < 303 && request.method == "POST") {
        request.method = "GET";
        request.body.clear();
        request.headers.remove("Content-Type");
        request.headers.remove("Content-Length");
    }
    if (!mayShareCredentials(response.url, request.url))
        request.headers = request.headers.forAnotherHost();
    return request;
}

std::optional<Challenge> challengeOf(const Response& response)
{
    static const auto& pattern = *new QRegularExpression(
        R"re(\b(Basic|Digest)\b(?:.*?realm="([^"]*)")?)re", QRegularExpression::CaseInsensitiveOption);
    if (response.statusCode != 401)
        return std::nullopt;
    const auto match = pattern.match(response.headers.value("WWW-Authenticate"));
    if (!match.hasMatch())
        return std::nullopt;

    const auto method = match.captured(1).toLower() == "digest" ? Challenge::Method::Digest : Challenge::Method::Basic;
    return Challenge{method, response.url.host(), match.captured(2)};
}

} // namespace

/// The chain of transfers behind one connection. It lives on the loop that started it.
class Connection::Exchange : public std::enable_shared_from_this<Exchange> {
public:
    Exchange(Request request, Events events)
        : m_request(std::move(request))
        , m_events(std::make_shared<Events>(std::move(events)))
    {
    }

    ~Exchange() { abandonTransfer(); }

    void start()
    {
        if (m_loop || m_isOver)
            return;
        m_loop = RunLoop::current();
        send();
    }

    /// Safe on any thread, since a connection may be released anywhere.
    void silence() { m_isOver = true; }

    void cancel()
    {
        silence();
        abandonTransfer();
        m_events.reset();
    }

private:
    /// A callback for the transfer thread that continues in `handler` on our loop, unless the transfer has been left.
    template <class Argument>
    std::function<void(Argument)> forwardTo(void (Exchange::*handler)(const Events&, const Argument&))
    {
        return [self = weak_from_this(), loop = m_loop, number = m_transferNumber, handler](Argument argument) {
            loop->post([self, number, handler, argument = std::move(argument)] {
                const auto exchange = self.lock();
                if (!exchange || exchange->m_isOver || exchange->m_transferNumber != number)
                    return;
                const auto events = exchange->m_events; // An event may cancel, which drops the member.
                (*exchange.*handler)(*events, argument);
            });
        };
    }

    void send(std::optional<Transfer::Login> login = {})
    {
        abandonTransfer();
        if (m_isOver)
            return;

        const auto transfer = std::make_shared<Transfer>(withCookies(m_request), std::move(login),
            forwardTo(&Exchange::takeHead), forwardTo(&Exchange::takeData), forwardTo(&Exchange::end));
        if (!isSendable(transfer->request))
            return transfer->onEnd(BadUrl);
        if (!network::isReachable())
            return transfer->onEnd(NotConnectedToInternet);
        m_transfer = transfer;
        Transfer::start(transfer);
    }

    void abandonTransfer()
    {
        ++m_transferNumber;
        if (const auto transfer = std::exchange(m_transfer, {}).lock())
            transfer->cancel();
    }

    void takeHead(const Events& events, const Response& response)
    {
        if (m_request.handlesCookies)
            storeCookies(response);
        if (followsRedirect(events, response) || answersChallenge(events, response))
            return;
        if (!m_isOver && events.didReceiveResponse)
            events.didReceiveResponse(response);
    }

    bool followsRedirect(const Events& events, const Response& response)
    {
        auto next = redirected(m_request, response);
        if (!next || (events.willRedirect && !events.willRedirect(*next, response)))
            return false;

        m_request = std::move(*next);
        if (++m_redirects <= kMostRedirects)
            send();
        else if (!m_isOver)
            end(events, TooManyRedirects);
        return true;
    }

    bool answersChallenge(const Events& events, const Response& response)
    {
        auto challenge = challengeOf(response);
        if (!challenge || !events.didReceiveChallenge || m_isOver || m_logins == kMostLogins)
            return false;

        challenge->previousFailureCount = m_logins++;
        const auto credential = events.didReceiveChallenge(*challenge);
        if (credential)
            send(Transfer::Login{challenge->method, *credential});
        return credential.has_value();
    }

    void takeData(const Events& events, const QByteArray& bytes)
    {
        if (events.didReceiveData)
            events.didReceiveData(bytes);
    }

    void end(const Events& events, const std::optional<ErrorCode>& error)
    {
        cancel();
        const auto& handler = error ? events.didFail.target_type() : events.didFinish.target_type();
        taskTiming::nameTask([&handler] { return "the end of a connection in " + taskTiming::nameOfType(handler); });
        if (error && events.didFail)
            events.didFail(makeError(*error));
        else if (!error && events.didFinish)
            events.didFinish();
    }

    Request m_request;
    std::shared_ptr<const Events> m_events;
    std::shared_ptr<RunLoop> m_loop;
    std::weak_ptr<Transfer> m_transfer;
    int m_transferNumber = 0;
    int m_redirects = 0;
    int m_logins = 0;
    std::atomic<bool> m_isOver = false;
};

Connection::Connection(Request request, Events events)
    : m_exchange(std::make_shared<Exchange>(std::move(request), std::move(events)))
{
}

Connection::~Connection()
{
    m_exchange->silence();
}

void Connection::start()
{
    m_exchange->start();
}

void Connection::cancel()
{
    // The events may hold the last reference to this connection.
    const auto exchange = m_exchange;
    exchange->cancel();
}

std::shared_ptr<Connection> fetch(Request request, std::function<void(const Result&)> completion, qint64 maximumSize)
{
    struct Load {
        void complete(std::optional<Error> error)
        {
            connection->cancel();
            result.error = std::move(error);
            if (!completion)
                return;
            // The connection's end is the same for every caller; what takes the time is what the caller does next.
            taskTiming::nameTask(
                [&type = completion.target_type()] { return "the end of a fetch in " + taskTiming::nameOfType(type); });
            completion(result);
        }

        std::function<void(const Result&)> completion;
        /// A cycle through the connection's events, which ending or cancelling breaks.
        std::shared_ptr<Connection> connection;
        Result result;
    };

    const auto load = std::make_shared<Load>(std::move(completion));
    const auto takeData = [load, maximumSize](const QByteArray& bytes) {
        if (load->result.body.append(bytes).size() > maximumSize)
            load->complete(makeError(BadServerResponse));
    };
    const auto connection = load->connection = make<Connection>(std::move(request),
        Connection::Events{
            .didReceiveResponse = [load](const Response& response) { load->result.response = response; },
            .didReceiveData = takeData,
            .didFinish = [load] { load->complete(std::nullopt); },
            .didFail = [load](const Error& error) { load->complete(error); },
        });
    connection->start();
    return connection;
}

} // namespace vzt::http
