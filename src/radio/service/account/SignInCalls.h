#pragma once

#include "radio/service/core/ServiceCore.h"

namespace vzt::radio {

struct Captcha;

/// Signs in to a named account. A success goes on to `fetchWSToken`; a failure is one of the `kNotifySigninFailure`
/// notifications or `kNotifySigninSocialNetworkFailure`.
class SignInCalls : public virtual ServiceCore {
public:
    void signInUser(const QString& name, const QString& password, const Captcha* captcha = nullptr,
        const QString& captchaGuess = {});
    void signInUserWithFacebookId(const QString& id, const QString& accessToken);
    void signInUserWithGooglePlusId(const QString& id, const QString& accessToken);
    /// Also pairs the social network that the parameters describe.
    void signInUserAndSNPair(const QString& name, const QString& password, const QVariantMap& parameters);
    /// Touches neither cookies nor token, and succeeds with `kNotifySigninSocialNetworkSuccess`.
    void signInUserBySocialNetwork(const QString& query);

    /// Ends in `kNotifyAccountResetSuccess` or `kNotifyAccountResetFailure`, queued.
    void accountReset();
    /// Ends in `kNotifySvcResetPasswordSuccess` or `kNotifySvcResetPasswordFailure` ("message").
    void resetPassword(const QString& username);
    static QString resetPasswordSkin();

private:
    void onSignInSuccess(const NetworkDelegate& request, const QString& name);
    void onSignInWithFacebookIdSuccess(const NetworkDelegate& request);
    void onSignInWithGooglePlusIdSuccess(const NetworkDelegate& request);
    void onSignInAndSNPairSuccess(const NetworkDelegate& request);
    void onResetPasswordSuccess(const NetworkDelegate& request);
    void failQuietly(int status);
};

} // namespace vzt::radio
