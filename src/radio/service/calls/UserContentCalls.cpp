#include "radio/service/calls/UserContentCalls.h"

#include "radio/base/device/DeviceInfo.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/settings/Prefs.h"
#include "radio/base/settings/Settings.h"
#include "radio/base/text/Lmtime.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/UserContentParsers.h"
#include "radio/responses/framework/XmlUtils.h"
#include "radio/service/ServiceStores.h"
#include "radio/service/User.h"
#include "radio/service/account/AccountCalls.h"
#include "radio/service/core/ServiceUrl.h"

namespace vzt::radio {

namespace {

constexpr int kRecentItemCount = 20;
constexpr int kWithdrawnPosition = -1;

bool isDeviceKnown()
{
    return User::sharedUser().accountID() && User::sharedUser().deviceID();
}

QString forThisDevice(ServiceUrl url)
{
    return url.segment(orEmpty(User::sharedUser().accountID())).segment(orEmpty(User::sharedUser().deviceID()));
}

QString orderLine(qint64 position, const OptionalText& sid)
{
    return stringWithFormat("<Order id=\"%li\" sid=\"%@\" />\n", {position, sid});
}

/// Whether the answer's envelope has the code 200. Logs the outcome.
bool isAccepted(const char* call, const char* successLog, const NetworkDelegate& request)
{
    DrovellBaseSaxParser envelope;
    if (!envelope.parseData(request.recvData())) {
        RQ_ERROR(StreamingService, "%@ - unknown error", call);
        return false;
    }
    if (integerIn(envelope.code) != 200) {
        RQ_ERROR(StreamingService, "%@ - error %@", call, envelope.code);
        return false;
    }
    RQ_INFO(StreamingService, "%@", successLog);
    return true;
}

} // namespace

void UserContentCalls::fetchUserContentAsRefresh(bool isRefresh)
{
    const QString url = ServiceUrl::www("/xslte/userContent")
                            .param("acctId", accountID())
                            .param("recentplays", 1)
                            .appendXsltParams()
                            .param("desc", isTabletIdiom() ? "true" : "false")
                            .param("catmap", 1);
    send({.url = url,
        .onSuccess = [=, this](const NetworkResult& result) { onUserContentSuccess(*result.request, isRefresh); },
        .onError = postingOnMain("onUserContentError", kNotifyUserContentFailure)});
}

void UserContentCalls::onUserContentSuccess(const NetworkDelegate& request, bool isRefresh)
{
    if (request.statusCode() != 200) {
        RQ_ERROR(StreamingService, "Received bad user content (%ld) <%@>", request.statusCode(), request.dataString());
        return Prefs::deletePrefForKey(kPrefUserContentCache);
    }
    RQ_INFO(StreamingService, "fetchUserContent - success");
    Prefs::setPref(request.recvData(), kPrefUserContentCache);
    handleUserContentData(request.recvData(), isRefresh);
}

bool UserContentCalls::fetchCachedUserContentAsRefresh(bool isRefresh)
{
    const QVariant stored = Prefs::getPrefForKey(kPrefUserContentCache);
    if (stored.isValid())
        handleUserContentData(stored.toByteArray(), isRefresh);
    return stored.isValid();
}

void UserContentCalls::handleUserContentData(const QByteArray& data, bool isRefresh)
{
    UserContentXmlParser content;
    if (!content.parseData(data)) {
        RQ_ERROR(StreamingService, "fetchUserContent - unknown error");
        return postOnMain(kNotifyUserContentFailure);
    }
    if (!content.userpolicyParser || !content.stationsParser) {
        RQ_ERROR(StreamingService, "Parsed no userContent data <%@>", data);
        Prefs::deletePrefForKey(kPrefUserContentCache);
        return postOnMain(kNotifyUserContentFailure);
    }

    AccountCalls::handleUserPolicyParsedData(*content.userpolicyParser);
    serviceStores().populateStationList(content.stationsParser->stationListing, content.genreStationCount);
    serviceStores().populateCategoryMap(content.stationsParser->categoryTree);
    postOnMain(kNotifyUserContentSuccess);
    if (!isRefresh)
        postOnMain(kNotifySigninSuccess);
}

void UserContentCalls::fetchRecentlyPlayed()
{
    const Settings& settings = Settings::sharedSettings();
    const QString url = ServiceUrl::www("/wsv1/recentlyplayed")
                            .segment(accountID())
                            .param("client", settings.clientName)
                            .param("site", settings.appSiteId)
                            .param("items", kRecentItemCount)
                            .query("desc=1&img=1&vibe=1");
    const auto onSuccess = [](const NetworkResult& result) {
        RecentlyPlayedXmlParser recents;
        if (result.request->statusCode() == 200 && recents.parseData(result.request->recvData()))
            serviceStores().populateRecents(recents.playables);
    };
    send({.url = url, .onSuccess = onSuccess, .onError = logging("onFetchRecentlyPlayedError")});
}

void UserContentCalls::fetchCachedItemsList()
{
    if (!isDeviceKnown())
        return;
    RQ_INFO(StreamingService, "fetchCachedItemsList");
    send({.url = forThisDevice(ServiceUrl::side("/wsv1/sdplayer/cacheditems")),
        .onSuccess = [this](const NetworkResult& result) { onFetchCachedItemsListSuccess(*result.request); },
        .onError = postingOnMain("onFetchCachedItemsListError", kNotifyFetchCachedItemsListFailure)});
}

void UserContentCalls::onFetchCachedItemsListSuccess(const NetworkDelegate& request)
{
    CachedItemsListXmlParser items;
    if (!items.parseData(request.recvData())) {
        RQ_ERROR(StreamingService, "fetchCachedItemsList - unknown error");
        return postOnMain(kNotifyFetchCachedItemsListFailure);
    }
    // A good answer comes without an envelope.
    if (hasText(items.code) ? integerIn(items.code) != 200 : !items.acct) {
        RQ_ERROR(StreamingService, "fetchCachedItemsList - error %@", items.code);
        return postOnMain(kNotifyFetchCachedItemsListFailure);
    }
    RQ_INFO(StreamingService, "fetchCachedItemsList - success 200");
    serviceStores().replaceDevicePresets(items.stationList, items.playlistList);
    postOnMain(kNotifyFetchCachedItemsList);
}

void UserContentCalls::postCachedStationsList(const ListOf<DevicePresetStation>& stations)
{
    if (!isDeviceKnown())
        return;
    RQ_INFO(StreamingService, "postCachedStationsList");
    QString body = "<Presets>\n";
    for (int position = 0; const auto& station : stations) {
        body += stringWithFormat("<Preset id='%i' name='%@' sid='%@' lmtime='%@' />\n",
            {++position, XmlUtils::CanonicalizeString(station->name), XmlUtils::CanonicalizeString(station->sid),
                XmlUtils::CanonicalizeString(station->lmtime)});
    }
    body += "</Presets>\n";
    RQ_DEBUG(StreamingService, "(postCachedStationsList post): %@", body);

    const auto onSuccess = [this](const NetworkResult& result) {
        const bool accepted
            = isAccepted("postCachedStationsList", "postCachedStationsList - success 200", *result.request);
        postOnMain(accepted ? kNotifyPostCachedStationsList : kNotifyPostCachedStationsListFailure);
    };
    send({.url = forThisDevice(ServiceUrl::www("/wsv1/devicepresets")),
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = onSuccess,
        .onError = postingOnMain("onPostCachedStationsListError", kNotifyPostCachedStationsListFailure)});
}

void UserContentCalls::postCachedPlaylistsList(const ListOf<DevicePresetPlaylist>& playlists)
{
    if (!isDeviceKnown())
        return;
    RQ_INFO(StreamingService, "postCachedPlaylistsList");
    QString body
        = stringWithFormat("<Playlists lmtime='%@'>\n", {XmlUtils::CanonicalizeString(lmtimeFromDate(clock::now()))});
    for (const auto& playlist : playlists) {
        body += stringWithFormat("<playlist id='%@' deviceid='%@' lmtime='%@' />\n",
            {XmlUtils::CanonicalizeString(playlist->uri), XmlUtils::CanonicalizeString(User::sharedUser().deviceID()),
                XmlUtils::CanonicalizeString(playlist->lmtime)});
    }
    body += "</Playlists>\n";
    RQ_DEBUG(StreamingService, "(postCachedPlaylistsList post): %@", body);

    send({.url = forThisDevice(ServiceUrl::side("/wsv1/sdplayer/playlists")),
        .method = "POST",
        .body = body.toUtf8(),
        .onSuccess = [this](const NetworkResult& result) { onPostCachedPlaylistsListSuccess(*result.request); },
        .onError = postingOnMain("onPostCachedPlaylistsListError", kNotifyPostCachedPlaylistsListFailure)});
}

void UserContentCalls::onPostCachedPlaylistsListSuccess(const NetworkDelegate& request)
{
    if (request.statusCode() == 200 && request.recvData().isEmpty()) {
        RQ_INFO(StreamingService, "postCachedPlaylistsList - success 200/empty");
        return postOnMain(kNotifyPostCachedPlaylistsList);
    }
    const bool accepted
        = isAccepted("postCachedPlaylistsList", "postCachedPlaylistsListSuccess - success 200", request);
    postOnMain(accepted ? kNotifyPostCachedPlaylistsList : kNotifyPostCachedPlaylistsListFailure);
}

void UserContentCalls::reorderFavorites(const ListOf<CatalogueItem>& favorites)
{
    QString lines;
    for (const auto& item : favorites) {
        if (const auto* station = item->as<RQStation>())
            lines += orderLine(station->favoriteOrder, station->sid);
        else if (const auto* playlist = item->as<RQPlaylist>())
            lines += orderLine(playlist->favoriteOrder, playlist->uri);
    }
    postStationOrder(lines);
}

void UserContentCalls::reorderFavorites(const ListOf<CatalogueItem>& favorites, const ListOf<CatalogueItem>& original)
{
    QString lines;
    for (int position = 0; const auto& item : favorites) {
        if (const auto* station = item->as<RQStation>())
            lines += orderLine(++position, station->sid);
    }
    for (const auto& item : original) {
        const auto* station = item->as<RQStation>();
        if (station && std::ranges::none_of(favorites, [&](const auto& kept) { return kept->isEqual(station); }))
            lines += orderLine(kWithdrawnPosition, station->sid);
    }
    postStationOrder(lines);
}

void UserContentCalls::postStationOrder(const QString& lines)
{
    RQ_INFO(StreamingService, "reorderFavorites");
    const auto onSuccess = [this](const NetworkResult& result) {
        if (isRefused(*result.request))
            return post(kNotifyReorderFavoritesFailure);
        RQ_INFO(StreamingService, "reorderFavorites - success");
        post(kNotifyReorderFavoritesSuccess);
    };
    send({.url = ServiceUrl::www("/wsv1/stationordering").segment(accountID()),
        .method = "POST",
        .body = "<StationOrder>\n" + lines.toUtf8() + "</StationOrder>\n",
        .onSuccess = onSuccess,
        .onError = posting("onReorderFavoritesError", kNotifyReorderFavoritesFailure)});
}

} // namespace vzt::radio
