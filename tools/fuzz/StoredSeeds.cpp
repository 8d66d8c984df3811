#include "tools/fuzz/StoredSeeds.h"

#include "tools/fuzz/Targets.h"

#include "content/access/FeedParsers.h"
#include "content/config/VZTConfig.h"
#include "networking/cache/KPCachedNetworkResponse.h"
#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPHTTPCache.h"
#include "networking/request/KPNetworkRequest.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/PropertyList.h"
#include "platform/http/CookieJar.h"
#include "radio/base/settings/PrefKeys.h"
#include "radio/base/settings/Prefs.h"
#include "radio/responses/ItemParsers.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/TrackParsers.h"
#include "radio/responses/UserContentParsers.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/service/core/ServiceUrl.h"
#include "radio/store/cache/CacheTable.h"
#include "radio/store/categories/CachedStationListingDAO.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"

#include <QBuffer>
#include <QDirIterator>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace vzt::fuzz {

namespace {

constexpr int kMostOfEachKind = 40;
/// What an archive ends in.
constexpr qsizetype kChecksumSize = 4;
/// The indexes of tables differ only in their keys and times, so a few do.
constexpr int kTables = 6;

/// Files of one kind, each named by its kind and number.
class Shelf {
public:
    explicit Shelf(QString folder)
        : m_folder(std::move(folder))
    {
        QDir().mkpath(m_folder);
    }

    bool isFull(const QString& kind) const { return m_counts.value(kind) >= kMostOfEachKind; }
    /// Copies the file at `path` in, unless the shelf has one like it.
    void keep(const QString& kind, const QString& path)
    {
        const auto contents = files::read(path);
        if (isFull(kind) || !contents || contents->isEmpty() || m_kept.contains(*contents))
            return;
        m_kept.insert(*contents);
        const QString name = m_folder + '/' + kind + '-' + QString::number(m_counts[kind]++);
        files::write(name, *contents);
        // Also as XML without its checksum, which the targets store again, so that damage reaches what it holds.
        if (const auto xml = plist::toXml(plist::fromBinary(contents->chopped(kChecksumSize)).value_or(QVariant())))
            files::write(name + ".xml", *xml);
    }
    int count() const
    {
        int total = 0;
        for (const int count : m_counts)
            total += count;
        return total;
    }

private:
    QString m_folder;
    QHash<QString, int> m_counts;
    QSet<QByteArray> m_kept;
};

QByteArrayList documentsBelow(const QString& folder)
{
    QByteArrayList documents;
    QDirIterator files(folder, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        if (const auto bytes = files::read(files.next()))
            documents.append(*bytes);
    }
    return documents;
}

/// A whole XML document, and no web page.
bool isXml(const QByteArray& document)
{
    if (!document.trimmed().startsWith('<') || document.contains("<html") || document.contains("<!DOCTYPE html"))
        return false;
    QXmlStreamReader reader(document);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

/// As the configuration manager keeps the last configuration that it loaded.
void writeSavedConfig(const QByteArray& document, const QString& scratch, Shelf& shelf)
{
    std::optional<Error> error;
    const auto response = feeds::parseConfig(document, error);
    if (response && response->config() && archive::writeFile(scratch + "/previousConfig", archived(response->config())))
        shelf.keep("config", scratch + "/previousConfig");
}

/// As the response cache stores an answer: one file, named by the hash of its key.
void writeCachedResponse(const QByteArray& document, int number, const QString& scratch, Shelf& shelf)
{
    if (shelf.isFull("response") || !(isXml(document) || QJsonDocument::fromJson(document).isObject()))
        return;
    const auto disk = KPDiskCache::withDiskPath(scratch + "/responses", KPCachedNetworkResponse::archiveClasses());
    const auto cache = KPHTTPCache::withCache(disk);
    const Url url("http://127.0.0.1/xmldata/feed/document-" + QString::number(number));
    const auto request = KPNetworkRequest::requestWithURL(url, nullptr);

    KPNetworkResponse response;
    const http::Headers headers
        = {{"Content-Type", isXml(document) ? "text/xml" : "application/json"}, {"Cache-Control", "max-age=300"},
            {"ETag", "\"" + QString::number(number) + "\""}, {"Last-Modified", "Mon, 28 Dec 2026 10:00:00 GMT"}};
    response.setHead(http::Response{.url = url, .statusCode = 200, .headers = headers});
    response.data = document;
    cache->storeResponse(response, *request);
    shelf.keep("response", disk->diskPathForKey(request->cacheKey()));
}

/// The catalogue objects that the radio's answers describe, each archived as a preset keeps its playable.
void writeCatalogueObjects(const QByteArray& document, const QString& scratch, Shelf& shelf)
{
    using namespace radio;
    std::vector<std::shared_ptr<Archivable>> objects;
    if (StationDescriptionXmlParser parser; parser.parseData(document))
        objects.push_back(parser.station);
    if (PlaylistXmlParser parser; parser.parseData(document))
        objects.push_back(parser.playlist);
    if (RQTrackXmlParser parser; parser.parseData(document))
        objects.push_back(parser.track);
    if (AlbumInfoXmlParser parser; parser.parseData(document))
        objects.push_back(parser.album);
    if (RecentlyPlayedXmlParser parser; parser.parseData(document))
        objects.insert(objects.end(), parser.playables.begin(), parser.playables.end());
    const QString path = scratch + "/object";
    for (const auto& object : objects) {
        if (object && archive::writeFile(path, archived(object)))
            shelf.keep("catalogue", path);
    }

    StationListXmlParser listing;
    if (listing.parseData(document) && listing.stationListing) {
        CachedStationListingDAO{path}.store(*listing.stationListing);
        shelf.keep("listing", path);
    }

    CachedItemsListXmlParser kept;
    if (kept.parseData(document) && !(kept.stationList.empty() && kept.playlistList.empty())) {
        DevicePresetsModel& model = DevicePresetsModel::sharedPresets();
        model.presets->setStationList(kept.stationList);
        model.presets->setPlaylistList(kept.playlistList);
        model.cachedTrackCounts->setCachedTrackCount(3, QStringLiteral("stations/1"));
        model.writeToStorage();
        shelf.keep("presets", RQStorage::sharedStorage().getDevicePresetsFilename());
    }
}

QByteArray pictureBytes()
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

/// A table of the radio's file cache, with texts under "a" (as the cache target reads them) and under the keys the
/// radio uses, and a picture.
void writeCacheTable(const QByteArrayList& documents, const QString& scratch, Shelf& shelf)
{
    int number = 0;
    for (const QByteArray& document : documents) {
        if (number == kTables)
            return;
        const QString folder = scratch + "/table-" + QString::number(number++);
        radio::CacheTable table({.cacheId = "table", .expiryPeriod = 3600s, .storeToDisk = 8}, folder, [] {});
        table.addTextData(QString::fromUtf8(document), QStringLiteral("a"));
        table.addTextData(QString::fromUtf8(document.left(512)), "trackinfo/" + QString::number(number));
        table.addImageData(pictureBytes(), QStringLiteral("stations/1"));
        table.retrieveTextForItem(QStringLiteral("a"));
        table.save();
        shelf.keep("index", folder + "/table/index.dat");
    }
}

/// As the radio keeps the service's cookies among its preferences: those that the header fields of the headers target
/// set for its host.
void writeStoredCookies(const QString& scratch, Shelf& shelf)
{
    using namespace radio;
    const Url origin(ServiceUrl::www("/wsv1/session").toString());
    const QByteArray field = "Set-Cookie:";
    for (const QByteArray& seed : targetNamed("headers")->seeds) {
        for (const QByteArray& line : seed.split('\n')) {
            if (!line.startsWith(field))
                continue;
            if (const auto cookie = http::Cookie::parse(QString::fromLatin1(line.mid(field.size())).trimmed(), origin))
                http::CookieJar::shared().setCookie(*cookie);
        }
    }
    ServiceCookies::storeNeededCookies();
    ServiceCookies::storeDebugCookies();
    const QString path = scratch + "/cookies";
    for (const QLatin1String key : {kPrefSessionCookies, kPrefDebugCookies}) {
        if (files::write(path, Prefs::getPrefForKey(key).toByteArray()))
            shelf.keep("cookies", path);
    }
}

} // namespace

int writeStoredSeeds(const QString& sources, const QString& folder)
{
    const QTemporaryDir scratch;
    Shelf shelf(folder);
    // The feed and radio targets' own seeds stand for answers too, as the newsroom serves the radio only to a listener.
    const QByteArrayList answers
        = targetNamed("feed")->seeds + targetNamed("radio")->seeds + documentsBelow(sources + "/served");
    QByteArrayList xml;
    int number = 0;
    for (const QByteArray& document : answers) {
        writeSavedConfig(document, scratch.path(), shelf);
        writeCachedResponse(document, number++, scratch.path(), shelf);
        if (isXml(document))
            xml.append(document);
    }
    for (const QByteArray& document : documentsBelow(sources + "/written")) {
        if (isXml(document))
            xml.append(document);
    }
    for (const QByteArray& document : xml)
        writeCatalogueObjects(document, scratch.path(), shelf);
    writeCacheTable(xml, scratch.path(), shelf);
    writeStoredCookies(scratch.path(), shelf);
    return shelf.count();
}

} // namespace vzt::fuzz
