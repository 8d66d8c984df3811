/*
 * Describes what the radio service can play and delivers its artwork. The XML handlers run behind
 * `authorized` and build their replies from the tables in `Programme.h`, writing the caller's
 * account into station and playlist ids. `image` needs no token: it finds a picture's name from
 * the ids in the path and has `news::picture` produce it. A rating gets an "ok" reply and is not
 * kept.
 */
#include "tools/newsroom/news/Documents.h"
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"
#include "tools/newsroom/radio/RadioDesk.h"

#include <QBuffer>
#include <QImage>
#include <QRegularExpression>

namespace vzt::newsroom::radio {

namespace {

Reply stationInfo(const Request& request, const QString& account)
{
    // `findStation` ignores the account inside a sid, and the reply is written for the caller's:
    // "stations/100000001/48100901" asked for by 100000002 comes back as
    // "stations/100000002/48100901".
    const Station* station = findStation(request.query.value("sid"));
    return station ? document(stationXml(*station, account)) : refusal(404, "No such station");
}

Reply albumInfo(const Request& request, const QString&)
{
    if (request.query.value("albumId") != kAlbumId)
        return refusal(404, "No such album");

    const QString shared
        = QString(R"(artistId="%1" artistName="%2" olicensed="1" basicRadio="1")").arg(kArtistId, kArtistName);
    QString tracks;
    // `number` is raised before it is written, so tracks count from 1 in the order of the
    // bulletins.
    for (int number = 0; const Track& track : bulletins()) {
        tracks += QString(R"(<track id="%1" title="%2" length="%3" trackNumber="%4" %5/>)")
                      .arg(track.id, track.title, QString::number(track.seconds), QString::number(++number), shared);
    }
    return document(
        QString(R"(<albumAllInfo><album id="%1" name="%2" title="%2" %3/><tracks>%4</tracks></albumAllInfo>)")
            .arg(kAlbumId, kAlbumName, shared, tracks));
}

Reply activities(const Request& request, const QString& account)
{
    const Station& station = stations().front();
    // The requested day is echoed as the id, or 0 when it is missing or not a number. Whatever the
    // day, the one activity leads to the first station.
    return document(QString(R"(<activityStationTree site="drovell" territory="US"><dayOfWeek name="Today" id="%1">)"
                            R"(<dayPart name="All day" id="1" startTime="0" endTime="2359">)"
                            R"(<activity name="Catching up" id="1"><station sid="%2" id="%3" name="%4"/></activity>)"
                            "</dayPart></dayOfWeek></activityStationTree>")
                        .arg(QString::number(request.query.value("day").toInt()), sidOf(station, account), station.id,
                            station.name));
}

// The same text is the path after "/wsv1/", the `playlistid` and the `pl` that `builtStation`
// accepts, so the three must change together.
QString playlistUri(const QString& account)
{
    return QString("playlists/%1/%2").arg(account, kPlaylistNumber);
}

Reply playlist(const Request& request, const QString& account)
{
    const QString uri = playlistUri(account);
    if (request.path == "/wsv1/playlists/" + account)
        return document("<playlists/>");
    // The expected path holds the token's account, so another account's playlist is answered like
    // one that does not exist.
    if (request.path != "/wsv1/" + uri)
        return refusal(404, "No such playlist");
    QString songs;
    for (const Track& track : bulletins()) {
        songs
            += QString(R"(<song tid="%1" title="%2" artistId="%3" artistName="%4" length="%5"/>)")
                   .arg(track.id, track.title.toHtmlEscaped(), kArtistId, kArtistName, QString::number(track.seconds));
    }
    return document(QString(R"(<Playlist playlistid="%1" name="%2"><description>%3</description><songs>%4</songs>)"
                            "</Playlist>")
                        .arg(uri, kPlaylistName, "The hour's news, one desk after another", songs));
}

/// Whatever is built on the newsroom's artist, album, bulletins or playlist plays as the news station.
Reply builtStation(const Request& request, const QString& account)
{
    const auto& query = request.query;
    // A bulletin's song and performance ids are its id behind a 3 and a 4, as `trackXml` writes them.
    const bool isBulletin = std::ranges::any_of(bulletins(), [&](const Track& track) {
        // Bulletin "5001" is matched by `songid` "35001" or `pid` "45001".
        return query.value("songid") == '3' + track.id || query.value("pid") == '4' + track.id;
    });
    // One match is enough. A missing parameter reads as empty and matches nothing, so a request
    // with none of them is refused.
    if (query.value("artistid") != kArtistId && query.value("albumid") != kAlbumId && !isBulletin
        && query.value("pl") != playlistUri(account) && query.value("favs") != "true")
        return refusal(404, "Nothing to build a station on");
    return document(
        QString(R"(<response status="ok"><sid>%1</sid></response>)").arg(sidOf(stations().front(), account)));
}

/// A web link's path names an item by its id. Only the newsroom's artist, album and stations are found.
Reply seoResults(const Request& request, const QString&)
{
    const QString type = request.query.value("searchFor");
    const QString path = request.query.value("query");
    // Splitting at every other character makes an id match only as a whole: "/artist/news-310"
    // names 310, but "/artist/3100" does not.
    const auto names = [&](const QString& id) { return path.split(QRegularExpression("[^0-9A-Za-z]")).contains(id); };
    QString found;
    if (type == "artist" && names(kArtistId))
        found = QString(R"(<artist id="%1" name="%2" olicensed="1" basicRadio="1"/>)").arg(kArtistId, kArtistName);
    if (type == "album" && names(kAlbumId))
        found = QString(R"(<album id="%1" name="%2" artistId="%3" artistName="%4"/>)")
                    .arg(kAlbumId, kAlbumName, kArtistId, kArtistName);
    for (const Station& station : stations()) {
        if (type == "station" && names(station.id))
            found = QString(R"(<station id="%1" name="%2"/>)").arg(station.id, station.name.toHtmlEscaped());
    }
    return document("<results>" + found + "</results>");
}

/// Whatever is not a station or a track looks like the news station.
QString pictureNamedIn(const QStringList& segments)
{
    // Ids are compared with whole path segments. An ad slot has no picture of its own, so its id
    // falls through to the first station's.
    for (const Station& station : stations()) {
        if (segments.contains(station.id))
            return station.picture;
        for (const Track& track : station.tracks) {
            if (segments.contains(track.id) && !track.picture.isEmpty())
                return track.picture;
        }
    }
    return stations().front().picture;
}

/// The path ends in a size and a format: "250.jpg", "640x.jpg", "x450.jpg" or "200x100.png".
Reply image(const Request& request)
{
    QStringList segments = request.path.split('/');
    // Taking the file name off first keeps a size from being read as an id.
    const QString file = segments.takeLast();
    // Empty parts are dropped, so "640x" and "x450" each leave one side, which serves as both
    // first and last: 640x640 and 450x450. "200x100" keeps its two. A file such as "x.jpg" leaves
    // none and gets 404.
    QStringList sides = file.section('.', 0, 0).split('x', Qt::SkipEmptyParts);
    if (sides.isEmpty())
        return Reply::withStatus(404);

    Reply reply = news::picture(
        {.path = QString("/pictures/%1/%2x%3.jpg").arg(pictureNamedIn(segments), sides.first(), sides.last())});
    if (reply.status != 200 || !file.endsWith(".png"))
        return reply;
    QBuffer png;
    // The news desk is asked for a JPEG whatever the ending, so a ".png" name needs this second
    // encoding. `save` opens the buffer itself.
    QImage::fromData(reply.body).save(&png, "PNG");
    return {png.data(), "image/png"};
}

} // namespace

void serveCatalogue(Newsroom& newsroom)
{
    newsroom.route("/xslte/stationFull", authorized(stationInfo));
    newsroom.route("/xslte/albumFull", authorized(albumInfo));
    newsroom.route("/xslte/activityDayPartTree", authorized(activities));
    newsroom.route("/wsv1/stationbuilder", authorized(builtStation));
    newsroom.route("/search/seo.do", authorized(seoResults));
    newsroom.route("/wsv1/playlists/*", authorized(playlist));
    newsroom.route("/wsv1/ratings/*", authorized([](const Request&, const QString&) { return envelope(); }));
    newsroom.route("/isv1/*", image);
    newsroom.route("//isv1/*", image);
}

} // namespace vzt::newsroom::radio
