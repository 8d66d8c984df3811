#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Timer.h"
#include "platform/http/CookieJar.h"
#include "platform/http/Message.h"

#include <QFile>

#include <vector>

namespace vzt::http {
class Connection;
}

namespace vzt::radio {

class NetworkDelegate;

/// The error of a request that stayed silent for its idle time-out, or was cancelled.
inline constexpr QLatin1String kNetworkDelegateErrorDomain("NetworkDelegate");
inline constexpr int kNetworkDelegateTimeoutCode = 54;

/// An extra request header.
struct HTTPHeader {
    QString field;
    QString value;
};

/// Sets "User-Agent" and "X-Native-UserAgent" to the radio's two user agents.
void setDrovellUserAgent(http::Request& request);

/// What `onSuccess` is given beside the request.
enum class ReturnType {
    Request = 0,
    Text = 2,
    /// The body goes to a temporary file, which the receiver removes.
    File = 3,
    Data = 4,
    /// `onSuccess` is never called.
    None = 5,
    /// `onSuccess` is called with each chunk as `data`, and once more without. Nothing is kept.
    Stream = 6,
};

struct NetworkResult {
    /// Always set. It has the status, the headers and the body.
    std::shared_ptr<NetworkDelegate> request;
    /// For `Text`; nothing when the body is not UTF-8.
    std::optional<QString> text;
    /// For `Data` and `Stream`.
    std::optional<QByteArray> data;
    /// For `File`.
    QString path;
};

/// Everything about a request, for designated initialisers. The callbacks capture whatever else they need.
struct NetworkCall {
    QString url;
    ReturnType as = ReturnType::Request;
    /// Kept alive as long as the request, so that the callbacks may capture its `this`.
    std::shared_ptr<Object> target;
    /// The service token, sent as "Drovell-Authorization".
    std::optional<QString> token;
    /// Empty for GET.
    QString method;
    std::optional<QByteArray> body;
    /// The body's "Content-Type"; empty for none.
    QString mimetype;
    /// Called for every HTTP status, 500 as well as 200.
    std::function<void(const NetworkResult&)> onSuccess;
    /// Called for a bad URL, a missing network, a failed transport and the idle time-out.
    std::function<void(const Error&)> onError;
    /// Set last, so they replace the request's own.
    QList<HTTPHeader> headers;
};

/// A filter that sees a finished or failed request before its callbacks do.
class RQNetworkDelegateCompletionHandler {
public:
    virtual ~RQNetworkDelegateCompletionHandler() = default;

    /// True takes the request over: the filter then holds it until it calls `launch` or `handleCompletion`.
    virtual bool handleCompletedNetworkDelegate(const std::shared_ptr<NetworkDelegate>& request) = 0;
};

/// One HTTP exchange of the radio. It runs on the loop of the thread that launches it, never calls back from inside
/// `launch`, and keeps itself alive until it has ended.
///
///     NetworkDelegate::fetchURLString({.url = url, .token = token, .onSuccess = [](const NetworkResult& result) { }});
class NetworkDelegate : public Object {
public:
    /// Make a request and launch it. `postURLString` sets the method, and `fireURLString` reports to nobody.
    static std::shared_ptr<NetworkDelegate> fetchURLString(NetworkCall call);
    static std::shared_ptr<NetworkDelegate> postURLString(NetworkCall call);
    static std::shared_ptr<NetworkDelegate> fireURLString(const QString& url);
    /// Makes a request without launching it, so that filters can be added first.
    static std::shared_ptr<NetworkDelegate> idForFetchURLString(NetworkCall call);

    explicit NetworkDelegate(NetworkCall call = {});
    ~NetworkDelegate() override;

    /// Filters are held strongly and asked in the order they were added.
    void addCompletionHandler(std::shared_ptr<RQNetworkDelegateCompletionHandler> handler);
    /// Starts the exchange, or starts it afresh with the same filters and callbacks.
    void launch();
    /// Stops a running transfer, which then ends with the idle time-out's error when that is due. The transfer starts
    /// one turn of the loop after `launch`; until then this does nothing.
    void cancel();
    /// Offers the answer to the filters (again) and then to `onSuccess`.
    void handleCompletion();

    const NetworkCall& call() const { return m_call; }
    const QString& requestUrl() const { return m_call.url; }
    const std::optional<QString>& token() const { return m_call.token; }
    void setToken(std::optional<QString> token) { m_call.token = std::move(token); }
    /// How long the server may send no data. Zero or less for no limit of our own.
    void setIdleTimeout(Seconds timeout) { m_idleTimeout = timeout; }
    /// How often a failure is retried, after 5, 10 and then always 15 seconds. None by default.
    void setAllowedNetworkRetries(int retries) { m_allowedNetworkRetries = retries; }
    int retriesAttempted() const { return m_retriesAttempted; }

    const std::optional<http::Response>& recvResponse() const { return m_recvResponse; }
    /// 0 without a response.
    int statusCode() const { return m_recvResponse ? m_recvResponse->statusCode : 0; }
    const QByteArray& recvData() const { return m_recvData; }
    /// Nothing when the body is not UTF-8.
    std::optional<QString> dataString() const;
    const std::optional<Error>& recvError() const { return m_recvError; }
    /// The cookies held for the URL at the latest launch, and for the response's URL after a failure.
    const QList<http::Cookie>& startupCookies() const { return m_startupCookies; }
    const QList<http::Cookie>& endCookies() const { return m_endCookies; }

    void startTimer();
    /// Since the latest launch; zero before the first.
    Seconds elapsedTime() const;

private:
    http::Request makeRequest(const Url& url) const;
    bool openFile();
    void discardFile();
    bool isRefused(const Url& url);
    void failSoon(Error error);
    void startConnection(http::Request request);
    void connectionDidReceiveResponse(const http::Response& response);
    void connectionDidReceiveData(const QByteArray& chunk);
    void connectionDidFailWithError(const Error& error);
    void storeCookies(const http::Response& response) const;
    void restartIdleTimeout();
    void idleTimeoutFired();
    std::shared_ptr<NetworkDelegate> endTransfer();
    void handleFailure(const Error& error);
    void scheduleRetry();
    const RQNetworkDelegateCompletionHandler* filterTakingOver();

    NetworkCall m_call;
    std::vector<std::shared_ptr<RQNetworkDelegateCompletionHandler>> m_completionHandlers;
    Seconds m_idleTimeout = 60s;
    int m_allowedNetworkRetries = 0;
    int m_retriesAttempted = 0;

    std::optional<http::Response> m_recvResponse;
    QByteArray m_recvData;
    QFile m_recvFile;
    std::optional<Error> m_recvError;
    QList<http::Cookie> m_startupCookies;
    QList<http::Cookie> m_endCookies;
    std::optional<Seconds> m_startTime;

    std::shared_ptr<NetworkDelegate> m_selfWhileInFlight;
    std::shared_ptr<http::Connection> m_connection;
    /// Whatever comes next while there is no connection: its start, a refusal or a retry.
    Timer m_nextStep;
    Timer m_idleTimer;
    bool m_showsActivity = false;
};

} // namespace vzt::radio
