/*
 * Builds the station catalogue as JSON and the account's station lists as XML. The JSON handlers
 * describe a station through stationEntry() and wrap their list with result(), so a station looks
 * the same in categories, hosts and recommendations. The /wsv1 routes pass through authorized(),
 * the others are registered without it.
 */
#include "tools/newsroom/radio/Gate.h"
#include "tools/newsroom/radio/Programme.h"
#include "tools/newsroom/radio/RadioDesk.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

// The documents from which the application fills its stored catalogue.
namespace vzt::newsroom::radio {

namespace {

// The key names the list inside the wrapper: "host" gives {"result": {"host": [...]}}.
Reply result(const QString& key, const QJsonArray& list)
{
    return {QJsonDocument(QJsonObject{{"result", QJsonObject{{key, list}}}}).toJson(), "application/json"};
}

QJsonObject stationEntry(const Station& station)
{
    // The id goes out as a number but stays text in the image path. An id that is not numeric
    // would become 0 here.
    QJsonObject entry{{"id", station.id.toLongLong()}, {"name", station.name}, {"cancache", false},
        {"finetune", "disabled"}, {"imagePath", QString("http://%1/isv1/station/v1/%2").arg(kImagesHost, station.id)},
        {"description", QJsonObject{{"value", station.description}}}};
    // The first track speaks for the whole station, which therefore needs at least one. Other
    // stations get no "type" key at all.
    if (station.tracks.front().kind == Track::Kind::Live)
        entry.insert("type", "stream");
    return entry;
}

QJsonArray allStations()
{
    QJsonArray entries;
    for (const Station& station : stations())
        entries.append(stationEntry(station));
    return entries;
}

// The count is taken from the entries, so the two cannot disagree.
QJsonObject category(int id, const QString& sid, const QString& name, const QJsonArray& entries)
{
    return {{"id", id}, {"sid", sid}, {"name", name}, {"count", entries.size()}, {"station", entries}};
}

Reply categories(const Request&)
{
    // The evening station is dereferenced unchecked, here and in the two handlers below, so
    // kEveningStationId must stay in the programme. The count of this category is 2.
    const QJsonArray top{stationEntry(stations().front()), stationEntry(*findStation(kEveningStationId))};
    return result("category",
        {category(1000, "topstations", "Top Stations", top), category(1900, "vzt", "VZT News", allStations())});
}

Reply recommendations(const Request&)
{
    const QJsonObject reason{{"what", "Evening Edition"}, {"why", "Because you listen to the news"}};
    return result("stationRecommendation",
        {QJsonObject{{"station", stationEntry(*findStation(kEveningStationId))}, {"reason", reason}}});
}

Reply hosts(const Request&)
{
    return result("host",
        {QJsonObject{{"id", 71}, {"name", "Marta Quill"}, {"biography", "Presents the day in brief."},
            {"genre", QJsonArray{"News"}}, {"station", QJsonArray{stationEntry(*findStation(kEveningStationId))}}}});
}

Reply bookmarks(const Request&, const QString& account)
{
    const Station& station = stations().front();
    // This is the same sidOf() value that next2 and peek put into NextTrack, so the application
    // can match the two.
    return document(QString(R"(<StationOrdering><Order sid="%1" name="%2"/></StationOrdering>)")
                        .arg(sidOf(station, account), station.name));
}

/// A listener of the news has made no stations, and the account's one playlist is not listed.
Newsroom::Handler emptyList(const QString& root)
{
    return authorized([root](const Request&, const QString&) { return document('<' + root + "/>"); });
}

} // namespace

void serveSync(Newsroom& newsroom)
{
    newsroom.route("/meta/categories", categories);
    newsroom.route("/meta/stations", [](const Request&) { return result("station", allStations()); });
    newsroom.route("/meta/hosts", hosts);
    newsroom.route("/recommendations/stations", recommendations);
    newsroom.route("/wsv1/stations/*", emptyList("Stations"));
    newsroom.route("/wsv1/stationordering/*", authorized(bookmarks));
}

} // namespace vzt::newsroom::radio
