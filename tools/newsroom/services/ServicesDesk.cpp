/*
 * Plays the outside services under the newsroom's own address, told apart by their paths. Opening
 * the desk writes each service's URL, and its key or secret where it has one, into the
 * configuration and registers the matching route. Event batches go through collect(), which
 * answers with a status alone; events() later reads them back from the recorded requests.
 * Recommendations and posts are built from the edition when asked for.
 */
#include "tools/newsroom/services/ServicesDesk.h"

#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/news/Edition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QMessageAuthenticationCode>

namespace vzt::newsroom::services {
namespace {

constexpr char kGuestToken[] = "guest-of-the-newsroom";
constexpr int kRecommendationCount = 6;

struct Collector {
    const char* section;
    const char* path;
    const char* key = "";
    const char* secret = "";
};

// The route handlers keep references to these entries, so the table must have static storage. An
// empty key or secret is left out of the configuration: analytics gets just its URL.
constexpr Collector kCollectors[] = {
    {"engagement", kEngagementPath, "00000000-0000-4000-8000-000000000001"},
    {"analytics", kAnalyticsPath},
    {"audience", kAudiencePath, "4810001", "0123456789abcdef0123456789abcdef"},
    {"appEvents", kAppEventsPath, "481000000000001"},
    {"indexing", kIndexingPath, "481000001"},
};

QJsonValue eventsOf(const Request& request)
{
    // A body that is not a JSON object ends up as an undefined value, not an error: collect() then
    // answers 400, and events() finds nothing in it.
    return QJsonDocument::fromJson(request.body).object().value("events");
}

Reply collect(const Request& request, const QByteArray& key, const QByteArray& secret)
{
    const QByteArray signature = QMessageAuthenticationCode::hash(request.body, secret, QCryptographicHash::Sha256);
    // The signature is the HMAC-SHA256 of the raw body in lower-case hexadecimal, and is compared
    // only where a secret is set. The key is compared even when empty, so an unexpected X-Api-Key
    // gets 403. Both checks come before the look at the events.
    if (request.header("X-Api-Key") != key || (!secret.isEmpty() && request.header("X-Signature") != signature.toHex()))
        return Reply::withStatus(403);
    return Reply::withStatus(eventsOf(request).isArray() ? 204 : 400);
}

void openCollectors(Newsroom& newsroom)
{
    for (const Collector& collector : kCollectors) {
        const QString section = collector.section;
        newsroom.configure(section + "/url", newsroom.address() + collector.path);
        if (*collector.key)
            newsroom.configure(section + "/key", collector.key);
        if (*collector.secret)
            newsroom.configure(section + "/secret", collector.secret);
        newsroom.route(collector.path,
            [&collector](const Request& request) { return collect(request, collector.key, collector.secret); });
    }

    newsroom.serve(kQualityConfigPath, news::jsonReply({{"beacon", kQualityPath}}));
    newsroom.route(kQualityPath, [](const Request& request) { return collect(request, {}, {}); });

    // Unlike the collectors, this gets the bare address without kRatingsPath.
    newsroom.configure("ratings/url", newsroom.address());
    newsroom.configure("ratings/key", "us-481001");
    newsroom.serve(kRatingsPath, Reply::withStatus(204));
}

Reply recommend(const news::Edition& edition, const QString& link)
{
    const QStringList sources{"Coast Living", "The Thistle Post", "Harbour Weekly", "Ridge & Valley"};
    const news::Records stories = news::copy::all("story");
    // The checksum of the link's last segment picks the starting story, so the same link gives the
    // same list. With 10 stories and a checksum of 23, the walk starts at stories[3] and wraps
    // after stories[9].
    const qsizetype first = qChecksum(link.section('/', -1).toUtf8());

    QJsonArray entries;
    for (qsizetype step = 0; step < stories.size() && entries.size() < kRecommendationCount; ++step) {
        const news::Record& story = *stories[(first + step) % stories.size()];
        // A skipped story still uses up its step, and with it a source name. The walk ends after
        // one round, so a small edition yields fewer than six entries.
        if (link.contains(story["id"]))
            continue;
        // Titles hold the ampersand as an entity, which JSON text does not need.
        entries.append(QJsonObject{{"content", QString(story.title()).replace("&amp;", "&")},
            {"source", sources[step % sources.size()]}, {"url", edition.link(story)},
            {"click", edition.site + kRecommendationClickPath + "?id=" + story["id"]}});
    }
    return news::jsonReply({{"recommendations", entries}});
}

Reply post(const news::Edition& edition, const Request& request)
{
    if (request.header("X-Guest-Token") != kGuestToken)
        return Reply::withStatus(401);
    const QString id = request.query.value("id");
    // Text that is not a number converts to 0, so "abc", "0" and "-5" all get 404.
    if (id.toLongLong() <= 0)
        return Reply::withStatus(404);
    return news::jsonReply({{"name", kPostAuthor}, {"handle", "marrowlights"},
        {"text", "The cannery will be lit from chimney to slipway on all four nights. Bring a coat. #MarrowLights"},
        {"avatar", edition.pictureUrl("lamps", {128, 128})}, {"date", clock::now().toString(Qt::ISODate)},
        {"permalink", QString("https://%1/marrowlights/status/%2").arg(news::kPostsHost, id)}});
}

} // namespace

QList<QJsonObject> events(const Newsroom& newsroom, const QString& path, const QString& type)
{
    QList<QJsonObject> found;
    for (const Request& request : newsroom.requests(path)) {
        for (const QJsonValue& event : eventsOf(request).toArray()) {
            // With an empty type, an entry that is not an object is kept as an empty object; with
            // a type set, it does not match.
            if (type.isEmpty() || event["type"] == type)
                found.append(event.toObject());
        }
    }
    return found;
}

void openDesk(Newsroom& newsroom)
{
    openCollectors(newsroom);
    const news::Edition edition{newsroom.address()};

    newsroom.configure("recommendations/url", edition.site + kRecommendationsPath);
    newsroom.route(kRecommendationsPath,
        [edition](const Request& request) { return recommend(edition, request.query.value("url")); });
    newsroom.serve(kRecommendationClickPath, Reply::withStatus(204));

    // The common prefix of kGuestPath and kPostPath. The guest reply hands out the token that
    // post() demands.
    newsroom.configure("posts/url", edition.site + "/posts");
    newsroom.serve(kGuestPath, news::jsonReply({{"token", kGuestToken}}));
    newsroom.route(kPostPath, [edition](const Request& request) { return post(edition, request); });
}

} // namespace vzt::newsroom::services
