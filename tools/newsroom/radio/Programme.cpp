/*
 * Builds the radio programme and writes its stations and tracks as XML. `bulletins` and `stations`
 * each fill a static table on the first call, and `makeStations` copies bulletins into two of the
 * stations. The tables are const from then on, so references to them and the pointer from
 * `findStation` stay valid. `trackXml` assembles an element from the helpers for media, artwork
 * and the attributes of its kind.
 */
#include "tools/newsroom/radio/Programme.h"

#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/radio/RadioDesk.h"

namespace vzt::newsroom::radio {

namespace {

Track recorded(Track::Kind kind, const char* id, const media::Clip& clip, const char* picture)
{
    return {kind, id, clip.title, clip.path, int(clip.duration.count()), picture};
}

std::vector<Station> makeStations()
{
    // This is a copy, so the ad joins the station's list and not the bulletins that the album and
    // playlist show.
    std::vector<Track> rotation = bulletins();
    rotation.push_back(recorded(Track::Kind::Ad, "9001", media::kAudioAd, "bowl"));
    const Track live{Track::Kind::Live, "6001", "Live from the newsroom", media::kLiveAudio, 0, "lights"};
    // The slot has no title, media or picture, and `trackXml` writes it without children.
    const Track adSlot{.kind = Track::Kind::AdSlot, .id = "9002"};
    return {
        {news::kRadioStationId, "VZT News Radio", "Headlines, business, sport and weather, all day.", "span", rotation},
        {kLiveStationId, "VZT News Live", "The newsroom, as it happens.", "lights", {live}},
        {kEveningStationId, "Evening Edition", "The day in brief.", "sunrise",
            {bulletins().front(), adSlot, bulletins().back()}},
    };
}

QString artworkXml(const char* element, const char* type, const QString& id)
{
    // Track "5001" gives the path "/isv1/track/v1/5001". A size has to be added as a further
    // segment, since the image route takes the last one for a file name.
    return QString(R"(<%1 host="http://%2" path="/isv1/%3/v1/%4"/>)").arg(element, kImagesHost, type, id);
}

QString kindAttributes(const Track& track)
{
    switch (track.kind) {
    case Track::Kind::Bulletin:
        return QString(R"(type="radio" songtype="news" skip="yes" artist="%1" artistid="%2" album="%3" albumid="%4")")
            .arg(kArtistName, kArtistId, kAlbumName, kAlbumId);
    case Track::Kind::Live:
        return QString(R"(type="radio" songtype="livestream" skip="no" artist="%1")").arg(kArtistName);
    case Track::Kind::Ad: return R"(type="ad" skip="no" artist="Advertisement")";
    case Track::Kind::AdSlot: return R"(type="tritonaudio" skip="no")";
    }
    return {};
}

QString renditionXml(const Track& track, const QString& site, const QString& format)
{
    const QString element = R"(<URL format="%1" container="NONE">%2</URL>)";
    // A live stream's path is used as it stands, in one format, whatever was asked for.
    if (track.kind == Track::Kind::Live)
        return element.arg("AACv1_64", site + track.mediaPath);
    // A format that begins with "AAC" gets the ".aac" file. Everything else, an empty format
    // included, gets the MP3.
    const bool isAac = format.startsWith("AAC");
    return element.arg(isAac ? "AACv1_64" : "MP3_128", site + track.mediaPath + (isAac ? ".aac" : ".mp3"));
}

} // namespace

const std::vector<Track>& bulletins()
{
    static const std::vector<Track> tracks{
        recorded(Track::Kind::Bulletin, "5001", media::kBulletins[0], "span"),
        recorded(Track::Kind::Bulletin, "5002", media::kBulletins[1], "clock"),
        recorded(Track::Kind::Bulletin, "5003", media::kBulletins[2], "trail"),
        recorded(Track::Kind::Bulletin, "5004", media::kBulletins[3], "sunrise"),
    };
    return tracks;
}

const std::vector<Station>& stations()
{
    static const std::vector<Station> all = makeStations();
    return all;
}

const Station* findStation(const QString& idOrSid)
{
    // "stations/100000001/48100901" and a bare "48100901" both leave "48100901". Text up to a last
    // colon is dropped as well.
    const QString id = idOrSid.section('/', -1).section(':', -1);
    const auto found = std::ranges::find(stations(), id, &Station::id);
    return found == stations().end() ? nullptr : &*found;
}

QString sidOf(const Station& station, const QString& account)
{
    return "stations/" + account + '/' + station.id;
}

QString stationXml(const Station& station, const QString& account)
{
    // The first track decides for the whole station, so a station needs at least one.
    const bool isLive = station.tracks.front().kind == Track::Kind::Live;
    return QString(R"(<Station sid="%1" sig="1" name="%2" type="%3" cancache="false" finetune="disabled">)"
                   "<description>%4</description>%5</Station>")
        .arg(sidOf(station, account), station.name, isLive ? "stream" : "", station.description,
            artworkXml("stationImage", "station", station.id));
}

QString trackXml(const Track& track, const QString& site, const QString& format)
{
    QString children;
    if (track.kind != Track::Kind::AdSlot)
        children = renditionXml(track, site, format) + artworkXml("trackArt", "track", track.id);
    if (track.kind == Track::Kind::Bulletin)
        children += artworkXml("albumCoverArt", "album", kAlbumId);
    // Track "5001" gets the `fid` 85001, the `pid` 45001 and the `songid` 35001. `builtStation`
    // recognises the last two, so the prefixes must agree.
    return QString(R"(<Track tid="%1" fid="8%1" pid="4%1" songid="3%1" title="%2" tlen="%3" %4>%5</Track>)")
        .arg(track.id, track.title, QString::number(track.seconds), kindAttributes(track), children);
}

} // namespace vzt::newsroom::radio
