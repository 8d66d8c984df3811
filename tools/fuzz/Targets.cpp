/*
 * Hands blocks of bytes to the application's own parsers, decoders, stores and screen elements and
 * drops whatever they answer. Each reader takes one input, and the table at the end joins it to a
 * name, a description, a list of word fragments, some seeds and a test that recognises sample
 * documents of its kind. Several readers share state that outlives an input, such as the main
 * queue, the cookie jar, the settings and one window, so they drain, empty or restore it before
 * they return. The process has to be prepared first, because the application object, the home
 * folder and the radio's account must exist before the targets run. The seeds follow the byte
 * layouts that the readers decode, so a change to either side has to be made in both.
 */
#include "tools/fuzz/Targets.h"

#include "clients/ads/native/NativeAdClient.h"
#include "clients/ads/server/Vast.h"
#include "clients/reporting/EventOutbox.h"
#include "content/access/FeedParsers.h"
#include "content/config/VZTConfig.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "content/model/VZTItemModel.h"
#include "content/text/VZTUtil.h"
#include "features/article/body/VZTEmbedBuilderUtil.h"
#include "features/video/captions/VZTVideoCaption.h"
#include "kit/links/Handoff.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "networking/cache/KPCachedNetworkResponse.h"
#include "networking/cache/KPDiskCache.h"
#include "networking/cache/KPHTTPCacheLoader.h"
#include "networking/cache/KPHTTPServerCacheValidator.h"
#include "platform/foundation/Archive.h"
#include "platform/foundation/Configuration.h"
#include "platform/foundation/Files.h"
#include "platform/foundation/Headless.h"
#include "platform/foundation/Numbers.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Queue.h"
#include "platform/foundation/Url.h"
#include "platform/http/CookieJar.h"
#include "platform/http/Network.h"
#include "platform/media/engine/Hls.h"
#include "platform/system/launch/Delivery.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ElementsOnTheBus.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/lists/CollectionView.h"
#include "radio/catalogue/core/CatalogueAccount.h"
#include "radio/catalogue/core/CatalogueItem.h"
#include "radio/responses/AccountParsers.h"
#include "radio/responses/ItemParsers.h"
#include "radio/responses/ListParsers.h"
#include "radio/responses/SocialParsers.h"
#include "radio/responses/StationParsers.h"
#include "radio/responses/TrackParsers.h"
#include "radio/responses/TritonVastParser.h"
#include "radio/responses/UserContentParsers.h"
#include "radio/service/calls/SearchCalls.h"
#include "radio/service/core/ServiceCookies.h"
#include "radio/store/cache/CacheTable.h"
#include "radio/store/categories/CachedStationListingDAO.h"
#include "radio/store/discover/DiscoverMusicFeedManager.h"
#include "radio/store/files/RQStorage.h"
#include "radio/store/presets/DevicePresetsModel.h"
#include "radio/store/sync/StationTreeParser.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QtEndian>

#include <QtDBus/private/qdbusmessage_p.h>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <zlib.h>

#include <bit>

namespace vzt::fuzz {

namespace {

// The cut to 256 bytes comes before the trimming, so a document that opens with 256 or more blanks
// leaves an empty head and matches nothing. For "\n  {\"a\":1}" the head begins with "{", so that
// start is found. Starts are plain prefixes and are compared with regard to case.
bool startsWithAny(const QByteArray& document, std::initializer_list<const char*> starts)
{
    const QByteArray head = document.left(256).trimmed();
    return std::ranges::any_of(starts, [&](const char* start) { return head.startsWith(start); });
}

// One input goes through all five readers, because nothing in the bytes says which kind of feed
// they are. A document that a reader turns down is an ordinary outcome, so no answer is looked at.
void readFeed(const QByteArray& data)
{
    feeds::parseSection(data);
    feeds::parseItem(data);
    feeds::parseLiveBlog(data);
    feeds::parseUAInboxData(data);
    VZTItemModel::deserializeFromJSONData(data);
}

/// As the configuration manager takes a fetched configuration: it orders the sections, keeps it, and reads it back at
/// the next start.
void readConfig(const QByteArray& data)
{
    std::optional<Error> error;
    feeds::parseRadioConfig(data);
    const auto startup = feeds::parseConfig(data, error);
    const auto config = startup ? startup->config() : nullptr;
    // Stops both when the bytes give no start-up document and when that document carries no
    // configuration. Everything below dereferences config.
    if (!config)
        return;
    // The order is recovered before the configuration is archived, so what goes through the
    // archive is the ordered form. The copy that comes back is put in order again, as it has to
    // stand on its own.
    config->recoverOrder();
    config->currentDaypartEnum();
    config->rateAndReviewPopupResetDate();
    if (const auto stored = archive::toData(archived(config))) {
        // Only the classes that VZTConfig lists are given to the decoder. Either step may yield
        // nothing, in which case the second round of questions is left out.
        if (const auto saved = unarchived<VZTConfig>(archive::fromData(*stored, VZTConfig::archiveClasses()))) {
            saved->recoverOrder();
            saved->currentDaypartEnum();
        }
    }
}

void readArticle(const QByteArray& data)
{
    // Decoding replaces byte sequences that are not valid UTF-8 with U+FFFD, so what the embed
    // builder gets is always a well-formed string however damaged the bytes were.
    const QString html = QString::fromUtf8(data);
    const VZTEmbeds embeds = VZTEmbedBuilderUtil::buildEmbedsForDecodedHTMLString(html, QStringLiteral("LONDON"));
    auto strings = VZTEmbedBuilderUtil::buildAttributedStringContentForArticleAsEmbeds(embeds, 2);
    VZTEmbedBuilderUtil::updateAttributedStringFontSizeForAttributedStrings(strings, 4);
    VZTEmbedBuilderUtil::removeHTMLHeaderTagsFromString(html);
}

void readPlaylist(const QByteArray& data)
{
    const QUrl base("http://127.0.0.1/live/list.m3u8");
    // The start index can name a segment only if there is one, so a list without segments stops at
    // this test. Using the answer as a subscript puts its range to the test as well, since QList
    // asserts it in builds with assertions.
    if (const auto playlist = media::hls::parse(data, base); playlist && !playlist->segments.isEmpty())
        std::ignore = playlist->segments[media::hls::startIndex(*playlist)];
    // This check looks at the front of the data rather than at a parsed list, so it runs for every
    // input, including those that the parser turned down. Seven bytes is the length of "#EXTM3U".
    std::ignore = media::hls::isPlaylist(base, data.left(64), data.left(7));
}

void readCaptions(const QByteArray& data)
{
    // The time reader also gets the first 64 characters as they stand. It thereby meets text that
    // the caption reader might never pass on as a time, and the cut bounds its work.
    const QString text = QString::fromUtf8(data);
    captionArrayForCaptionXMLString(text);
    timeIntervalFromHMSMS(text.left(64));
}

/// The first line as a link, the whole as a push's payload, and the last line as the action chosen on it.
void readLinkOrPush(const QByteArray& data)
{
    // The text is taken apart by lines. For "A\nB\nC" the link is "A" and the action is "C";
    // without a line break the whole text serves as both.
    const QString text = QString::fromUtf8(data);
    const Url url(text.section('\n', 0, 0));
    VZTDeepLinkRequest::requestFromDeepLinkURL(url);
    url.resolved(text.section('\n', -1));

    // Bytes that are not, as a whole, one JSON object end up as an empty map: a failed parse gives
    // a null document, and an array does not convert to a map. The calls below then see a payload
    // without keys.
    const QVariantMap payload = QJsonDocument::fromJson(data).toVariant().toMap();
    // Message, title and image are asked for only when the payload is said to need processing. The
    // request further down is built whatever the answer, since it may also come to nothing.
    if (VZTDeepLinkRequest::doesPushPayloadNeedProcessing(payload)) {
        VZTDeepLinkRequest::messageFromPayload(payload);
        VZTDeepLinkRequest::titleFromPayload(payload);
        VZTDeepLinkRequest::imageURLFromPayload(payload);
    }
    if (const auto request = VZTDeepLinkRequest::requestFromPayload(payload, text.section('\n', -1).left(32)))
        request->description();
}

/// Whatever the reading left for the main queue and the workers, done before the next input.
void settle()
{
    // Work on the main queue can start workers, and these can post back to the main queue, so a
    // single pass is not enough. Each round drains the queue first and then waits up to five
    // seconds for the workers. Three rounds follow a chain of three such pairs; anything longer is
    // left for a later drain.
    constexpr int kHops = 3;
    for (int hop = 0; hop < kHops; ++hop) {
        mainQueue().drain();
        waitForWorkers(5s);
    }
}

// The parser is a temporary that lives for this one statement, so nothing one input leaves in it
// can reach the next parser or input. The parser type is named by the caller, while the
// constructor arguments are deduced: with nullptr the constructor receives a plain null pointer,
// and with nothing it is default-constructed.
template <class Parser, class... Arguments>
void parseWith(const QByteArray& data, Arguments... arguments)
{
    Parser(arguments...).parseData(data);
}

/// Every parser of the radio service's answers, since any of them may be handed any answer.
void readRadio(const QByteArray& data)
{
    using namespace radio;
    // The order of these calls carries no meaning. Each parser starts afresh on the same bytes, so
    // a new parser can be added at any point in the list.
    parseWith<WSTokenXmlParser>(data);
    parseWith<RQKAccountXmlParser>(data);
    parseWith<UserPolicyXmlParser>(data);
    parseWith<SignUpXmlParser>(data);
    parseWith<ResetPasswordXmlParser>(data);
    parseWith<UrlAliasXmlParser>(data);
    parseWith<RQTrackInfoXmlParser>(data);
    parseWith<AlbumInfoXmlParser>(data);
    parseWith<ArtistInfoXmlParser>(data);
    parseWith<ArtistSongsXmlParser>(data);
    parseWith<PlaylistXmlParser>(data);
    // The same parser runs a second time with another source, because what it is told at
    // construction can change how it reads the answer.
    parseWith<PlaylistXmlParser>(data, PlaylistXmlParser::Source::StationList);
    parseWith<ArtistSearchXmlParser>(data);
    parseWith<RecentlyPlayedXmlParser>(data);
    parseWith<FavoriteSongsXmlParser>(data);
    // This parser takes its input through a method with a name of its own, so it cannot go through
    // parseWith, which calls parseData.
    PreviewClipXMLParser().parsePreviewXmlData(data);
    parseWith<CachedItemsListXmlParser>(data);
    parseWith<RQActivitiesXmlParser>(data);
    parseWith<SocialNetworkAccountStatusXmlParser>(data);
    parseWith<SocialNetworkMessageXmlParser>(data);
    parseWith<FacebookListensXmlParser>(data);
    parseWith<StationDescriptionXmlParser>(data);
    parseWith<StationBuilderXmlParser>(data);
    parseWith<StationSlidersResponseXmlParser>(data);
    parseWith<StationTagCloudXmlParser>(data);
    parseWith<StationRatingsXmlParser>(data);
    parseWith<TalkStationDefinitionXmlParser>(data);
    parseWith<RQItemImageURLParser>(data);
    parseWith<RQAdTargetListParser>(data);
    parseWith<RQTrackXmlParser>(data);
    parseWith<RQNextTrackWrappedXmlParser>(data, nullptr);
    parseWith<NextTrackResponseXmlParser>(data);
    parseWith<OnDemandMediaXmlParser>(data);
    parseWith<PingSessionXmlParser>(data);
    parseWith<CategoriesTreeXmlParser>(data);
    parseWith<StationListXmlParser>(data);
    parseWith<UserContentXmlParser>(data);
    TritonVastParser::parseVastXmlData(data);
    // The catalogue sync's answers in XML. What it stores is written before the next input, so that no writes pile up.
    const auto stations = StationTreeParser::parseCustomStations(data);
    // Each answer is tested for being there before it is used. Settling may wait up to five
    // seconds in a round for the workers, so it is done only where these two parsers may have
    // stored something, not after every input.
    const auto playlists = StationTreeParser::parsePlaylists(data);
    StationTreeParser::parseBookmarks(data);
    // A playlist is stored by its key even when it is no playlist otherwise.
    if ((stations && !stations->empty()) || (playlists && data.contains("<playlist")))
        settle();
}

/// The bytes followed by their checksum, as a stored archive ends.
QByteArray sealed(QByteArray bytes)
{
    // The checksum is taken before the array grows, so it covers the content alone and not the
    // place where it will be written. Zero is the starting value that zlib expects for a new
    // checksum.
    const auto checksum = quint32(crc32_z(0, reinterpret_cast<const Bytef*>(bytes.constData()), bytes.size()));
    // Growing may move the bytes, so the address for writing is asked for again afterwards. Ten
    // bytes come back as fourteen, with the checksum at offsets 10 to 13, most significant byte
    // first.
    bytes.resize(bytes.size() + sizeof(checksum));
    qToBigEndian(checksum, bytes.data() + bytes.size() - sizeof(checksum));
    return bytes;
}

/// The bytes with a checksum that fits them in place of their last four. Without this nearly every damaged archive
/// would be turned away at its checksum, before the decoder behind it sees anything.
QByteArray resealed(const QByteArray& data)
{
    // chopped() requires a count no greater than the size, hence the minimum. An input of two
    // bytes loses both and comes back as the four checksum bytes of an empty content.
    return sealed(data.chopped(std::min<qsizetype>(sizeof(quint32), data.size())));
}

/// An archive as the application would store it: resealed, or made of a property list written out as XML, whose damage
/// reaches the decoder as wrong kinds of values, missing keys and references that lead nowhere or round in circles.
QByteArray storedArchiveOf(const QByteArray& data)
{
    // Only a declaration at the very first byte marks the input as XML; a blank before it sends
    // the bytes down the other branch, where they are resealed as they are.
    if (!data.startsWith("<?xml"))
        return resealed(data);
    // XML that cannot be read counts as an invalid value here. If no binary form can be made of
    // the value, the result is an empty array, so callers get something to read in every case.
    const auto binary = plist::toBinary(plist::fromXml(data).value_or(QVariant()));
    return binary ? sealed(*binary) : QByteArray();
}

void readArchive(const QByteArray& data)
{
    // The two property-list readers get the bytes untouched, with no regard to which of the two
    // forms they are in. The archives are dealt with separately below.
    plist::fromXml(data);
    plist::fromBinary(data);
    // Two passes: the bytes as given, which also exercises the reading of the checksum, and then
    // the stored form, whose checksum fits, so that damage reaches the decoder behind it.
    for (const QByteArray& archive : {data, storedArchiveOf(data)}) {
        // The same archive is read without a class list and then with three different ones. A
        // class name in the data can thus be a listed one in one reading and a stranger in the
        // next.
        archive::fromData(archive);
        archive::fromData(archive, VZTConfig::archiveClasses());
        archive::fromData(archive, radio::catalogueArchiveClasses());
        archive::fromData(archive, KPCachedNetworkResponse::archiveClasses());
    }
}

/// The bytes, stored as an archive, as an entry of the response cache, as the index of one of the radio's cache tables,
/// as its station listing and as its presets; and as they are, as a file of that table.
void readCacheFiles(const QByteArray& bytes)
{
    // Two forms are in use below. `data` is the sealed archive and goes wherever the application
    // expects an archive, while `bytes` goes unchanged into the table's own file.
    const QByteArray data = storedArchiveOf(bytes);
    // One scratch directory serves the whole process and is removed at its end. It is static so
    // that inputs do not each pay for making a new one.
    static const QTemporaryDir scratch;
    const QString folder = scratch.path() + "/cache";
    // The folder is cleared before an input and not after it, so each one starts from nothing even
    // if the last one ended halfway. It has to be made again before anything is written.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);

    // The request is never sent. It supplies the cache key under which the bytes are stored and
    // later looked up, so the same object must be used for writing and reading.
    const auto request = KPNetworkRequest::requestWithURL(Url("http://127.0.0.1/xmldata/feed/top-stories"), nullptr);
    request->configuration = KPHTTPOperationConfiguration{.cachePolicy = KPHTTPCachePolicyLoadIfNotModified};
    const auto cache = KPDiskCache::withDiskPath(folder + "/responses", KPCachedNetworkResponse::archiveClasses());
    // The bytes are written by hand at the path the cache itself names for the key, so the folder
    // that the cache would otherwise look after has to be made first.
    QDir().mkpath(cache->location());
    files::write(cache->diskPathForKey(request->cacheKey()), data);
    // The cache may find no usable entry in these bytes, so the item is tested before its object
    // is decoded.
    if (const auto item = cache->cacheItemForKey(request->cacheKey()))
        unarchived<KPCachedNetworkResponse>(item->object());
    // As a transfer asks the stored answer for its validators, and a server's header fields would be judged.
    const auto httpCache = KPHTTPCache::withCache(cache);
    http::Request outgoing;
    KPConditionalGetHelper::configureConditionalGetRequest(outgoing, *request, httpCache.get());
    // The stored answer may be missing, and an answer may come without its URL response. Both are
    // tested, because the header fields hang on the second.
    if (const auto stored = httpCache->responseForRequest(*request, true); stored && stored->urlResponse) {
        KPHTTPServerCacheValidator::canCacheResponseWithHeaders(stored->urlResponse->headers);
        KPHTTPServerCacheValidator::expirationDateForHeaders(stored->urlResponse->headers);
    }

    QDir().mkpath(folder + "/table");
    // Index and content are in place before the table is made over the folder, so it finds them
    // whether it reads when built or when asked. The index is an archive; the content file is the
    // raw bytes.
    files::write(folder + "/table/index.dat", data);
    files::write(folder + "/table/a.cache", bytes);
    radio::CacheTable table({.cacheId = "table", .expiryPeriod = 60s, .storeToDisk = 4}, folder + "/table", [] {});
    // The file name "a.cache" and the key "a" belong together. The one item is asked for as text
    // and as an image, so the same bytes pass through both ways of reading.
    table.retrieveTextForItem(QStringLiteral("a"));
    table.retrieveImageForItem(QStringLiteral("a"));
    // Saving after the reading makes the table write out an index that came from damaged data.
    table.save();

    files::write(folder + "/listing", data);
    radio::CachedStationListingDAO{folder + "/listing"}.load();
    // The path comes from the shared storage and not from `folder`, so clearing the scratch folder
    // does not reach this file. Each input overwrites what the last one left there.
    files::write(radio::RQStorage::sharedStorage().getDevicePresetsFilename(), data);
    // Making the model is the whole exercise; the object is dropped at once. The file must be
    // written before this line.
    make<radio::DevicePresetsModel>();
}

/// Each line as a header field of an answer, as a transfer gathers them: its cookies, what it says about caching, its
/// dates and its type and length.
void readHeaders(const QByteArray& data)
{
    const Url origin(QStringLiteral("http://www.drovell.test/news/today"));
    http::Response head{.url = origin, .statusCode = 200};
    for (const QByteArray& line : data.split('\n')) {
        // Latin-1 turns each byte into exactly one character, so no byte value is lost or refused.
        // Trimming also removes the carriage return that a line ending in "\r\n" keeps after the
        // split.
        const QString field = QString::fromLatin1(line).trimmed();
        const qsizetype colon = field.indexOf(':');
        // Skips lines without a colon, where the index is -1, and lines with nothing before it,
        // where it is 0. In "Set-Cookie: A=1" the index is 10. Only the first colon divides, so a
        // time such as 10:00:00 stays whole in the value.
        if (colon <= 0)
            continue;
        const QString name = field.left(colon);
        const QString value = field.mid(colon + 1).trimmed();
        // The field is added under its name whether or not that name occurred before, so the
        // questions after the loop may meet repeated fields.
        head.headers.add(name, value);
        if (name.compare("Set-Cookie", Qt::CaseInsensitive) == 0)
            http::Cookie::parse(value, origin);
        // Every value is tried as a date, whatever its field is called, so the date reader also
        // sees cookies, lengths and plain text.
        KPNSDateHelper::dateFromRFC1123String(value);
    }
    // These questions wait until all lines are gathered, because the caching rules look at the
    // header fields together and not one at a time.
    head.mimeType();
    head.expectedContentLength();
    KPHTTPServerCacheValidator::canCacheResponseWithHeaders(head.headers);
    KPHTTPServerCacheValidator::expirationDateForHeaders(head.headers);
}

/// A video-ad server's document, and the addresses of what it offers, as the ad slots take them.
void readVideoAd(const QByteArray& data)
{
    const auto creatives = ads::readVast(data);
    if (!creatives)
        return;
    // Going through pointers to the two lists lets one loop serve videos and banners without
    // copying either list.
    for (const QList<ads::Creative>* kind : {&creatives->videos, &creatives->banners}) {
        for (const ads::Creative& creative : *kind) {
            creative.source.host();
            // The trackers form a list of lists, and an inner one may be empty. value(0) then
            // answers a default-made address, where a subscript would have no element to name.
            for (const QList<Url>& addresses : creative.trackers)
                std::ignore = addresses.value(0).toString();
        }
    }
}

/// The radio service's JSON: the catalogue sync's categories, stations, recommendations and hosts, the suggestions of
/// a search, and a page of the discover feed, whose cards are stored.
void readRadioJson(const QByteArray& data)
{
    using namespace radio;
    StationTreeParser::parseCategoryMap(data);
    StationTreeParser::parseStationMap(data);
    StationTreeParser::parseRecommendedStations(data);
    StationTreeParser::parseHosts(data);
    SearchCalls::suggestionsIn(data);
    // The feed is a single instance for the whole process, so cards stored by one input are still
    // there when the next is read.
    auto& feed = DiscoverMusicFeedManager::sharedInstance();
    if (const auto page = feed.readPage(200, data); page.cards)
        feed.updateCardsWithFeedArray(page.cards, {}, {});
    // Unlike the reading of the XML answers, this settles after every input, whatever was found in
    // it.
    settle();
}

void readNativeAd(const QByteArray& data)
{
    // The reader answers nothing when the bytes are no usable ad, so the thumbnail is looked at
    // only after the test.
    if (const auto answer = ads::readNativeAd(QStringLiteral("section"), data))
        answer->thumbnail.host();
}

/// The bytes as the radio keeps its cookies among its preferences: restored into the jar, where the account is read
/// from them and the requests of each domain take theirs; and stored again. The jar is emptied afterwards.
void readCookies(const QByteArray& bytes)
{
    auto& jar = http::CookieJar::shared();
    // The bytes are tried first as they are and then in their stored form with a fitting checksum.
    // Each pass clears the cookies it restored, so the second does not start with those of the
    // first.
    for (const QByteArray& data : {bytes, storedArchiveOf(bytes)}) {
        radio::ServiceCookies::restoreCookiesFromData(data);
        radio::ServiceCookies::accountIdFromCookies();
        // This is a copy. The jar changes while cookies are deleted below, so the loops must not
        // run over the jar's own list.
        const QList<http::Cookie> cookies = jar.cookies();
        for (const http::Cookie& cookie : cookies) {
            const QString host = cookie.domain.startsWith('.') ? cookie.domain.mid(1) : cookie.domain;
            http::CookieJar::headerValue(jar.cookiesForUrl(Url("https://" + host + cookie.path)));
        }
        // Both ways of storing come before the deletion, since an emptied jar would leave them
        // nothing to write.
        radio::ServiceCookies::storeDebugCookies();
        radio::ServiceCookies::storeNeededCookies();
        for (const http::Cookie& cookie : cookies)
            jar.deleteCookie(cookie);
    }
}

/// The settings file of `--config`, as the start-up and the transfers read it; and written out as the newsroom writes
/// it, and read again. The entries from before come back afterwards.
void readSettings(const QByteArray& data)
{
    static const QTemporaryDir scratch;
    const QString path = scratch.path() + "/vztnews.conf";
    // The settings are shared by the whole process and loading replaces them, so the entries are
    // copied before the first load. This includes the radio's domain, which other targets rely on.
    const auto before = configuration::all();
    files::write(path, data);
    // Note the negation: the block is entered when load gives back an empty or false answer. The
    // settings are put back after it on both paths.
    if (!configuration::load(path)) {
        http::network::isLoopbackHost(Url(configuration::value(configuration::kServerUrl)).host());
        // The set keeps each section to one question. The part before the first slash is the
        // section, so "radio/domain" gives "radio"; a key without a slash gives itself.
        QSet<QString> sections;
        for (const QString& key : configuration::all().keys())
            sections.insert(key.section('/', 0, 0));
        for (const QString& section : sections)
            ServiceEndpoint::configured(section);
        for (const QString& mapped : configuration::section(QStringLiteral("hosts")))
            Url("http://" + mapped).port();
        longLongValue(configuration::value(QStringLiteral("system/memoryWarningMegabytes")));
        // The settings are written from what was loaded, over the same file, and loaded once more,
        // so the writer's quoting and the reader's parsing meet on the same entries.
        files::write(path, configuration::toIni(configuration::all()));
        configuration::load(path);
    }
    configuration::replaceAll(before);
}

/// The JSON of `--watch` and `--activity`, and a message to the running instance; each as the handlers of the watch
/// and of handoffs read it.
void readDelivery(const QByteArray& data)
{
    const QString text = QString::fromUtf8(data);
    // All three readers get the same input, since any text may arrive by any of the three ways.
    // The braces need them to share one result type, which holds either a delivery or something
    // else.
    for (const auto& parsed :
        {sys::Delivery::watch(text), sys::Delivery::activity(text), sys::Delivery::fromMessage(data)}) {
        // get_if answers null when the result holds the other alternative, and the loop then goes
        // on to the next reader.
        const auto* delivery = std::get_if<sys::Delivery>(&parsed);
        if (!delivery)
            continue;
        // An accepted delivery is turned into a message and that message is read again, so the
        // writer and the reader are tried on values that came from the input.
        sys::Delivery::fromMessage(delivery->toMessage());
        const QVariantMap& payload = delivery->payload;
        // Every value is asked for by key without a test. A missing key or a value of another kind
        // becomes zero, an empty string or an empty map in the conversion, so the calls below also
        // meet those.
        payload.value("requestType").toLongLong();
        integerOf(payload.value("guid"));
        VZTUtil::imageNameFromURL(payload.value("imageUrl").toString());
        const Url webpage(payload.value("webpageURL").toString());
        itemIdentifierInLink(webpage.toString());
        webpage.pathSegments();
        const QVariantMap userInfo = payload.value("userInfo").toMap();
        // The value is free text and may hold characters that a link cannot, such as the space in
        // "category,top stories", so it is escaped before it is made into an address.
        const Url article(percentEscape(userInfo.value(VZTHandoffKeyArticleView).toString()));
        VZTDeepLinkRequest::requestFromDeepLinkURL(article);
        VZTDeepLinkRequest::requestFromPayload(userInfo.value(VZTHandoffKeyPushCategory).toMap(), {});
    }
}

/// A method that readers call on our elements, with the types of what it takes.
struct BusMethod {
    const char* interface;
    const char* name;
    // One letter for each argument, as the bus writes types: i and u are 32-bit integers, s a
    // string, b a boolean, d a double and v a variant. Only the seeds go by it; calls made from an
    // input may carry arguments of other types and in other numbers.
    const char* takes;
};

/// The interfaces and methods that readers call on our elements, and a few that no element has.
const QList<BusMethod> kBusMethods = {{"org.a11y.atspi.Accessible", "GetChildAtIndex", "i"},
    {"org.a11y.atspi.Accessible", "GetRole", ""}, {"org.a11y.atspi.Application", "GetLocale", "u"},
    {"org.a11y.atspi.Component", "GetExtents", "u"}, {"org.a11y.atspi.Component", "SetExtents", "iiiiu"},
    {"org.a11y.atspi.Text", "GetStringAtOffset", "iu"}, {"org.a11y.atspi.Text", "GetText", "ii"},
    {"org.a11y.atspi.Text", "GetTextBeforeOffset", "iu"}, {"org.a11y.atspi.Text", "GetTextAtOffset", "iu"},
    {"org.a11y.atspi.Text", "GetTextAfterOffset", "iu"}, {"org.a11y.atspi.Text", "GetCharacterAtOffset", "i"},
    {"org.a11y.atspi.Text", "GetBoundedRanges", "iiiiuuu"}, {"org.a11y.atspi.Text", "GetAttributeRun", "ib"},
    {"org.a11y.atspi.Text", "ScrollSubstringToPoint", "iiuii"}, {"org.a11y.atspi.EditableText", "SetTextContents", "s"},
    {"org.a11y.atspi.EditableText", "InsertText", "isi"}, {"org.a11y.atspi.EditableText", "CopyText", "ii"},
    {"org.a11y.atspi.EditableText", "CutText", "ii"}, {"org.a11y.atspi.EditableText", "DeleteText", "ii"},
    {"org.a11y.atspi.EditableText", "PasteText", "i"}, {"org.a11y.atspi.Action", "DoAction", "i"},
    {"org.a11y.atspi.Value", "SetCurrentValue", "d"}, {"org.a11y.atspi.Selection", "SelectChild", "i"},
    {"org.a11y.atspi.Table", "GetAccessibleAt", "ii"}, {"org.a11y.atspi.Hyperlink", "GetURI", "i"},
    {"org.a11y.atspi.Document", "GetAttributeValue", "s"}, {"org.freedesktop.DBus.Introspectable", "Introspect", ""},
    {"org.freedesktop.DBus.Peer", "Ping", ""}, {"org.freedesktop.DBus.Properties", "Get", "ss"},
    {"org.freedesktop.DBus.Properties", "Set", "ssv"}, {"org.freedesktop.DBus.Properties", "GetAll", "s"},
    {"org.a11y.atspi.Collection", "GetMatches", ""}, {"org.a11y.atspi.Accessible", "GetChildren", ""},
    {"org.a11y.atspi.Accessible", "GetIndexInParent", ""}, {"org.a11y.atspi.Accessible", "GetRelationSet", ""},
    {"org.a11y.atspi.Accessible", "GetState", ""}, {"org.a11y.atspi.Accessible", "GetAttributes", ""},
    {"org.a11y.atspi.Component", "Contains", "iiu"}, {"org.a11y.atspi.Component", "GetAccessibleAtPoint", "iiu"},
    {"org.a11y.atspi.Component", "GetPosition", "u"}, {"org.a11y.atspi.Component", "GrabFocus", ""},
    {"org.a11y.atspi.Component", "ScrollTo", "u"}, {"org.a11y.atspi.Text", "GetCharacterExtents", "iu"},
    {"org.a11y.atspi.Text", "GetRangeExtents", "iiu"}, {"org.a11y.atspi.Text", "GetOffsetAtPoint", "iiu"},
    {"org.a11y.atspi.Text", "GetNSelections", ""}, {"org.a11y.atspi.Text", "GetSelection", "i"},
    {"org.a11y.atspi.Text", "AddSelection", "ii"}, {"org.a11y.atspi.Text", "SetSelection", "iii"},
    {"org.a11y.atspi.Text", "RemoveSelection", "i"}, {"org.a11y.atspi.Text", "SetCaretOffset", "i"},
    {"org.a11y.atspi.Text", "GetAttributes", "i"}, {"org.a11y.atspi.Text", "ScrollSubstringTo", "iiu"},
    {"org.a11y.atspi.Action", "GetActions", ""}, {"org.a11y.atspi.Action", "GetName", "i"}};

// Besides the root there are paths that name no element or do not parse: the largest 32-bit
// number, a prefix without a number, and paths outside the form altogether. The path choice and
// busArgument pick by position, so reordering the list changes what an existing input means.
const QStringList kBusPaths = {"/org/a11y/atspi/accessible/root", "/org/a11y/atspi/accessible/1",
    "/org/a11y/atspi/accessible/4294967295", "/org/a11y/atspi/accessible/", "/", "/org/a11y/atspi/null"};

/// Bytes read in order, as many as are asked for, and nothing once they run out.
class ByteReader {
public:
    explicit ByteReader(const QByteArray& data)
        : m_data(data)
    {
    }
    bool atEnd() const { return m_at >= m_data.size(); }
    // Past the end this answers zero and does not move on, so callers can decode a value without
    // first checking how much is left.
    quint8 byte() { return atEnd() ? 0 : quint8(m_data[m_at++]); }
    // Builds the number with the most significant byte first, which is how busCall writes it. If
    // just the bytes 01 02 are left, number(4) gives 0x01020000, because the missing bytes count
    // as zero.
    quint64 number(int bytes)
    {
        quint64 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = value << 8 | byte();
        return value;
    }
    // One byte gives the length, modulo 48, so a piece has at most 47 bytes: a length byte of 50
    // asks for two. Fewer come back if the data runs out.
    QByteArray bytes() { return take(byte() % 48); }
    QString string() { return QString::fromUtf8(bytes()); }

private:
    // mid() shortens the piece at the end of the data, and the position moves by what was really
    // taken, so it never passes the end.
    QByteArray take(int count)
    {
        const QByteArray piece = m_data.mid(m_at, count);
        m_at += piece.size();
        return piece;
    }
    // A reference, not a copy: the array given to the constructor must outlive the reader.
    const QByteArray& m_data;
    qsizetype m_at = 0;
};

// The first byte, modulo 11, chooses the kind of value and the bytes after it fill it. busCall
// writes these case numbers as literal bytes, so renumbering the cases gives the bus seeds other
// types. Once the bytes run out the choice is case 0, the integer 0.
QVariant busArgument(ByteReader& reader, int depth = 0)
{
    switch (reader.byte() % 11) {
    // The four bytes are read without a sign and then narrowed to a signed number, so FF FF FF FF
    // becomes -1.
    case 0: return int(qint32(reader.number(4)));
    case 1: return uint(reader.number(4));
    case 2: return qlonglong(reader.number(8));
    case 3: return reader.string();
    case 4: return bool(reader.byte() & 1);
    // Any pattern of 64 bits is taken as a double, so infinities and values that are not numbers
    // can come out.
    case 5: return std::bit_cast<double>(reader.number(8));
    case 6: return QVariant::fromValue(QDBusObjectPath(kBusPaths.value(reader.byte() % kBusPaths.size())));
    // A variant may hold another variant. The depth ends this after a few levels: a long run of
    // bytes with the value 7 would otherwise recurse once for each byte. At depth 3 the inner
    // value is the plain number 0.
    case 7: return QVariant::fromValue(QDBusVariant(depth < 3 ? busArgument(reader, depth + 1) : QVariant(0)));
    case 8: return reader.bytes();
    // Braces evaluate from left to right, so the first string takes the earlier bytes and an input
    // decodes the same way every time.
    case 9: return QStringList{reader.string(), reader.string()};
    default: return QVariant::fromValue(QDBusVariant(reader.string()));
    }
}

/// A story's list, far longer than the screen, whose cells are reused as it scrolls and whose first is a heading.
struct StoryList : ui::CollectionViewDataSource, ui::CollectionViewDelegateFlowLayout {
    // At 80 points each, 24 paragraphs need at least 1920 points, while the list in the window is
    // 577 high. Only about eight fit, which is what makes cells go out of sight and be reused.
    static constexpr int kParagraphs = 24;

    struct Cell : ui::CollectionViewCell {
        void setUp() override
        {
            // The base class sets itself up first, because the label is then added to its content
            // view. The label is made once for a cell, not once for a paragraph.
            CollectionViewCell::setUp();
            text = contentView()->add<ui::Label>(QRectF(10, 5, 355, 70));
            text->setNumberOfLines(0);
        }
        std::shared_ptr<ui::Label> text;
    };

    int collectionViewNumberOfItemsInSection(ui::CollectionView&, int) override { return kParagraphs; }
    std::shared_ptr<ui::CollectionViewCell> collectionViewCellForItemAtIndexPath(
        ui::CollectionView& view, ui::IndexPath path) override
    {
        // The name "paragraph" and the cell type must match what the window registers for this
        // list.
        const auto cell = view.dequeueReusableCell<Cell>("paragraph", path);
        // A reused cell still holds the paragraph it showed last, so text and role are both set on
        // each call. The text mixes a composed letter, a combining accent and a character of two
        // UTF-16 units, so an offset can fall inside what a reader takes for one character.
        cell->text->setText(path.item == 0
                ? QStringLiteral("Harbour works")
                : QStringLiteral("Paragraph %1 of the harbour story \u2014 caf\u00e9s, e\u0301, \U0001F30A. Its second "
                                 "sentence runs on.")
                      .arg(path.item));
        cell->setAccessibilityRole(path.item == 0 ? ui::AccessibilityRole::Heading : ui::AccessibilityRole::Text);
        return cell;
    }
    // The width equals that of the list in the window, so there is one item to a row.
    QSizeF collectionViewSizeForItemAtIndexPath(ui::CollectionView&, ui::IndexPath) override { return {375, 80}; }
};

/// A window as readers find one, made of our real views: a title, a field that holds characters of every width, and a
/// story's list that reads through. Each call finds it as it was first shown.
class ReadersWindow {
public:
    ReadersWindow()
    {
        // As a desktop does when its reader starts.
        if (QPlatformAccessibility* readers = QGuiApplicationPrivate::platformIntegration()->accessibility())
            readers->setActive(true);
        m_window = make<ui::Window>();
        m_window->setBackgroundColor(Qt::white);
        m_window->makeKeyAndVisible();
        const auto title = m_window->add<ui::Label>(QRectF(10, 20, 355, 30));
        title->setText(QStringLiteral("Top Stories"));
        m_field = m_window->add<ui::TextField>(QRectF(10, 55, 355, 30));
        m_field->setPlaceholder(QStringLiteral("Search"));
        m_list = m_window->add<ui::CollectionView>(QRectF(0, 90, 375, 577));
        // The cell class is registered before the data source is set, since the data source asks
        // for cells by that name.
        m_list->registerClass<StoryList::Cell>("paragraph");
        m_list->setAccessibilityReadsThrough(true);
        m_list->setDataSource(m_story);
        m_list->setDelegate(m_story);
        // The first restore also fills the field and gathers the first paths, so the window is
        // ready for a call as soon as it is made.
        restore();
    }

    /// Puts back what calls may have moved or changed, and shows the window to readers again.
    void restore()
    {
        // Focus is given up before the text is put back, so that no editing is going on while the
        // field is reset.
        m_field->resignFirstResponder();
        m_field->setText(kFieldText);
        m_list->setContentOffset({0, 0});
        m_window->layoutIfNeeded();
        // The known paths shrink to the root before the elements are gathered again. Without this,
        // the element that a byte stands for would depend on the inputs that came before, and an
        // input could not be repeated on its own.
        m_paths = {QStringLiteral("/org/a11y/atspi/accessible/root")};
        turn();
    }

    /// A turn of the loop and a frame, as between two calls of a reader's; the elements that readers find then join
    /// those that they knew.
    void turn()
    {
        // The first drain lets waiting work change the views, the flush makes the frame, and the
        // second drain runs what the frame itself posted. The elements are walked only after that.
        mainQueue().drain();
        ui::desktop::flush();
        mainQueue().drain();
        // A lambda cannot name itself, so it gets itself as its first argument. The walk ends at a
        // null element or below depth 8, which bounds it if the elements are nested without end.
        const auto walk = [this](const auto& self, QAccessibleInterface* element, int depth) -> void {
            if (!element || depth > kDeepest)
                return;
            const QString path = "/org/a11y/atspi/accessible/" + QString::number(QAccessible::uniqueId(element));
            // New paths go to the end and old ones stay, so positions keep their meaning within an
            // input. Paths of elements that have since gone also stay, so a later call can name
            // one of them.
            if (!m_paths.contains(path))
                m_paths << path;
            for (int index = 0; index < element->childCount(); ++index)
                self(self, element->child(index), depth + 1);
        };
        walk(walk, QAccessible::queryAccessibleInterface(&ui::desktop::window()), 0);
    }

    /// The path of one of its elements, the window's or the application's.
    QString path(quint8 choice) const { return m_paths[choice % m_paths.size()]; }

private:
    static constexpr int kDeepest = 8;
    // This is 13 UTF-16 units long but shows fewer characters. The character U+1F30A takes units 9
    // and 10, so offset 10 falls between its halves, and offset 12 parts the last letter from its
    // accent.
    inline static const QString kFieldText = QStringLiteral("ferry \u2014 a\U0001F30Ae\u0301");

    std::shared_ptr<ui::Window> m_window;
    std::shared_ptr<ui::TextField> m_field;
    std::shared_ptr<ui::CollectionView> m_list;
    std::shared_ptr<StoryList> m_story = std::make_shared<StoryList>();
    // Holds at least the root from the first restore on, which the modulo in path() depends on.
    QStringList m_paths;
};

/// What the toolkit's bridge does with a call that passes: it asks the element behind the path, with the call's own
/// numbers, as its answer to each method does. The bridge itself cannot run without a display, so it is read here by
/// the same questions to our elements; what they answer is dropped.
class BridgeReading : public QDBusVirtualObject {
public:
    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& call, const QDBusConnection&) override
    {
        // Answers false when the path names no living element, which leaves the call to whoever
        // comes next in answerAsOnTheBus.
        QAccessibleInterface* element = elementAt(call.path());
        if (!element)
            return false;
        const QVariantList arguments = call.arguments();
        // A missing argument, or one that is no number, counts as zero. The methods below are
        // therefore also asked when a call brings too few arguments.
        const auto number = [&](int index) { return arguments.value(index).toInt(); };
        const QString& method = call.member();
        // Keeps what follows the last dot: "org.a11y.atspi.Text" gives "Text" and
        // "org.freedesktop.DBus.Properties" gives "Properties". A name without a dot stays whole.
        const QString interface = call.interface().section('.', -1);
        if (interface == "Accessible")
            askAsAccessible(*element, method, number(0));
        else if (interface == "Component")
            askAsComponent(*element, method, QPoint(number(0), number(1)));
        else if (interface == "Text" && element->textInterface())
            askAsText(*element->textInterface(), method, number(0), number(1), number(2));
        else if (interface == "Action" && element->actionInterface())
            askAsAction(*element->actionInterface(), method, number(0));
        else if (interface == "Properties")
            askForProperty(*element, arguments.value(1).toString(), arguments.value(2));
        // The call counts as handled even when no branch took it, for instance a text question to
        // an element without text.
        return true;
    }

private:
    static QAccessibleInterface* elementAt(const QString& path)
    {
        const QString prefix = QStringLiteral("/org/a11y/atspi/accessible/");
        // The root stands for the application and not for a numbered element, so it is looked up
        // by object.
        if (path == prefix + "root")
            return QAccessible::queryAccessibleInterface(qApp);
        bool isId = false;
        // The conversion answers zero on failure, which is why success is kept in a flag of its
        // own. "12x", an empty number and 4294967296 all fail.
        const QAccessible::Id id = path.startsWith(prefix) ? path.mid(prefix.size()).toUInt(&isId) : 0;
        QAccessibleInterface* element = isId ? QAccessible::accessibleInterface(id) : nullptr;
        // An element can be known by its number after the object behind it has gone, so it is also
        // asked whether it is still valid.
        return element && element->isValid() ? element : nullptr;
    }

    static void askAsAccessible(QAccessibleInterface& element, const QString& method, int index)
    {
        // Only negative numbers are kept back. How far an index may go is left to the element,
        // whose child() thus meets numbers beyond its count. A negative one ends in the last
        // branch, which asks for role and names.
        if (method == "GetChildAtIndex" && index >= 0) {
            element.child(index);
        } else if (method == "GetChildren") {
            for (int child = 0; child < element.childCount(); ++child)
                element.child(child);
        } else if (method == "GetIndexInParent" && element.parent()) {
            element.parent()->indexOfChild(&element);
        } else if (method == "GetState") {
            element.state();
        } else if (method == "GetRelationSet") {
            element.relations();
        } else if (method == "GetInterfaces") {
            // The comma runs these questions in order and drops the answers. GetInterfaces is not
            // in the table of methods, so a call gets here only when the input spells out the name
            // itself.
            element.textInterface(), element.actionInterface(), element.valueInterface(), element.tableInterface(),
                element.editableTextInterface(), element.imageInterface();
        } else {
            element.role(), element.text(QAccessible::Name), element.text(QAccessible::Description);
        }
    }

    // The point is the first two arguments. A third, which says what the coordinates are relative
    // to, is not passed on.
    static void askAsComponent(QAccessibleInterface& element, const QString& method, const QPoint& point)
    {
        if (method == "GetAccessibleAtPoint") {
            // Down to the deepest element there, as the bridge goes.
            for (QAccessibleInterface* inner = element.childAt(point.x(), point.y()); inner;)
                inner = inner->childAt(point.x(), point.y());
        } else if (method == "GrabFocus" && element.actionInterface()) {
            element.actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
        } else {
            element.rect();
        }
    }

    /// What each property of each interface reads, and the one that readers may set.
    static void askForProperty(QAccessibleInterface& element, const QString& name, const QVariant& value)
    {
        // The name of the property alone decides, because the interface in the first argument is
        // not passed on. "CurrentValue" is set when a value came with the call, as for Set; for
        // Get the third argument is missing, the value is invalid, and the question falls through
        // to the branch that reads.
        QAccessibleValueInterface* number = element.valueInterface();
        QAccessibleTextInterface* text = element.textInterface();
        if (name == "CurrentValue" && number && value.isValid())
            number->setCurrentValue(value.value<QDBusVariant>().variant());
        else if (number && name.endsWith("Value"))
            number->currentValue(), number->minimumValue(), number->maximumValue(), number->minimumStepSize();
        else if (text && (name == "CharacterCount" || name == "CaretOffset"))
            text->characterCount(), text->cursorPosition();
        else if (name == "Parent" || name == "ChildCount")
            element.parent(), element.childCount();
        else
            element.text(QAccessible::Name), element.text(QAccessible::Description), element.text(QAccessible::Help);
    }

    static void askAsText(QAccessibleTextInterface& text, const QString& method, int first, int second, int third)
    {
        int start = 0, end = 0;
        // The length also caps the boxes asked for in a range. With 13 characters, first 0 and
        // second 2147483647, the loop below stops after offsets 0 to 13.
        const int length = text.characterCount();
        // Boundaries as the bridge maps the desktop's numbers to the toolkit's.
        const auto boundary = [](int type) {
            // The remainder of the unsigned number keeps the index within the seven entries
            // whatever arrives. 7 wraps to 0, the character boundary; -1 becomes 4294967295, whose
            // remainder is 3, a sentence boundary.
            return std::array{QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::WordBoundary,
                QAccessible::SentenceBoundary, QAccessible::SentenceBoundary, QAccessible::LineBoundary,
                QAccessible::LineBoundary}[uint(type) % 7];
        };
        if (method == "GetText") {
            // -1 as the end stands for the end of the text. Other offsets pass unchanged, so the
            // element itself has to cope with those that are negative, too large or in the wrong
            // order.
            text.text(first, second == -1 ? length : second);
        } else if (method == "GetTextAtOffset" || method == "GetStringAtOffset") {
            text.textAtOffset(first, boundary(second), &start, &end);
        } else if (method == "GetTextBeforeOffset") {
            text.textBeforeOffset(first, boundary(second), &start, &end);
        } else if (method == "GetTextAfterOffset") {
            text.textAfterOffset(first, boundary(second), &start, &end);
        } else if (method == "GetCharacterExtents") {
            text.characterRect(first);
        } else if (method == "GetRangeExtents") {
            // The bridge asks for the box of every offset in the range, which has been kept within the text.
            for (int offset = first; offset < second && offset - first <= length; ++offset)
                text.characterRect(offset);
        } else if (method == "GetOffsetAtPoint") {
            text.offsetAtPoint(QPoint(first, second));
        } else if (method == "GetSelection") {
            text.selection(first, &start, &end);
        } else if (method == "AddSelection") {
            text.addSelection(first, second);
        } else if (method == "SetSelection") {
            text.setSelection(first, second, third);
        } else if (method == "RemoveSelection") {
            text.removeSelection(first);
        } else if (method == "SetCaretOffset") {
            text.setCursorPosition(first);
        } else if (method == "GetAttributes" || method == "GetAttributeRun" || method == "GetAttributeValue") {
            text.attributes(first, &start, &end);
        } else {
            text.cursorPosition(), text.selectionCount();
        }
    }

    static void askAsAction(QAccessibleActionInterface& actions, const QString& method, int index)
    {
        const QStringList names = actions.actionNames();
        // The index comes from the call and the names are a plain list, so it is checked here
        // before it is used as a subscript.
        if (index < 0 || index >= names.size())
            return;
        if (method == "DoAction")
            actions.doAction(names[index]);
        else
            actions.localizedActionDescription(names[index]), actions.keyBindingsForAction(names[index]);
    }
};

/// Calls as the bus hands them to the application, one after another as a reader makes them, each made from the
/// bytes: an interface and method, a path, and a count of arguments of the bus's types. Each is answered as on the bus,
/// by what stands in the bridge's place and then by our elements, in a window that readers have been shown, with a
/// turn of the loop and a frame between one call and the next.
void readBusCalls(const QByteArray& data)
{
    constexpr int kMostCalls = 8;
    constexpr int kMostArguments = 10;
    // Made on the first input, when the application object must already exist, and then kept for
    // the whole process. They are never deleted, so no destructor of theirs runs at exit among
    // those of other statics.
    static ReadersWindow* const window = new ReadersWindow;
    static BridgeReading* const bridge = new BridgeReading;
    ByteReader reader(data);
    // The first call is made even for an empty input. Reading then gives zeros throughout: the
    // first method in the table, on the root, without arguments.
    for (int calls = 0; calls < kMostCalls && (calls == 0 || !reader.atEnd()); ++calls) {
        // A call is laid out as one byte for the method, one for the path, one for the count, and
        // then the arguments. busCall writes the same order. Values below 224 choose from the
        // table; the others make the call spell out its interface and method.
        const quint8 choice = reader.byte();
        QString interface;
        QString member;
        if (choice < 224) {
            const BusMethod& method = kBusMethods[choice % kBusMethods.size()];
            interface = QString::fromLatin1(method.interface);
            member = QString::fromLatin1(method.name);
        } else {
            interface = reader.string();
            member = reader.string();
        }
        // Mostly the window's elements, as they are now or were before; sometimes what no element is.
        const quint8 where = reader.byte();
        // Of the 256 values, 192 name elements of the window, 48 choose a fixed path and 16 read a
        // number of four bytes. For example, 200 leaves 2 modulo 6, which is the path with the
        // number 4294967295.
        const QString path = where < 192 ? window->path(where)
            : where < 240                ? kBusPaths[where % kBusPaths.size()]
                                         : "/org/a11y/atspi/accessible/" + QString::number(reader.number(4));
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral(":1.7"), path, interface, member);
        QVariantList arguments;
        // The count is taken modulo 11, so there are at most ten arguments, and a byte of 12 means
        // one. The loop also ends with the data, so a large count does not add a row of zeros.
        for (int count = reader.byte() % (kMostArguments + 1); count > 0 && !reader.atEnd(); --count)
            arguments.append(busArgument(reader));
        call.setArguments(arguments);
        // The bus gives each call it delivers the signature of its arguments, which a call made here lacks until it
        // is sent; the message holds nothing but its shared data.
        QString signature;
        for (const QVariant& argument : arguments)
            signature += QString::fromLatin1(QDBusMetaType::typeToSignature(argument.metaType()));
        // The line below treats the message as the pointer it holds. If the class ever gains
        // another member, the build stops here instead of writing to the wrong place.
        static_assert(sizeof(QDBusMessage) == sizeof(QDBusMessagePrivate*));
        (*reinterpret_cast<QDBusMessagePrivate**>(&call))->signature = signature;
        // Replies go nowhere: a connection that was never made takes them and drops them.
        ui::answerAsOnTheBus(call, QDBusConnection(QStringLiteral("nowhere")), bridge);
        // Elements may move, appear or go because of the call, so the window gets its turn before
        // the next path is chosen.
        window->turn();
    }
    window->restore();
}

const QByteArrayList kJsonWords = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "false", "-0", "1e999",
    "\\u0000", "\\ud800", "\"\":", "{}", "[]", "\"channels\"", "\"items\"", "\"type\"", "\"id\"", "\"guid\"",
    "\"title\"", "\"link\"", "\"url\"", "\"body\"", "\"videos\"", "\"images\"", "\"sections\"", "\"analytics\"",
    "\"date\"", "\"2026-12-28T10:00:00Z\"", "\"article\"", "\"video\"", "\"slideshow\"", "\"embedded\""};

// "&#0;" and "&#x110000;" lie just outside the valid character references, since 0x10FFFF is the
// last code point. The attribute pieces end in an open quote, so that whatever follows becomes the
// value.
const QByteArrayList kHtmlWords = {"<p>", "</p>", "<br>", "<br/>", "<h1>", "</h1>", "<h2>", "<b>", "</b>", "<i>",
    "<a href=\"", "\">", "</a>", "<img src=\"", "\" />", "<iframe src=\"", "\"></iframe>", "<blockquote class=\"",
    "twitter-tweet", "instagram-media", "\"></blockquote>", "<script", "</script>", "<ul>", "<li>", "<div>", "</div>",
    "&amp;", "&#0;", "&#x110000;", "&nbsp;", "<!--", "-->", "<", ">", "\"", "'", "status/", "&"};

// The first three pieces join into an opening tag of the very form that the caption seed has, with
// the blank before the closing bracket.
const QByteArrayList kCaptionWords = {"<p begin=\"", "\" dur=\"", "\" >", "</p>", "00:00:01.500", "99:99:99.9999999999",
    ":", ".", "<br/>", "<span>", "</span>", "<tt>", "<body>", "<div>"};

// Pieces of links and of push payloads stand in one list, because the reader takes both out of the
// same input. The line break is among them, as it divides the link, the payload and the action.
const QByteArrayList kLinkWords = {"vztnewsiphone://", "link/", "story,", "video,", "livevideo,", "category,", "show,",
    "http://", "https://", "%", "%00", "%zz", "?", "#", "/", "//", "..", "@", ":", ",", "\n", "{\"aps\":",
    "{\"alert\":", "\"body\":", "\"title\":", "\"category\":", "\"link\":", "\"Image\":", "\"EVERYONE_LINK\"",
    "\"TAGGED\"", "\"LIVE_VIDEO_SLUG\"", "SHARE_IDENTIFIER", "FOLLOW_IDENTIFIER", "OPEN", "}", "[", "]", "null"};

// "&e;" means something only after the piece that declares the entity e. 2147483648 is one more
// than a signed 32-bit number holds.
const QByteArrayList kXmlWords = {"<?xml version=\"1.0\"?>", "<", ">", "/>", "</", "=\"", "\"", "<![CDATA[", "]]>",
    "<!DOCTYPE x [<!ENTITY e \"ee\">]>", "&e;", "&amp;", "&#0;", "<response status=\"ok\">", "</response>", "<station ",
    "<track ", "<album ", "<artist ", "<playlist ", "<item ", "<category ", "<entry ", "id=\"", "name=\"", "url=\"",
    "size=\"", "count=\"", "-1", "2147483648", "<Ad>", "<InLine>", "<Creatives>", "<Companion ", "<MediaFile ",
    "<Tracking ", "<Duration>", "00:00:30", "</Ad>", "<Error>", "<session ", "<images>", "<image "};

// Some literals are split after a hexadecimal escape. An escape takes in every hexadecimal digit
// that follows, so in "\x55" "class" the letter c would become part of the number if the two were
// joined.
const QByteArrayList kArchiveWords = {"bplist00", "<plist version=\"1.0\">", "</plist>", "<dict>", "</dict>", "<key>",
    "</key>", "<string>", "</string>", "<integer>", "</integer>", "<array>", "</array>", "<data>", "</data>", "<date>",
    "</date>", "<real>", "<true/>", "<false/>", "top", "objects", "class", "fields", "$object", "$date", "$null",
    "$nothing", "cacheroot", "<key>$object</key><integer>", "<integer>-1</integer>", "<integer>9999999</integer>",
    "<key>class</key><string>", "RQStation", "RQTrack", "RQPlaylist", "StationCategory", "DevicePresetList",
    "VZTConfig", "KPCachedNetworkResponse", "urlResponse", "headers", "statusCode",
    "\x53"
    "top",
    "\x57"
    "objects",
    "\x55"
    "class",
    "\x56"
    "fields",
    "\x57$object", "\x55$date", "\x80", "\xd1", "\xa1", "\x10", "\x5f", "\x00\x00\x00\x00\x00\x00\x00\x08"};

// One moment in 1994 is spelled in each of the three date forms that HTTP knows.
// 9223372036854775808 is one more than a signed 64-bit number holds, for lengths and ages.
const QByteArrayList kHeaderWords = {"\n", ": ", ";", "=", ",",
    "Set-Cookie: ", "Cache-Control: ", "Expires: ", "Date: ", "Last-Modified: ", "ETag: ", "Pragma: no-cache",
    "Content-Type: ", "Content-Length: ", "Content-Encoding: ", "Vary: ", "max-age=", "s-maxage=", "no-store",
    "no-cache", "private", "must-revalidate", "Domain=", "Path=/", "Max-Age=", "Expires=", "Secure", "HttpOnly",
    ".drovell.test", "drovell.test", "Mon, 28 Dec 2026 10:00:00 GMT", "Thu, 01 Jan 1970 00:00:00 GMT",
    "Sun, 06 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun Nov  6 08:49:37 1994", "-1", "2147483648",
    "9223372036854775808", "\"", "gzip", "identity"};

const QByteArrayList kHeaderSeeds
    = {"Content-Type: application/json; charset=utf-8\nContent-Length: 1024\n"
       "Cache-Control: max-age=300, public\nETag: \"5\"\n"
       "Last-Modified: Mon, 28 Dec 2026 10:00:00 GMT\nDate: Mon, 28 Dec 2026 10:05:00 GMT",
        "Set-Cookie: A=MTAwMDA_; Domain=.drovell.test; Path=/; Max-Age=3600; Secure\n"
        "Set-Cookie: B=device; Expires=Thu, 28 Dec 2028 10:00:00 GMT; Path=/news\nCache-Control: no-store",
        "Set-Cookie: A=MTAwMDA_; Domain=.drovell.test; Path=/\n"
        "Set-Cookie: S=session; Domain=www.drovell.test; Path=/; Expires=Thu, 28 Dec 2028 10:00:00 GMT",
        "Expires: Sun, 06 Nov 1994 08:49:37 GMT\nPragma: no-cache\nContent-Encoding: gzip\nContent-Length: 12",
        "Cache-Control: private, s-maxage=60, must-revalidate\nExpires: Sunday, 06-Nov-94 08:49:37 GMT\nVary: *"};

const QByteArrayList kFeedSeeds = {
    R"({"channels":[{"title":"Top Stories","items":[{"type":"article","id":1,"title":"A","body":"<p>x</p>"}]}]})",
    R"({"channels":[{"items":[{"type":"video","videos":[{"id":2,"url":"http://127.0.0.1/v.m3u8"}]}]}]})", "[]", "{}"};

const QByteArrayList kArticleSeeds = {"<p>One</p><p>Two <b>bold</b></p>",
    R"(<h2>Head</h2><p>Text<img src="http://127.0.0.1/p.jpg" width="100" height="50" /></p>)",
    R"(<blockquote class="twitter-tweet"><a href="https://chirrup.test/a/status/123">x</a></blockquote>)",
    R"(<p><iframe src="http://loopling.test/embed/1" width="560" height="315"></iframe></p>)"};

// 9223372036854775807 is the largest signed 64-bit number, so a sequence number cannot be counted
// on from it. Two durations of 1e308 add up to infinity.
const QByteArrayList kPlaylistWords
    = {"#EXTM3U\n", "#EXTINF:", "#EXT-X-MEDIA-SEQUENCE:", "#EXT-X-TARGETDURATION:", "#EXT-X-ENDLIST",
        "#EXT-X-STREAM-INF:", "#EXT-X-KEY:", "#EXT-X-MAP:", "METHOD=", "URI=\"", "\"", ",", "\n", "\r\n", "../", "//",
        "http://", "file:///", "9223372036854775807", "-1", "1e308"};
// One list each for a live stream, a choice of streams and an encrypted stream that has ended,
// since the tags of one kind do not occur in the others.
const QByteArrayList kPlaylistSeeds = {
    "#EXTM3U\n#EXT-X-TARGETDURATION:2\n#EXT-X-MEDIA-SEQUENCE:7\n#EXTINF:1.6,\na/7.ts\n#EXTINF:1.6,\na/8.ts\n",
    "#EXTM3U\n#EXT-X-STREAM-INF:BANDWIDTH=64000,CODECS=\"mp4a.40.2\"\nlow.m3u8\n",
    "#EXTM3U\n#EXT-X-KEY:METHOD=AES-128,URI=\"k\"\n#EXT-X-MAP:URI=\"init.mp4\"\n#EXTINF:4,\na.m4s\n#EXT-X-ENDLIST\n"};
const QByteArrayList kCaptionSeeds = {R"(<tt><body><div><p begin="00:00:01.000" dur="00:00:02.500" >Hello<br/>there</p>
<p begin="00:00:04.000" dur="00:00:01.000" >Again</p></div></body></tt>)"};

const QByteArrayList kLinkSeeds = {"vztnewsiphone://link/story,123", "vztnewsiphone://link/category,top stories",
    "https://www.drovell.test/news/a-story\n{\"aps\":{\"alert\":{\"title\":\"T\",\"body\":\"B\"},\"category\":"
    "\"EVERYONE_LINK\"},\"link\":\"story,42\"}\nSHARE_IDENTIFIER",
    R"({"aps":{"alert":"Breaking","category":"TAGGED_LINK"},"link":"video,7","Image":"http://127.0.0.1/i.jpg"})"};

// Neighbouring raw literals join into one document, and the comma is all that parts one seed from
// the next. A comma left out merges two documents without any message from the compiler.
const QByteArrayList kRadioSeeds = {R"(<?xml version="1.0"?><response status="ok"><station id="1" name="One" )"
                                    R"(url="http://127.0.0.1/s"><track id="5" name="Song"/></station></response>)",
    R"(<VAST version="2.0"><Ad id="1"><InLine><Creatives><Creative><Linear><Duration>00:00:30</Duration>)"
    R"(<MediaFiles><MediaFile type="audio/mpeg">http://127.0.0.1/a.mp3</MediaFile></MediaFiles></Linear>)"
    R"(</Creative></Creatives></InLine></Ad></VAST>)",
    R"(<?xml version="1.0"?><Stations>)"
    R"(<Category name="Recently Played" sid="recentplays"><Station sid="stations/7/1" name="News" myorder="1">)"
    R"(<description>All day</description></Station><Station sid="playlists/7/8" name="Mix" songs="2"/></Category>)"
    R"(<Category name="Categories" sid="categoryMap"><Category name="Talk" sid="talk"/></Category>)"
    R"(<Categories><Category name="News" sid="news" id="1"><Category name="Local" sid="local" id="2"/>)"
    R"(</Category></Categories></Stations>)",
    R"(<?xml version="1.0"?><albumAllInfo><album id="40" name="Evening Edition" title="Evening Edition" )"
    R"(artistId="30" artistName="The Desk" olicensed="1" basicRadio="1"/><tracks><track id="41" title="First" )"
    R"(length="62" trackNumber="1" artistId="30" artistName="The Desk"/><track id="42" title="Second" length="75" )"
    R"(trackNumber="2" artistId="30" artistName="The Desk"/></tracks></albumAllInfo>)",
    R"(<?xml version="1.0"?><CachedItems acct="7" lmtime="1766916000" deviceid="d1"><Stations>)"
    R"(<Preset sid="stations/7/1" name="News" lmtime="1766916000"/></Stations><Playlists>)"
    R"(<playlist id="playlists/7/8" name="Mix" lmtime="1766916000"/></Playlists></CachedItems>)",
    R"(<Stations><Station sid="stations/7/9" name="Mine" type="artistMix"><stationimage>http://127.0.0.1/i.png)"
    R"(</stationimage></Station><playlist id="playlists/7/2" name="List"/><Order sid="stations/7/9" name="M"/>)"
    R"(</Stations>)"};

// The sizes hold values that no banner has: -1 is negative and 99999999999 does not fit into 32
// bits.
const QByteArrayList kVastWords = {"<VAST version=\"3.0\">", "<VAST version=\"1.0\">", "</VAST>", "<Ad id=\"1\">",
    "</Ad>", "<InLine>", "</InLine>", "<Wrapper>", "<VASTAdTagURI>", "<AdTitle>", "<Impression>", "<Error>",
    "<Creatives>", "<Creative>", "<Linear>", "</Linear>", "<Duration>", "<MediaFiles>", "<MediaFile type=\"",
    "video/mp4", "application/x-mpegurl", "</MediaFile>", "<TrackingEvents>", "<Tracking event=\"", "start", "complete",
    "</Tracking>", "<VideoClicks>", "<ClickThrough>", "<ClickTracking>", "<CompanionAds>",
    "<Companion width=\"320\" height=\"50\">", "</Companion>", "<StaticResource creativeType=\"image/png\">",
    "<CompanionClickThrough>", "<CompanionClickTracking>", "<Extensions>", "<Extension>", "<ContentStart>", "<![CDATA[",
    "]]>", "http://127.0.0.1/", "https://", "javascript:", " width=\"-1\"", " height=\"99999999999\""};
const QByteArrayList kVastSeeds
    = {R"(<?xml version="1.0"?><VAST version="3.0"><Ad id="1"><InLine><AdTitle> Spring </AdTitle>)"
       R"(<Impression>http://127.0.0.1/ads/event?i=1</Impression><Error>http://127.0.0.1/ads/event?e=1</Error>)"
       R"(<Creatives><Creative><Linear><Duration>00:00:15</Duration><TrackingEvents>)"
       R"(<Tracking event="start">http://127.0.0.1/ads/event?s=1</Tracking></TrackingEvents><VideoClicks>)"
       R"(<ClickThrough>http://127.0.0.1/ads/page</ClickThrough><ClickTracking>http://127.0.0.1/ads/event?c=1)"
       R"(</ClickTracking></VideoClicks><MediaFiles><MediaFile type="video/mp4"><![CDATA[http://127.0.0.1/a.mp4]]>)"
       R"(</MediaFile></MediaFiles></Linear></Creative><Creative><CompanionAds><Companion width="320" height="50">)"
       R"(<StaticResource creativeType="image/png">http://127.0.0.1/b.png</StaticResource><CompanionClickThrough>)"
       R"(http://127.0.0.1/ads/page</CompanionClickThrough></Companion></CompanionAds></Creative></Creatives>)"
       R"(<Extensions><Extension><ContentStart>http://127.0.0.1/ads/event?cs=1</ContentStart></Extension>)"
       R"(</Extensions></InLine></Ad></VAST>)",
        R"(<VAST version="2.0"><Ad><Wrapper><VASTAdTagURI>http://127.0.0.1/ads?kind=preroll</VASTAdTagURI>)"
        R"(</Wrapper></Ad></VAST>)",
        R"(<VideoAdServingTemplate><Ad><InLine><Video><MediaFiles><MediaFile><URL>http://127.0.0.1/a.mp4</URL>)"
        R"(</MediaFile></MediaFiles></Video></InLine></Ad></VideoAdServingTemplate>)"};

const QByteArrayList kRadioJsonWords
    = {"\"result\":", "\"category\":", "\"station\":", "\"stationRecommendation\":", "\"host\":", "\"id\":",
        "\"name\":", "\"imagePath\":", "\"iconPath\":", "\"tagline\":", "\"newsType\":", "\"cancache\":", "\"vzwRbt\":",
        "\"tone\":", "\"finetune\":", "\"disabled\"", "\"type\":", "\"stream\"", "\"description\":", "{\"value\":",
        "\"reason\":", "{\"what\":", "\"why\":", "\"biography\":", "\"socialMediaLink\":", "\"facebook\"",
        "\"twitter\"", "\"link\":", "\"genre\":", "\"results\":", "\"text\":", "\"userSession\":", "\"cards\":",
        "\"cardId\":", "\"cardType\":", "\"STATION\"", "\"TWITTER\"", "\"NEWS\"", "\"ACTIVITY\"", "\"AD\"",
        "\"content\":", "\"seoLink\":", "\"topLink\":", "\"newerLink\":", "\"olderLink\":", "\"stations/7/1\"",
        "\"1900\"", "{", "}", "[", "]", ",", ":", "null", "true", "1e999", "-1", "\"\\u0000\""};
// Good entries stand beside ones of the wrong kind in the same list: a bare 7 among categories, a
// station without an id, a card that is only a number. Readers have to pass over these and still
// take the others.
const QByteArrayList kRadioJsonSeeds
    = {R"({"result":{"category":[{"id":"1900","name":"News","imagePath":"http://127.0.0.1/c.png",)"
       R"("station":[{"id":"1901","name":"VZT News Radio","type":"stream"},{"name":"no id"}]},7,{"id":"2"}]}})",
        R"({"result":{"station":[{"id":"1901","name":"Evening","tagline":"t","cancache":"true","vzwRbt":"1",)"
        R"("tone":"0","finetune":"disabled","description":{"value":"All day"}}]}})",
        R"({"result":{"stationRecommendation":[{"station":{"id":"1902","name":"Desk"},)"
        R"("reason":{"what":"Evening Edition","why":"because"}}]}})",
        R"({"result":{"host":[{"id":"71","name":"Anna","biography":"b","station":[{"id":"1901"}],)"
        R"("socialMediaLink":[{"type":"twitter","link":"http://127.0.0.1/a"}],"genre":["news",3]}]}})",
        R"({"results":[{"text":"evening"},{"text":7},{"nothing":1}]})",
        R"({"userSession":{"s":1},"newerLink":"discover/newer","olderLink":"discover/older","cards":[)"
        R"({"cardId":"a","cardType":"STATION","content":{"tagline":"t","seoLink":"/s/1"}},)"
        R"({"cardId":"b","cardType":"TWITTER","content":{"text":"{&quot;text&quot;:&quot;hi&quot;}"}},)"
        R"({"cardId":"a"},{},3]})"};

const QByteArrayList kNativeAdWords = {"\"title\":", "\"advertiser\":", "\"thumbnail\":", "\"link\":",
    "\"impression\":", "\"click\":", "\"http://127.0.0.1/ads/native\"", "\"https://", "\"javascript:x\"", "{", "}",
    "\"", ":", ",", "null", "[]", "\\u0000"};
const QByteArrayList kNativeAdSeeds
    = {R"({"title":"Spring sale","advertiser":"Harrow & Vale","thumbnail":"http://127.0.0.1/t.png",)"
       R"("link":"http://127.0.0.1/page","impression":"http://127.0.0.1/ads/event?i","click":"http://127.0.0.1/c"})",
        R"({"title":"","advertiser":"A","thumbnail":"ftp://x"})"};

/// Cookies as the radio keeps them: each as a dictionary, in an archived list.
QByteArrayList cookieSeeds()
{
    const Url origin(QStringLiteral("https://www.drovell.test/wsv1/session"));
    const QStringList fields = {"A=MTAwMDA_; Domain=.drovell.test; Path=/; Max-Age=3600; Secure",
        "B=device; Expires=Thu, 28 Dec 2028 10:00:00 GMT; Path=/wsv1", "S=x; Domain=www.drovell.test"};
    QVariantList cookies;
    // The strings are parsed as if the origin had sent them. One that is refused is left out, so
    // the seeds hold only cookies that the application itself would keep.
    for (const QString& field : fields) {
        if (const auto cookie = http::Cookie::parse(field, origin))
            cookies.append(cookie->properties());
    }
    QByteArrayList seeds;
    // Two lists, all the cookies and the first alone. value(0) gives an invalid entry if none was
    // accepted, so making the second list cannot fail.
    for (const QVariantList& list : {cookies, QVariantList{cookies.value(0)}}) {
        if (const auto data = archive::toData(list)) {
            seeds.append(*data);
            // An archive ends in a four-byte checksum, which the property-list reader does not
            // know, so it is cut off first. The XML made from the rest is a seed too:
            // storedArchiveOf turns it back into a sealed archive, and damage to text gives other
            // errors than damage to bytes.
            const auto xml = plist::toXml(plist::fromBinary(data->chopped(sizeof(quint32))).value_or(QVariant()));
            if (xml)
                seeds.append(*xml);
        }
    }
    return seeds;
}

// Includes a UTF-8 byte order mark, both kinds of line ending, and a number of twenty nines, which
// is more than 64 bits hold.
const QByteArrayList kSettingsWords = {"[", "]", "=", "\n", "\r\n", "#", ";", " ", "/", "[General]", "[hosts]",
    "[radio]", "[system]", "[network]", "SERVER_URL=", "http://127.0.0.1:8417", "www.drovell.test:80=", "127.0.0.1:1",
    "domain=", "memoryWarningMegabytes=", "certificate=", "url=", "key=", "secret=", "99999999999999999999",
    "\xef\xbb\xbf", "\\", "%00"};
// The second text has blanks around the equals sign and at the end of a line, both comment signs,
// and a value that itself contains "=" and ";".
const QByteArrayList kSettingsSeeds = {
    "SERVER_URL=http://127.0.0.1:8417\n\n[hosts]\nwww.drovell.test:80=127.0.0.1:8417\n"
    "\n[radio]\ndomain=drovell.test\n\n[system]\nmemoryWarningMegabytes=700\n",
    "# a comment\n; another\n[General]\nSERVER_URL = https://www.drovell.test/ \n[reporting]\nurl=http://127.0.0.1/e\n"
    "key=k=v;w\n"};

const QByteArrayList kDeliveryWords = {"{", "}", "[", "]", "\"", ":", ",", "null", "true", "1e999", "-0",
    "\"requestType\":", "\"guid\":", "\"imageUrl\":", "\"page\":", "\"type\":", "\"userInfo\":", "\"webpageURL\":",
    "\"viewedArticle\":", "\"push_category\":", "\"aps\":", "\"link\":", "\"kind\":", "\"text\":", "\"payload\":",
    "\"com.vztnews.VZTNews.view\"", "\"com.vztnews.VZTNews.radio\"", "\"NSUserActivityTypeBrowsingWeb\"",
    "\"https://www.drovell.test/news/\"", "\"vztnewsiphone://link/story,\"", "9223372036854775807", "\"%zz\""};
// The forms of a watch request, of an activity and of a message stand together, because the reader
// tries each input in all three ways.
const QByteArrayList kDeliverySeeds
    = {R"({"requestType":0,"guid":"123"})", R"({"requestType":7,"imageUrl":"http://127.0.0.1/images/a.jpg"})",
        R"({"requestType":6,"page":{"pageName":"watch/top"}})",
        R"({"type":"com.vztnews.VZTNews.view","userInfo":{"viewedArticle":"vztnewsiphone://link/story,42"}})",
        R"({"type":"NSUserActivityTypeBrowsingWeb","webpageURL":"https://www.drovell.test/news/a-story-123"})",
        R"({"type":"x","userInfo":{"push_category":{"aps":{"category":"EVERYONE_LINK"},"link":"story,7"}}})",
        R"({"kind":4,"text":"","payload":{"type":"com.vztnews.VZTNews.radio"}})"};

QByteArrayList archiveSeeds()
{
    // The sample holds one value of each kind: text, whole and real numbers, a date, a boolean,
    // raw bytes, and a list within a map. Both forms of a property list have to write each of
    // them.
    const QVariantMap sample = {{"name", "One"}, {"count", 3}, {"when", QDateTime::fromSecsSinceEpoch(0, Qt::UTC)},
        {"list", QVariantList{1, "two", 3.5, true, QByteArray("\x01\x02")}}};
    QByteArrayList seeds;
    // The same map in four wrappings: XML, binary, sealed archive, and sealed archive under the
    // key "cacheroot". A form that could not be written is left out.
    for (const auto& bytes : {plist::toXml(sample), plist::toBinary(sample), archive::toData(sample),
             archive::toData(QVariantMap{{"cacheroot", QVariantList{sample}}})})
        if (bytes)
            seeds.append(*bytes);
    return seeds;
}

// The words come from the table of methods, so a method added there is spelled here as well
// without further work.
QByteArrayList busWords()
{
    QByteArrayList words;
    for (const BusMethod& method : kBusMethods)
        words << method.interface << method.name;
    return words;
}

/// Bytes for one call of a method on one of the first elements of the window, with arguments of the types given, at a
/// number within or just outside their texts, lists and boxes.
QByteArray busCall(qsizetype method, int element, const QByteArray& types, int number)
{
    // Writes what readBusCalls decodes. Method 6 on element 3 with types "ii" and number -1
    // becomes 06 03 02, then twice 00 FF FF FF FF: kind 0 and four bytes, 13 bytes in all. The
    // method must stay below 224, or the reader would take it as a call that spells out its names.
    QByteArray call;
    call.append(char(method)).append(char(element)).append(char(types.size()));
    for (const char type : types) {
        QByteArray value(4, '\0');
        qToBigEndian(qint32(number), value.data());
        switch (type) {
        case 'i': call.append('\0').append(value); break;
        // An unsigned argument does not carry the number but the element's remainder by 7, written
        // in the last of four bytes. The values 0 to 6 each name a text boundary in the bridge's
        // mapping.
        case 'u': call.append('\1').append(QByteArray(3, '\0')).append(char(element % 7)); break;
        // Kind 3, then a length of 4, then the four letters. A longer word needs a larger length
        // byte.
        case 's': call.append('\3').append('\4').append("Name"); break;
        case 'b': call.append('\4').append('\1'); break;
        case 'd': call.append('\5').append(QByteArray(8, '\0')); break;
        default: call.append('\7').append('\0').append(value); break;
        }
    }
    return call;
}

/// Each method on each of the first elements with its own arguments, with one too few and with one too many; and a
/// part of a text brought into sight followed at once by questions about the elements that it moved.
QByteArrayList busSeeds()
{
    constexpr int kElements = 12;
    QByteArrayList seeds;
    // A name that is not in the table gives the table's size, which the reader's modulo would turn
    // into the first method. The names asked for below must therefore stand in it.
    const auto indexOf = [](const char* name) {
        return std::ranges::find_if(kBusMethods, [&](const BusMethod& method) {
            return qstrcmp(method.name, name) == 0;
        }) - kBusMethods.begin();
    };
    for (qsizetype index = 0; index < kBusMethods.size(); ++index) {
        const QByteArray types = kBusMethods[index].takes;
        for (int element = 0; element < kElements; ++element) {
            // The number depends on the element, so all five occur for each method: element 3 gets
            // -1 and element 4 gets 40, which is past the 13 units of the field's text.
            const int number = std::array{0, 3, 7, -1, 40}[element % 5];
            seeds << busCall(index, element, types, number);
            // The calls with a missing and an extra argument are made for elements 0, 4 and 8
            // only, so a method has 18 seeds and not 36. The minimum keeps chopped() within range
            // for methods that take nothing.
            if (element % 4 == 0)
                seeds << busCall(index, element, types.chopped(std::min<qsizetype>(1, types.size())), number)
                      << busCall(index, element, types + 'i', number);
        }
    }
    for (int element = 0; element < kElements; ++element) {
        // Five calls in one seed, which stays within the eight that the reader makes of an input.
        // The questions go to the next element, one that the scrolling may just have moved or
        // reused.
        QByteArray sequence = busCall(indexOf("ScrollSubstringTo"), element, "iiu", 60);
        for (const char* question : {"GetState", "GetRelationSet", "GetRole", "GetChildren"})
            sequence += busCall(indexOf(question), element + 1, "", 0);
        seeds << sequence;
    }
    return seeds;
}

bool isJson(const QByteArray& document)
{
    // Judges by the first character that is not blank, without parsing, so damaged JSON is still
    // recognised.
    return startsWithAny(document, {"{", "["});
}
bool isHtml(const QByteArray& document)
{
    return startsWithAny(document, {"<!DOCTYPE html", "<html", "<p", "<div"});
}
bool isPropertyList(const QByteArray& document)
{
    // The binary form must begin at the first byte. In the XML form a declaration and a document
    // type may come first, so its tag is looked for within the first 256 bytes.
    return document.startsWith("bplist") || document.left(256).contains("<plist");
}
bool isXml(const QByteArray& document)
{
    // XML is what remains when HTML and property lists have been taken out, so a change to either
    // of those tests also changes which documents come here.
    return startsWithAny(document, {"<"}) && !isHtml(document) && !isPropertyList(document);
}

} // namespace

const std::vector<Target>& targets()
{
    // Built once, on the first call, and kept. Some seeds are made at that moment by the
    // application's own archive writers. The tests at the ends of the rows may overlap, so one
    // document can belong to several targets; where a test always answers false, no document is
    // recognised and the target has its seeds and words alone.
    static const std::vector<Target> all = {
        {"feed", "section feeds, items, live blogs and inbox answers", readFeed, kJsonWords, kFeedSeeds, isJson},
        {"config", "the start-up configuration and the radio's", readConfig, kJsonWords, {"{}"}, isJson},
        {"article", "an article's HTML, to segments and styled text", readArticle, kHtmlWords, kArticleSeeds,
            [](const QByteArray& document) {
                // HTML from a feed often has no proper beginning, so this goes by exclusion: no
                // JSON, no XML declaration, and at least one closing tag somewhere.
                return !isJson(document) && !startsWithAny(document, {"<?xml"}) && document.contains("</");
            }},
        {"captions", "timed-text captions", readCaptions, kCaptionWords, kCaptionSeeds,
            [](const QByteArray& document) { return document.contains("<p begin="); }},
        {"playlists", "the lists of live streams", readPlaylist, kPlaylistWords, kPlaylistSeeds,
            [](const QByteArray& document) { return document.startsWith("#EXTM3U"); }},
        {"links", "links and push payloads", readLinkOrPush, kLinkWords, kLinkSeeds, isJson},
        {"headers", "the header fields of answers: cookies, caching, dates", readHeaders, kHeaderWords, kHeaderSeeds,
            [](const QByteArray&) { return false; }},
        {"radio", "the radio service's XML answers", readRadio, kXmlWords, kRadioSeeds, isXml},
        {"archive", "property lists and keyed archives", readArchive, kArchiveWords, archiveSeeds(),
            [](const QByteArray& document) { return isPropertyList(document); }},
        {"cache", "stored responses and the radio's cache index, listing and presets", readCacheFiles, kArchiveWords,
            archiveSeeds(), isPropertyList},
        {"vast", "the video-ad servers' VAST documents", readVideoAd, kVastWords, kVastSeeds,
            [](const QByteArray& document) { return document.left(256).contains("<VAST"); }},
        {"radio-json", "the radio service's JSON: catalogue sync, search suggestions, discover feed", readRadioJson,
            kRadioJsonWords, kRadioJsonSeeds,
            [](const QByteArray& document) {
                // Narrower than the test for feeds, which takes any JSON. A document with cards
                // passes both.
                return isJson(document) && (document.contains("\"result\"") || document.contains("\"cards\""));
            }},
        {"ads-json", "the native-ad server's JSON answers", readNativeAd, kNativeAdWords, kNativeAdSeeds,
            [](const QByteArray& document) { return isJson(document) && document.contains("\"advertiser\""); }},
        {"cookies", "the radio's stored cookies", readCookies, kArchiveWords, cookieSeeds(),
            [](const QByteArray& document) { return isPropertyList(document) && document.contains("Domain"); }},
        {"settings", "the INI settings file that --config reads", readSettings, kSettingsWords, kSettingsSeeds,
            [](const QByteArray& document) { return document.left(256).contains("SERVER_URL="); }},
        {"deliveries", "the JSON of --watch and --activity, and messages to the running instance", readDelivery,
            kDeliveryWords, kDeliverySeeds, [](const QByteArray&) { return false; }},
        {"bus-calls", "the calls that readers make to our elements on the accessibility bus", readBusCalls, busWords(),
            busSeeds(), [](const QByteArray&) { return false; }},
    };
    return all;
}

const Target* targetNamed(const QString& name)
{
    // Compares whole names, with regard to case. The pointer leads into the static table and stays
    // valid for the life of the process; an unknown name gives null.
    const auto& all = targets();
    const auto found = std::ranges::find(all, name, &Target::name);
    return found == all.end() ? nullptr : &*found;
}

// The application keeps a reference to argc, not a copy, so the caller's variable must live as
// long as the process. The main function's own argument does.
void prepareProcess(int& argc, char** argv)
{
    // This comes before the application object is made, because Qt chooses its display platform
    // while building that object.
    runHeadless();
    static const QGuiApplication application(argc, argv);
    static const QTemporaryDir home;
    // The stores that the targets write to find their place below the home folder, so a temporary
    // one is set before anything is configured or read, and it goes when the process ends.
    files::setHome(home.path());
    prepareTargets();
}

// A process that has its own application object can call this alone. A second call changes
// nothing: the account is set to the same answer, and the domain is written only while it is
// empty, so one that is already configured stays.
void prepareTargets()
{
    // The account number is the one that the radio seeds carry, as in "stations/7/1" and acct="7",
    // so their entries count as the account's own.
    radio::CatalogueAccount::setSource({.accountID = [] { return QStringLiteral("7"); }});
    // The radio's host, whose cookies are the account's.
    if (configuration::value(QStringLiteral("radio/domain")).isEmpty())
        configuration::setValue(QStringLiteral("radio/domain"), QStringLiteral("drovell.test"));
}

} // namespace vzt::fuzz
