#pragma once

#include "radio/base/bus/Notifications.h"
#include "radio/base/http/NetworkDelegate.h"
#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// What every family of calls shares: the account's credentials, sending, and announcing the outcome.
///
/// A family derives from it virtually and is listed among the bases of `StreamingService`:
///
///     send({.url = ServiceUrl::www("/wsv1/thing").param("aid", accountID()),
///         .onSuccess = [this](const NetworkResult& result) { onThingSuccess(*result.request); },
///         .onError = postingOnMain("onThingError", kNotifyThingFailure)});
class ServiceCore : public Object {
public:
    enum class ErrorOrigin { Service = 0, Transport = 1 };

    /// Makes the account record, and puts the saved cookies back.
    ServiceCore();

    /// Asks for a new account, and goes on to `fetchWSToken`. Otherwise it ends in `kNotifySigninFailure` or
    /// `kNotifySigninFailureNetwork`, queued.
    void signInAnonymous();
    /// Ends in `kNotifyWSTokenFetchSuccess` or `kNotifyWSTokenFetchFailure` ("code"), queued. While a token is being
    /// fetched it does nothing, and that notification serves every caller.
    void fetchWSToken();
    void fetchWSTokenWithRetries(int retries);
    bool callingToken() const { return m_callingToken; }
    void clearToken();
    /// Forgets the token and every cookie.
    void clearCredentials();

    /// {"errororigin", "status", "code"}, the user info of several failures.
    static QVariantMap basicErrorInfoWithOrigin(ErrorOrigin origin, int status, int code);
    /// The device's time in seconds since 1970.
    static double ctime();

protected:
    using ErrorHandler = std::function<void(const Error&)>;

    /// Launches a call on behalf of the account, with its token and the retry chain. The callbacks may capture `this`.
    void send(NetworkCall call);
    /// Launches a call without token or filters.
    void sendDirectly(NetworkCall call);

    /// These post with this client as the sender, at once or at a later turn of the main loop.
    void post(const QString& name, QVariantMap userInfo = {});
    void post(const QString& name, const QString& identifier, QVariantMap userInfo);
    void postOnMain(const QString& name, QVariantMap userInfo = {});
    void postOnMain(const QString& name, const QString& identifier, QVariantMap userInfo);

    /// Logs "(handler): domain code description".
    static void logError(const char* handler, const Error& error);
    /// Error handlers that only log, or log and then post `failure` without user info.
    static ErrorHandler logging(const char* handler);
    ErrorHandler posting(const char* handler, const QString& failure);
    ErrorHandler postingOnMain(const char* handler, const QString& failure);

    static QVariantMap codeInfo(int code) { return {{QStringLiteral("code"), code}}; }
    static QVariantMap transportErrorInfo(const Error& error);
    /// Whether the status is 400 or above.
    static bool isRefused(const NetworkDelegate& request);
    /// Empty when nobody is signed in.
    static QString accountID();

    /// The two ends of a sign-in. Both save the cookies that its answer set.
    void continueToToken();
    void abandonSignIn();

private:
    void onSignInAnonymousSuccess(const NetworkDelegate& request);
    void onTokenSuccess(const NetworkDelegate& request, int retries);
    void tokenFailed(int code, bool mayRetry, int retries);

    bool m_callingToken = false;
};

} // namespace vzt::radio
