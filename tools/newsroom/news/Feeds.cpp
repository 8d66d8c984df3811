/*
 * Answers requests for feeds, video indexes, single items, searches and the live blog, all as
 * JSON. Most handlers find records through copy, turn them into channels of items and let
 * sectionReply wrap these with the analytics entry. Search and the live blog have document forms
 * of their own. Nothing is kept between requests: the answers follow from the texts, the edition
 * and, for the live blog, the clock.
 */
#include "tools/newsroom/news/Documents.h"
#include "tools/newsroom/news/Items.h"
#include "tools/newsroom/news/News.h"

#include <QRegularExpression>

namespace vzt::newsroom::news {
namespace {

QJsonObject channel(const QString& title, const QString& ref, const QJsonArray& items)
{
    return {{"title", title}, {"ref", ref}, {"items", items}};
}

Reply sectionReply(const QJsonArray& channels, const QString& name, const QString& contentType = "index")
{
    return jsonReply({{"channels", channels}, {"vztn:analytics", QJsonArray{pageAnalytics(contentType, name, name)}}});
}

/// The watch shows a label's two halves above and below the headline.
QJsonArray withWatchLabels(QJsonArray items)
{
    for (QJsonValueRef value : items) {
        QJsonObject item = value.toObject();
        // An item of the section "Sport" without a label gets "Sport|Latest".
        item["label"] = item["vztn:section"].toString() + '|' + item["label"].toString("Latest");
        // toObject() gave a copy, so the change has to be written back into the array.
        value = item;
    }
    return items;
}

QJsonArray channelsOf(const Edition& edition, const Record& page)
{
    constexpr int kChannelsAboveTheWeekend = 2;

    // The first line is the page's title. Each line after it describes one channel as "title | ref
    // | names", with single spaces between the names.
    QStringList lines = page.lines.mid(1);
    if (!page["extends"].isEmpty()) {
        const QStringList weekday = copy::get("feed", page["extends"]).lines.mid(1);
        // A weekend page puts its own channels after the first two of the page that it extends:
        // with five there and three here, the order is two, three, three. The extended page needs
        // at least two channels.
        lines = weekday.first(kChannelsAboveTheWeekend) + lines + weekday.mid(kChannelsAboveTheWeekend);
    }

    QJsonArray channels;
    for (const QString& line : lines) {
        const QStringList fields = line.split(" | ");
        const Records items = copy::items(fields.at(2).split(' '));
        const QJsonArray objects = itemObjects(edition, items);
        QJsonObject entry = channel(
            fields.at(0), fields.at(1), feedPath(page.name) == kWatchFeedPath ? withWatchLabels(objects) : objects);
        // The first item decides for the whole channel, so a playlist should stand first in its
        // line.
        if (items.first()->kind == "playlist")
            entry["vztn:playlist"] = "true";
        channels.append(entry);
    }
    return channels;
}

/// The photographs of a gallery, or the members of a big story or a playlist.
Reply contentsReply(const Edition& edition, const Record& item)
{
    // A slideshow's photographs come from its own record, while the other kinds name their members
    // in "items". An item without that list gives a channel with nothing in it.
    const QJsonArray contents = item.kind == "slideshow" ? photoObjects(edition, item)
                                                         : itemObjects(edition, copy::items(item.list("items")));
    return sectionReply({channel(item.title(), "none", contents)}, item.name, item.kind);
}

Reply itemReply(const Edition& edition, const Record* item)
{
    if (!item)
        return Reply::withStatus(404);
    if (item->kind == "slideshow")
        return contentsReply(edition, *item);
    // Unlike feed(), which opens an item up into its contents, this gives the item itself, except
    // for a slideshow.
    return sectionReply({channel(item->title(), "none", {itemObject(edition, *item)})}, item->name, item->kind);
}

/// `page` is a section or a show.
QJsonArray videosOf(const Edition& edition, const Record& page)
{
    Records videos = copy::all("video");
    // The page's kind doubles as the key to compare: for the show "harbour", a video stays if its
    // record says show=harbour.
    videos.removeIf([&](const Record* video) { return video->values.value(page.kind) != page.name; });
    return itemObjects(edition, videos);
}

/// Zero unless every word occurs. Words in the headline count most.
int relevance(const Record& item, const QStringList& words)
{
    constexpr int kHeadlineWeight = 5;
    static const auto& markup = *new QRegularExpression(R"(<[^>]*>|\{[^}]*\})");

    // Tags and placeholders are taken out so that a search for "div" or "figure" does not match
    // them. The section's title is added, so its name finds its items; the lookup cannot miss a
    // section key, since having one is what makes an item.
    const QString text = item.lines.join(' ').remove(markup) + ' ' + copy::get("section", item["section"]).title();
    int score = 0;
    for (const QString& word : words) {
        const int count = int(text.count(word, Qt::CaseInsensitive));
        if (count == 0)
            return 0;
        // The headline is part of the text too, so a word found once there and twice below scores
        // 3 + 5 = 8. The weight is added once per word, however often the headline repeats it.
        score += count + kHeadlineWeight * item.title().contains(word, Qt::CaseInsensitive);
    }
    return score;
}

QJsonObject searchResult(const Edition& edition, const Record& item, const QString& type)
{
    // The texts are written as HTML, but this title goes out as plain text, so its ampersands are
    // turned back.
    return {{"title", item.title().replace("&amp;", "&")}, {"link", edition.link(item)},
        {"guid", QJsonObject{{"text", "vztn-" + item.kind + '-' + item["id"]}}},
        {"pubDate", longDate(edition.dateOf(item)).replace("GMT", "+0000")},
        {"category", copy::get("section", item["section"]).title().toLower()}, {"dcType", QJsonArray{type}}};
}

} // namespace

QString feedPath(const QString& name)
{
    return "/xmldata/feed/" + name;
}

Reply feed(const Edition& edition, const Request& request)
{
    // The name is what follows "/xmldata/feed/", the form that feedPath() writes. Pages are tried
    // before items, so a page hides an item of the same name.
    const QString name = request.path.section('/', 3);
    for (const char* kind : {"feed", "section", "show"}) {
        if (const Record* page = copy::find(kind, name))
            return sectionReply(channelsOf(edition, *page), name);
    }
    const Record* item = copy::find("item", name);
    return item ? contentsReply(edition, *item) : Reply::withStatus(404);
}

Reply videoIndex(const Edition& edition, const Request& request)
{
    const QString index = request.path.section('/', 3, 3);
    const QString only = request.path.section('/', 4);
    if (index != "sections" && index != "shows")
        return Reply::withStatus(404);

    QJsonArray channels;
    // Dropping the last letter turns "sections" or "shows" into the kind of record to list.
    for (const Record* page : copy::all(index.chopped(1))) {
        if (!only.isEmpty() && page->name != only)
            continue;
        const QJsonArray videos = videosOf(edition, *page);
        QJsonObject entry = channel(page->title(), page->name, videos);
        // Only the full index links onward, to this same path with the page's name added, which
        // comes back here as `only`.
        if (only.isEmpty())
            entry["feedLink"] = edition.feedUrl(request.path + '/' + page->name);
        if (!videos.isEmpty())
            channels.append(entry);
    }
    // Pages without videos are left out, so an unknown name and a page with no videos both end in
    // 404.
    return channels.isEmpty() ? Reply::withStatus(404) : sectionReply(channels, "video");
}

const Record* itemAtLink(const QString& link)
{
    // Takes 12 from "?id=12" and from "/story/sea-wall-2-12", where the greedy match runs to the
    // last hyphen before a number. A link without a number asks for id 0, so items need ids other
    // than 0.
    static const auto& id = *new QRegularExpression(R"((?:[?&]id=|/story/.*-)(\d+))");
    return copy::itemWithId(id.match(link).captured(1).toInt());
}

Reply itemById(const Edition& edition, const Request& request)
{
    return itemReply(edition, copy::itemWithId(request.query.value("id").toInt()));
}

Reply itemByLink(const Edition& edition, const Request& request)
{
    return itemReply(edition, itemAtLink(request.query.value("url")));
}

Reply search(const Edition& edition, const Request& request)
{
    static const QHash<QString, QString> types{{"story", "Story"}, {"video", "Video"}, {"slideshow", "Image"}};
    const QStringList words = request.query.value("q").split(' ', Qt::SkipEmptyParts);

    // Sorted by falling score; items with equal scores keep the order of the texts. A score of
    // zero, which an empty query also gives, leaves an item out.
    std::multimap<int, const Record*, std::greater<>> ranked;
    for (const Record* item : copy::all("item")) {
        if (const int score = types.contains(item->kind) ? relevance(*item, words) : 0)
            ranked.emplace(score, item);
    }
    QJsonArray results;
    for (const auto& [score, item] : ranked)
        results.append(searchResult(edition, *item, types[item->kind]));
    return jsonReply({{"item", results}});
}

QList<std::pair<QDateTime, QString>> liveBlogPosts(const Edition& edition)
{
    constexpr int kPostsAtFirst = 2;
    constexpr int kSecondsBetweenPosts = 120;

    const QStringList texts = copy::all("blog").first()->lines.mid(1);
    QList<std::pair<QDateTime, QString>> posts;
    for (int index = 0; index < texts.size(); ++index) {
        // The second post falls on the moment of publication, the first 120 seconds before it and
        // the third 120 seconds after.
        const QDateTime date = edition.published.addSecs((index + 1 - kPostsAtFirst) * kSecondsBetweenPosts);
        // The first two are listed whatever the clock says, and liveBlog relies on having two.
        // Putting each post in front makes the newest come first.
        if (index < kPostsAtFirst || date <= clock::now())
            posts.prepend({date, texts[index]});
    }
    return posts;
}

Reply liveBlog(const Edition& edition, const Request&)
{
    constexpr int kPostsShown = 2;

    const Record& blog = *copy::all("blog").first();
    const auto all = liveBlogPosts(edition);
    QJsonArray posts;
    for (int index = 0; index < kPostsShown; ++index) {
        const auto& [date, text] = all.at(index);
        // Ids count up from the blog's own: with id 500 and three posts, the newest is 503 and the
        // next 502. A post keeps its id when newer ones arrive, because the size and its index
        // grow together.
        posts.append(QJsonObject{{"id", blog.id() + all.size() - index}, {"createdAt", shortDate(date)},
            {"lastModified", shortDate(date)}, {"content", text}});
    }
    return jsonReply({{"posts", posts},
        {"eventInfo",
            QJsonObject{{"id", blog.id()}, {"eventTitle", blog.title()}, {"eventURL", edition.site + "/blog"}}}});
}

} // namespace vzt::newsroom::news
