#pragma once

#include "networking/auth/KPNetworkingAuthentication.h"
#include "networking/operations/QRunLoopOperation.h"
#include "platform/http/Connection.h"

#include <QIODevice>
#include <QSet>

namespace vzt {

/// Its positive codes are HTTP statuses that were not acceptable.
inline const QString kQHTTPOperationErrorDomain = QStringLiteral("kQHTTPOperationErrorDomain");
enum QHTTPOperationError {
    kQHTTPOperationErrorResponseTooLarge = -1,
    kQHTTPOperationErrorOnOutputStream = -2,
    kQHTTPOperationErrorBadContentType = -3,
};

class QHTTPOperation;

class QHTTPOperationAuthenticationDelegate {
public:
    virtual ~QHTTPOperationAuthenticationDelegate() = default;

    virtual bool canAuthenticateAgainstProtectionSpace(QHTTPOperation& operation, const KPProtectionSpace& space) = 0;
    virtual std::optional<KPCredential> didReceiveAuthenticationChallenge(
        QHTTPOperation& operation, const KPAuthenticationChallenge& challenge)
        = 0;
};

/// One HTTP transfer into memory or a stream. Its settings are made before it is queued, and its results read after it
/// has finished.
class QHTTPOperation : public QRunLoopOperation {
public:
    explicit QHTTPOperation(http::Request request);
    explicit QHTTPOperation(const Url& url);

    const http::Request& request() const { return m_request; }
    const Url& URL() const { return m_request.url; }

    /// Without a set, 200 to 299 are acceptable.
    std::optional<QSet<int>> acceptableStatusCodes;
    /// Without a set, any type is.
    std::optional<QSet<QString>> acceptableContentTypes;
    std::weak_ptr<QHTTPOperationAuthenticationDelegate> authenticationDelegate;
    /// Takes an acceptable body in place of memory.
    std::shared_ptr<QIODevice> responseOutputStream;
    /// The room first made for a body of unknown length.
    quint32 defaultResponseSize = 256 << 10;
    quint32 maximumResponseSize = 1 << 20;

    virtual bool statusCodeAcceptable() const;
    bool contentTypeAcceptable() const;
    const std::optional<http::Request>& lastRequest() const { return m_lastRequest; }
    const std::optional<http::Response>& lastResponse() const { return m_lastResponse; }
    /// Absent unless loading came to its end; empty when the body went to the stream.
    const std::optional<QByteArray>& responseBody() const { return m_responseBody; }

protected:
    void operationDidStart() override;
    void operationWillFinish() override;

    virtual void connectionDidReceiveResponse(const http::Response& response);
    virtual void connectionDidFailWithError(const Error& error);
    virtual std::optional<KPCredential> connectionDidReceiveAuthenticationChallenge(
        const KPAuthenticationChallenge& challenge);

    http::Request& mutableRequest() { return m_request; }

private:
    enum class Destination { Undecided, Memory, Stream };

    http::Connection::Events connectionEvents();
    std::optional<http::Credential> credentialFor(const http::Challenge& challenge);
    void connectionDidReceiveData(const QByteArray& chunk);
    void connectionDidFinishLoading();

    std::optional<Error> openDestination();
    std::optional<Error> appendToMemory(const QByteArray& chunk);
    std::optional<Error> writeToStream(const QByteArray& chunk);

    http::Request m_request;
    std::optional<http::Request> m_lastRequest;
    std::optional<http::Response> m_lastResponse;
    std::optional<QByteArray> m_responseBody;
    std::shared_ptr<http::Connection> m_connection;
    Destination m_destination = Destination::Undecided;
    QByteArray m_accumulator;
};

} // namespace vzt
