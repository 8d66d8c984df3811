#pragma once

#include "tools/newsroom/Newsroom.h"

/// How the radio service tells who is calling. Cookies and tokens describe themselves, so a listener's account outlives
/// the newsroom that made it.
namespace vzt::newsroom::radio {

/// On the platform clock, so advancing that expires a token.
inline constexpr Seconds kTokenLifetime = 2h;

using AccountHandler = std::function<Reply(const Request&, const QString& account)>;

/// Answers 401 without a live token, and 403 when the request names another account. A signed request is checked too.
Newsroom::Handler authorized(AccountHandler handler);

/// The refusal that a signature deserves: code 403 when it is wrong, and 412 when its time is far from the machine's.
/// The platform clock does not count here, which lets a test be a device that is set wrong.
std::optional<Reply> signatureRefusal(const Request& request);

/// The "Set-Cookie" value that signs `account` in, and the account of a request's cookie, if any.
QString accountCookie(const Request& request, const QString& account);
QString accountInCookie(const Request& request);
QString makeToken(const QString& account, Seconds lifetime = kTokenLifetime);

/// An XML document. The service's first line is always the declaration.
Reply document(const QString& xml, int status = 200);
/// An "ok" envelope around `body`, and a failed one whose HTTP status is its code too.
Reply envelope(const QString& body = {}, const QString& attributes = {});
Reply refusal(int code, const QString& message);

} // namespace vzt::newsroom::radio
