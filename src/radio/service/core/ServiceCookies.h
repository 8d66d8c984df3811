#pragma once

#include "platform/http/CookieJar.h"

/// The service knows the account by the cookie "A", which it sets, and the device by "B", which we do. Both live in the
/// shared jar, and "A" is saved across starts.
namespace vzt::radio::ServiceCookies {

/// Restores the saved cookie and adds "B".
void initializeCookies();
void addBCookie();

/// The first of that name among the cookies of the "www" host.
std::optional<http::Cookie> getCookie(const QString& name);
std::optional<http::Cookie> getACookie();
std::optional<http::Cookie> getSCookie();
void deleteACookie();
/// Empties the jar, for every domain, and forgets the saved cookie. "B" comes back.
void clearAllCookies();

void storeNeededCookies();
void restoreNeededCookies();
/// The cookies of the "www" host that have an expiry date.
void storeDebugCookies();
void restoreDebugCookies();
void restoreCookiesFromData(const QByteArray& data);

/// Never empty.
std::optional<QString> accountIdFromCookies();
/// For the log, which must not see their values.
QStringList namesOf(const QList<http::Cookie>& cookies);
/// Makes an address that no cache has seen.
QString getRandomString();

} // namespace vzt::radio::ServiceCookies
