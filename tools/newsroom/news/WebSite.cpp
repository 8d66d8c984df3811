/*
 * Turns the newsroom's records into HTML replies for a browser. `webPage` chooses a page by the
 * first part of the path and hands a record to a page builder, which joins pieces from `rows`,
 * `player` and `edition.html` and wraps them with `sitePage`, which ends in `htmlReply`.
 * `embeddedPage` goes without the site's header and calls `htmlReply` with a style of its own. The
 * `Edition` passed down through the calls supplies the addresses of items and media.
 */
#include "tools/newsroom/news/Documents.h"

namespace vzt::newsroom::news {
namespace {

// `rows` and `authorPage` rely on the `row` class. Its `.row img` rule is more specific than the
// plain `img` rule, so a thumbnail keeps 112 pixels where other pictures fill the column.
constexpr char kSiteStyle[] = R"(
body { margin: 0; font: 17px/1.5 Lato, sans-serif; color: #222; background: #fff }
header a { display: block; padding: 12px 16px; background: #14284b; color: #fff; font-weight: 900; letter-spacing: 1px }
main { max-width: 640px; margin: auto; padding: 0 16px 32px }
h1 { font-size: 26px; line-height: 1.2 } h2 { font-size: 19px; margin-bottom: 0 }
a { color: #2f6fb5; text-decoration: none }
img, video, iframe, textarea, table { width: 100%; border: 0; box-sizing: border-box } img { height: auto }
table { border-collapse: collapse } th, td { padding: 6px 4px; border-bottom: 1px solid #ddd; text-align: left }
textarea { padding: 8px; border: 1px solid #bbb; font: inherit }
button { padding: 10px 28px; border: 0; border-radius: 4px; background: #2f6fb5; color: #fff; font: inherit }
time, .e_image, .photo-credit { color: #777; font-size: 14px }
.row { display: flex; gap: 12px; align-items: center; margin: 12px 0; color: #222; line-height: 1.25 }
.row img { flex: none; width: 112px; border-radius: 3px }
)";

// Percentage heights resolve against the parent, so `html` and `body` both need 100% for a video
// to fill its frame.
constexpr char kEmbedStyle[] = R"(
html, body { height: 100%; margin: 0; overflow: hidden; background: #000 }
img, video { display: block; width: 100%; height: 100%; object-fit: cover }
)";

/// Unlike a player, which fills its frame, a photograph gives its page a height.
constexpr char kPhotoStyle[] = R"(
body { margin: 0; padding: 4px 10px }
img { display: block; width: 100%; height: 240px; object-fit: cover; border-radius: 3px }
)";

Reply htmlReply(const QString& title, const char* style, const QString& body)
{
    // One `arg` call fills all three places in a single pass. With chained calls, a "%1" inside
    // the title or body could be taken for a place to fill.
    const QString page = QString(R"(<!DOCTYPE html><html lang="en"><head><meta charset="utf-8">)"
                                 R"(<meta name="viewport" content="width=device-width, initial-scale=1">)"
                                 "<title>%1</title><style>%2</style></head><body>%3</body></html>")
                             .arg(title, style, body);
    return {page.toUtf8(), "text/html; charset=utf-8"};
}

Reply sitePage(const QString& title, const QString& contents)
{
    return htmlReply(title, kSiteStyle,
        R"(<header><a href="/">VZT NEWS</a></header><main><h1>)" + title + "</h1>" + contents + "</main>");
}

QString player(const Edition& edition, const Record& item, const QString& options = "controls preload=\"none\"")
{
    return QString(R"(<video src="%1" poster="%2" %3></video>)")
        .arg(edition.videoUrl(item["video"]), edition.pictureUrl(item, kMainSize), options);
}

QString rows(const Edition& edition, const Records& items)
{
    QString html;
    for (const Record* item : items) {
        html += QString(R"(<a class="row" href="%1"><img src="%2" alt="">%3</a>)")
                    .arg(edition.link(*item), edition.pictureUrl(*item, kThumbnailSize), item->title());
    }
    return html;
}

Records itemsWith(const char* key, const QString& name)
{
    // Alerts are left out of a section's, show's or author's list, whatever they name. Removing
    // from this local list of pointers leaves the records alone.
    Records items = copy::all("item");
    items.removeIf([&](const Record* item) { return item->kind == "alert" || !item->list(key).contains(name); });
    return items;
}

Reply itemPage(const Edition& edition, const Record& item)
{
    // The summary leads, then one main visual: a video wins over a picture, and only a story falls
    // back on its `picture`. The further `pictures` come next, then the record's lines from the
    // third on, which are none for a shorter record.
    QStringList paragraphs{item.summary()};
    if (!item["video"].isEmpty())
        paragraphs.append(player(edition, item));
    else if (item.kind == "story")
        paragraphs.append("{figure " + item["picture"] + '}');
    for (const QString& picture : item.list("pictures"))
        paragraphs.append("{figure " + picture + '}');
    return sitePage(item.title(),
        edition.html(paragraphs + item.lines.mid(2))
            + rows(edition, copy::items(item.list("items") + item.list("related"))));
}

Reply authorPage(const Edition& edition, const Record& author)
{
    return sitePage(author.title(),
        QString(R"(<p class="row"><img src="%1" alt="">%2</p>)")
                .arg(edition.badgeUrl("author", author.name, 256), author.summary())
            + rows(edition, itemsWith("by", author.name)));
}

Reply blogPage(const Edition& edition)
{
    QString html;
    for (const auto& [date, text] : liveBlogPosts(edition))
        html += QString("<p><time>%1</time><br>%2</p>").arg(date.toString("h:mmap"), text);
    // The title comes from the first blog record, so there must be at least one.
    return sitePage(copy::all("blog").first()->title(), html);
}

/// The front page, a section's, a show's, or a reporter's under their handle.
Reply topLevelPage(const Edition& edition, const QString& name)
{
    if (name.isEmpty())
        return sitePage("News from Marrow Bay", rows(edition, copy::all("story")));
    if (name == "blog")
        return blogPage(edition);
    // A section is tried before a show, and both before a reporter's handle, so the earlier kind
    // wins when names coincide.
    for (const char* kind : {"section", "show"}) {
        if (const Record* page = copy::find(kind, name))
            return sitePage(page->title(), rows(edition, itemsWith(kind, name)));
    }
    for (const Record* author : copy::all("author")) {
        if ((*author)["handle"] == name)
            return authorPage(edition, *author);
    }
    return Reply::withStatus(404);
}

} // namespace

Reply webPage(const Edition& edition, const Request& request)
{
    // The application asks for a related story's feed by adding this to its address, with or without a query.
    if (const QString feedSuffix = "&view=json"; request.path.endsWith(feedSuffix)) {
        // With no question mark before it, the suffix arrives as part of the path and must be cut
        // off before the lookup: "/story/fog&view=json" becomes the `url` "/story/fog".
        Request byLink = request;
        byLink.query.insert("url", request.path.chopped(feedSuffix.size()));
        return itemByLink(edition, byLink);
    }

    // The path starts with a slash, so field 0 is empty: "/pages/about" gives the folder "pages"
    // and the name "about". A name keeps any further slashes.
    const QString folder = request.path.section('/', 1, 1);
    const QString name = request.path.section('/', 2);

    // Each lookup is null when the folder differs or nothing matches, and control falls to the
    // next test. An unknown "/story/fog" still has a name, so it ends in the 404 below.
    if (const Record* item = folder == "story" ? itemAtLink(request.path) : nullptr)
        return itemPage(edition, *item);
    if (const Record* page = folder == "pages" ? copy::find("page", name) : nullptr)
        return sitePage(page->title(), edition.html(page->lines.mid(1)));
    if (const Record* author = folder == "people" ? copy::find("author", name) : nullptr)
        return authorPage(edition, *author);
    if (folder == "live") {
        const Record* channel = copy::find("channel", name);
        // An unknown channel shows the first live record, which must therefore exist.
        return itemPage(edition, channel ? *channel : *copy::all("live").first());
    }
    if (name.startsWith("status/"))
        return sitePage("Marrow Bay Lights", edition.html({"{figure lights}"}));
    // Only a path of one part, or the bare root, is a top-level page: "/weather" has an empty
    // name, while "/weather/today" does not and gets 404.
    return name.isEmpty() ? topLevelPage(edition, folder) : Reply::withStatus(404);
}

Reply embeddedPage(const Edition& edition, const Request& request)
{
    // In a path such as "/embed/loop/fog", field 2 is the mode and field 3 the name. A picture of
    // that name wins over a video.
    const QString name = request.path.section('/', 3);
    if (const Record* photo = copy::find("picture", name)) {
        return htmlReply(photo->title(), kPhotoStyle,
            QString(R"(<img src="%1" alt="%2">)").arg(edition.pictureUrl(name, kRetinaSize), photo->title()));
    }
    for (const Record* video : copy::all("video")) {
        if ((*video)["video"] != name)
            continue;
        const bool loops = request.path.section('/', 2, 2) == "loop";
        // The looping options replace the default ones, so they have to repeat `controls` and
        // `preload`.
        return htmlReply(video->title(), kEmbedStyle,
            loops ? player(edition, *video, R"(controls loop muted preload="none")") : player(edition, *video));
    }
    return Reply::withStatus(404);
}

} // namespace vzt::newsroom::news
