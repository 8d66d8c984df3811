/*
 * Keeps two kinds of networks apart: those that the service posts to, which can be cleared and
 * loaded again, and embedded ones, which pass each shared item on to a wrapped handler. For the
 * former it also builds the address of the page where an account is set up.
 */
#include "radio/catalogue/social/RQShareTargets.h"

#include "radio/base/settings/Settings.h"
#include "radio/base/text/Format.h"
#include "radio/base/text/Strings.h"
#include "radio/catalogue/core/CatalogueAccount.h"

namespace vzt::radio {

RQShareTarget_ServerSocialNetwork::RQShareTarget_ServerSocialNetwork(QString name, QString displayName, bool hasAccount)
    : name(std::move(name))
    , displayName(std::move(displayName))
    , hasAccount(hasAccount)
{
}

QString RQShareTarget_ServerSocialNetwork::configPageShort() const
{
    // The comparison is exact, so "Twitter" with a capital gets the general page.
    if (name == u"twitter")
        return "MobileTwitter.do";
    return name == u"facebook" ? "MobileFacebook.do" : "MobileSocialNetworking.do";
}

QString RQShareTarget_ServerSocialNetwork::configurationUrl() const
{
    const Settings& settings = Settings::sharedSettings();
    QString url = stringWithFormat("https://%@/acctmgmt/mobile/%@", {settings.getStoreDomain(), configPageShort()});
    url = stringByAppendingUrlParam(url, "skin", "mobile");
    url = stringByAppendingUrlParam(url, "site", settings.appSiteId);
    return stringByAppendingUrlParam(url, "ws", orEmpty(CatalogueAccount::userToken()));
}

RQShareTarget_EmbeddedSocialNetwork::RQShareTarget_EmbeddedSocialNetwork(std::shared_ptr<RQSocialNetworkShare> network)
    : network(std::move(network))
{
}

void RQShareTarget_EmbeddedSocialNetwork::shareObject(const std::shared_ptr<RQPlayable>& object)
{
    // Without a network the item is silently dropped, here and in the three methods below.
    if (network)
        network->shareObject(object);
}

void RQShareTarget_EmbeddedSocialNetwork::shareStation(const std::shared_ptr<RQStation>& station)
{
    if (network)
        network->shareStation(station);
}

void RQShareTarget_EmbeddedSocialNetwork::sharePlaylist(const std::shared_ptr<RQPlaylist>& playlist)
{
    if (network)
        network->sharePlaylist(playlist);
}

void RQShareTarget_EmbeddedSocialNetwork::shareAlbum(const std::shared_ptr<RQAlbum>& album)
{
    if (network)
        network->shareAlbum(album);
}

void RQShareTargets::clear()
{
    // The embedded, email and SMS targets stay, as they do not depend on an answer of the service.
    serverNetworks.clear();
    loaded = false;
}

void RQShareTargets::addEmbeddedSocialNetworkTarget(std::shared_ptr<RQShareTarget_EmbeddedSocialNetwork> target)
{
    embeddedNetworks.push_back(std::move(target));
}

RQShareTargets::ServerNetwork RQShareTargets::getNetworkByName(const QString& name) const
{
    const auto found = std::ranges::find(serverNetworks, name, &RQShareTarget_ServerSocialNetwork::name);
    // The first match wins, since adding does not look for duplicates.
    return found == serverNetworks.end() ? nullptr : *found;
}

void RQShareTargets::copySocialNetworks(const RQShareTargets& other)
{
    // The loop runs over a copy because `other` may be this object, and appending to a vector
    // while iterating over it would invalidate the iterators. The targets themselves are shared,
    // and `loaded` is not taken over.
    for (const auto& target : std::vector(other.serverNetworks))
        addServerSocialNetworkTarget(target);
}

} // namespace vzt::radio
