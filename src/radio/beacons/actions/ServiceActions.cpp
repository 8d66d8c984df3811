/*
 * Turns web links into playable items, and has the streaming service create, load or reset
 * stations and read playlist files. Each action starts in perform() and ends with
 * completionSucceeded() or completionFailed(), often later, when the service answers. Link lookups
 * get that answer through onSuccess() and onFailure(). The station and playlist file requests
 * register a notification handler, call the service, and drop the registrations as soon as the
 * handler runs. Results are left in the action's public fields before it completes.
 */
#include "radio/beacons/actions/ServiceActions.h"

#include "platform/foundation/Clock.h"
#include "platform/ui/images/Image.h"
#include "radio/base/bus/Notifications.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/base/log/RQLogger.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/catalogue/core/RQPlayable.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/service/StreamingService.h"
#include "radio/service/User.h"
#include "radio/store/cache/CacheManager.h"

namespace vzt::radio {

namespace {

StreamingService& service()
{
    return StreamingService::streamingService();
}

/// A notification of failure, plain or about one item.
bool isFailure(const Notification& notification, const QString& failure)
{
    // The colon keeps a longer name that merely begins with the same text from counting as this
    // failure; only "name" itself and "name:item" match.
    return notification.name == failure || notification.name.startsWith(failure + ':');
}

QString stationSid(const QString& account, const QString& station)
{
    return QString("stations/%1/%2").arg(account, station);
}

} // namespace

OptionalText RQKSeo::stringByTruncatingToSid(const QString& text)
{
    // "stations/12/34/tracks/5" splits into five parts and gives "stations/12/34"; "stations/12"
    // has only two and gives nothing.
    const QStringList parts = text.split('/');
    if (parts.size() <= 2)
        return std::nullopt;
    // The three values go in with one arg() call, so a "%2" inside a part is kept as text and not
    // filled in again.
    return QString("%1/%2/%3").arg(parts[0], parts[1], parts[2]);
}

// Resolving web links

std::shared_ptr<RQAction_ResolveSeoUrl> RQAction_ResolveSeoUrl::actionWithSeoUrl(const Url& seoUrl)
{
    return make<RQAction_ResolveSeoUrl>(seoUrl);
}

RQAction_ResolveSeoUrl::RQAction_ResolveSeoUrl(Url seoUrl)
    : seoUrl(std::move(seoUrl))
{
}

// Tries the whole link as an item first and reads the path only when that finds nothing.
// resolvePath() returns false only when it has neither completed the action nor asked the service,
// so failing here cannot complete the action twice.
void RQAction_ResolveSeoUrl::perform()
{
    RQ_INFO(RQAction_ResolveSeoUrl, "Resolving full SEO link: %@", seoUrl);
    if (auto item = itemFromDrovellUrl(seoUrl.toString()))
        return succeed(std::move(item));

    // The leading slash has to go, or the first part would be empty and match no kind:
    // "/station/56" becomes "station" and "56". An empty path still splits into one empty part, so
    // resolvePath() can read the first part without a check.
    QString path = seoUrl.path();
    if (path.startsWith('/'))
        path.remove(0, 1);
    RQ_INFO(RQAction_ResolveSeoUrl, "Inspecting SEO link: %@", path);
    if (!resolvePath(path.split('/'))) {
        RQ_ERROR(RQAction_ResolveSeoUrl, "Failed to parse SEO link");
        completionFailed();
    }
}

// Chooses by the first part and the exact number of parts. True means that the action has
// completed or that a lookup is under way; false leaves the completing to perform().
bool RQAction_ResolveSeoUrl::resolvePath(const QStringList& parts)
{
    const QString& kind = parts.first();
    const qsizetype count = parts.size();
    if (kind == u"station") {
        // A "lead" in the query wins over the shape of the path. If it cannot be resolved, the
        // path is not tried after it.
        const auto query = DrovellMiscUtil::dictionaryFromQueryString(seoUrl.query().value_or(QString()));
        if (query.contains("lead"))
            return resolveStationLead(query.value("lead"));
        if (count == 2)
            return lookUp(kServiceSearchTypeStation, parts[1]);
        if (count == 4 && parts[1] == u"custom") {
            RQ_INFO(RQAction_ResolveSeoUrl, "Resolved SEO to custom station");
            succeed(RQStation::stationFromSid(stationSid(parts[2], parts[3])));
            return true;
        }
        // The second part is ignored and the listener's own account takes its place. With account
        // 12, "station/x/34/a/b/c" gives the station "stations/12/34" and the start id
        // "stations/12/34/a/b/c".
        if (count == 6) {
            RQ_INFO(RQAction_ResolveSeoUrl, "Resolved SEO to New & Trending station");
            const QString sid = stationSid(orEmpty(User::sharedUser().accountID()), parts[2]);
            succeed(RQStation::stationFromSid(sid), QStringList{sid, parts[3], parts[4], parts[5]}.join('/'));
            return true;
        }
        return false;
    }
    if (kind == u"playlist" && count == 4 && parts[1] == u"custom") {
        RQ_INFO(RQAction_ResolveSeoUrl, "Resolved SEO to custom playlist");
        succeed(RQPlaylist::playlistFromUri(QString("playlists/%1/%2").arg(parts[2], parts[3])));
        return true;
    }
    // Albums and songs are looked up by two parts joined again: "album/7/8" asks for the term
    // "7/8".
    if ((kind == u"album" || kind == u"song") && count == 3)
        return lookUp(kind == u"album" ? kServiceSearchTypeAlbum : kServiceSearchTypeSong, parts[1] + '/' + parts[2]);
    if (kind == u"artist" && count == 2)
        return lookUp(kServiceSearchTypeArtist, parts[1]);
    return false;
}

// Finds the station from the first three parts of the lead and passes the whole lead on as the
// place to start. "/stations/12/34/tracks/5?x=1" is cut to the path "stations/12/34/tracks/5" and
// then to the sid "stations/12/34", while the start id keeps the slash and the query.
bool RQAction_ResolveSeoUrl::resolveStationLead(const QString& lead)
{
    // The lead is a link of its own, or only its path.
    QString path = lead.contains("://") ? Url(lead).path() : lead.section('?', 0, 0);
    if (path.startsWith('/'))
        path.remove(0, 1);
    const OptionalText sid = RQKSeo::stringByTruncatingToSid(path);
    // No station can be cached without a sid.
    if (!sid)
        return false;
    // Account "0" means that the station is found by its station part alone; with any other
    // account, or none, the whole sid is used.
    const OptionalText account = RQStation::accountPartForSid(sid);
    auto station = account == u"0" ? RQStation::stationFromId(RQStation::stationPartForSid(sid))
                                   : RQStation::stationFromSid(sid);
    // Returning false here makes perform() fail the action, so it does not succeed without a
    // station.
    if (!station)
        return false;
    succeed(std::move(station), lead);
    return true;
}

// True says only that the service was asked; the outcome comes through onSuccess() or onFailure().
// An empty term, as from "artist/", is refused before any request.
bool RQAction_ResolveSeoUrl::lookUp(const QString& type, const QString& term)
{
    if (type.isEmpty() || term.isEmpty())
        return false;
    RQ_INFO(RQAction_ResolveSeoUrl, "Lookup SEO (%@) of type (%@)", term, type);
    service().resolveSEO(term, {type}, {kServiceSearchFilterData}, false, 1, shared(this));
    return true;
}

void RQAction_ResolveSeoUrl::onSuccess(const ListOf<SearchResult>& results)
{
    if (results.empty())
        return completionFailed();
    // Only the first result counts. The catalogue object behind it is preferred, and the search
    // result itself stands in when it has none. A lookup sets no start id.
    const auto& first = results.front();
    resolvedObject = first && first->baseObject ? first->baseObject : first;
    completionSucceeded();
}

void RQAction_ResolveSeoUrl::onFailure()
{
    completionFailed();
}

// Both fields are set before completing, so whoever is told of the completion can read them at
// once.
void RQAction_ResolveSeoUrl::succeed(std::shared_ptr<RQPlayable> object, OptionalText startId)
{
    resolvedObject = std::move(object);
    resolvedStartId = std::move(startId);
    completionSucceeded();
}

// Custom news stations

std::shared_ptr<RQAction_CreateCustomTalkStation> RQAction_CreateCustomTalkStation::actionWithStation(
    std::shared_ptr<RQStation> station)
{
    return make<RQAction_CreateCustomTalkStation>(std::move(station));
}

RQAction_CreateCustomTalkStation::RQAction_CreateCustomTalkStation(std::shared_ptr<RQStation> station)
    : station(std::move(station))
{
}

// The handlers hold a bare pointer to this action, so they must be gone before it is.
RQAction_CreateCustomTalkStation::~RQAction_CreateCustomTalkStation()
{
    Notifications::unregisterForAllNotifications(this);
}

void RQAction_CreateCustomTalkStation::perform()
{
    if (!station || !hasText(station->sid))
        return completionFailed();
    // The old sid is kept because the station's sid may change before the action ends; the picture
    // and the fetch handlers are tied to the old one.
    originalSid = station->sid;
    // The new sid is made of the account and the current time in whole seconds: account 12 at
    // 1700000000.9 gives "stations/12/1700000000".
    prospectiveSid
        = QString("stations/%1/%2").arg(orEmpty(User::sharedUser().accountID())).arg(qint64(clock::secondsSince1970()));
    originalImage = CacheManager::sharedManager().getCacheImageType(RQCacheImageType::Station, *originalSid, 0);
    const auto handler = [this](const Notification& notification) { definitionFetched(notification); };
    Notifications::registerForNotification(kNotifyFetchTalkStationDefinitionSuccess, *originalSid, this, handler);
    Notifications::registerForNotification(kNotifyFetchTalkStationDefinitionFailure, *originalSid, this, handler);
    service().fetchTalkStationDefinition(station, prospectiveSid);
}

// Second step: moves the picture and the sid over to the new station, then asks the service to
// save it. The fetch handlers are dropped first, so that only the save handlers registered below
// remain.
void RQAction_CreateCustomTalkStation::definitionFetched(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    if (isFailure(notification, kNotifyFetchTalkStationDefinitionFailure))
        return completionFailed();
    const auto fetched = notification.userInfo.value("station").value<std::shared_ptr<RQStation>>();
    CacheManager& cache = CacheManager::sharedManager();
    // The new station shows the stub's picture until it has its own.
    if (!originalImage.isNull() && cache.getCacheImageType(RQCacheImageType::Station, *prospectiveSid, 0).isNull())
        cache.setCacheImage(ui::Image(originalImage).toPng(), RQCacheImageType::Station, *prospectiveSid, 0);
    if (fetched && fetched->isCustomTalkStub())
        fetched->sid = prospectiveSid;

    // Read again only after the new sid has been set. When the fetched object is this same
    // station, the save handlers have to listen under the new sid, not under originalSid.
    const QString sid = orEmpty(station->sid);
    const auto handler = [this](const Notification& notification) { definitionSaved(notification); };
    Notifications::registerForNotification(kNotifySaveTalkStationDefinitionSuccess, sid, this, handler);
    Notifications::registerForNotification(kNotifySaveTalkStationDefinitionFailure, sid, this, handler);
    service().saveTalkStationDefinition(station, station->talkStationDefinition);
}

void RQAction_CreateCustomTalkStation::definitionSaved(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    if (isFailure(notification, kNotifySaveTalkStationDefinitionFailure))
        return completionFailed();
    // The stub marks are changed only after a successful save, so a failed one leaves them as they
    // were.
    if (station->isCustomTalkStub()) {
        station->setLoadSource(RQStation::LoadSource::Stub);
        station->custom = true;
        station->stubStation = false;
    }
    // The station goes into the cache before the listing change is announced, so that listeners
    // who read the cache in response can find it.
    RQStation::addStationToCache(station);
    Notifications::postNotification(kNotifyStationListingChanged, shared(this));
    completionSucceeded();
}

std::shared_ptr<RQAction_ResetCustomTalkStation> RQAction_ResetCustomTalkStation::actionWithStation(
    std::shared_ptr<RQStation> station)
{
    return make<RQAction_ResetCustomTalkStation>(std::move(station));
}

RQAction_ResetCustomTalkStation::RQAction_ResetCustomTalkStation(std::shared_ptr<RQStation> station)
    : station(std::move(station))
{
}

RQAction_ResetCustomTalkStation::~RQAction_ResetCustomTalkStation()
{
    RQActionCenter::defaultCenter().removeActionTarget(this);
}

// Leaves the work to a create action for the same station and waits for its end in doneCreating().
// Stations that do not use the news editor fail at once.
void RQAction_ResetCustomTalkStation::perform()
{
    if (!station || !station->usesNewsEditor())
        return completionFailed();
    RQActionCenter::defaultCenter().performAction(RQAction_CreateCustomTalkStation::actionWithStation(station),
        shared(this), [this](const std::shared_ptr<RQAction>& action) { doneCreating(action); });
}

void RQAction_ResetCustomTalkStation::doneCreating(const std::shared_ptr<RQAction>& action)
{
    // Any status other than Succeeded counts as a failure of the reset.
    action->status() == Status::Succeeded ? completionSucceeded() : completionFailed();
}

// Building stations

std::shared_ptr<RQAction_CreateStation> RQAction_CreateStation::actionWithStation(
    std::shared_ptr<RQStation> station, bool fromFavoriteSongs)
{
    return make<RQAction_CreateStation>(std::move(station), fromFavoriteSongs);
}

RQAction_CreateStation::RQAction_CreateStation(std::shared_ptr<RQStation> station, bool fromFavoriteSongs)
    : station(std::move(station))
    , fromFavoriteSongs(fromFavoriteSongs)
{
}

void RQAction_CreateStation::perform()
{
    // The handlers must be in place before the choice below, since its last branch reports a
    // missing or unusable seed by posting the failure notification itself.
    const auto handler = [this](const Notification& notification) { onStationCreated(notification); };
    Notifications::registerForNotification(kNotifyCreateSearchStationSuccess, this, handler);
    Notifications::registerForNotification(kNotifyCreateSearchStationFailure, this, handler);

    StreamingService& calls = service();
    const RQStation* seed = station.get();
    const QString name = seed ? orEmpty(seed->stationName) : QString();
    const bool firstSong = seed && seed->creatorFirstSong;
    // The order matters, because a seed can carry several ids. One with both a song and an artist
    // id makes a song station, with the artist passed along; testing the artist first would turn
    // it into an artist station. Favourite songs come before all of these and need no seed.
    if (fromFavoriteSongs)
        calls.createFavoriteSongsStation();
    else if (seed && hasText(seed->songId))
        calls.createSingleSongStation(*seed->songId, orEmpty(seed->artistId), name, firstSong);
    else if (seed && hasText(seed->perfId))
        calls.createSinglePerfStation(*seed->perfId, orEmpty(seed->artistId), name, firstSong);
    else if (seed && hasText(seed->artistId))
        calls.createSingleArtistStation(*seed->artistId, name);
    else if (seed && hasText(seed->albumId))
        calls.createAlbumStation(*seed->albumId, name);
    else if (seed && hasText(seed->playlistUri))
        calls.createPlaylistStation(*seed->playlistUri, name);
    else
        Notifications::postNotification(kNotifyCreateSearchStationFailure, shared(this));
}

// On success the built station replaces the seed in the same field; on failure the seed stays
// there.
void RQAction_CreateStation::onStationCreated(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    if (isFailure(notification, kNotifyCreateSearchStationFailure))
        return completionFailed();
    station = notification.userInfo.value("station").value<std::shared_ptr<RQStation>>();
    completionSucceeded();
}

// Loading stations

std::shared_ptr<RQAction_FetchStation> RQAction_FetchStation::actionWithStation(std::shared_ptr<RQStation> station)
{
    return make<RQAction_FetchStation>(std::move(station));
}

RQAction_FetchStation::RQAction_FetchStation(std::shared_ptr<RQStation> station)
    : station(std::move(station))
{
}

RQAction_FetchStation::~RQAction_FetchStation()
{
    Notifications::unregisterForAllNotifications(this);
}

void RQAction_FetchStation::perform()
{
    const QString sid = station ? orEmpty(station->sid) : QString();
    if (sid.isEmpty())
        return completionFailed();
    // Both handlers are tied to this sid, so answers about other stations do not end the action.
    const auto handler = [this](const Notification& notification) { onStationFetched(notification); };
    Notifications::registerForNotification(kNotifyStationInfoSuccess, sid, this, handler);
    Notifications::registerForNotification(kNotifyStationInfoFailure, sid, this, handler);
    service().fetchStationInfo(sid);
}

void RQAction_FetchStation::onStationFetched(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    if (isFailure(notification, kNotifyStationInfoFailure))
        return completionFailed();
    // The field now points to the station from the answer, which need not be the object passed in;
    // holders of the old pointer do not follow.
    station = notification.userInfo.value("station").value<std::shared_ptr<RQStation>>();
    completionSucceeded();
}

// Playlist files

void RQAction_DownloadPlsFile::perform()
{
    // Registered before the request, so that an answer that comes at once is not missed.
    const auto handler = [this](const Notification& notification) { onPlsDownloaded(notification); };
    Notifications::registerForNotification(kNotifyPlsSuccess, this, handler);
    Notifications::registerForNotification(kNotifyPlsFailure, this, handler);
    service().fetchPlsForTrack(track, url);
}

void RQAction_DownloadPlsFile::onPlsDownloaded(const Notification& notification)
{
    Notifications::unregisterForAllNotifications(this);
    // The service has given the track its entries already.
    isFailure(notification, kNotifyPlsFailure) ? completionFailed() : completionSucceeded();
}

} // namespace vzt::radio
