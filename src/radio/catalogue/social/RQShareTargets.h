#pragma once

#include "radio/catalogue/core/CatalogueItem.h"

namespace vzt::radio {

/// Takes items to share. By default it ignores them.
class RQSocialNetworkShare {
public:
    virtual ~RQSocialNetworkShare() = default;

    virtual void shareObject(const std::shared_ptr<RQPlayable>& object) { }
    virtual void shareStation(const std::shared_ptr<RQStation>& station) { }
    virtual void sharePlaylist(const std::shared_ptr<RQPlaylist>& playlist) { }
    virtual void shareAlbum(const std::shared_ptr<RQAlbum>& album) { }
};

/// A place that the listener can share to.
class RQShareTarget : public Object, public RQSocialNetworkShare { };
class RQShareTarget_Email : public RQShareTarget { };
class RQShareTarget_SMS : public RQShareTarget { };

/// A network that the service posts to on the listener's behalf.
class RQShareTarget_ServerSocialNetwork : public RQShareTarget {
public:
    RQShareTarget_ServerSocialNetwork(QString name, QString displayName, bool hasAccount);

    QString configPageShort() const;
    /// The page where the listener connects an account.
    QString configurationUrl() const;

    QString name;
    QString displayName;
    bool hasAccount;
};

/// A network that the device posts to itself.
class RQShareTarget_EmbeddedSocialNetwork : public RQShareTarget {
public:
    explicit RQShareTarget_EmbeddedSocialNetwork(std::shared_ptr<RQSocialNetworkShare> network);

    void shareObject(const std::shared_ptr<RQPlayable>& object) override;
    void shareStation(const std::shared_ptr<RQStation>& station) override;
    void sharePlaylist(const std::shared_ptr<RQPlaylist>& playlist) override;
    void shareAlbum(const std::shared_ptr<RQAlbum>& album) override;

    std::shared_ptr<RQSocialNetworkShare> network;
};

/// All of the listener's share targets.
class RQShareTargets : public Object {
public:
    using ServerNetwork = std::shared_ptr<RQShareTarget_ServerSocialNetwork>;

    /// Forgets what came from the service.
    void clear();
    void addServerSocialNetworkTarget(ServerNetwork target) { serverNetworks.push_back(std::move(target)); }
    void addEmbeddedSocialNetworkTarget(std::shared_ptr<RQShareTarget_EmbeddedSocialNetwork> target);
    int countServerSocialNetworkTargets() const { return int(serverNetworks.size()); }
    int countEmbeddedSocialNetworkTargets() const { return int(embeddedNetworks.size()); }
    ServerNetwork getNetworkByName(const QString& name) const;
    /// Appends the other's server networks.
    void copySocialNetworks(const RQShareTargets& other);

    std::vector<ServerNetwork> serverNetworks;
    ListOf<RQShareTarget_EmbeddedSocialNetwork> embeddedNetworks;
    const ListOf<RQShareTarget_Email> emailTargets{make<RQShareTarget_Email>()};
    const ListOf<RQShareTarget_SMS> smsTargets{make<RQShareTarget_SMS>()};
    /// The server networks came from a successful answer.
    bool loaded = false;
};

} // namespace vzt::radio
