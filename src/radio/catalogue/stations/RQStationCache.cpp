/*
 * Keeps one map from sid to station and answers every lookup in this group from it. Lookups by sid
 * or id create a missing station on the spot, while those by artist, album, playlist or type text
 * walk the whole map and create nothing. Answers from the service go through the first kind and
 * then update the station in place, so its other holders see the change. The slider setters walk
 * the same map and so reach only stations already in it.
 */
#include "radio/catalogue/stations/RQStation.h"

#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/stations/RQStationSlider.h"

namespace vzt::radio {
namespace {

// The map is allocated on first use and never deleted, so static objects that are destroyed at
// exit can still look up stations.
QHash<QString, std::shared_ptr<RQStation>>& cache()
{
    static auto* const stations = new QHash<QString, std::shared_ptr<RQStation>>;
    return *stations;
}

// QHash has no fixed order, so when several stations match, which one is returned is arbitrary.
// `matches` must not look up a sid, because that may insert into the map during the walk.
std::shared_ptr<RQStation> firstStation(const std::function<bool(const RQStation&)>& matches)
{
    for (const auto& station : RQStation::allStations()) {
        if (matches(*station))
            return station;
    }
    return nullptr;
}

std::shared_ptr<RQStation> firstOwnStation(const std::function<bool(const RQStation&)>& matches)
{
    return firstStation([&](const RQStation& station) { return matches(station) && !station.isForeignStation(); });
}

} // namespace

const QHash<QString, std::shared_ptr<RQStation>>& RQStation::allStations()
{
    return cache();
}

std::shared_ptr<RQStation> RQStation::stationFromSid(const OptionalText& sid)
{
    if (!sid)
        return nullptr;
    // For a new sid this inserts an empty slot, which is filled just below. The reference holds
    // only until something else is inserted into the map.
    auto& station = cache()[*sid];
    if (!station) {
        station = make<RQStation>();
        station->sid = sid;
    }
    return station;
}

std::shared_ptr<RQStation> RQStation::stationFromId(const OptionalText& stationId)
{
    return stationId ? stationFromSid(sidFromId(*stationId)) : nullptr;
}

std::shared_ptr<RQStation> RQStation::stationFromStationListDict(const Attributes& dict)
{
    auto station = stationFromSid(sidNamedBy(dict));
    if (station)
        station->updateFromStationListDict(dict);
    return station;
}

std::shared_ptr<RQStation> RQStation::stationFromStationDefDict(const Attributes& dict)
{
    auto station = stationFromSid(sidNamedBy(dict));
    if (station)
        station->updateFromStationDefDict(dict);
    return station;
}

// Holders of the station that was there before keep their old object, which later answers no
// longer update.
void RQStation::addStationToCache(const std::shared_ptr<RQStation>& station)
{
    if (station && station->sid)
        cache().insert(*station->sid, station);
}

// Stations still held elsewhere stay alive, but the next lookup of their sid makes a second
// object.
void RQStation::wipeStationCache()
{
    cache().clear();
}

std::shared_ptr<RQStation> RQStation::customStationFromTypeStr(const QString& typeStr)
{
    return firstOwnStation([&](const RQStation& station) { return station.custom && station.typeStr == typeStr; });
}

std::shared_ptr<RQStation> RQStation::stationFromArtistId(const QString& artistId)
{
    return firstOwnStation(
        [&](const RQStation& station) { return station.type == Type::Artist && station.artistId == artistId; });
}

std::shared_ptr<RQStation> RQStation::stationFromAlbumId(const QString& albumId)
{
    // The type is not checked here, unlike in the artist lookup.
    return firstOwnStation([&](const RQStation& station) { return station.albumId == albumId; });
}

std::shared_ptr<RQStation> RQStation::stationFromPlaylistUri(const QString& uri)
{
    return firstStation([&](const RQStation& station) { return station.playlistUri == uri; });
}

ListOf<RQStation> RQStation::allStationsOfType(Type type)
{
    ListOf<RQStation> found;
    for (const auto& station : allStations()) {
        if (station->type == type)
            found.push_back(station);
    }
    return found;
}

std::shared_ptr<RQStation> RQStation::singleArtistOrStubStationFromArtist(const RQArtist& artist)
{
    if (!artist.artistId)
        return nullptr;
    if (auto station = stationFromArtistId(*artist.artistId))
        return station;
    if (!RightsManagement::canPlayStation(&artist))
        return nullptr;

    // The stub is not put into the map, so another call builds a new one unless a station for this
    // artist has turned up by then.
    auto stub = make<RQStation>(LoadSource::Stub);
    stub->updateFromTypeStr("artist:" + *artist.artistId);
    stub->stationName = artist.artistName;
    stub->imageUrl = artist.imageUrl;
    return stub;
}

void RQStation::setAllSliders(const QString& sliderType, const QString& value)
{
    for (const auto& station : allStations()) {
        for (const auto& slider : station->sliders) {
            // The DJ slider has no list of valid values, which counts as empty here, so it is
            // never changed. For a free account "news" can be set to "off" but not to "on".
            if (slider->type() == sliderType && slider->validValues().value_or(QStringList()).contains(value))
                slider->savedValueIndex = slider->currentValueIndex = int(slider->values().indexOf(value));
        }
    }
}

void RQStation::setAllHeadlineNews(bool on)
{
    setAllSliders("news", on ? "on" : "off");
}

void RQStation::setAllHeadlineSports(bool on)
{
    setAllSliders("sports", on ? "on" : "off");
}

} // namespace vzt::radio
