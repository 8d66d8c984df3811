#include "networking/transfer/QHTTPOperation.h"

#include "networking/KPNLogger.h"

#include <QFileDevice>

#include <algorithm>

namespace vzt {
namespace {

Error tooLargeError()
{
    return {kQHTTPOperationErrorDomain, kQHTTPOperationErrorResponseTooLarge, "The answer is too large."};
}

Error streamError(const QIODevice& stream)
{
    const auto* file = qobject_cast<const QFileDevice*>(&stream);
    if (file && file->error() != QFileDevice::NoError)
        return {"FileErrorDomain", int(file->error()), file->errorString()};
    return {kQHTTPOperationErrorDomain, kQHTTPOperationErrorOnOutputStream, "The answer could not be written."};
}

} // namespace

QHTTPOperation::QHTTPOperation(http::Request request)
    : m_request(std::move(request))
{
}

QHTTPOperation::QHTTPOperation(const Url& url)
    : QHTTPOperation(http::Request{.url = url})
{
}

bool QHTTPOperation::statusCodeAcceptable() const
{
    if (!m_lastResponse)
        return false;
    return acceptableStatusCodes ? acceptableStatusCodes->contains(m_lastResponse->statusCode)
                                 : m_lastResponse->isSuccess();
}

bool QHTTPOperation::contentTypeAcceptable() const
{
    if (!acceptableContentTypes)
        return true;
    const QString type = m_lastResponse ? m_lastResponse->mimeType() : QString();
    return !type.isEmpty() && acceptableContentTypes->contains(type);
}

void QHTTPOperation::operationDidStart()
{
    m_lastRequest = m_request;
    m_connection = make<http::Connection>(m_request, connectionEvents());
    m_connection->start();
}

http::Connection::Events QHTTPOperation::connectionEvents()
{
    return {
        .willRedirect = guarded(this,
            [this](http::Request& next, const http::Response& redirect) {
                m_lastRequest = next;
                m_lastResponse = redirect;
                return true;
            }),
        .didReceiveChallenge
        = guarded(this, [this](const http::Challenge& challenge) { return credentialFor(challenge); }),
        .didReceiveResponse = guarded(this, [this](const http::Response& head) { connectionDidReceiveResponse(head); }),
        .didReceiveData = guarded(this, [this](const QByteArray& chunk) { connectionDidReceiveData(chunk); }),
        .didFinish = guarded(this, [this] { connectionDidFinishLoading(); }),
        .didFail = guarded(this, [this](const Error& error) { connectionDidFailWithError(error); }),
    };
}

void QHTTPOperation::operationWillFinish()
{
    KPNLogger::print("operationWillFinish");
    if (const auto connection = std::exchange(m_connection, nullptr))
        connection->cancel();
    if (responseOutputStream)
        responseOutputStream->close();
    m_accumulator.clear();
}

std::optional<http::Credential> QHTTPOperation::credentialFor(const http::Challenge& challenge)
{
    using Method = KPProtectionSpace::Method;
    const Method method = challenge.method == http::Challenge::Method::Basic ? Method::HTTPBasic : Method::HTTPDigest;
    const auto credential = connectionDidReceiveAuthenticationChallenge(
        {{method, challenge.host, challenge.realm}, challenge.previousFailureCount});
    if (!credential)
        return std::nullopt;
    return http::Credential{credential->user, credential->password};
}

std::optional<KPCredential> QHTTPOperation::connectionDidReceiveAuthenticationChallenge(
    const KPAuthenticationChallenge& challenge)
{
    const auto delegate = authenticationDelegate.lock();
    if (!delegate || !delegate->canAuthenticateAgainstProtectionSpace(*this, challenge.protectionSpace))
        return std::nullopt;
    return delegate->didReceiveAuthenticationChallenge(*this, challenge);
}

void QHTTPOperation::connectionDidReceiveResponse(const http::Response& response)
{
    m_lastResponse = response;
}

void QHTTPOperation::connectionDidReceiveData(const QByteArray& chunk)
{
    auto failure = m_destination == Destination::Undecided ? openDestination() : std::nullopt;
    if (!failure)
        failure = m_destination == Destination::Stream ? writeToStream(chunk) : appendToMemory(chunk);
    if (failure)
        finishWithError(failure);
}

std::optional<Error> QHTTPOperation::openDestination()
{
    if (responseOutputStream && statusCodeAcceptable()) {
        m_destination = Destination::Stream;
        // Unbuffered, so that a full disk fails a write and not the closing, which nobody would notice.
        if (responseOutputStream->isOpen() || responseOutputStream->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return std::nullopt;
        return streamError(*responseOutputStream);
    }

    m_destination = Destination::Memory;
    const auto stated = m_lastResponse ? m_lastResponse->expectedContentLength() : std::nullopt;
    const qint64 capacity = stated.value_or(std::min(defaultResponseSize, maximumResponseSize));
    if (capacity > maximumResponseSize)
        return tooLargeError();
    m_accumulator.reserve(capacity);
    return std::nullopt;
}

std::optional<Error> QHTTPOperation::appendToMemory(const QByteArray& chunk)
{
    if (m_accumulator.size() + chunk.size() > maximumResponseSize)
        return tooLargeError();
    m_accumulator.append(chunk);
    return std::nullopt;
}

std::optional<Error> QHTTPOperation::writeToStream(const QByteArray& chunk)
{
    for (qint64 done = 0; done < chunk.size();) {
        const qint64 written = responseOutputStream->write(chunk.constData() + done, chunk.size() - done);
        if (written <= 0)
            return streamError(*responseOutputStream);
        done += written;
    }
    return std::nullopt;
}

void QHTTPOperation::connectionDidFinishLoading()
{
    m_responseBody = std::exchange(m_accumulator, {});
    m_responseBody->squeeze();

    if (!statusCodeAcceptable()) {
        const int status = m_lastResponse ? m_lastResponse->statusCode : 0;
        finishWithError(Error{kQHTTPOperationErrorDomain, status, "The server refused the request."});
    } else if (!contentTypeAcceptable()) {
        finishWithError(
            Error{kQHTTPOperationErrorDomain, kQHTTPOperationErrorBadContentType, "The answer is of the wrong type."});
    } else {
        finishWithError(std::nullopt);
    }
}

void QHTTPOperation::connectionDidFailWithError(const Error& error)
{
    finishWithError(error);
}

} // namespace vzt
