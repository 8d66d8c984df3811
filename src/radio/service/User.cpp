#include "radio/service/User.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/catalogue/core/CatalogueAccount.h"

namespace vzt::radio {

namespace {

constexpr QLatin1String kUsernameKey("drovell_username");
constexpr QLatin1String kAccountIdKey("drovell_accountid");
constexpr QLatin1String kFromDisasterRecoveryKey("drovell_accountidfromdisasterrecovery");
constexpr QLatin1String kDeviceIdKey("drovell_deviceid");
constexpr QLatin1String kAccountTierKey("drovell_usertier");
constexpr QLatin1String kEffectiveTierKey("drovell_effectiveTier");
constexpr QLatin1String kActivePromoKey("drovell_activepromo");
constexpr QLatin1String kTokenKey("drovell_usertoken");
constexpr QLatin1String kCountryKey("drovell_usercountry");
constexpr QLatin1String kPostalCodeKey("drovell_userpostalcode");
constexpr QLatin1String kDemo1Key("drovell_userdemo1");
constexpr QLatin1String kDemo2Key("drovell_userdemo2");
constexpr QLatin1String kAgeKey("drovell_userage");
constexpr QLatin1String kAgeGroupKey("drovell_useragegroup");
constexpr QLatin1String kUageKey("drovell_uage");
constexpr QLatin1String kGooglePlusUidKey("drovell_googlePlusUid");
constexpr QLatin1String kRingbackAuthTokenKey("drovell_ringbackAuthToken");
constexpr QLatin1String kLoggedInKey("drovell_loggedin");
constexpr QLatin1String kRequiresLoginKey("drovell_requiresLogin");
constexpr QLatin1String kExplicitContentKey("drovell_explicitcontent");
constexpr QLatin1String kHeadlineNewsKey("drovell_headlinenews");
constexpr QLatin1String kHeadlineSportsKey("drovell_headlinesports");
constexpr QLatin1String kTrackSequenceCountKey("drovell_tracksequencecount");
constexpr QLatin1String kPasswordKey("drovell_password");

constexpr int kLowestTierWithUnlimitedSkips = 5;
constexpr Seconds kTokenLifetime = 2h;

void storeText(const OptionalText& text, const QString& key)
{
    if (text != Prefs::getStringPrefForKey(key))
        Prefs::setPref(text ? QVariant(*text) : QVariant(), key);
}

void deletePrefs(std::initializer_list<QLatin1String> keys)
{
    for (const QLatin1String key : keys)
        Prefs::deletePrefForKey(key);
}

} // namespace

User& User::sharedUser()
{
    return sharedInstanceOf<User>();
}

User::User()
    : googlePlusUid(Prefs::getStringPrefForKey(kGooglePlusUidKey))
    , countryAccount(Prefs::getStringPrefForKey(kCountryKey))
    , countryCalculated(countryAccount)
    , postalCode(Prefs::getStringPrefForKey(kPostalCodeKey))
    , demo1(Prefs::getStringPrefForKey(kDemo1Key))
    , demo2(Prefs::getStringPrefForKey(kDemo2Key))
    , age(Prefs::getStringPrefForKey(kAgeKey))
    , ageGroup(Prefs::getStringPrefForKey(kAgeGroupKey))
    , uage(Prefs::getStringPrefForKey(kUageKey))
{
    // Early versions kept the password.
    Prefs::deletePrefForKey(kPasswordKey);

    Settings::sharedSettings().setAccountLevelSource([] { return sharedUser().effectiveTier(); });
    CatalogueAccount::setSource({[] { return sharedUser().accountID(); }, [] { return sharedUser().userToken(); }});
}

void User::Clear(unsigned flags)
{
    if (flags & AccountDetails) {
        countryAccount = countryCalculated = postalCode = demo1 = demo2 = age = ageGroup = uage = std::nullopt;
        captchaNeeded = createdAccountThisSession = false;
        deletePrefs({kDeviceIdKey, kAccountTierKey, kEffectiveTierKey, kActivePromoKey, kCountryKey, kPostalCodeKey,
            kDemo1Key, kDemo2Key, kAgeKey, kAgeGroupKey, kUageKey, kLoggedInKey, kExplicitContentKey, kHeadlineNewsKey,
            kHeadlineSportsKey, kTrackSequenceCountKey});
    }
    if (flags & Identity) {
        revokedUsername = googlePlusUid = std::nullopt;
        setAccountIDFromDisasterRecovery(false);
        setRequiresLogin(false);
        deletePrefs({kUsernameKey, kAccountIdKey, kTokenKey, kGooglePlusUidKey, kRingbackAuthTokenKey});
    }
}

OptionalText User::username() const
{
    return Prefs::getStringPrefForKey(kUsernameKey);
}

void User::setUsername(const OptionalText& name)
{
    storeText(name, kUsernameKey);
}

OptionalText User::accountID() const
{
    return Prefs::getStringPrefForKey(kAccountIdKey);
}

void User::setAccountID(const OptionalText& id)
{
    storeText(id, kAccountIdKey);
}

OptionalText User::deviceID() const
{
    return Prefs::getStringPrefForKey(kDeviceIdKey);
}

void User::setDeviceID(const OptionalText& id)
{
    storeText(id, kDeviceIdKey);
}

OptionalText User::userToken() const
{
    return Prefs::getStringPrefForKey(kTokenKey);
}

void User::setUserToken(const OptionalText& token)
{
    storeText(token, kTokenKey);
}

OptionalText User::ringbackAuthToken() const
{
    return Prefs::getStringPrefForKey(kRingbackAuthTokenKey);
}

void User::setRingbackAuthToken(const OptionalText& token)
{
    storeText(token, kRingbackAuthTokenKey);
}

OptionalText User::activePromo() const
{
    return Prefs::getStringPrefForKey(kActivePromoKey);
}

void User::setActivePromo(const OptionalText& promo)
{
    storeText(promo, kActivePromoKey);
}

bool User::loggedIn() const
{
    return Prefs::getBoolPrefForKey(kLoggedInKey);
}

void User::setLoggedIn(bool loggedIn)
{
    Prefs::setBoolPref(loggedIn, kLoggedInKey);
}

bool User::requiresLogin() const
{
    return Prefs::getBoolPrefForKey(kRequiresLoginKey);
}

void User::setRequiresLogin(bool required)
{
    Prefs::setBoolPref(required, kRequiresLoginKey);
}

bool User::explicitContent() const
{
    return Prefs::getBoolPrefForKey(kExplicitContentKey);
}

void User::setExplicitContent(bool allowed)
{
    Prefs::setBoolPref(allowed, kExplicitContentKey);
}

bool User::headlineNews() const
{
    return Prefs::getBoolPrefForKey(kHeadlineNewsKey);
}

void User::setHeadlineNews(bool on)
{
    Prefs::setBoolPref(on, kHeadlineNewsKey);
}

bool User::headlineSports() const
{
    return Prefs::getBoolPrefForKey(kHeadlineSportsKey);
}

void User::setHeadlineSports(bool on)
{
    Prefs::setBoolPref(on, kHeadlineSportsKey);
}

int User::accountTier() const
{
    return Prefs::getIntegerPrefForKey(kAccountTierKey);
}

void User::setAccountTier(int tier)
{
    Prefs::setIntegerPref(tier, kAccountTierKey);
}

int User::effectiveTier() const
{
    return Prefs::getIntegerPrefForKey(kEffectiveTierKey);
}

void User::setEffectiveTier(int tier)
{
    Prefs::setIntegerPref(tier, kEffectiveTierKey);
}

void User::setAccountID(const OptionalText& id, bool fromDisasterRecovery)
{
    setAccountID(id);
    setAccountIDFromDisasterRecovery(fromDisasterRecovery);
}

bool User::isAccountIDFromDisasterRecovery() const
{
    return Prefs::getBoolPrefForKey(kFromDisasterRecoveryKey);
}

void User::setAccountIDFromDisasterRecovery(bool fromDisasterRecovery)
{
    if (fromDisasterRecovery != isAccountIDFromDisasterRecovery())
        Prefs::setBoolPref(fromDisasterRecovery, kFromDisasterRecoveryKey);
}

unsigned User::trackSequenceCount() const
{
    return unsigned(Prefs::getIntegerPrefForKey(kTrackSequenceCountKey));
}

void User::setTrackSequenceCount(unsigned count)
{
    if (count != trackSequenceCount())
        Prefs::setIntegerPref(int(count), kTrackSequenceCountKey);
}

bool User::hasUnlimitedSkips() const
{
    return effectiveTier() >= kLowestTierWithUnlimitedSkips;
}

bool User::hasUnexpiredToken() const
{
    const QDateTime obtained = Prefs::getPrefForKey(kPrefWSTokenDate).toDateTime();
    return obtained.isValid() && std::chrono::abs(clock::since(obtained)) < kTokenLifetime;
}

int User::getTestGroupWithNumberOfGroups(int groups) const
{
    const auto number = quint64(integerOf(orEmpty(accountID())));
    return number == 0 || groups < 1 ? 0 : int(number % quint64(groups)) + 1;
}

} // namespace vzt::radio
