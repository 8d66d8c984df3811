/*
 * Signs in with a name and password or through a social network, and also resets accounts and
 * passwords. The sign-in paths that lead to a token share one course: send the request, read the
 * account ID from the cookies, store it in the shared User, then call continueToToken(). When such
 * an answer is refused or brings no ID, abandonSignIn() runs before the failure is posted, so
 * listeners find the attempt already cleared. Transport errors skip that step and only post. The
 * two resets and signInUserBySocialNetwork() stand apart and just report their outcome.
 */
#include "radio/service/account/SignInCalls.h"

#include "radio/base/device/DeviceInfo.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/responses/AccountParsers.h"
#include "radio/service/User.h"
#include "radio/service/account/AccountTexts.h"
#include "radio/service/core/RetryFilters.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

void SignInCalls::signInUser(
    const QString& name, const QString& password, const Captcha* captcha, const QString& captchaGuess)
{
    const OptionalText captchaId = captcha ? captcha->captchaId : std::nullopt;
    RQ_INFO(StreamingService, "SignInUser - username(%@) withCaptcha(%@) andGuess(%@)", name, captchaId, captchaGuess);
    ServiceUrl url = ServiceUrl::secureWww("/wsv1/auth/login").param("un", name).param("pw", password).param("al", 1);
    // Without a captcha neither parameter is sent. A captcha that lacks an ID still sends both,
    // with an empty captchaId.
    if (captcha)
        url.param("captchaId", orEmpty(captchaId)).param("captchaGuess", captchaGuess);

    // Statuses such as 401 and 503 reach onSuccess too, so it has to check them; onError covers
    // transport errors. The name is captured by value because the caller's string may be gone when
    // the answer arrives.
    sendDirectly({.url = url,
        .onSuccess = [this, name](const NetworkResult& result) { onSignInSuccess(*result.request, name); },
        .onError = postingOnMain("onSignInError", kNotifySigninFailureNetwork)});
}

void SignInCalls::onSignInSuccess(const NetworkDelegate& request, const QString& name)
{
    User& user = User::sharedUser();
    // These statuses have their own notification or code. Any status not listed falls out of the
    // switch and is settled by the account ID check below.
    switch (request.statusCode()) {
    case 401:
        RQ_ERROR(StreamingService, "SignInUser - error 401: Credentials");
        abandonSignIn();
        return postOnMain(kNotifySigninFailureCredentials);
    case 403:
        RQ_ERROR(StreamingService, "SignInUser - error 403: Revoked");
        // Kept so that the refused name is still known after the attempt has been abandoned.
        user.revokedUsername = name;
        abandonSignIn();
        return postOnMain(kNotifySigninFailureRevoked);
    case 503:
        RQ_ERROR(StreamingService, "SignInUser - error 503: Outage");
        abandonSignIn();
        return post(kNotifySigninFailure, codeInfo(503));
    }

    // After any other failure the cookie is still the previous account's.
    const auto id = request.statusCode() == 200 ? ServiceCookies::accountIdFromCookies() : std::nullopt;
    // A 200 without an account ID cookie fails here as well, since there would be no account to
    // fetch a token for.
    if (!id) {
        RQ_ERROR(StreamingService, "SignInUser - failed: No account ID");
        abandonSignIn();
        return postOnMain(kNotifySigninFailure);
    }
    // The account record is filled in before continueToToken(), so the token step starts with the
    // new ID and name in place. Keep that call last.
    user.setAccountID(id, indicatesDisasterRecovery(request));
    user.captchaNeeded = false;
    RQ_INFO(StreamingService, "SignInUser - success: accountId(%@)", id);
    user.setUsername(name);
    continueToToken();
}

// Transport errors post kNotifySigninSocialNetworkFailure, whereas an answer that is refused posts
// kNotifySigninFailure through failQuietly(). Listeners need both.
void SignInCalls::signInUserWithFacebookId(const QString& id, const QString& accessToken)
{
    RQ_INFO(StreamingService, "SignInUserWithFacebookId");
    const QString url = ServiceUrl::secureWww("/wsv1/auth/fb/login/wp")
                            .segment(id)
                            .param("access_token", accessToken)
                            .param("xml", "true");
    sendDirectly({.url = url,
        .onSuccess = [this](const NetworkResult& result) { onSignInWithFacebookIdSuccess(*result.request); },
        .onError = postingOnMain("onSignInWithFacebookIdError", kNotifySigninSocialNetworkFailure)});
}

void SignInCalls::onSignInWithFacebookIdSuccess(const NetworkDelegate& request)
{
    if (request.statusCode() == 200) {
        const auto id = ServiceCookies::accountIdFromCookies();
        User::sharedUser().setAccountID(id, indicatesDisasterRecovery(request));
        // A 200 without an ID drops through to the failure below, so the "code" in that
        // notification can be 200.
        if (id) {
            RQ_INFO(StreamingService, "SignInWithFacebookId - success %ld: accountID(%@)", request.statusCode(), id);
            return continueToToken();
        }
    }
    RQ_ERROR(StreamingService, "SignInWithFacebookId - error %ld", request.statusCode());
    failQuietly(request.statusCode());
}

// Site and client type come before the user's ID in the path, and the order of the segments is
// part of the address. The access token travels as a parameter.
void SignInCalls::signInUserWithGooglePlusId(const QString& id, const QString& accessToken)
{
    RQ_INFO(StreamingService, "signInUserWithGooglePlusId");
    const Settings& settings = Settings::sharedSettings();
    const QString url = ServiceUrl::secureWww("/wsv1/auth/gp/login")
                            .segment(settings.appSiteId)
                            .segment(settings.googlePlusClientType())
                            .segment(id)
                            .param("token", accessToken)
                            .param("xml", "true");
    sendDirectly({.url = url,
        .onSuccess = [this](const NetworkResult& result) { onSignInWithGooglePlusIdSuccess(*result.request); },
        .onError = postingOnMain("onSignInWithGooglePlusIdError", kNotifySigninSocialNetworkFailure)});
}

void SignInCalls::onSignInWithGooglePlusIdSuccess(const NetworkDelegate& request)
{
    const auto id = ServiceCookies::accountIdFromCookies();
    User::sharedUser().setAccountID(id);
    // Either condition is enough to fail: a 200 without an ID, or an ID that comes with another
    // status.
    if (!id || request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "SignInUserWithGooglePlusId - error %ld", request.statusCode());
        return failQuietly(request.statusCode());
    }
    RQ_INFO(StreamingService, "SignInUserWithGooglePlusId - success %ld: accountID(%@)", request.statusCode(), id);
    continueToToken();
}

// "showError" is false so that listeners can tell this failure from one they should show. The
// status goes along as "code", for example 401.
void SignInCalls::failQuietly(int status)
{
    abandonSignIn();
    postOnMain(kNotifySigninFailure, {{"code", status}, {"showError", false}});
}

void SignInCalls::signInUserAndSNPair(const QString& name, const QString& password, const QVariantMap& parameters)
{
    // ServiceUrl serves here to assemble a form body, not an address: it starts from the caller's
    // parameters and adds the credentials. linkType=login ties the network to an existing account;
    // signUpSocialNetworkUser() posts to the same path with linkType=register.
    const QString body = ServiceUrl(DrovellMiscUtil::queryStringFromDictionary(parameters))
                             .param("username", name)
                             .param("password", password)
                             .query("linkType=login&xml=true");
    sendDirectly({.url = ServiceUrl::secureWww("/wsv1/auth/sn/login").segment(Settings::sharedSettings().appSiteId),
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = [this](const NetworkResult& result) { onSignInAndSNPairSuccess(*result.request); },
        .onError = postingOnMain("onSignInAndSNPairError", kNotifySigninFailureNetwork)});
}

void SignInCalls::onSignInAndSNPairSuccess(const NetworkDelegate& request)
{
    const auto id = ServiceCookies::accountIdFromCookies();
    User::sharedUser().setAccountID(id);
    User::sharedUser().captchaNeeded = false;
    if (!id || request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "SignInUserAndSNPair - failed: No account ID");
        abandonSignIn();
        // Unlike failQuietly(), this posts neither a code nor "showError".
        return postOnMain(kNotifySigninFailure);
    }
    RQ_INFO(StreamingService, "SignInUserAndSNPair - success: accountId(%@)", id);
    continueToToken();
}

void SignInCalls::signInUserBySocialNetwork(const QString& query)
{
    RQ_INFO(StreamingService, "SignInUserBySocialNetwork");
    const auto onSuccess = [this](const NetworkResult& result) {
        // The status alone decides, and the body is not read. A 401 posts the failure with the
        // info for code 401, under the same name as a transport error.
        if (const int status = result.request->statusCode(); status != 200)
            postOnMain(kNotifySigninSocialNetworkFailure, codeInfo(status));
        else
            postOnMain(kNotifySigninSocialNetworkSuccess);
    };
    sendDirectly({.url = ServiceUrl::secureWww("/wsv1/auth/sn/login").param("xml", "true").query(query),
        .onSuccess = onSuccess,
        .onError = postingOnMain("onSignInBySocialNetworkError", kNotifySigninSocialNetworkFailure)});
}

void SignInCalls::accountReset()
{
    RQ_INFO(StreamingService, "Account Reset");
    const auto onSuccess = [this](const NetworkResult& result) {
        // An answer is not yet a success: isRefused() looks at the request before the outcome is
        // chosen.
        postOnMain(isRefused(*result.request) ? kNotifyAccountResetFailure : kNotifyAccountResetSuccess);
    };
    send({.url = ServiceUrl::secureWww("/wsv1/player/accountreset").segment(accountID()),
        .onSuccess = onSuccess,
        .onError = postingOnMain("onAccountResetError", kNotifyAccountResetFailure)});
}

void SignInCalls::resetPassword(const QString& username)
{
    RQ_INFO(StreamingService, "resetPassword (%@)", username);
    const QString url = ServiceUrl::secureStore("/register/api/ResetPassword.do")
                            .param("skin", resetPasswordSkin())
                            .param("username", username)
                            .appendStoreParams();
    // The message is ready to show, so a listener can treat this failure like one worded by the
    // server.
    const auto onError = [this](const Error& error) {
        logError("onResetPasswordError", error);
        post(kNotifySvcResetPasswordFailure,
            {{"message",
                productText("$$SIMPLE_APP_NAME$$ could not communicate with the server.  Please try again.")}});
    };
    send({.url = url,
        .onSuccess = [this](const NetworkResult& result) { onResetPasswordSuccess(*result.request); },
        .onError = onError});
}

void SignInCalls::onResetPasswordSuccess(const NetworkDelegate& request)
{
    RQ_INFO(StreamingService, "resetPassword - [%ld]", request.statusCode());
    ResetPasswordXmlParser answer;
    // The checks run in this order, so the body is parsed only for a 200. Passing all three also
    // guarantees that answer.message holds text, which the dereference below relies on.
    if (request.statusCode() != 200 || !answer.parseData(request.recvData()) || !hasText(answer.message))
        return post(kNotifySvcResetPasswordFailure, {{"message", serverErrorText()}});
    // The server's own message is passed on either way; only the status "OK" makes it a success.
    // Any other status posts the failure with that message.
    post(answer.status == u"OK" ? kNotifySvcResetPasswordSuccess : kNotifySvcResetPasswordFailure,
        {{"message", *answer.message}});
}

QString SignInCalls::resetPasswordSkin()
{
    return isTabletIdiom() ? "ipad" : "iphone";
}

} // namespace vzt::radio
