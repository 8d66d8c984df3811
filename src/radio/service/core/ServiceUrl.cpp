/*
 * Builds an address step by step in one string, starting from a host that the settings name. The
 * methods return the object itself, so calls can be chained, and the text grows in the order of
 * the calls. Nothing reorders it: segments have to come before parameters. Once a segment has
 * spoilt the address, later calls do not mend it.
 */
#include "radio/service/core/ServiceUrl.h"

#include "radio/base/settings/Settings.h"
#include "radio/base/text/Strings.h"
#include "radio/service/User.h"

#include <QUrl>

namespace vzt::radio {

namespace {

/// Without a host, the path's first segment must not be taken for one.
ServiceUrl onHost(const char* scheme, const QString& host, const QString& path)
{
    return ServiceUrl(host.isEmpty() ? path : scheme + host + path);
}

} // namespace

ServiceUrl ServiceUrl::www(const QString& path)
{
    return onHost("http://", Settings::sharedSettings().getWWWDomain(), path);
}

ServiceUrl ServiceUrl::secureWww(const QString& path)
{
    return onHost("https://", Settings::sharedSettings().getWWWDomain(), path);
}

ServiceUrl ServiceUrl::side(const QString& path)
{
    return onHost("http://", Settings::sharedSettings().getSideDomain(), path);
}

ServiceUrl ServiceUrl::secureStore(const QString& path)
{
    return onHost("https://", Settings::sharedSettings().getStoreDomain(), path);
}

ServiceUrl::ServiceUrl(QString url)
    : m_url(std::move(url))
{
}

ServiceUrl& ServiceUrl::segment(const QString& text)
{
    // Percent-encoding leaves dots as they are, so these two cannot be made harmless by escaping
    // and are flagged instead. Other text is escaped, slashes included: "a b/c" becomes
    // "/a%20b%2Fc".
    m_isSpoilt |= text == u"." || text == u"..";
    return literal('/' + QString::fromLatin1(QUrl::toPercentEncoding(text, ":@,")));
}

ServiceUrl& ServiceUrl::segments(const QString& path)
{
    // Empty parts are kept, so "a//b" gives "/a//b" and an empty path gives "/".
    for (const QString& text : path.split('/'))
        segment(text);
    return *this;
}

ServiceUrl& ServiceUrl::literal(const QString& text)
{
    m_url += text;
    return *this;
}

ServiceUrl& ServiceUrl::param(const QString& name, const QString& value)
{
    m_url = stringByAppendingUrlParam(m_url, name, value);
    return *this;
}

ServiceUrl& ServiceUrl::param(const QString& name, qint64 value)
{
    return param(name, QString::number(value));
}

ServiceUrl& ServiceUrl::nonEmptyParam(const QString& name, const QString& value)
{
    return value.isEmpty() ? *this : param(name, value);
}

ServiceUrl& ServiceUrl::query(const QString& pairs)
{
    m_url = stringByAppendingQueryString(m_url, pairs);
    return *this;
}

ServiceUrl& ServiceUrl::appendAudienceParams()
{
    const User& user = User::sharedUser();
    // The territory is left out while it is unknown, but "explicit" is sent every time.
    return nonEmptyParam("territory", orEmpty(user.countryCalculated)).param("explicit", user.explicitContent());
}

ServiceUrl& ServiceUrl::appendSearchParams()
{
    return appendAudienceParams().appendStoreParams().param("newsearch", 1);
}

ServiceUrl& ServiceUrl::appendXsltParams()
{
    const Settings& settings = Settings::sharedSettings();
    // The same site id goes out twice, as "partner" and as "site"; if it is empty, both are left
    // out.
    appendAudienceParams().nonEmptyParam("partner", settings.appSiteId).appendStoreParams();
    // Only a domain other than the production one has to be named.
    if (!settings.isUsingProductionDomain())
        nonEmptyParam("domain", settings.getWWWDomain());
    return param("stubs", 1).param("live", 1).nonEmptyParam("client", settings.clientId());
}

ServiceUrl& ServiceUrl::appendStoreParams()
{
    return nonEmptyParam("site", Settings::sharedSettings().appSiteId);
}

} // namespace vzt::radio
