/*
 * Runs one HTTP exchange from launch to a callback. A launch clears the previous attempt and
 * queues either a refusal or startConnection on m_nextStep; the connection's events then fill in
 * response, body and cookies until handleCompletion or handleFailure ends the run. Both begin with
 * endTransfer, which stops the timers and the connection and gives up the request's reference to
 * itself, and both ask the filters before the caller's callback. A failure with retries left goes
 * back to launch through the timer instead, unseen by filters and callbacks.
 */
#include "radio/base/http/NetworkDelegate.h"

#include "platform/foundation/Files.h"
#include "platform/http/Connection.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/http/ServiceHosts.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Strings.h"

#include <QUuid>

namespace vzt::radio {
namespace {

constexpr Seconds kRequestTimeout = 60s;
constexpr Seconds kRetryDelayStep = 5s;
constexpr Seconds kLongestRetryDelay = 15s;

/// Keeps a listener signed in when the client is switched to staging. Only the service's own cookies are copied.
void mirrorToStaging(const QList<http::Cookie>& cookies, const Url& origin)
{
    const Settings& settings = Settings::sharedSettings();
    if (settings.getStagingDomain().isEmpty() || !settings.hasService())
        return;

    const QString stagingCookieDomain = '.' + settings.getStagingDomain();
    const QString mirrorHost
        = origin.host().toLower().replace('.' + settings.getProductionDomain(), stagingCookieDomain);
    if (!mirrorHost.endsWith(stagingCookieDomain))
        return;

    for (http::Cookie cookie : cookies) {
        cookie.domain = stagingCookieDomain;
        http::CookieJar::shared().setCookie(cookie);
    }
}

} // namespace

void setDrovellUserAgent(http::Request& request)
{
    request.headers.set("User-Agent", Settings::sharedSettings().clientUserAgent());
    request.headers.set("X-Native-UserAgent", Settings::sharedSettings().nativeUserAgent());
}

std::shared_ptr<NetworkDelegate> NetworkDelegate::fetchURLString(NetworkCall call)
{
    auto request = idForFetchURLString(std::move(call));
    request->launch();
    return request;
}

std::shared_ptr<NetworkDelegate> NetworkDelegate::postURLString(NetworkCall call)
{
    // Replaces whatever method the caller had put into the call.
    call.method = "POST";
    return fetchURLString(std::move(call));
}

std::shared_ptr<NetworkDelegate> NetworkDelegate::fireURLString(const QString& url)
{
    return fetchURLString({.url = url, .as = ReturnType::None});
}

std::shared_ptr<NetworkDelegate> NetworkDelegate::idForFetchURLString(NetworkCall call)
{
    return make<NetworkDelegate>(std::move(call));
}

NetworkDelegate::NetworkDelegate(NetworkCall call)
    : m_call(std::move(call))
{
}

NetworkDelegate::~NetworkDelegate() = default;

void NetworkDelegate::addCompletionHandler(std::shared_ptr<RQNetworkDelegateCompletionHandler> handler)
{
    m_completionHandlers.push_back(std::move(handler));
}

std::optional<QString> NetworkDelegate::dataString() const
{
    return stringFromUTF8(m_recvData);
}

void NetworkDelegate::startTimer()
{
    m_startTime = clock::uptime();
}

Seconds NetworkDelegate::elapsedTime() const
{
    return m_startTime ? clock::uptime() - *m_startTime : 0s;
}

void NetworkDelegate::launch()
{
    // endTransfer first drops the old self-reference and stops any earlier run, then the reference
    // it returns is stored again. This is what keeps the request alive when the caller ignores the
    // returned pointer.
    m_selfWhileInFlight = endTransfer();
    m_recvResponse.reset();
    m_recvError.reset();
    m_recvData.clear();
    discardFile();

    const Url url(m_call.url);
    RQ_INFO(NetworkDelegate, "Starting network call 0x%08x: %@", this, stringByRedactingInfo(m_call.url));
    startTimer();
    if (!url.isWeb()) {
        RQ_ERROR(NetworkDelegate, "Skipping net call for 0x%08x due to bad URL: %@", this,
            stringByRedactingInfo(m_call.url));
        // Even an immediate error goes through the timer, so the caller has its pointer before
        // onError can run.
        return failSoon(http::makeError(http::BadUrl));
    }

    m_startupCookies = http::CookieJar::shared().cookiesForUrl(url);
    if (m_call.as == ReturnType::File && !openFile())
        return failSoon(http::makeError(http::NoPermission));
    if (isRefused(url))
        return;

    restartIdleTimeout();
    // Set together with showing the indicator, so that endTransfer hides it once for each time it
    // was shown. The refusals above return before this point and leave it alone.
    m_showsActivity = true;
    showNetworkActivityIndicator();

    const Seconds delay(std::max(0, Settings::sharedSettings().debugForceSlowConnection()));
    if (delay > 0s)
        RQ_INFO(NetworkDelegate, "Debug delay network request <%@> %0.2f seconds", this, delay.count());
    // The request is built now and captured by value, so a token set after launch counts only from
    // the next launch. A delay of zero still waits for the loop.
    m_nextStep.start(delay, guarded(this, [this, request = makeRequest(url)] { startConnection(request); }));
}

void NetworkDelegate::cancel()
{
    if (!m_connection)
        return;

    // m_connection stays set here, because idleTimeoutFired reports its error only while there is
    // a connection.
    m_connection->cancel();
    // Without an idle time-out nothing would ever end the request.
    if (!m_idleTimer.isActive()) {
        // Holds the request until the file is gone, since endTransfer may have released the last
        // other reference. This path ends without asking a filter or calling a callback.
        const auto self = endTransfer();
        discardFile();
    }
}

http::Request NetworkDelegate::makeRequest(const Url& url) const
{
    http::Request request{.url = url, .timeout = kRequestTimeout};
    setDrovellUserAgent(request);
    if (m_call.token)
        request.headers.set(kTokenHeader, *m_call.token);
    if (!m_call.method.isEmpty())
        request.method = m_call.method;
    if (m_call.body) {
        request.body = *m_call.body;
        request.headers.set("Content-Length", QString::number(request.body.size()));
        if (!m_call.mimetype.isEmpty())
            request.headers.set("Content-Type", m_call.mimetype);
    }
    for (const HTTPHeader& header : m_call.headers)
        request.headers.set(header.field, header.value);
    return request;
}

bool NetworkDelegate::openFile()
{
    m_recvFile.setFileName(files::temporaryDirectory() + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces));
    // NewOnly refuses a name that already exists, and without a buffer a failed write shows up at
    // the chunk that caused it.
    return m_recvFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered);
}

void NetworkDelegate::discardFile()
{
    // A file that was handed over has lost its name here.
    if (!m_recvFile.fileName().isEmpty())
        m_recvFile.remove();
}

bool NetworkDelegate::isRefused(const Url& url)
{
    // A non-zero outage status wins over the forced server failure, and that over a missing
    // network.
    const Settings& settings = Settings::sharedSettings();
    if (const int status = settings.debugForceOutage) {
        RQ_ERROR(NetworkDelegate, "Forced outage (%ld) in place 0x%08x", status, this);
        // A forced outage plays the part of a real answer: a status of 503 arrives through
        // handleCompletion and reaches onSuccess, not onError.
        m_nextStep.start(0s, guarded(this, [this, url, status] {
            connectionDidReceiveResponse({.url = url, .statusCode = status});
            handleCompletion();
        }));
    } else if (settings.debugForceNoServer) {
        RQ_ERROR(NetworkDelegate, "Forced server failure in place 0x%08x", this);
        failSoon(http::makeError(http::ConnectionLost));
    } else if (!settings.haveNetworkConnection()) {
        RQ_ERROR(NetworkDelegate, "Skipping net call due to no internet connection 0x%08x", this);
        failSoon(http::makeError(http::NotConnectedToInternet));
    }
    // Works as the answer only because launch has stopped m_nextStep beforehand, so an active
    // timer means that one of the branches above has queued something.
    return m_nextStep.isActive();
}

void NetworkDelegate::failSoon(Error error)
{
    // The closure owns the error, as the caller's copy is gone by the time the timer fires.
    m_nextStep.start(0s, guarded(this, [this, error = std::move(error)] { handleFailure(error); }));
}

void NetworkDelegate::startConnection(http::Request request)
{
    // The connection's own limit must not race ours for the same silence.
    if (m_idleTimer.isActive() && m_idleTimeout <= request.timeout)
        request.timeout = 0s;

    // With the default idle limit of 60 seconds against a request limit of 60 the test above holds
    // and the latter becomes 0. An idle limit of 90 seconds would leave the 60 in place.
    http::Connection::Events events;
    // The token, like every secret, stays behind when a request goes on to another host.
    events.willRedirect = guarded(this, [this](http::Request&, const http::Response& redirect) {
        // A redirect's answer can set cookies too, and they are stored here because only the
        // events below see the final response.
        storeCookies(redirect);
        return true;
    });
    events.didReceiveResponse
        = guarded(this, [this](const http::Response& response) { connectionDidReceiveResponse(response); });
    events.didReceiveData = guarded(this, [this](const QByteArray& chunk) { connectionDidReceiveData(chunk); });
    events.didFinish = guarded(this, [this] { handleCompletion(); });
    events.didFail = guarded(this, [this](const Error& error) { connectionDidFailWithError(error); });
    m_connection = make<http::Connection>(std::move(request), std::move(events));
    m_connection->start();
}

void NetworkDelegate::connectionDidReceiveResponse(const http::Response& response)
{
    m_recvResponse = response;
    storeCookies(response);
}

void NetworkDelegate::connectionDidReceiveData(const QByteArray& chunk)
{
    // Each chunk starts the limit anew, so it measures silence and not total time: a ten-minute
    // download with a chunk every 50 seconds stays within 60.
    restartIdleTimeout();
    if (m_call.as == ReturnType::File) {
        // A short write counts as a failure as well, since the file would lack part of the body.
        if (m_recvFile.write(chunk) != chunk.size())
            connectionDidFailWithError(http::makeError(http::NoPermission));
    } else if (m_call.as == ReturnType::Stream) {
        // Replaces the previous chunk, so recvData shows only the latest one during a stream.
        m_recvData = chunk;
        if (m_call.onSuccess)
            m_call.onSuccess({.request = shared(this), .data = chunk});
    } else {
        m_recvData += chunk;
    }
}

void NetworkDelegate::connectionDidFailWithError(const Error& error)
{
    RQ_ERROR(NetworkDelegate, "Connection failed 0x%08x", this);
    // Passes a copy, because endTransfer lets go of the connection that may own the original.
    handleFailure(Error(error));
}

void NetworkDelegate::storeCookies(const http::Response& response) const
{
    QList<http::Cookie> cookies;
    QStringList names;
    for (const QString& field : response.cookieFields) {
        // A field that does not parse is skipped without affecting the others.
        if (const auto cookie = http::Cookie::parse(field, response.url)) {
            http::CookieJar::shared().setCookie(*cookie);
            cookies.append(*cookie);
            names.append(cookie->name);
        }
    }
    if (cookies.isEmpty())
        return;

    // Names only: the account cookie's value is as good as a password.
    RQ_INFO(NetworkDelegate, "Request 0x%08x setting cookies for url (%@) <%@>", this,
        stringByRedactingInfo(response.url.toString()), names.join(", "));
    mirrorToStaging(cookies, response.url);
}

void NetworkDelegate::restartIdleTimeout()
{
    if (m_idleTimeout > 0s)
        m_idleTimer.start(m_idleTimeout, guarded(this, [this] { idleTimeoutFired(); }));
    else
        m_idleTimer.stop();
}

void NetworkDelegate::idleTimeoutFired()
{
    if (!m_connection) {
        RQ_ERROR(NetworkDelegate, "Internal timeout on 0x%08x with defunct connection", this);
        return;
    }
    RQ_ERROR(NetworkDelegate, "Internal timeout on 0x%08x", this);
    connectionDidFailWithError({kNetworkDelegateErrorDomain, kNetworkDelegateTimeoutCode, "The request timed out."});
}

/// Ends whatever is running or pending. From here on only the returned reference keeps the request alive.
std::shared_ptr<NetworkDelegate> NetworkDelegate::endTransfer()
{
    // Taken before anything is released; otherwise resetting m_selfWhileInFlight could destroy the
    // object in the middle of this method.
    auto self = shared(this);
    m_nextStep.stop();
    m_idleTimer.stop();
    // The member is emptied before the cancel, so code reached from there finds no connection to
    // end a second time.
    if (const auto connection = std::exchange(m_connection, nullptr))
        connection->cancel();
    if (std::exchange(m_showsActivity, false))
        hideNetworkActivityIndicator();
    m_selfWhileInFlight.reset();
    return self;
}

void NetworkDelegate::handleCompletion()
{
    // The result holds the request through the filters and the callback. Calling this again from a
    // filter is fine, as endTransfer then finds nothing left to stop.
    NetworkResult result{.request = endTransfer()};
    RQ_INFO(NetworkDelegate, "Completion for %p took %f seconds for code %ld on (%@)", this, elapsedTime().count(),
        statusCode(), stringByRedactingInfo(m_call.url));

    switch (m_call.as) {
    case ReturnType::Text: result.text = dataString(); break;
    case ReturnType::Data: result.data = m_recvData; break;
    case ReturnType::File: m_recvFile.close(); break;
    case ReturnType::Stream: m_recvData.clear(); break;
    default: break;
    }

    // A filter that takes over finds body and file still in place, so its later handleCompletion
    // can deliver them.
    if (const auto* filter = filterTakingOver()) {
        RQ_INFO(NetworkDelegate, "Completion for 0x%08x handled by filter (%@) - aborting", this, filter);
        return;
    }
    // With no receiver to remove the file, it is deleted here.
    if (m_call.as == ReturnType::None || !m_call.onSuccess)
        return discardFile();

    result.path = m_recvFile.fileName();
    // Clearing the name hands the file over: discardFile skips an empty name, so neither a
    // relaunch nor a later failure deletes what the receiver now owns. For the other return types
    // the path is simply empty.
    m_recvFile.setFileName(QString());
    m_call.onSuccess(result);
}

void NetworkDelegate::handleFailure(const Error& error)
{
    const auto self = endTransfer();
    RQ_ERROR(NetworkDelegate, "Failure for %p took %f seconds (%@:%ld:%@) on (%@)", this, elapsedTime().count(),
        error.domain, error.code, stringByRedactingInfo(error.localizedDescription), stringByRedactingInfo(m_call.url));

    m_recvError = error;
    discardFile();
    if (m_recvResponse)
        m_endCookies = http::CookieJar::shared().cookiesForUrl(m_recvResponse->url);
    if (m_retriesAttempted < m_allowedNetworkRetries)
        return scheduleRetry();
    // For the other types kept in memory, a partial body stays readable through recvData while
    // filters and onError run.
    if (m_call.as == ReturnType::Stream)
        m_recvData.clear();

    if (const auto* filter = filterTakingOver())
        RQ_ERROR(NetworkDelegate, "Failure for 0x%08x handled by filter (%@) - aborting", this, filter);
    else if (m_call.onError)
        m_call.onError(error);
}

void NetworkDelegate::scheduleRetry()
{
    RQ_ERROR(NetworkDelegate, "Failure for %p can be retried %ld more times", this,
        m_allowedNetworkRetries - m_retriesAttempted);
    // handleFailure has already given up the self-reference, so the request needs a new one to
    // survive the wait.
    m_selfWhileInFlight = shared(this);
    // The count still excludes the coming retry: 0 gives 5 seconds, 2 gives 15, and 3 gives 20,
    // cut to 15. It rises only when the timer fires and launch does not reset it, so a manual
    // launch gets no fresh set of retries.
    m_nextStep.start(std::min(kRetryDelayStep * (m_retriesAttempted + 1), kLongestRetryDelay), guarded(this, [this] {
        ++m_retriesAttempted;
        launch();
    }));
}

const RQNetworkDelegateCompletionHandler* NetworkDelegate::filterTakingOver()
{
    // Walks a copy, so a filter may add another one while being asked. The first to return true
    // ends the search, and the pointer returned stays valid because the member list still holds
    // that filter.
    const auto filters = m_completionHandlers;
    for (const auto& filter : filters) {
        if (filter->handleCompletedNetworkDelegate(shared(this)))
            return filter.get();
    }
    return nullptr;
}

} // namespace vzt::radio
