/*
 * Turns "Set-Cookie" fields into cookies, keeps them in one process-wide list and picks those that
 * belong to a request. `Cookie::parse` fills gaps from the address that sent the field and refuses
 * foreign domains; `setCookie` then stores the result over any cookie of the same identity. On the
 * way out, `cookiesForUrl` filters the copy made by `cookies`, and `headerValue` joins what is
 * left. One mutex guards the list, and expired cookies stay hidden in it until the next
 * `setCookie` drops them.
 */
#include "platform/http/CookieJar.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/Numbers.h"

#include <QHostAddress>

#include <curl/curl.h>

namespace vzt::http {
namespace {

bool domainCovers(const QString& domain, const QString& host)
{
    if (!domain.startsWith('.'))
        return host.compare(domain, Qt::CaseInsensitive) == 0;
    return ('.' + host).endsWith(domain, Qt::CaseInsensitive);
}

bool maySpeakFor(const QString& host, const QString& domain)
{
    const bool isItself = ('.' + host).compare(domain, Qt::CaseInsensitive) == 0;
    return isItself || (domainCovers(domain, host) && domain.count('.') > 1 && QHostAddress(host).isNull());
}

// "/docs" covers "/docs" and "/docs/a", but not "/docsearch".
bool pathCovers(const QString& cookiePath, const QString& path)
{
    return path == cookiePath || (path + '/').startsWith(cookiePath.endsWith('/') ? cookiePath : cookiePath + '/');
}

/// Nothing for the usual port of the address's scheme, written or not.
std::optional<int> unusualPortOf(const Url& url)
{
    constexpr int kPlainPort = 80;
    constexpr int kSecurePort = 443;
    const int usual = url.scheme().compare("https", Qt::CaseInsensitive) == 0 ? kSecurePort : kPlainPort;
    const auto port = url.port();
    // An absent port differs from `usual` and is returned as it is, so it too gives nothing.
    return port == usual ? std::nullopt : port;
}

bool hasExpired(const Cookie& cookie)
{
    // A cookie without a date does not expire here.
    return cookie.expires && *cookie.expires <= clock::now();
}

// Value, expiry and `isSecure` are no part of the identity, so a cookie that differs only in these
// replaces the old one.
bool takesPlaceOf(const Cookie& one, const Cookie& other)
{
    return one.name == other.name && one.path == other.path && one.port == other.port
        && one.domain.compare(other.domain, Qt::CaseInsensitive) == 0;
}

// "/a/b.html" gives "/a"; "/index.html" and an empty path give "/".
QString defaultPath(const Url& origin)
{
    const QString path = origin.encodedPath();
    return path.lastIndexOf('/') > 0 ? path.left(path.lastIndexOf('/')) : QStringLiteral("/");
}

// Only the first "=" splits: "id=a=b" gives "id" and "a=b". Without one the second half is empty.
std::pair<QString, QString> splitPair(const QString& text)
{
    return {text.section('=', 0, 0).trimmed(), text.section('=', 1).trimmed()};
}

} // namespace

std::optional<Cookie> Cookie::parse(const QString& field, const Url& origin)
{
    QStringList pieces = field.split(';');
    Cookie cookie{.domain = origin.host().toLower(), .path = defaultPath(origin), .port = unusualPortOf(origin)};
    if (!pieces.first().contains('='))
        return std::nullopt;
    std::tie(cookie.name, cookie.value) = splitPair(pieces.takeFirst());

    std::optional<int> maximumAge;
    for (const QString& piece : pieces) {
        const auto [written, value] = splitPair(piece);
        const QString attribute = written.toLower();
        if (attribute == "domain" && !value.isEmpty()) {
            // The dot marks a domain that was named and so covers subdomains; the default, the
            // bare host, covers itself alone.
            cookie.domain = (value.startsWith('.') ? value : '.' + value).toLower();
            if (!maySpeakFor(origin.host(), cookie.domain))
                return std::nullopt;
        } else if (attribute == "path" && value.startsWith('/')) {
            cookie.path = value;
        } else if (attribute == "secure") {
            cookie.isSecure = true;
        } else if (attribute == "max-age") {
            maximumAge = intValue(value);
        } else if (attribute == "expires") {
            if (const time_t seconds = curl_getdate(qPrintable(value), nullptr); seconds != -1)
                cookie.expires = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
        }
    }
    // Applied after the loop so that "max-age" wins over "expires" in whichever order they came.
    // An age of 0 expires at once.
    if (maximumAge)
        cookie.expires = clock::now().addSecs(*maximumAge);
    return cookie.name.isEmpty() ? std::nullopt : std::optional(cookie);
}

QVariantMap Cookie::properties() const
{
    QVariantMap map{{"Name", name}, {"Value", value}, {"Domain", domain}, {"Path", path}, {"Secure", isSecure}};
    if (expires)
        map.insert("Expires", *expires);
    if (port)
        map.insert("Port", *port);
    return map;
}

std::optional<Cookie> Cookie::fromProperties(const QVariantMap& properties)
{
    Cookie cookie{
        .name = properties["Name"].toString(),
        .value = properties["Value"].toString(),
        .domain = properties["Domain"].toString(),
        .path = properties.value("Path", "/").toString(),
        .isSecure = boolOf(properties["Secure"]),
    };
    if (const QDateTime expires = properties["Expires"].toDateTime(); expires.isValid())
        cookie.expires = expires;
    bool isPort = false;
    if (const int port = properties["Port"].toInt(&isPort); isPort && port > 0)
        cookie.port = port;
    // There is no origin to take a domain from here, so one must be given.
    return cookie.name.isEmpty() || cookie.domain.isEmpty() ? std::nullopt : std::optional(cookie);
}

CookieJar& CookieJar::shared()
{
    // Never deleted, so threads still running at exit can use it.
    static auto& jar = *new CookieJar;
    return jar;
}

QList<Cookie> CookieJar::cookies() const
{
    // Copied cookie by cookie under the lock: a copy of the whole list would share its storage with the jar, and
    // the copy's first change would then read that storage while another thread writes to it.
    const std::lock_guard lock(m_mutex);
    QList<Cookie> current;
    current.reserve(m_cookies.size());
    for (const Cookie& cookie : m_cookies) {
        if (!hasExpired(cookie))
            current.append(cookie);
    }
    return current;
}

QList<Cookie> CookieJar::cookiesForUrl(const Url& url) const
{
    QList<Cookie> found = cookies();
    found.removeIf([&](const Cookie& cookie) {
        return !domainCovers(cookie.domain, url.host()) || !pathCovers(cookie.path, url.encodedPath())
            || (cookie.isSecure && url.scheme().toLower() != "https") || cookie.port != unusualPortOf(url);
    });
    // Longest path first; cookies with paths of equal length keep the jar's order.
    std::ranges::stable_sort(found, std::greater(), [](const Cookie& cookie) { return cookie.path.size(); });
    return found;
}

void CookieJar::setCookie(const Cookie& cookie)
{
    const std::lock_guard lock(m_mutex);
    // A cookie that has already expired still removes its predecessor, and `cookies` then hides
    // it: this is how a server deletes one.
    m_cookies.removeIf([&](const Cookie& other) { return takesPlaceOf(cookie, other) || hasExpired(other); });
    m_cookies.append(cookie);
}

void CookieJar::deleteCookie(const Cookie& cookie)
{
    const std::lock_guard lock(m_mutex);
    m_cookies.removeIf([&](const Cookie& other) { return takesPlaceOf(cookie, other); });
}

QString CookieJar::headerValue(const QList<Cookie>& cookies)
{
    QStringList pairs;
    for (const Cookie& cookie : cookies)
        pairs.append(cookie.name + '=' + cookie.value);
    return pairs.join("; ");
}

} // namespace vzt::http
