/*
 * Builds the JSON objects that feeds carry, from records of the copy and an Edition that supplies
 * links, addresses and dates. itemObject starts with commonFields, adds the optional parts such as
 * images, videos and the big story, and ends with addFieldsOfKind, which may replace what was set
 * before. photoObjects takes the common fields of a gallery afresh for each picture and overrides
 * some of them. Nothing is kept between calls but a constant table of types.
 */
#include "tools/newsroom/news/Items.h"

#include "tools/newsroom/news/News.h"

namespace vzt::newsroom::news {
namespace {

constexpr QSize kTileSize{320, 320};
constexpr QSize kDetailSize{1440, 810};
constexpr int kLogoSide = 64;
// Size of the block of guids that each gallery's photographs are numbered in; see photoObjects.
constexpr int kPhotosPerGallery = 100;
constexpr char kCredit[] = "VZT News";

// A wire byline wins over the kind, so a video by "wire" becomes "wirestory". Otherwise a kind in
// the table is renamed, as "alert" to "story", and a kind outside it, such as "slideshow", passes
// through unchanged.
QString contentTypeOf(const Record& item)
{
    static const QHash<QString, QString> types{
        {"alert", "story"}, {"live", "video"}, {"playlist", "video"}, {"channel", "video-livelinear"}};
    return item["by"] == "wire" ? "wirestory" : types.value(item.kind, item.kind);
}

// The one size both goes into the address and fills width and height, so the stated sides agree
// with the picture that is asked for. The caption is the title of the picture's own record.
QJsonObject imageObject(const Edition& edition, const QString& picture, const char* type, QSize size)
{
    return {{"vztn:image",
        QJsonObject{{"type", type}, {"url", edition.pictureUrl(picture, size)}, {"width", size.width()},
            {"height", size.height()}, {"imagecredit", kCredit},
            {"imagecaption", copy::get("picture", picture).title()}}}};
}

QJsonArray imageObjects(const Edition& edition, const QString& picture)
{
    return {imageObject(edition, picture, "main", kMainSize), imageObject(edition, picture, "retina", kRetinaSize),
        imageObject(edition, picture, "alt", kThumbnailSize)};
}

QString showTitleOf(const Record& item)
{
    return item["show"].isEmpty() ? QString("VZT News") : copy::get("show", item["show"]).title();
}

// Gives an array of one video. The item's "video" field names the clip, from which the video and
// caption addresses come, while title, link, date and thumbnail come from the item.
QJsonArray videoObjects(const Edition& edition, const Record& item)
{
    const QString clip = item["video"];
    const QString pageName = "vztn:video:" + item.name;
    QJsonObject video{{"url", edition.videoUrl(clip)}, {"videoId", item.id()}, {"guid", item.id()},
        {"adAssetId", item["id"]}, {"adKvShow", item["show"]}, {"adPageType", "video"}, {"title-attr", item.title()},
        {"link-attr", edition.link(item)}, {"thumbnail", edition.pictureUrl(item, kMainSize)},
        {"thumbnailWidth", kMainSize.width()}, {"thumbnailHeight", kMainSize.height()},
        {"lastModDate", longDate(edition.dateOf(item))}, {"show", showTitleOf(item)}, {"analytics", pageName}};
    // The key is left out, not sent empty, when the clip has no captions address.
    if (const QString captions = edition.captionsUrl(clip); !captions.isEmpty())
        video["caption"] = captions;
    // Each moment gets its own set of flat keys, such as "video_start-events" and
    // "video_start-channel". The events value repeats the moment, and a clip named "live" is
    // reported as "livevideo".
    for (const QString moment : {"preroll_start", "video_start"}) {
        video[moment + "-pageName"] = pageName;
        video[moment + "-events"] = moment;
        video[moment + "-channel"] = item["section"];
        video[moment + "-prop4"] = clip == "live" ? "livevideo" : "video";
        video[moment + "-prop18"] = "page";
    }
    return {QJsonObject{{"vztn:video", video}}};
}

// Keeps the order of the byline. The provider and the social entry appear only for authors whose
// records have them.
QJsonArray authorObjects(const Edition& edition, const Record& item)
{
    QJsonArray authors;
    for (const QString& name : item.list("by")) {
        const Record& author = copy::get("author", name);
        QJsonObject person{{"name", author.title()}, {"link", edition.site + "/people/" + name}};
        if (!author["provider"].isEmpty())
            person["provider"] = author["provider"];
        QJsonObject entry{{"vztn:author-name", person}};
        if (const QString handle = author["handle"]; !handle.isEmpty()) {
            entry["vztn:author-social"] = QJsonObject{
                {"type", "twitter"}, {"username", handle}, {"link", QString("https://%1/%2").arg(kPostsHost, handle)}};
        }
        authors.append(QJsonObject{{"vztn:author", entry}});
    }
    return authors;
}

/// The show's logo, else the first author's portrait, else the section's icon.
QJsonObject logoObject(const Edition& edition, const Record& item)
{
    const char* kind = !item["show"].isEmpty() ? "show" : !item["by"].isEmpty() ? "author" : "section";
    // The "by" field can list several authors, so the first is taken from the list. For a show or
    // a section, the field of the same name as the kind holds the name directly. QLatin1String
    // makes the comparison one of text, not of pointers.
    const QString name = kind == QLatin1String("author") ? item.list("by").first() : item[kind];
    const QString plain = edition.badgeUrl(kind, name, kLogoSide);
    // Twice the side for dense screens: 128 where the plain badge is 64.
    const QString retina = edition.badgeUrl(kind, name, 2 * kLogoSide);
    return {{"name", showTitleOf(item)}, {"code", name}, {"url", plain}, {"alt", plain}, {"retina", retina},
        {"circle-logo", plain}, {"circle-logo-retina", retina}};
}

QJsonArray relatedObjects(const Edition& edition, const Record& item)
{
    QJsonArray related;
    for (const Record* other : copy::items(item.list("related"))) {
        related.append(QJsonObject{{"vztn:related",
            QJsonObject{{"url", edition.link(*other)}, {"title-attr", other->title()}, {"type", other->kind},
                {"image", edition.pictureUrl(*other, kThumbnailSize)},
                {"retina", edition.pictureUrl(*other, kMainSize)}, {"credit", kCredit},
                {"pubDate-attr", shortDate(edition.dateOf(*other))}}}});
    }
    return related;
}

/// The big story that the item is, or belongs to.
const Record* bigStoryOf(const Record& item)
{
    // The first match in the order of the collections wins, so an item listed by two big stories
    // belongs to the earlier. The test for the item itself compares addresses, so it needs the
    // record that the copy holds, not a duplicate. An item outside every collection gives null.
    for (const Record* story : copy::all("collection")) {
        if (story == &item || story->list("items").contains(item.name))
            return story;
    }
    return nullptr;
}

// Members are written here in a short form and not through itemObject, which would look up their
// big story again and never end.
QJsonObject collectionObject(const Edition& edition, const Record& story)
{
    QJsonArray members;
    for (const Record* member : copy::items(story.list("items"))) {
        members.append(QJsonObject{{"collectionItem",
            QJsonObject{{"vztn:contentType", contentTypeOf(*member)}, {"title-attr", member->title()},
                {"label", (*member)["label"]}, {"image", edition.pictureUrl(*member, kRetinaSize)}}}});
    }
    return {{"title", story.title()}, {"label", story["label"]}, {"datalink", edition.feedUrl(feedPath(story.name))},
        {"collectionItems", members}};
}

QJsonObject commonFields(const Edition& edition, const Record& item)
{
    const QDateTime date = edition.dateOf(item);
    const QString type = contentTypeOf(item);
    const QString link = edition.link(item);
    // An alert's datalink leads to the item it is about, while its guid stays its own. Any other
    // kind leads to itself.
    const int target = item.kind == "alert" ? copy::get("item", item["about"]).id() : item.id();
    return {{"guid", QJsonObject{{"pcdata", item.id()}}}, {"title", item.title()}, {"summary", item.summary()},
        {"description", item.lines.size() > 2 ? edition.html(item.lines.mid(2)) : item.summary()},
        {"pubDate", longDate(date)}, {"lastModDate", shortDate(date)}, {"vztn:contentType", type},
        {"vztn:section", copy::get("section", item["section"]).title()}, {"link", link}, {"social-share-link", link},
        {"vztn:datalink", edition.site + kItemPath + "?id=" + QString::number(target)},
        {"vztn:logo", logoObject(edition, item)}, {"vztn:authors", authorObjects(edition, item)},
        {"vztn:ad", QJsonObject{{"show", item["show"]}, {"subsection", item["section"]}}},
        {"vztn:analytics", pageAnalytics(type, item["section"], item.name)}};
}

// Must run after the common fields and images are set, because a collection replaces its datalink
// with its own feed, and a playlist replaces its three images with a single square tile. Kinds
// without a branch, such as "video", gain nothing.
void addFieldsOfKind(QJsonObject& object, const Edition& edition, const Record& item)
{
    const QString ownFeed = edition.feedUrl(feedPath(item.name));
    if (item.kind == "story") {
        object["vztn:dateline"] = item["section"] == "outdoors" ? "THISTLE" : "MARROW BAY";
        object["vztn:subtitle"] = item.summary();
        object["vztn:relateds"] = relatedObjects(edition, item);
    } else if (item.kind == "slideshow") {
        object["vztn:photogallery"] = ownFeed;
        object["vztn:slideshow-short-title"] = item["short"];
    } else if (item.kind == "collection") {
        object["vztn:datalink"] = ownFeed;
    } else if (item.kind == "playlist") {
        object["vztn:playlist"] = ownFeed;
        object["vztn:images"] = QJsonArray{imageObject(edition, item["picture"], "square", kTileSize)};
    } else if (item.kind == "alert") {
        object["vztn:type"] = item["type"];
        // Sent as a number; text that is not a number becomes 0.
        object["vztn:typeID"] = item["typeId"].toInt();
    }
}

} // namespace

// Optional keys are absent, not empty, when the record lacks the field. For a big story itself,
// bigStoryOf finds the item, so it carries its own collection.
QJsonObject itemObject(const Edition& edition, const Record& item)
{
    QJsonObject object = commonFields(edition, item);
    if (!item["topic"].isEmpty())
        object["slug"] = item["topic"];
    if (!item["label"].isEmpty())
        object["label"] = item["label"];
    if (!item["picture"].isEmpty())
        object["vztn:images"] = imageObjects(edition, item["picture"]);
    if (!item["video"].isEmpty())
        object["vztn:videos"] = videoObjects(edition, item);
    if (const Record* story = bigStoryOf(item))
        object["vztn:collection"] = collectionObject(edition, *story);
    addFieldsOfKind(object, edition, item);
    return object;
}

QJsonArray itemObjects(const Edition& edition, const Records& items)
{
    QJsonArray objects;
    for (const Record* item : items)
        objects.append(itemObject(edition, *item));
    return objects;
}

// Every photograph keeps the gallery's title, link, authors and datalink; its guid, content type,
// description and images are its own.
QJsonArray photoObjects(const Edition& edition, const Record& gallery)
{
    QJsonArray photos;
    for (const QString& picture : gallery.list("pictures")) {
        QJsonArray images = imageObjects(edition, picture);
        images.append(imageObject(edition, picture, "detail", kDetailSize));
        QJsonObject photo = commonFields(edition, gallery);
        // The count before appending is the photograph's index, so the fourth picture of gallery
        // 48100201 gets 4810020103. That is beyond 32 bits, hence qint64. Guids stay distinct
        // between galleries for up to 100 pictures each; a 101st would take the first number of
        // the next id's block.
        photo["guid"] = QJsonObject{{"pcdata", qint64(gallery.id()) * kPhotosPerGallery + photos.size()}};
        photo["vztn:contentType"] = "image";
        photo["description"] = copy::get("picture", picture).title();
        photo["vztn:images"] = images;
        photos.append(photo);
    }
    return photos;
}

// A story named "bridge" gives the page name "vztn:story:bridge". The content type is expected
// already translated, as commonFields passes it.
QJsonObject pageAnalytics(const QString& contentType, const QString& section, const QString& name)
{
    return {{"page-pageName", QString("vztn:%1:%2").arg(contentType, name)}, {"page-channel", section},
        {"page-prop4", contentType}, {"page-prop5", section}, {"page-events", "page_view"}};
}

} // namespace vzt::newsroom::news
