/*
 * Obtains an account and its token, and gives the families of calls their common ways to send, log
 * and post. Anonymous sign-in drops the old "A" cookie, asks for a credential, reads the account
 * id from the cookie that comes back, and goes on to the token. A token answer is either stored in
 * the shared user or handed to tokenFailed, which tries again or announces the failure.
 * m_callingToken admits one token request at a time, and has to be cleared before a retry.
 */
#include "radio/service/core/ServiceCore.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/device/ServerTime.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/responses/AccountParsers.h"
#include "radio/service/User.h"
#include "radio/service/core/RQKWSAuthRetryCall.h"
#include "radio/service/core/RetryFilters.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/service/core/Signing.h"

namespace vzt::radio {

namespace {

// Retries come on top of the first request, so at most three are sent for one fetch.
constexpr int kTokenRetries = 2;
/// The signature's time was too far from the service's, which the answer then tells.
constexpr int kStaleSignatureCode = 412;

// Stores the account's new state before the caller announces success, so listeners already find
// the token in place. The "ever logged in" preference outlives the account and later decides
// whether an anonymous sign-in may be made.
void takeToken(const WSTokenXmlParser& answer)
{
    User& user = User::sharedUser();
    Prefs::setBoolPref(true, kPrefHasEverLoggedIn);
    user.setLoggedIn(true);
    user.setUserToken(answer.token);
    user.setEffectiveTier(answer.tier);
    user.setExplicitContent(answer.explicitContent);
    RQ_INFO(StreamingService, "wstoken call succeeded (%@)", user.accountID());
    Prefs::setPref(clock::now(), kPrefWSTokenDate);
}

} // namespace

ServiceCore::ServiceCore()
{
    User::sharedUser();
    ServiceCookies::initializeCookies();
}

void ServiceCore::signInAnonymous()
{
    RQ_INFO(StreamingService, "SignInAnonymous");
    // The success handler judges by the presence of "A", so a cookie left from before would pass
    // for a new account.
    ServiceCookies::deleteACookie();
    sendDirectly({.url = ServiceUrl::secureWww("/wsv1/auth/credential"),
        .onSuccess = [this](const NetworkResult& result) { onSignInAnonymousSuccess(*result.request); },
        .onError = postingOnMain("onSignInAnonymousError", kNotifySigninFailureNetwork)});
}

void ServiceCore::onSignInAnonymousSuccess(const NetworkDelegate& request)
{
    // The cookie decides, whatever the status.
    const auto id = ServiceCookies::accountIdFromCookies();
    // A bad status is logged but does not end the sign-in: a 500 that comes with a usable "A"
    // cookie still goes on to the token.
    if (request.statusCode() != 200 || !id)
        RQ_ERROR(StreamingService, "SignInAnonymous - error %ld", request.statusCode());
    if (!id) {
        RQ_ERROR(StreamingService, "SignInAnonymous response <%@>", request.dataString());
        abandonSignIn();
        return postOnMain(kNotifySigninFailure);
    }

    const bool isDegraded = indicatesDisasterRecovery(request);
    User::sharedUser().setAccountID(id, isDegraded);
    Prefs::setBoolPref(true, kPrefAccountEligibleForWelcome);
    RQ_INFO(StreamingService, "SignInAnonymous - success %ld: accountID(%@) fromDR(%@)", request.statusCode(), id,
        isDegraded ? "YES" : "NO");
    continueToToken();
}

void ServiceCore::continueToToken()
{
    ServiceCookies::storeNeededCookies();
    fetchWSToken();
}

void ServiceCore::abandonSignIn()
{
    ServiceCookies::storeNeededCookies();
    clearToken();
}

void ServiceCore::fetchWSToken()
{
    fetchWSTokenWithRetries(kTokenRetries);
}

void ServiceCore::fetchWSTokenWithRetries(int retries)
{
    // A caller that finds a fetch under way returns at once, and its own retry count is dropped.
    // The flag is set in the same step as it is tested.
    if (std::exchange(m_callingToken, true))
        return;

    ServiceUrl url = ServiceUrl::secureWww("/wsv1/auth/wstoken2").param("aid", accountID());
    if (const int lifetime = Settings::sharedSettings().debugForceWSTokenExpiry(); lifetime > 0)
        url.param("ti", lifetime);

    // A transport error is not retried here, and the stored token and cookies are left alone. Its
    // code goes out in the notification, where the start-up tells network failures from others.
    const auto onError = [this](const Error& error) {
        logError("onTokenError", error);
        m_callingToken = false;
        postOnMain(kNotifyWSTokenFetchFailure, codeInfo(error.code));
    };
    RQ_INFO(StreamingService, "WSToken retries(%ld)", retries);
    // Signing comes last because the digest covers the whole query. Each retry signs afresh, with
    // the server time known by then.
    sendDirectly({.url = signClientRequest(url),
        .onSuccess = [this, retries](const NetworkResult& result) { onTokenSuccess(*result.request, retries); },
        .onError = onError});
}

void ServiceCore::onTokenSuccess(const NetworkDelegate& request, int retries)
{
    // Cleared before anything else, since a retry goes through fetchWSTokenWithRetries again and
    // would return there without a request or a notification.
    m_callingToken = false;
    // A server error is not parsed; it is retried while retries are left.
    if (request.statusCode() >= 500) {
        RQ_ERROR(
            StreamingService, "wstoken call failed - server error %ld: retries(%ld)", request.statusCode(), retries);
        return tokenFailed(request.statusCode(), true, retries);
    }

    WSTokenXmlParser answer;
    const bool isParsed = answer.parseData(request.recvData());
    // The time is taken from failed answers as well. After a 412 this corrects the clock that the
    // next signature uses, without which the retry would carry the same wrong time.
    if (isParsed && answer.stime)
        setReferenceServerTimeWithTimeIntervalSince1970(double(integerOf(*answer.stime)));

    const bool isOk = answer.status == u"ok";
    // An "ok" without a token is treated like an unreadable answer: code 0 and no retry.
    if (!isParsed || (isOk && !hasText(answer.token))) {
        RQ_ERROR(StreamingService, "wstoken - parse error");
        return tokenFailed(0, false, retries);
    }
    if (isOk) {
        takeToken(answer);
        return postOnMain(kNotifyWSTokenFetchSuccess);
    }

    const int code = integerIn(answer.code);
    if (code == kStaleSignatureCode) {
        RQ_INFO(StreamingService, "wstoken call got expected failure (412) - retries(%ld)", retries);
    } else {
        RQ_ERROR(StreamingService, "wstoken call failed - server error %ld will not retry(%ld)", code, retries);
        RQ_ERROR(StreamingService, "wstoken failure should have been accompanied by cookies <%@>",
            ServiceCookies::namesOf(request.startupCookies()));
    }
    // Only the stale signature is worth another try; other refusals are announced at once.
    tokenFailed(code, code == kStaleSignatureCode, retries);
}

// With retries at 2, repeated 412 answers lead to fetches with 1 and then 0 left, and the third
// failure is posted. Listeners hear nothing of the attempts in between.
void ServiceCore::tokenFailed(int code, bool mayRetry, int retries)
{
    // The old token is dropped even when a retry follows, so the user has none until a fetch
    // succeeds.
    abandonSignIn();
    if (mayRetry && retries > 0) {
        RQ_INFO(StreamingService, "wstoken - retry");
        return fetchWSTokenWithRetries(retries - 1);
    }
    if (mayRetry)
        RQ_ERROR(StreamingService, "wstoken - out of retries");
    postOnMain(kNotifyWSTokenFetchFailure, codeInfo(code));
}

void ServiceCore::clearToken()
{
    User::sharedUser().setUserToken(std::nullopt);
}

void ServiceCore::clearCredentials()
{
    clearToken();
    ServiceCookies::clearAllCookies();
}

QVariantMap ServiceCore::basicErrorInfoWithOrigin(ErrorOrigin origin, int status, int code)
{
    return {{"errororigin", int(origin)}, {"status", status}, {"code", code}};
}

QVariantMap ServiceCore::transportErrorInfo(const Error& error)
{
    // A transport error has no HTTP status, so its code fills both fields.
    return basicErrorInfoWithOrigin(ErrorOrigin::Transport, error.code, error.code);
}

double ServiceCore::ctime()
{
    return clock::secondsSince1970();
}

bool ServiceCore::isRefused(const NetworkDelegate& request)
{
    return request.statusCode() >= 400;
}

QString ServiceCore::accountID()
{
    return orEmpty(User::sharedUser().accountID());
}

void ServiceCore::send(NetworkCall call)
{
    // The target is set here for every family, replacing whatever the caller put in the call.
    call.target = shared(this);
    RQKWSAuthRetryCall::fetchURLString(std::move(call));
}

// Sign-in and token requests take this way, as they are what provides the token that the other
// calls carry.
void ServiceCore::sendDirectly(NetworkCall call)
{
    call.target = shared(this);
    NetworkDelegate::fetchURLString(std::move(call));
}

void ServiceCore::post(const QString& name, QVariantMap userInfo)
{
    Notifications::postNotification(name, shared(this), std::move(userInfo));
}

void ServiceCore::post(const QString& name, const QString& identifier, QVariantMap userInfo)
{
    Notifications::postNotification(name, identifier, shared(this), std::move(userInfo));
}

void ServiceCore::postOnMain(const QString& name, QVariantMap userInfo)
{
    Notifications::postNotificationOnMain(name, shared(this), std::move(userInfo));
}

void ServiceCore::postOnMain(const QString& name, const QString& identifier, QVariantMap userInfo)
{
    Notifications::postNotificationOnMain(name, identifier, shared(this), std::move(userInfo));
}

void ServiceCore::logError(const char* handler, const Error& error)
{
    RQ_ERROR(StreamingService, "(%@): %@ %ld %@", handler, error.domain, error.code, error.localizedDescription);
}

ServiceCore::ErrorHandler ServiceCore::logging(const char* handler)
{
    // The handler's name is kept as a pointer, not copied, so it must outlive the call. A string
    // literal does.
    return [handler](const Error& error) { logError(handler, error); };
}

// Posts from within the error callback, so observers run before it returns; postingOnMain leaves
// them to a later turn of the main loop. Both keep their own copy of the failure's name.
ServiceCore::ErrorHandler ServiceCore::posting(const char* handler, const QString& failure)
{
    return [this, handler, failure](const Error& error) {
        logError(handler, error);
        post(failure);
    };
}

ServiceCore::ErrorHandler ServiceCore::postingOnMain(const char* handler, const QString& failure)
{
    return [this, handler, failure](const Error& error) {
        logError(handler, error);
        postOnMain(failure);
    };
}

} // namespace vzt::radio
