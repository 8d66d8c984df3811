/*
 * Looks up, saves and restores cookies in the shared jar. Lookups by name go through the cookies
 * that the jar would send to the "www" host, so a cookie of another host is not found. Saving
 * turns cookies into property maps and archives the list under a preference key; restoring decodes
 * it and puts the cookies back in the jar. The account id is decoded from the value of "A".
 */
#include "radio/service/core/ServiceCookies.h"

#include "platform/foundation/Clock.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Base64.h"
#include "radio/catalogue/core/Fields.h"
#include "radio/service/core/ServiceUrl.h"

#include <QRandomGenerator>

namespace vzt::radio::ServiceCookies {

namespace {

using http::Cookie;

http::CookieJar& jar()
{
    return http::CookieJar::shared();
}

QList<Cookie> serviceCookies()
{
    return jar().cookiesForUrl(Url(ServiceUrl::www({})));
}

void store(const QList<Cookie>& cookies, const QString& key)
{
    QVariantList list;
    for (const Cookie& cookie : cookies)
        list.append(cookie.properties());
    // If archiving fails, the value saved earlier stays. An empty list is still written, which is
    // how a saved cookie gets forgotten.
    if (const auto data = archive::toData(list))
        Prefs::setPref(*data, key);
}

void restore(const QString& key)
{
    if (const QVariant data = Prefs::getPrefForKey(key); data.isValid())
        restoreCookiesFromData(data.toByteArray());
}

void logMissingACookie()
{
    RQ_INFO(StreamingService, "Getting account id - no A cookie found!");
    RQ_INFO(StreamingService, "All cookies <%@>", namesOf(jar().cookies()));
    RQ_INFO(StreamingService, "Set to accept all cookies");
    RQ_INFO(StreamingService, "Domain cookies <%@>", namesOf(serviceCookies()));
    for (const Cookie& cookie : serviceCookies())
        RQ_INFO(StreamingService, "Cookie <%@> -> <%@>", cookie.name, "[REDACTED]");
}

} // namespace

void initializeCookies()
{
    restoreNeededCookies();
    addBCookie();
}

void addBCookie()
{
    const Settings& settings = Settings::sharedSettings();
    // Without a service in the settings there is no domain to set it for. The leading dot offers
    // the cookie to the domain's subdomains as well, "www" among them.
    if (settings.hasService())
        jar().setCookie({.name = "B", .value = settings.semiPermanentId(), .domain = '.' + settings.getDomain()});
}

std::optional<Cookie> getCookie(const QString& name)
{
    const QList<Cookie> cookies = serviceCookies();
    const auto found = std::ranges::find(cookies, name, &Cookie::name);
    return found == cookies.end() ? std::nullopt : std::optional(*found);
}

std::optional<Cookie> getACookie()
{
    return getCookie("A");
}

std::optional<Cookie> getSCookie()
{
    return getCookie("S");
}

void deleteACookie()
{
    if (const auto cookie = getACookie())
        jar().deleteCookie(*cookie);
}

void clearAllCookies()
{
    for (const Cookie& cookie : jar().cookies())
        jar().deleteCookie(cookie);
    // This must follow the deletion: "A" is no longer found, so an empty list replaces the saved
    // one. "B" is added last, or the loop would have removed it too.
    storeNeededCookies();
    addBCookie();
}

void storeNeededCookies()
{
    const auto cookie = getACookie();
    store(cookie ? QList{*cookie} : QList<Cookie>(), kPrefSessionCookies);
}

void restoreNeededCookies()
{
    restore(kPrefSessionCookies);
}

void storeDebugCookies()
{
    QList<Cookie> cookies = serviceCookies();
    // A cookie without an expiry date lasts only for a session, so it is left out.
    cookies.removeIf([](const Cookie& cookie) { return !cookie.expires; });
    store(cookies, kPrefDebugCookies);
}

void restoreDebugCookies()
{
    restore(kPrefDebugCookies);
}

void restoreCookiesFromData(const QByteArray& data)
{
    const QVariant list = archive::fromData(data);
    if (list.typeId() != QMetaType::QVariantList)
        return;

    QStringList names;
    for (const QVariant& properties : list.toList()) {
        // An entry that does not make a cookie is skipped, and the rest are still restored.
        if (const auto cookie = Cookie::fromProperties(properties.toMap())) {
            jar().setCookie(*cookie);
            names.append(cookie->name);
        }
    }
    RQ_INFO(StreamingService, "Restored cookies: %@", names);
}

std::optional<QString> accountIdFromCookies()
{
    const auto cookie = getACookie();
    if (!cookie) {
        logMissingACookie();
        return std::nullopt;
    }
    if (cookie->value.isEmpty()) {
        RQ_ERROR(StreamingService, "Unable to get value from A Cookie %@", cookie->name);
        return std::nullopt;
    }
    // A value that decodes to no text counts as no account, which keeps the result from ever being
    // empty.
    if (auto id = Base64::decodeToString(cookie->value, true); hasText(id))
        return id;
    RQ_ERROR(StreamingService, "Unable to decode A cookie %@ - %@", "[REDACTED]", cookie->name);
    return std::nullopt;
}

QStringList namesOf(const QList<Cookie>& cookies)
{
    QStringList names;
    for (const Cookie& cookie : cookies)
        names.append(cookie.name);
    return names;
}

QString getRandomString()
{
    // Whole seconds, a dot and a random 32-bit number, such as "1700000000.305419896". The random
    // part tells apart two calls within one second.
    return stringWithFormat("%d.%u", {qint64(clock::secondsSince1970()), QRandomGenerator::global()->generate()});
}

} // namespace vzt::radio::ServiceCookies
