/*
 * Decides whether a radio request may proceed, and wraps replies in XML. `authorized` puts the
 * token, account and signature checks in front of a handler. Tokens and signatures both end in a
 * SHA-1 digest over the client key and a text, so checking one means computing it again and not
 * looking it up.
 */
#include "tools/newsroom/radio/Gate.h"

#include "tools/newsroom/radio/RadioDesk.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace vzt::newsroom::radio {

namespace {

constexpr qint64 kSignatureToleranceSeconds = 300;
// Stands in for Base64's equals sign in a cookie. It can be turned back because Base64 itself uses
// no full stop.
constexpr char kCookiePadding = '.';

QString digestOf(const QString& text)
{
    return QCryptographicHash::hash(QByteArray::fromHex(kClientKey) + text.toLatin1(), QCryptographicHash::Sha1)
        .toHex();
}

QString sealedToken(const QString& account, qint64 expiry)
{
    // The account must hold no hyphen, since `accountInToken` splits there. The "token " prefix
    // sets these digests apart from those of signed queries.
    const QString claims = account + '-' + QString::number(expiry);
    return claims + '-' + digestOf("token " + claims);
}

/// Empty for a token that is forged or has expired.
QString accountInToken(const QString& token)
{
    const QString account = token.section('-', 0, 0);
    const qint64 expiry = token.section('-', 1, 1).toLongLong();
    // Rebuilding the whole token catches a change to any of its parts. At the very second of its
    // expiry a token no longer counts.
    return token == sealedToken(account, expiry) && clock::secondsSince1970() < double(expiry) ? account : QString();
}

QString response(const QString& attributes, const QString& body)
{
    return QString(R"(<Response stime="%1" %2>%3</Response>)")
        .arg(QString::number(QDateTime::currentSecsSinceEpoch()), attributes, body);
}

} // namespace

Newsroom::Handler authorized(AccountHandler handler)
{
    return [handler = std::move(handler)](const Request& request) {
        const QString account = accountInToken(request.header("Drovell-Authorization"));
        if (account.isEmpty())
            return refusal(401, "No valid token");
        // `aid` is preferred to `acctId`. With neither, the token's own account stands in and the
        // check passes.
        if (request.query.value("aid", request.query.value("acctId", account)) != account)
            return refusal(403, "Another account's token");
        if (request.query.contains("vad") || request.query.contains("sh")) {
            if (const auto refused = signatureRefusal(request))
                return *refused;
        }
        return handler(request, account);
    };
}

std::optional<Reply> signatureRefusal(const Request& request)
{
    // The digest covers the query's text, so the order and spelling of parameters count, and
    // nothing may follow the digest. A query without `sh` fails the comparison too.
    const QString query = request.target.section('?', 1);
    const QString covered = query.section("&sh=", 0, 0);
    if (!covered.endsWith("&ki=4&si=1") || query != covered + "&sh=" + digestOf(covered))
        return refusal(403, "Bad signature");

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 signedAt = request.query.value("ts").toLongLong();
    // Both ends are allowed: when it is 1000, times from 700 to 1300 pass. A missing `ts` reads as
    // 0 and is stale.
    if (signedAt < now - kSignatureToleranceSeconds || signedAt > now + kSignatureToleranceSeconds)
        return refusal(412, "Stale signature");
    return std::nullopt;
}

QString accountCookie(const Request& request, const QString& account)
{
    const QString domain = request.header("Host").section('.', 1);
    return QString("A=%1; Domain=.%2; Path=/").arg(account.toUtf8().toBase64().replace('=', kCookiePadding), domain);
}

QString accountInCookie(const Request& request)
{
    const QString value = QRegularExpression("(?:^|; *)A=([^;]*)").match(request.header("Cookie")).captured(1);
    return QByteArray::fromBase64(value.toLatin1().replace(kCookiePadding, '='));
}

QString makeToken(const QString& account, Seconds lifetime)
{
    return sealedToken(account, qint64(clock::secondsSince1970() + lifetime.count()));
}

Reply document(const QString& xml, int status)
{
    return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + xml.toUtf8(), "text/xml", status};
}

Reply envelope(const QString& body, const QString& attributes)
{
    return document(response(R"(status="ok" code="200" )" + attributes, body));
}

Reply refusal(int code, const QString& message)
{
    return document(response(QString(R"(status="fail" code="%1" msg="%2")").arg(code).arg(message), {}), code);
}

} // namespace vzt::newsroom::radio
