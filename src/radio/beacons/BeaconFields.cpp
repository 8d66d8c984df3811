#include "radio/beacons/BeaconItem.h"

#include "platform/foundation/Device.h"
#include "radio/base/device/RQDeviceUniqueIdentifier.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/base/text/Strings.h"
#include "radio/beacons/BeaconPlayback.h"
#include "radio/catalogue/items/RQActivities.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/StationCategory.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "radio/store/entities/RQKCard.h"

namespace vzt::radio::BeaconFields {

namespace {

QVariantMap pageFields(const OptionalText& id, const OptionalText& title, const char* type)
{
    QVariantMap data;
    safeSetObject(data, id, "cid");
    safeSetObject(data, title, "ctitle");
    data.insert("ctype", type);
    return data;
}

QVariantMap actionFields(const OptionalText& name, const OptionalText& id, const char* type)
{
    QVariantMap data;
    safeSetObject(data, name, "itemname");
    safeSetObject(data, id, "itemid");
    data.insert("itemtype", type);
    return data;
}

QVariantMap playableActionFields(const RQPlayable& playable, const char* type)
{
    return actionFields(playable.displayName(), playable.watchId(), type);
}

QVariantMap pageDataForCatalogueItem(const CatalogueItem& item)
{
    if (const auto* track = item.as<RQTrack>())
        return pageFields(track->tid, track->title(), "Track");
    if (const auto* station = item.as<RQStation>())
        return pageFields(
            station->custom ? std::nullopt : RQStation::stationPartForSid(station->sid), station->name(), "Station");
    if (const auto* artist = item.as<RQArtist>())
        return pageFields(artist->artistId, artist->artistName, "Artist");
    if (const auto* album = item.as<RQAlbum>())
        return pageFields(album->albumId, album->albumName, "Album");
    if (const auto* playlist = item.as<RQPlaylist>())
        return pageFields(std::nullopt, playlist->name, "Playlist");
    if (const auto* category = item.as<StationCategory>())
        return pageFields(category->categoryId, category->name, "Category");
    return {};
}

QVariantMap actionDataForCatalogueItem(const CatalogueItem& item)
{
    if (const auto* track = item.as<RQTrack>())
        return playableActionFields(*track, "Track");
    if (const auto* artist = item.as<RQArtist>())
        return playableActionFields(*artist, "Artist");
    if (const auto* album = item.as<RQAlbum>())
        return playableActionFields(*album, "Album");
    if (const auto* station = item.as<RQStation>())
        return playableActionFields(*station, "Station");
    if (const auto* playlist = item.as<RQPlaylist>())
        return playableActionFields(*playlist, "Playlist");
    if (const auto* category = item.as<StationCategory>())
        return actionFields(category->name, std::nullopt, "Category");
    return {};
}

} // namespace

QVariantMap dataForTrack(const RQTrack* track)
{
    QVariantMap data;
    if (!track)
        return data;
    safeSetObject(data, track->title(), "song");
    safeSetObject(data, track->albumName, "album");
    safeSetObject(data, track->artistName(), "artist");
    return data;
}

QVariantMap dataForArtist(const RQArtist* artist)
{
    QVariantMap data;
    if (artist)
        safeSetObject(data, artist->artistName, "artist");
    return data;
}

QVariantMap dataForStation(const RQStation* station)
{
    QVariantMap data;
    if (!station)
        return data;
    safeSetObject(data, station->name(), "station");
    safeSetObject(data, station->typeStr, "stype");
    if (!station->custom && station->sid)
        safeSetObject(data, RQStation::stationPartForSid(station->sid), "sid");
    return data;
}

QVariantMap dataForPlayable(const RQPlayable* playable)
{
    if (!playable)
        return {};
    if (const auto* station = playable->as<RQStation>())
        return dataForStation(station);
    if (const auto* track = playable->as<RQTrack>())
        return dataForTrack(track);
    if (const auto* artist = playable->as<RQArtist>())
        return dataForArtist(artist);
    return {};
}

QVariantMap dataForPlayback(const BeaconPlayback& playManager)
{
    QVariantMap data = dataForTrack(playManager.theCurrentTrack().get());
    data.insert(dataForStation(playManager.theCurrentStation().get()));
    return data;
}

QVariantMap pageDataForItem(const BeaconItem& item)
{
    if (const auto* catalogue = std::get_if<const CatalogueItem*>(&item); catalogue && *catalogue) {
        const auto* result = (*catalogue)->as<SearchResult>();
        if (!result)
            return pageDataForCatalogueItem(**catalogue);
        return result->baseObject ? pageDataForCatalogueItem(*result->baseObject) : QVariantMap();
    }
    if (const auto* host = std::get_if<const RQHost*>(&item); host && *host)
        return pageFields((*host)->hostId, (*host)->name, "Host");
    if (const auto* activity = std::get_if<const RQActivity*>(&item); activity && *activity)
        return pageFields((*activity)->activityId, (*activity)->name, "Activity");
    return {};
}

QVariantMap actionDataForItem(const BeaconItem& item)
{
    if (const auto* catalogue = std::get_if<const CatalogueItem*>(&item); catalogue && *catalogue)
        return actionDataForCatalogueItem(**catalogue);
    if (const auto* card = std::get_if<const RQKCard*>(&item); card && *card) {
        QVariantMap data;
        safeSetObject(data, (*card)->cardType(), "cardtype");
        safeSetObject(data, (*card)->cardClockType(), "cardclocktype");
        safeSetObject(data, (*card)->remoteID(), "cardid");
        data.insert("itemtype", "card");
        return data;
    }
    if (const auto* host = std::get_if<const RQHost*>(&item); host && *host)
        return actionFields((*host)->name, (*host)->hostId, "Host");
    if (const auto* activity = std::get_if<const RQActivity*>(&item); activity && *activity)
        return actionFields((*activity)->name, std::nullopt, "Activity");
    return {};
}

QString stringByBeaconifying(const QString& text)
{
    return text.toLower().replace(' ', '_');
}

QVariantMap dataByAddingFunnelParams(QVariantMap data)
{
    const auto address = RQDeviceUniqueIdentifier::getBestMacAddress();
    data.insert("mln_wmh", DrovellMiscUtil::md5LowerHexFromUTF8String(address.value_or(QString())));
    data.insert("mln_aih", DrovellMiscUtil::md5LowerHexFromUTF8String(device::advertisingIdentifier()));
    return data;
}

} // namespace vzt::radio::BeaconFields
