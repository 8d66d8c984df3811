/*
 * Answers the radio service's start-up and account requests. A device gets its settings, then an
 * account cookie from `credential`, and trades that cookie in `token` for the token that
 * `authorized` asks for on the routes that concern an account. No account is stored here: the
 * cookie and token carry its number, and the replies differ between accounts only by that number.
 */
#include "platform/foundation/Xml.h"
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"
#include "tools/newsroom/radio/RadioDesk.h"

#include <QRandomGenerator>

namespace vzt::newsroom::radio {

namespace {

constexpr int kLowestAccountId = 100'000'000;

/// Asked for before there is an account, so without a token.
Reply settings(const Request& request)
{
    const auto root = xml::Element::parse(request.body);
    if (request.method != "POST" || !root || !root->child("deviceprofile"))
        return refusal(400, "No device profile");
    return document(R"(<Settings>
  <ads><banner present="0"/><video present="0"/></ads>
  <session><aysl anon="2" basic="4" plus="8" premium="8"/><login allowAnon="true"/></session>
  <preferences><prefetching allow="true" default="true"/></preferences>
</Settings>)");
}

Reply credential(const Request& request)
{
    if (!request.isSecure || !request.header("Cookie").contains("B="))
        return refusal(400, "Needs HTTPS and the device's cookie");
    // The upper bound is exclusive, so numbers run from 100,000,000 to 199,999,999 and have nine
    // digits. They are drawn at random and not recorded.
    const int account = QRandomGenerator::global()->bounded(kLowestAccountId, 2 * kLowestAccountId);
    Reply reply = envelope();
    reply.headers.append({"Set-Cookie", accountCookie(request, QString::number(account))});
    return reply;
}

Reply token(const Request& request)
{
    if (!request.isSecure)
        return refusal(400, "Needs HTTPS");
    if (const auto refused = signatureRefusal(request))
        return *refused;
    const QString account = accountInCookie(request);
    // The empty check matters when the cookie and `aid` are both absent, since two empty strings
    // would compare equal.
    if (account.isEmpty() || account != request.query.value("aid"))
        return refusal(401, "Not signed in to that account");

    // A `ti` of 60 gives a token for one minute. Text that is not a number counts as 0, which
    // makes a token that has already expired.
    const Seconds lifetime = request.query.contains("ti") ? Seconds(request.query["ti"].toInt()) : kTokenLifetime;
    return envelope("<WSToken>" + makeToken(account, lifetime) + "</WSToken>", R"(tier="1" explicit="0")");
}

QString policyXml(const QString& account)
{
    return QString("<userpolicy><aid>%1</aid><tier>1</tier><dayscreated>0</dayscreated><ag>34</ag>"
                   R"(<location account="US" calculated="US"/></userpolicy>)")
        .arg(account);
}

Reply policy(const Request&, const QString& account)
{
    return document(policyXml(account));
}

Reply flags(const Request& request, const QString& account)
{
    // `authorized` compares only an account named in the query, so the one in the path is checked
    // here.
    if (request.path.section('/', -1) != account)
        return refusal(403, "Another account's token");
    return document(R"(<Account explicit="false" headlinenews="on" headlinesports="off"/>)");
}

Reply userContent(const Request&, const QString& account)
{
    QString listed;
    for (const Station& station : stations())
        listed += stationXml(station, account);
    return envelope(QString(R"(<User>%1<counts genreStations="%2"/></User><Stations>)"
                            R"(<Category name="News" sid="news" id="1">%3</Category>)"
                            R"(<Categories><Category name="News" sid="news" id="1"/></Categories></Stations>)")
                        .arg(policyXml(account), QString::number(stations().size()), listed));
}

Reply recents(const Request&, const QString& account)
{
    return document("<RecentlyPlayed>" + stationXml(stations().front(), account) + "</RecentlyPlayed>");
}

} // namespace

void serveAccounts(Newsroom& newsroom)
{
    // The first three handlers are registered bare because they run before the device holds a
    // token. The `authorized` ones receive the account that was read from the token.
    newsroom.route("/wsv1/player/simplesettings", settings);
    newsroom.route("/wsv1/auth/credential", credential);
    newsroom.route("/wsv1/auth/wstoken2", token);
    newsroom.route("/wsv1/userpolicy", authorized(policy));
    newsroom.route("/wsv1/account/*", authorized(flags));
    newsroom.route("/xslte/userContent", authorized(userContent));
    newsroom.route("/wsv1/recentlyplayed/*", authorized(recents));
    newsroom.serve("/beacon/*", {});
    newsroom.serve("/bbu/post", {"OK"});
}

} // namespace vzt::newsroom::radio
