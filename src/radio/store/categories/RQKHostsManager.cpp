/*
 * Keeps the current list of hosts, replaced as a whole, and finds a host by a linear search on its
 * id or its stations.
 */
#include "radio/store/categories/RQKHostsManager.h"

#include "radio/base/bus/Notifications.h"
#include "radio/catalogue/stations/RQStation.h"

namespace vzt::radio {

void RQKHostsManager::populateHosts(ListOf<RQHost> hosts)
{
    // The list is replaced before the notification is posted, so an observer that reads it back
    // gets the new hosts.
    m_hosts = std::move(hosts);
    Notifications::postNotification(kNotifyStationListingChanged);
}

std::shared_ptr<RQHost> RQKHostsManager::hostForId(const QString& hostId) const
{
    const auto found = std::ranges::find_if(m_hosts, [&](const auto& host) { return host->hostId == hostId; });
    return found == m_hosts.end() ? nullptr : *found;
}

std::shared_ptr<RQHost> RQKHostsManager::hostForStation(const CatalogueItem* station) const
{
    const auto found = std::ranges::find_if(m_hosts, [&](const auto& host) {
        return std::ranges::any_of(host->stations, [&](const auto& hosted) { return hosted->isEqual(station); });
    });
    return found == m_hosts.end() ? nullptr : *found;
}

} // namespace vzt::radio
