#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

/// Creates a named account. Ends in `kNotifySignUpSuccess`, or in `kNotifySignUpFailure` with the error info, which
/// mostly comes with an alert.
class SignUpCalls : public virtual ServiceCore {
public:
    /// The "status" of a failure.
    enum class SignUpStatus {
        InvalidUsername = 1,
        InvalidPassword,
        AddressFlagged,
        UsernameExists,
        MissingTerms,
        InvalidPostalCode,
        InvalidYearOfBirth,
        TooYoung,
        Generic,
    };

    void signUpUser(const QVariantMap& fields);
    /// These two also sign in.
    void signUpSocialNetworkUser(const QVariantMap& fields);
    void signUpGooglePlusUser(const QString& token, const QString& googleId);
    /// Ends in `kNotifyFetchCaptchaSuccess` ("captcha", a `Captcha`) or `kNotifyFetchCaptchaFailure`.
    void fetchCaptcha();

private:
    void postSocialSignUp(const QString& url, const QString& body, const QVariantMap& fields, const char* invalidLog,
        const char* existsLog);
    void handleSignUpResponse(int code, bool autoLogin, bool fromDisasterRecovery, const QVariantMap& fields);
    void refuseSignUp(int code);
    void onSignUpError(const Error& error);
    void onFetchCaptchaSuccess(const NetworkDelegate& request);
};

} // namespace vzt::radio
