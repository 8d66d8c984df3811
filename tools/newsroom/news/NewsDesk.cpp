/*
 * Connects the news documents, pictures, inbox migration and embedded networks to paths of the
 * Newsroom. openDesk registers everything once; the work of a routed document happens later, in
 * its handler. The document handlers share one Press, and so one Edition and one time of
 * publication, while the migration handler keeps a flag of its own.
 */
#include "tools/newsroom/news/Documents.h"
#include "tools/newsroom/news/News.h"

#include <atomic>
#include <mutex>

namespace vzt::newsroom::news {
namespace {

/// Publishes at the first request, so that a test may set the clock before, and documents do not change after.
class Press {
public:
    // Only the site is known here; the time stays unset until edition() is first called.
    explicit Press(const QString& site)
        : m_edition{.site = site}
    {
    }

    const Edition& edition()
    {
        // When several first requests come together, one sets the time and the others wait for it.
        // The edition is not written afterwards, so the reference can be read without a lock.
        std::call_once(m_published, [this] { m_edition.published = clock::now(); });
        return m_edition;
    }

private:
    Edition m_edition;
    std::once_flag m_published;
};

void serveDocuments(Newsroom& newsroom)
{
    using Document = Reply (*)(const Edition&, const Request&);
    const std::pair<const char*, Document> documents[]
        = {{"/*", webPage}, {"/embed/*", embeddedPage}, {"/xmldata/feed/*", feed}, {"/xmldata/videos/*", videoIndex},
            {kItemPath, itemById}, {kLinkPath, itemByLink}, {kSearchPath, search}, {kLiveBlogPath, liveBlog},
            {kStationsPath, stationList}, {"/xmldata/station/*", stationFeed}, {"/captions/*", captions}};

    const auto press = std::make_shared<Press>(newsroom.address());
    // The handlers outlive this function, so each holds a share of the press and its own copy of
    // the function pointer. The edition is fetched inside the handler, since fetching it here
    // would publish before any request.
    for (const auto& [path, document] : documents)
        newsroom.route(path, [press, document](const Request& request) { return document(press->edition(), request); });
}

// Each content id is a kind and a value joined by a comma, such as "story,48100101" or
// "category,sport".
QJsonArray oldMessages()
{
    const auto message = [](const QString& content, const char* title, const char* slug) {
        return QJsonObject{{"message", QJsonObject{{"contentid", content}, {"title", title}, {"slug", slug}}}};
    };
    return {message(QString("story,%1").arg(kLeadStory.id), kLeadStory.headline, "narrows-bridge"),
        message(QString("video,%1").arg(kVideo.id), kVideo.headline, "harbour"),
        message("category,sport", "All of the weekend's results", "gulls")};
}

void serveInboxMigration(Newsroom& newsroom)
{
    newsroom.configure("inbox/migrationUrl", newsroom.address() + kInboxMigrationPath);
    newsroom.configure("site/builderUrl", newsroom.address() + "/");
    // The flag is shared through a pointer because an atomic cannot be copied, and copies of the
    // handler must see the same one. It starts as false.
    newsroom.route(kInboxMigrationPath, [visited = std::make_shared<std::atomic_bool>()](const Request& request) {
        // Checked before the flag, so that a request with another token does not use up the single
        // delivery.
        if (request.query.value("userpushtoken") != kReturningReaderToken)
            return jsonReply({{"visited", false}, {"message_content", QJsonArray()}});
        // Reads and sets the flag in one step, so two requests at once cannot both receive the
        // messages. The first sees false and goes on; later ones see true and get no message list.
        if (visited->exchange(true))
            return jsonReply({{"visited", true}});
        return jsonReply({{"visited", false}, {"message_content", oldMessages()}});
    });
}

/// The networks whose posts, photographs and short videos the stories embed.
void serveNetworks(Newsroom& newsroom)
{
    const std::pair<const char*, const char*> hosts[]
        = {{"postsHost", kPostsHost}, {"postsScriptHost", "widgets.chirrup.test"},
            {"photosScriptHost", "embeds.glimmerbox.test"}, {"loopsHost", "loopling.test"}};
    for (const auto& [key, host] : hosts) {
        newsroom.configure(QString("embeds/") + key, host);
        newsroom.adoptHost(host);
    }

    // One script stands in for those of all three networks. It styles every blockquote found at
    // the moment it runs.
    const Reply script{R"(for (const quote of document.querySelectorAll("blockquote"))
    quote.style.cssText = "margin: 1px; padding: 10px; border: 1px solid #ddd; border-radius: 4px;"
        + "font: 15px Lato, sans-serif; color: #222";)",
        "text/javascript"};
    newsroom.serve("/widgets.js", script);
    newsroom.serve("/embed.js", script);
    newsroom.serve("/en_US/embeds.js", script);
}

} // namespace

void openDesk(Newsroom& newsroom)
{
    serveDocuments(newsroom);
    // The day parts are passed explicitly because the configuration has none by default.
    serveConfiguration(newsroom, {{"dayparts", dayparts()}});
    serveInboxMigration(newsroom);
    serveNetworks(newsroom);
    newsroom.serve(kRadioDocumentPath, jsonReply({{"radio-stream", kRadioStationId}}));
    // Pictures and badges are routed apart from the documents because they take the request alone
    // and need no edition.
    newsroom.route(QString(kPicturesPath) + '*', picture);
    newsroom.route("/badges/*", badge);
}

} // namespace vzt::newsroom::news
