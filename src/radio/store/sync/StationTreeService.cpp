/*
 * Builds one network call for each part of the catalogue and hands its answer to a parser. All
 * calls share syncCall, which checks the status and logs failures, while the handler given to it
 * reads the body and reports whether that worked. Most handlers come from fillCategory, which
 * joins a parser to the category store method that takes its result. The JSON calls go out through
 * sendDirectly, the account's XML lists through send.
 */
#include "radio/store/sync/StationTreeService.h"

#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Settings.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/categories/RQKHostsManager.h"
#include "radio/store/sync/StationTreeParser.h"

namespace vzt::radio {
namespace {

using namespace StationTreeParser;

constexpr int kStatusOk = 200;
constexpr char kJson[] = "application/json";
constexpr char kXml[] = "application/xml";

/// `handle` is given the body of a 200 answer, and tells whether it could be read.
NetworkCall syncCall(const char* name, const QString& url, const char* accept, bool (*handle)(const QByteArray&))
{
    // The callbacks keep `name` as a bare pointer until the answer arrives, so it must be a string
    // literal or live as long. `handle` is a plain function pointer, which rules out lambdas with
    // captures.
    return {.url = url,
        .onSuccess =
            [name, handle](const NetworkResult& result) {
                // The status is tested first, so the body of any other answer is never parsed. A
                // 204, for example, ends here without a log line.
                if (result.request->statusCode() == kStatusOk && !handle(result.request->recvData()))
                    RQ_ERROR(StationTreeService, "%@ answer could not be read", name);
            },
        .onError = [name](const Error& error) { RQ_ERROR(StationTreeService, "%@ call failed: %@", name, error); },
        .headers = {{"Accept", accept}}};
}

// Returns the builder and not a finished URL, so that a caller can still append parameters, as the
// station map does.
ServiceUrl metaUrl(const char* path)
{
    return ServiceUrl::www(path).param("client", Settings::sharedSettings().clientName);
}

/// A handler that hands what `parse` reads to one of the category store's fillings.
template <auto parse, auto populate>
bool fillCategory(const QByteArray& body)
{
    const auto items = parse(body);
    // An unreadable body leaves the store as it was. A readable but empty list still has a value
    // and is passed on.
    if (items)
        (RQKCategoryStore::sharedStore().*populate)(*items);
    return items.has_value();
}

} // namespace

// No request here depends on the success of another, so one that fails leaves the other six to do
// their part.
void StationTreeService::requestFullStationTree()
{
    requestCategoryMap();
    requestStationMap();
    requestRecommendedStations();
    requestHosts();
    requestPlaylists();
    requestCustomStations();
    requestBookmarks();
}

void StationTreeService::requestCategoryMap()
{
    sendDirectly(syncCall("Category map", metaUrl("/meta/categories"), kJson,
        [](const QByteArray& body) { return parseCategoryMap(body).has_value(); }));
}

void StationTreeService::requestStationMap()
{
    const QString url = metaUrl("/meta/stations").param("includeDescription", "true");
    sendDirectly(syncCall("Station map", url, kJson, [](const QByteArray& body) {
        Notifications::postNotificationOnMain(kNotifyStationListingChanged);
        return parseStationMap(body).has_value();
    }));
}

void StationTreeService::requestRecommendedStations()
{
    const QString url = ServiceUrl::www("/recommendations/stations").param("accountId", accountID());
    sendDirectly(syncCall("Recommended stations", url, kJson,
        fillCategory<parseRecommendedStations, &RQKCategoryStore::populateRecommendedStations>));
}

void StationTreeService::requestHosts()
{
    sendDirectly(syncCall("Hosts", metaUrl("/meta/hosts"), kJson, [](const QByteArray& body) {
        const auto hosts = parseHosts(body);
        if (hosts)
            RQKHostsManager::defaultManager().populateHosts(*hosts);
        return hosts.has_value();
    }));
}

void StationTreeService::requestPlaylists()
{
    const QString url = ServiceUrl::www("/wsv1/playlists").segment(accountID()).param("customonly", "1");
    NetworkCall call
        = syncCall("Playlists", url, kXml, fillCategory<parsePlaylists, &RQKCategoryStore::populateCustomPlaylists>);
    // The shared handler is copied into the new one before it is replaced. It ignores a status
    // other than 200 by itself, so the wrapper only adds a log line for that case and passes every
    // result on.
    call.onSuccess = [handle = call.onSuccess](const NetworkResult& result) {
        if (const int status = result.request->statusCode(); status != kStatusOk)
            RQ_ERROR(StationTreeService, "Unexpected status code for playlists : %ld", status);
        handle(result);
    };
    send(std::move(call));
}

void StationTreeService::requestCustomStations()
{
    const QString url
        = ServiceUrl::www("/wsv1/stations").segment(accountID()).param("customonly", "1").param("img", "1");
    send(syncCall(
        "Custom stations", url, kXml, fillCategory<parseCustomStations, &RQKCategoryStore::populateCustomStations>));
}

void StationTreeService::requestBookmarks()
{
    const QString url = ServiceUrl::www("/wsv1/stationordering").segment(accountID());
    send(syncCall("Bookmarks", url, kXml, fillCategory<parseBookmarks, &RQKCategoryStore::populateBookmarks>));
}

} // namespace vzt::radio
