#pragma once

#include "platform/foundation/Object.h"
#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// The account on this device. Values with a setter are kept in the preferences, so a restart resumes the account and
/// its token; public fields last as long as the process. Main thread only.
class User : public Object {
public:
    /// The flags of `Clear`.
    enum Clearing : unsigned { AccountDetails = 1, Identity = 2 };

    /// Making it also tells the settings and the catalogue who is signed in.
    static User& sharedUser();
    User();

    void Clear(unsigned flags);

    OptionalText username() const;
    void setUsername(const OptionalText& name);
    OptionalText accountID() const;
    void setAccountID(const OptionalText& id);
    void setAccountID(const OptionalText& id, bool fromDisasterRecovery);
    /// Whether a degraded service made the account.
    bool isAccountIDFromDisasterRecovery() const;
    void setAccountIDFromDisasterRecovery(bool fromDisasterRecovery);
    OptionalText deviceID() const;
    void setDeviceID(const OptionalText& id);
    OptionalText userToken() const;
    void setUserToken(const OptionalText& token);
    OptionalText ringbackAuthToken() const;
    void setRingbackAuthToken(const OptionalText& token);
    /// A token has been obtained for the account.
    bool loggedIn() const;
    void setLoggedIn(bool loggedIn);
    bool requiresLogin() const;
    void setRequiresLogin(bool required);

    /// The tier subscribed to, and the one whose rights apply now.
    int accountTier() const;
    void setAccountTier(int tier);
    int effectiveTier() const;
    void setEffectiveTier(int tier);
    OptionalText activePromo() const;
    void setActivePromo(const OptionalText& promo);

    bool explicitContent() const;
    void setExplicitContent(bool allowed);
    bool headlineNews() const;
    void setHeadlineNews(bool on);
    bool headlineSports() const;
    void setHeadlineSports(bool on);
    unsigned trackSequenceCount() const;
    void setTrackSequenceCount(unsigned count);

    bool hasUnlimitedSkips() const;
    bool isAnonymousUser() const { return loggedIn() && !hasText(username()); }
    bool hasUnexpiredToken() const;
    /// From 1 to `groups`; 0 for an account whose id is no number.
    int getTestGroupWithNumberOfGroups(int groups) const;
    bool isUserAMonkey() const { return false; }

    OptionalText revokedUsername, googlePlusUid;
    OptionalText countryAccount, countryCalculated, postalCode, demo1, demo2, age, ageGroup;
    /// Days since the account was created.
    OptionalText uage;
    bool captchaNeeded = false;
    bool createdAccountThisSession = false;
};

} // namespace vzt::radio
