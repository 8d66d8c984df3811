#pragma once

#include "radio/catalogue/stations/TalkStationDefinition.h"

namespace vzt::radio {

/// The hosts of the talk shows, in memory only. Each change posts `kNotifyStationListingChanged`.
class RQKHostsManager : public Object {
public:
    static RQKHostsManager& defaultManager() { return sharedInstanceOf<RQKHostsManager>(); }

    const ListOf<RQHost>& hosts() const { return m_hosts; }
    void populateHosts(ListOf<RQHost> hosts);
    void clear() { populateHosts({}); }

    /// The first that fits, or null.
    std::shared_ptr<RQHost> hostForId(const QString& hostId) const;
    std::shared_ptr<RQHost> hostForStation(const CatalogueItem* station) const;

private:
    ListOf<RQHost> m_hosts;
};

} // namespace vzt::radio
