/*
 * Builds the strings by which the client finds the service and presents itself to it: hosts, page
 * addresses, identifiers and user agents. Service hosts start from getDomain(), which prefers a
 * stored override to the configured production domain, and an empty host yields an empty address
 * all the way up. Identifiers come from the device. The permanent one is stored on first use and
 * read from the preferences afterwards, while the others are worked out at each call.
 */
#include "radio/base/settings/Settings.h"

#include "platform/foundation/Device.h"
#include "radio/base/device/DeviceInfo.h"
#include "radio/base/device/RQDeviceUniqueIdentifier.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/text/DrovellMiscUtil.h"

#include <algorithm>

namespace vzt::radio {
namespace {

QString deviceKind()
{
    // The idiom decides before the model does. Without a tablet idiom, an unknown, empty model
    // counts as an iPod.
    if (isTabletIdiom())
        return "iPad";
    return device::model().isEmpty() || device::model().contains("iPod") ? "iPod" : "iPhone";
}

/// Empty without a host, so that nothing is sent to a half-made address.
QString fillWithHost(const char* pattern, const QString& host)
{
    return host.isEmpty() ? QString() : stringWithFormat(pattern, {host});
}

} // namespace

QString Settings::getDomain() const
{
    return m_overrideDomain ? *m_overrideDomain : getProductionDomain();
}

QString Settings::hostInDomain(const char* pattern) const
{
    return fillWithHost(pattern, getDomain());
}

// Comes straight from the configuration, so overriding the domain does not move the images.
QString Settings::getImagesDomain() const
{
    return configuredValue("imagesHost");
}

QString Settings::getWordPressDomain() const
{
    // Only the staging domain has its own host here. Any other override still leads to the
    // production one.
    return fillWithHost("wp.%@", getDomain() == getStagingDomain() ? getStagingDomain() : getProductionDomain());
}

QString Settings::getProductionDomain() const
{
    return configuredValue("domain");
}

QString Settings::getStagingDomain() const
{
    return configuredValue("stagingDomain");
}

void Settings::setDomain(const QString& domain)
{
    // The production domain is held as "no override" and not by name, so a later change in the
    // configuration takes effect. Any other domain is stored and outlives a restart.
    m_overrideDomain = domain == getProductionDomain() ? std::nullopt : std::optional(domain);
    Prefs::setPref(m_overrideDomain ? domain : QVariant(), kPrefOverrideDomain);
}

QString Settings::webPageUrl(const char* path) const
{
    const QString host = configuredValue("webHost");
    const QString site = fillWithHost("http://%@", host.isEmpty() ? getWWWDomain() : host);
    // The path is added only to a real site; otherwise callers would get a bare path that does not
    // look empty.
    return site.isEmpty() ? site : site + path;
}

QString Settings::supportUrl() const
{
    return webPageUrl("/support/help/mobile/iphone");
}

QString Settings::termsUrl() const
{
    // Unlike the support page, the terms and privacy pages ignore "webHost" and follow the current
    // domain.
    return fillWithHost("http://%@/terms", getWWWDomain());
}

QString Settings::privacyUrl() const
{
    return fillWithHost("http://%@/privacy", getWWWDomain());
}

// Once stored, the identifier is returned as it is, even if the device later reports another one.
// The identity thus stays the same for as long as the preference is kept.
QString Settings::permanentId() const
{
    if (const auto stored = Prefs::getStringPrefForKey(kPrefPermanentUUID))
        return *stored;

    const QString identifier = RQDeviceUniqueIdentifier::getUniqueIdentifier();
    Prefs::setPref(identifier, kPrefPermanentUUID);
    RQ_INFO(Settings, "Setting new permanent ID (%@)", identifier);
    return identifier;
}

// Run by the constructor. It only logs a difference and changes nothing, and it does not create an
// identifier when none is stored.
void Settings::checkPermanentId() const
{
    const auto stored = Prefs::getStringPrefForKey(kPrefPermanentUUID);
    if (!stored)
        return;
    if (const QString identifier = RQDeviceUniqueIdentifier::getUniqueIdentifier(); identifier != *stored)
        RQ_ERROR(Settings, "Permanent ID(%@) does not match stored permanent ID(%@), using stored value.", identifier,
            *stored);
}

QString Settings::semiPermanentId() const
{
    return RQDeviceUniqueIdentifier::semiPermanentId();
}

QString Settings::clientLogID() const
{
    constexpr int kLength = 8;
    // Keeps the first 8 of the 32 digits: a short tag for logs that does not show the identifier
    // itself.
    return DrovellMiscUtil::md5LowerHexFromUTF8String(semiPermanentId()).left(kLength);
}

QString Settings::clientId() const
{
    // The underscore belongs to the optional part, so none is left hanging without it:
    // "dizar_en_3.0.39_APL001", or "dizar_en_3.0.39_APL001_x" for an application "x".
    const QString application = clientApplication.isEmpty() ? QString() : '_' + clientApplication;
    return stringWithFormat("%@_en_%@_%@%@", {clientName, clientVersion, clientDID, application});
}

std::optional<QString> Settings::carrier() const
{
    return getCarrierName();
}

// Underscores separate the fields of the user agent, so a value must not contain one: "My Phone_2"
// becomes "My-Phone-2".
QString Settings::safeUserAgentClientPartForString(QString text)
{
    return text.replace('_', '-').replace(' ', '-');
}

QString Settings::clientUserAgent() const
{
    const auto safe = &safeUserAgentClientPartForString;
    // clientId() is not passed through the replacement, because its underscores are separators
    // themselves. A missing carrier is sent as "unknown", which keeps the number of fields
    // constant.
    return stringWithFormat("##_%@_%@_%@_%@",
        {safe(hardwareModel()), safe(carrier().value_or("unknown")), safe(device::systemVersion()), clientId()});
}

QString Settings::nativeUserAgent() const
{
    return stringWithFormat("Mozilla/5.0 (%@; U; CPU iPhone OS %@ like Mac OS X; en-us) AppleWebKit/525.18.1 "
                            "(KHTML, like Gecko) Version/3.1.1 Mobile/5H11a Safari/525.20",
        {deviceKind(), device::systemVersion().replace('.', '_')});
}

bool Settings::isClientLaunchUrl(const QString& url) const
{
    return std::ranges::any_of(clientLaunchUris, [&](const QString& scheme) { return url.startsWith(scheme + "://"); });
}

ApplicationUIType Settings::defaultApplicationUIType() const
{
    return isTabletIdiom() ? ApplicationUIType::Tablet : ApplicationUIType::Phone;
}

ApplicationUIType Settings::currentApplicationUIType() const
{
    const ApplicationUIType forced = debugForcedApplicationUIType();
    return forced == ApplicationUIType::NotForced ? defaultApplicationUIType() : forced;
}

bool Settings::useV6() const
{
    // Phones use it unless the preference is stored as false; a missing preference counts as on.
    // With the tablet interface the preference is not even read.
    return currentApplicationUIType() == ApplicationUIType::Phone
        && (!Prefs::keyExists(kPrefUseV6) || Prefs::getBoolPrefForKey(kPrefUseV6));
}

QString Settings::customerSupportEmail() const
{
    return configuredValue("supportEmail");
}

QString Settings::replaceCommonStrings(QString text) const
{
    // The order of the steps does not matter for the names: the leading "$$" keeps "$$APP_NAME$$"
    // from matching inside "$$SIMPLE_APP_NAME$$". The text is a copy, so the caller's string stays
    // as it was.
    return text.replace("$$APP_NAME$$", stringAppName())
        .replace("$$SIMPLE_APP_NAME$$", stringAppNameSimple())
        .replace("$$TWITTER_APP_TAG$$", stringTwitterAppTag())
        .replace("$$PREMIUM_RADIO_NAME$$", stringPremiumRadioName())
        .replace("$$PLUS_RADIO_NAME$$", stringPlusRadioName())
        .replace("$$BASIC_RADIO_NAME$$", stringBasicRadioName())
        .replace("$$SIMPLE_COMPANY_NAME$$", stringSimpleCompanyName())
        .replace("$$COMPANY_NAME$$", stringCompanyName())
        .replace("$$SUPPORT_EMAIL$$", customerSupportEmail());
}

} // namespace vzt::radio
