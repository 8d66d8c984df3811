#pragma once

#include "platform/foundation/Url.h"

#include <QDateTime>
#include <QList>
#include <QVariantMap>

#include <mutex>
#include <optional>

namespace vzt::http {

struct Cookie {
    QString name;
    QString value;
    /// With a leading dot it also covers every subdomain.
    QString domain;
    QString path = QStringLiteral("/");
    std::optional<QDateTime> expires;
    bool isSecure = false;
    /// The port that set it, when that is not the usual one of its scheme. Another port may be another server, so a
    /// cookie goes back only to its own port; one without goes to the usual ports alone, between which a site moves
    /// its reader from plain to encrypted pages.
    std::optional<int> port;

    /// Nothing when the field is malformed or names a domain that `origin` may not speak for.
    static std::optional<Cookie> parse(const QString& field, const Url& origin);

    /// As a dictionary for archives and property lists: "Name", "Value", "Domain", "Path", "Expires", "Secure" and
    /// "Port".
    QVariantMap properties() const;
    static std::optional<Cookie> fromProperties(const QVariantMap& properties);

    bool operator==(const Cookie&) const = default;
};

/// The cookies of every connection, in memory: whoever needs one after a restart archives it. Safe on any thread.
class CookieJar {
public:
    static CookieJar& shared();

    QList<Cookie> cookies() const;
    QList<Cookie> cookiesForUrl(const Url& url) const;
    /// Replaces the cookie of the same name, domain, path and port.
    void setCookie(const Cookie& cookie);
    void deleteCookie(const Cookie& cookie);

    /// The value of a "Cookie" header.
    static QString headerValue(const QList<Cookie>& cookies);

private:
    mutable std::mutex m_mutex;
    QList<Cookie> m_cookies;
};

} // namespace vzt::http
