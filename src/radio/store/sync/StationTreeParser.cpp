/*
 * Turns the service's JSON and XML answers into catalogue objects and, for categories, custom
 * stations and playlists, into stored rows as well. The JSON readers share a few small helpers
 * that turn missing or mistyped values into empty ones, so that one bad entry does not spoil an
 * answer. Stations are obtained by identifier and then filled in, which lets several answers add
 * to the same station. Categories are stored by a queued job that runs writeCatalogue, whereas
 * custom stations and playlists are added during parsing and saved once after the loop.
 */
#include "radio/store/sync/StationTreeParser.h"

#include "platform/foundation/Numbers.h"
#include "radio/base/log/RQLogger.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/catalogue/stations/TalkStationDefinition.h"
#include "radio/store/categories/RQKCategoryStore.h"
#include "radio/store/categories/RQKRecommendation.h"
#include "radio/store/data/RQKCoreDataManager.h"
#include "radio/store/entities/RQKStation.h"
#include "radio/store/entities/RQKTrack.h"
#include "radio/store/sync/CatalogueWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace vzt::radio::StationTreeParser {
namespace {

RQKCoreDataManager& data()
{
    return RQKCoreDataManager::sharedInstance();
}

/// What lies under "result" and `key`, which is invalid when it is missing. Nothing when the body is no JSON object.
std::optional<QVariant> resultIn(const QByteArray& body, const QString& key)
{
    const auto document = QJsonDocument::fromJson(body);
    if (!document.isObject())
        return std::nullopt;
    // Indexing a missing member of a JSON document gives an undefined value, not an error, so a
    // body without "result" also ends as an invalid variant.
    return document[u"result"][key].toVariant();
}

// A value that is no list reads as an empty one, and members that are not objects are left out.
QList<QVariantMap> objectsIn(const QVariant& list)
{
    const QVariantList entries = list.toList();
    QList<QVariantMap> objects;
    objects.reserve(entries.size());
    for (const QVariant& entry : entries) {
        if (entry.typeId() == QMetaType::QVariantMap)
            objects.append(entry.toMap());
    }
    return objects;
}

// The key may be a path: "reason.what" reads "what" inside the object "reason".
OptionalText textAt(const QVariantMap& entry, const QString& keyPath)
{
    return textFormOf(valueForKeyPath(entry, keyPath));
}

// A missing key leaves the field as it was. That matters for shared stations, where a short entry
// must not erase what a fuller one supplied.
void takeText(OptionalText& field, const QVariantMap& entry, const QString& key)
{
    if (auto text = textAt(entry, key))
        field = std::move(text);
}

QVariantMap asDictionary(const Attributes& attributes)
{
    QVariantMap dictionary;
    for (const auto& [name, value] : attributes)
        dictionary.insert(name, value);
    return dictionary;
}

/// Also lists the entry's stations in `listed`, under their sids.
std::shared_ptr<StationCategory> parseCategory(const QVariantMap& entry, ListedCategory& listed)
{
    const auto category = make<StationCategory>(textAt(entry, "name"), std::nullopt);
    category->categoryId = textAt(entry, "id");
    category->imageUrl = textAt(entry, "imagePath");
    category->iconUrl = textAt(entry, "iconPath");

    // Long lists are made at their full length at once: a regrown one copies itself and leaves large holes behind.
    const QList<QVariantMap> stationEntries = objectsIn(entry["station"]);
    ListOf<CatalogueItem> stations;
    stations.reserve(stationEntries.size());
    listed.stations.reserve(stationEntries.size());
    // Each entry is taken by value because its id is rewritten below.
    for (QVariantMap stationEntry : stationEntries) {
        const auto station = RQStation::stationFromId(textAt(stationEntry, "id"));
        if (!station)
            continue;
        takeText(station->stationName, stationEntry, "name");
        stations.push_back(station);
        // Station rows are keyed by sid, here as in storeCustomStation. With the id as it was
        // sent, the import could store a second row for the same station.
        stationEntry.insert("id", orEmpty(station->sid));
        listed.stations.append(stationEntry);
    }
    category->itemList = std::move(stations);
    return category;
}

void storeCustomStation(const RQStation& station, const Attributes& attributes)
{
    QVariantMap entry = asDictionary(attributes);
    const QString description = descriptionOf(entry);
    entry.insert("id", orEmpty(station.sid));
    if (station.imageUrl)
        entry.insert("imagePath", *station.imageUrl);

    const auto stored = data().addWithDictionary<RQKStation>(entry);
    // A row without a stamp survives writeCatalogue, which deletes unlisted stations only when
    // they have a stamp that is not later than its start. Custom stations are therefore not lost
    // when the category answer does not list them.
    stored->dateFetchMatched = std::nullopt;
    stored->userData1 = description;
    stored->userData2 = attributes.find("type");
    RQ_DEBUG(StationTreeParser, "Added custom station with sid : %@", stored->remoteID());
}

} // namespace

std::optional<QHash<QString, std::shared_ptr<StationCategory>>> parseCategoryMap(const QByteArray& body)
{
    const auto list = resultIn(body, "category");
    // The type check tells a missing list from an empty one. An empty list is a valid answer: it
    // passes the check below too, and the stored categories are then deleted.
    if (!list || list->typeId() != QMetaType::QVariantList)
        return std::nullopt;

    QHash<QString, std::shared_ptr<StationCategory>> categories;
    QList<ListedCategory> catalogue;
    for (const QVariantMap& entry : objectsIn(*list)) {
        // The new element of the catalogue is filled in place by parseCategory, which must not
        // append to the catalogue itself, as that could invalidate the reference. If two entries
        // share an id, the returned hash keeps the later one, while the catalogue passes both on
        // for importById to merge.
        if (const auto id = textAt(entry, "id"))
            categories.insert(*id, parseCategory(entry, catalogue.emplace_back(ListedCategory{entry})));
    }
    // A list of nothing but rubbish is no reason to empty the catalogue.
    if (catalogue.isEmpty() && !list->toList().isEmpty())
        return std::nullopt;

    RQKStation::setupMaps();
    RQKCategory::setupMaps();
    // The job owns its copies because it may run after this function has returned. The start is
    // taken now, not when the job runs: with a start of 10:00:00, an unlisted station stamped
    // 09:59:00 is deleted, and one stamped 10:00:05 stays.
    data().writeToTemporaryContext([catalogue, start = clock::now().toUTC()](
                                       ObjectContext& context) { writeCatalogue(catalogue, start, context); },
        [] {
            RQ_INFO(StationTreeParser, "finished loading station tree");
            RQKCategoryStore::sharedStore().populateFromCoreData();
        });
    return categories;
}

std::optional<QHash<QString, std::shared_ptr<RQStation>>> parseStationMap(const QByteArray& body)
{
    const auto list = resultIn(body, "station");
    // Only a body that is no JSON object stops here. Unlike in parseCategoryMap, a missing
    // "station" goes on as an invalid value and gives an empty hash.
    if (!list)
        return std::nullopt;
    QHash<QString, std::shared_ptr<RQStation>> stations;
    for (const QVariantMap& entry : objectsIn(*list)) {
        if (const auto station = parseStationFromDictionary(entry))
            stations.insert(orEmpty(station->sid), station);
    }
    return stations;
}

std::optional<ListOf<RQKRecommendation>> parseRecommendedStations(const QByteArray& body)
{
    const auto list = resultIn(body, "stationRecommendation");
    if (!list)
        return std::nullopt;
    ListOf<RQKRecommendation> recommendations;
    for (const QVariantMap& entry : objectsIn(*list)) {
        const auto station = parseStationFromDictionary(entry["station"].toMap());
        // The check precedes emplace_back, so no recommendation without a playable gets into the
        // list.
        if (!station)
            continue;
        const auto& recommendation = recommendations.emplace_back(make<RQKRecommendation>());
        recommendation->playable = station;
        recommendation->reasonWhat = textAt(entry, "reason.what");
        recommendation->reasonWhy = textAt(entry, "reason.why");
    }
    return recommendations;
}

std::optional<ListOf<RQHost>> parseHosts(const QByteArray& body)
{
    const auto list = resultIn(body, "host");
    if (!list)
        return std::nullopt;
    ListOf<RQHost> hosts;
    // parseHostFromDictionary never returns null, so each object in the list becomes one host, in
    // order.
    std::ranges::transform(objectsIn(*list), std::back_inserter(hosts), parseHostFromDictionary);
    return hosts;
}

std::shared_ptr<RQStation> parseStationFromDictionary(const QVariantMap& entry)
{
    const auto station = RQStation::stationFromId(textAt(entry, "id"));
    if (!station)
        return nullptr;

    // Down to the fine-tune setting, values are taken only when the entry has them, so an absent
    // key keeps the station's earlier value.
    takeText(station->stationName, entry, "name");
    takeText(station->imageUrl, entry, "imagePath");
    takeText(station->tagline, entry, "tagline");
    takeText(station->newsType, entry, "newsType");
    if (const auto canCache = textAt(entry, "cancache"))
        station->canCache = boolValue(*canCache);
    if (const auto ringback = textAt(entry, "vzwRbt"))
        station->ringback = integerIn(ringback) > 0;
    if (const auto tone = textAt(entry, "tone"))
        station->tone = integerIn(tone) > 0;
    // Exactly "disabled" turns fine tuning off. Other text turns it back on, and a missing key
    // changes nothing.
    if (const auto fineTune = textAt(entry, "finetune"))
        station->disableFineTune = fineTune == u"disabled";

    // From here on the fields are overwritten even when the entry lacks them: the description
    // becomes empty, and a missing or unknown type counts as Core.
    station->typeStr = textAt(entry, "type").value_or("");
    station->type = station->typeStr == u"stream" ? RQStation::Type::Stream : RQStation::Type::Core;
    station->stationDescription = textAt(entry, "description.value");
    station->markAsListed();
    return station;
}

std::shared_ptr<RQHost> parseHostFromDictionary(const QVariantMap& entry)
{
    const auto host = make<RQHost>();
    host->hostId = textAt(entry, "id");
    host->name = textAt(entry, "name");
    host->imageUrl = textAt(entry, "imagePath");
    host->biography = textAt(entry, "biography");
    for (const QVariantMap& stationEntry : objectsIn(entry["station"])) {
        if (const auto station = parseStationFromDictionary(stationEntry))
            host->stations.push_back(station);
    }
    for (const QVariantMap& link : objectsIn(entry["socialMediaLink"])) {
        // Links of other types are ignored. If a type occurs twice, the later link replaces the
        // earlier.
        if (textAt(link, "type") == u"facebook")
            host->facebookUrl = textAt(link, "link");
        else if (textAt(link, "type") == u"twitter")
            host->twitterUrl = textAt(link, "link");
    }
    // Genres are plain values, which objectsIn would drop, so the list is read directly.
    for (const QVariant& genre : entry["genre"].toList()) {
        if (const auto name = textFormOf(genre))
            host->genres.append(*name);
    }
    return host;
}

std::optional<ListOf<RQStation>> parseCustomStations(const QByteArray& body)
{
    const auto root = xml::Element::parse(body);
    if (!root) {
        RQ_ERROR(StationTreeParser, "Error while parsing the document: %@", "it is not well-formed");
        return std::nullopt;
    }

    RQKStation::setupMaps();
    ListOf<RQStation> stations;
    for (const xml::Element* element : root->childrenNamed("Station")) {
        const auto station = RQStation::stationFromStationListDict(element->attributes);
        if (!station || element->attributes.value("type") != u"artistMix")
            continue;
        // Only stations whose sid carries the current account's ID are returned and stored.
        if (!sameText(RQStation::accountPartForSid(station->sid), CatalogueAccount::accountID())) {
            RQ_DEBUG(StationTreeParser, "Account ID does not match");
            continue;
        }
        // The image has to be set before storeCustomStation, which copies it from the station into
        // the stored entry.
        if (const xml::Element* image = element->child("stationimage"))
            station->imageUrl = image->text;
        stations.push_back(station);
        storeCustomStation(*station, element->attributes);
    }
    data().saveMainContext();
    return stations;
}

std::optional<ListOf<RQPlaylist>> parsePlaylists(const QByteArray& body)
{
    const auto root = xml::Element::parse(body);
    if (!root)
        return std::nullopt;

    RQKPlaylist::setupMaps();
    ListOf<RQPlaylist> playlists;
    for (const xml::Element* element : root->childrenNamed("playlist")) {
        // The returned list and the stored rows are decided separately: an element that gives no
        // playlist object is still stored if it has an "id".
        if (const auto playlist = RQPlaylist::playlistFromPlaylistsDict(element->attributes))
            playlists.push_back(playlist);
        // Without its key a row would be added again by every sync.
        if (element->attributes.contains("id"))
            data().addWithDictionary<RQKPlaylist>(asDictionary(element->attributes));
    }
    data().saveMainContext();
    return playlists;
}

// Bookmarks are only returned. Unlike the two XML readers above, this one adds no rows and saves
// nothing.
std::optional<ListOf<RQStation>> parseBookmarks(const QByteArray& body)
{
    const auto root = xml::Element::parse(body);
    if (!root)
        return std::nullopt;

    ListOf<RQStation> stations;
    for (const xml::Element* element : root->childrenNamed("Order")) {
        if (const auto station = RQStation::stationFromSid(element->attributes.find("sid"))) {
            readPresent(element->attributes, {{"name", station->stationName}});
            stations.push_back(station);
        }
    }
    return stations;
}

} // namespace vzt::radio::StationTreeParser
