/*
 * Creates accounts from a form or a social network, and fetches captcha pictures. Each sign-up
 * answer is reduced to one code by codeIn(). handleSignUpResponse() then either stores the new
 * account in the shared User or hands the code to refuseSignUp(), which looks it up in kRefusals,
 * shows an alert and posts the failure. The social paths pick out 401 and 404 beforehand and
 * report them without an alert. They also need an account ID and go on to fetch a token, which the
 * form path does not.
 */
#include "radio/service/account/SignUpCalls.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/responses/AccountParsers.h"
#include "radio/service/ServiceAlerts.h"
#include "radio/service/User.h"
#include "radio/service/account/AccountTexts.h"
#include "radio/service/core/RetryFilters.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

using enum SignUpCalls::SignUpStatus;

// One row per refusal code: status goes to listeners, reason to the log and message to the alert.
struct Refusal {
    int code;
    SignUpCalls::SignUpStatus status;
    const char* reason;
    const char* message;
};

// The first row must stay the generic one, because refuseSignUp() falls back to it for codes that
// are not listed.
constexpr Refusal kRefusals[] = {
    {400, Generic, "generic error", "An error has occured.  Please try your request again in a few minutes."},
    {401, InvalidUsername, "Invalid username format", "Your username should be your email address."},
    {402, InvalidPassword, "Invalid password format",
        "Please choose a different password.  Passwords should be between 6 and 16 characters long."},
    {403, AddressFlagged, "IP flagged", "IP address has been flagged as a potential attacker; try again later."},
    {404, UsernameExists, "Username exists", "That username is already taken.  Choose a new one or just sign in."},
    {405, MissingTerms, "Missing TOS", "You must accept the terms of use."},
    {406, InvalidPostalCode, "Postal code", "You must enter a valid US or Canada postal code."},
    {407, InvalidYearOfBirth, "Year of birth", "You must enter a valid year of birth."},
    {408, TooYoung, "age", "You must be over 13 years old to create an account."},
};

// The status travels as a plain int, so the enum's numbers matter to listeners: TooYoung arrives
// as 8 and Generic as 9.
QVariantMap refusalInfo(SignUpCalls::SignUpStatus status, int code)
{
    return ServiceCore::basicErrorInfoWithOrigin(ServiceCore::ErrorOrigin::Service, int(status), code);
}

// The code in the body wins over the HTTP status. When the body cannot be parsed, an HTTP 503
// gives 503, but an HTTP 200 gives 0, so that an unreadable answer is not taken for a new account.
int codeIn(const NetworkDelegate& request)
{
    SignUpXmlParser answer;
    if (answer.parseData(request.recvData()))
        return integerIn(answer.code);
    return request.statusCode() == 200 ? 0 : request.statusCode();
}

void adoptNewAccount(const QString& id, bool fromDisasterRecovery, const QVariantMap& fields)
{
    User& user = User::sharedUser();
    user.setAccountID(id, fromDisasterRecovery);
    user.captchaNeeded = false;
    RQ_INFO(StreamingService, "SignUpUser - success: accountId(%@)", id);
    Prefs::setBoolPref(true, kPrefHasEverLoggedIn);
    user.setLoggedIn(true);
    // "username" is preferred and "email" is the fallback. If neither holds a string, as with the
    // empty fields of a Google sign-up, the user name is left as it was.
    if (const QVariant name = fields.value("username", fields.value("email")); name.typeId() == QMetaType::QString)
        user.setUsername(name.toString());
    ServiceCookies::storeNeededCookies();
}

} // namespace

void SignUpCalls::signUpUser(const QVariantMap& fields)
{
    RQ_INFO(StreamingService, "signUpUser");
    const QString url = ServiceUrl::secureStore("/register/api/Register.do")
                            .appendStoreParams()
                            .query(DrovellMiscUtil::queryStringFromDictionary(fields))
                            .nonEmptyParam("partner", orEmpty(Settings::sharedSettings().carrier()));
    // The fields are copied into the callback, because adoptNewAccount() reads the user name from
    // them once the answer is in.
    const auto onSuccess = [this, fields](const NetworkResult& result) {
        handleSignUpResponse(codeIn(*result.request), false, indicatesDisasterRecovery(*result.request), fields);
    };
    const auto request = NetworkDelegate::idForFetchURLString(
        {.url = url, .target = shared(this), .onSuccess = onSuccess, .onError = [this](const Error& error) {
             onSignUpError(error);
         }});
    // The request is built by hand so that this handler can be attached. It has to be added before
    // launch() to be in place when the answer arrives.
    request->addCompletionHandler(std::make_shared<RQNetworkDelegate_OutageHandler>());
    request->launch();
}

void SignUpCalls::signUpSocialNetworkUser(const QVariantMap& fields)
{
    postSocialSignUp(ServiceUrl::secureWww("/wsv1/auth/sn/login").segment(Settings::sharedSettings().appSiteId),
        ServiceUrl(DrovellMiscUtil::queryStringFromDictionary(fields)).query("linkType=register&xml=true"), fields,
        "SignUpSocialNetworkUser - error 401: Invalid username format",
        "SignUpSocialNetworkUser - error 404: Username exists");
}

void SignUpCalls::signUpGooglePlusUser(const QString& token, const QString& googleId)
{
    const Settings& settings = Settings::sharedSettings();
    // ID and token go in the posted body here, whereas signInUserWithGooglePlusId() puts them in
    // the address. No fields are passed on, as there is no user name to store.
    postSocialSignUp(ServiceUrl::secureWww("/wsv1/auth/gp/login")
                         .segment(settings.appSiteId)
                         .segment(settings.googlePlusClientType()),
        DrovellMiscUtil::queryStringFromTupleArray({{"token", token}, {"uid", googleId}, {"xml", "true"}}), {},
        "onSignUpGooglePlusUserSuccess - error 401: Could not process post",
        "onSignUpGooglePlusUserSuccess - error 404: Username exists");
}

// Both log texts are kept as bare pointers until the answer arrives, so pass string literals.
void SignUpCalls::postSocialSignUp(
    const QString& url, const QString& body, const QVariantMap& fields, const char* invalidLog, const char* existsLog)
{
    const auto onSuccess = [=, this](const NetworkResult& result) {
        const int code = codeIn(*result.request);
        if (code != 401 && code != 404)
            return handleSignUpResponse(code, true, indicatesDisasterRecovery(*result.request), fields);
        // The caller can ask for another name, so these two come without an alert.
        RQ_ERROR(StreamingService, "%@", code == 401 ? invalidLog : existsLog);
        post(kNotifySignUpFailure, refusalInfo(code == 401 ? InvalidUsername : UsernameExists, code));
    };
    sendDirectly({.url = url,
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = onSuccess,
        .onError = [this](const Error& error) { onSignUpError(error); }});
}

// With a 200 but no account ID, autoLogin decides. The form path still posts the success and
// stores no account, while the social paths post a failure with status Generic and code 200.
void SignUpCalls::handleSignUpResponse(int code, bool autoLogin, bool fromDisasterRecovery, const QVariantMap& fields)
{
    if (code != 200)
        return refuseSignUp(code);

    RQ_INFO(StreamingService, "SignUpUser - success 200");
    User::sharedUser().createdAccountThisSession = true;
    const auto id = ServiceCookies::accountIdFromCookies();
    if (id)
        adoptNewAccount(*id, fromDisasterRecovery, fields);
    if (autoLogin && !id)
        return postOnMain(kNotifySignUpFailure, refusalInfo(Generic, code));
    // This comes after adoptNewAccount(), so the new account ID is already stored when the token
    // is requested.
    if (autoLogin)
        fetchWSToken();
    postOnMain(kNotifySignUpSuccess);
}

void SignUpCalls::refuseSignUp(int code)
{
    // find() gives the end of the table for an unlisted code. A 503, or the 0 from codeIn(), then
    // shows the first row's message and posts status Generic, but keeps its own code in the info.
    const Refusal* refusal = std::ranges::find(kRefusals, code, &Refusal::code);
    if (refusal != std::end(kRefusals)) {
        RQ_ERROR(StreamingService, "SignUpUser - error %ld: %@", code, refusal->reason);
    } else {
        RQ_ERROR(StreamingService, "SignUpUser - unknown error %ld: generic error", code);
        refusal = kRefusals;
    }
    ServiceAlerts::show(productText("Error"), productText(refusal->message));
    postOnMain(kNotifySignUpFailure, refusalInfo(refusal->status, code));
}

// Covers transport errors, where there is no code to look up, so the alert has a fixed text and
// the info comes from the error itself.
void SignUpCalls::onSignUpError(const Error& error)
{
    logError("onSignUpError", error);
    ServiceAlerts::show(productText("Signup error"), serverErrorText());
    postOnMain(kNotifySignUpFailure, transportErrorInfo(error));
}

void SignUpCalls::fetchCaptcha()
{
    RQ_INFO(StreamingService, "fetchCaptcha");
    // The random "rnd" makes the address differ between requests, so a cached picture is not
    // served again.
    sendDirectly(
        {.url = ServiceUrl::secureStore("/register/NewCaptchaImage.do").param("rnd", ServiceCookies::getRandomString()),
            .onSuccess = [this](const NetworkResult& result) { onFetchCaptchaSuccess(*result.request); },
            .onError = posting("onFetchCaptchaError", kNotifyFetchCaptchaFailure)});
}

void SignUpCalls::onFetchCaptchaSuccess(const NetworkDelegate& request)
{
    if (request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "fetchCaptcha - error %ld", request.statusCode());
        return post(kNotifyFetchCaptchaFailure);
    }
    RQ_INFO(StreamingService, "fetchCaptcha - success");
    // The picture is the body and its ID comes in a response header. Keep the two together, since
    // signInUser() sends that ID back with the guess. Bytes that Qt cannot decode give a null
    // QImage, and the success is still posted.
    const Captcha captcha{QImage::fromData(request.recvData()), request.recvResponse()->headers.find("X-Captcha-Id")};
    post(kNotifyFetchCaptchaSuccess, {{"captcha", QVariant::fromValue(captcha)}});
}

} // namespace vzt::radio
