/*
 * Turns names from the texts into what one newsroom's documents need: web addresses, dates and
 * HTML. An Edition holds just the site and the time of publication, and its methods combine these
 * with a record or a name. Videos go through sampleOf, which maps a clip's name to one of the
 * media samples, so that an address and its duration come from the same choice.
 */
#include "tools/newsroom/news/Edition.h"

#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/news/News.h"

#include <QJsonDocument>
#include <QLocale>
#include <QRegularExpression>

namespace vzt::newsroom::news {
namespace {

media::Clip sampleOf(const QString& clip)
{
    // Only the path is given, which leaves the duration at zero.
    if (clip == "live")
        return {media::kLiveVideo};
    // A clip is known by a part of its path: "marsh" finds "/media/marsh.mp4". A name that fits no
    // sample falls back to the 720p video at the end.
    for (const media::Clip& special : {media::kInterlaced, media::kPortrait, media::kHlsVideo}) {
        if (QString(special.path).contains(clip))
            return special;
    }
    const auto sample = std::ranges::find_if(
        media::kVideos, [&](const media::Clip& video) { return QString(video.path).contains(clip); });
    return sample == media::kVideos.end() ? media::kVideo720p : *sample;
}

QString figure(const Edition& edition, const QString& picture)
{
    return QString(R"(<div class="e_image"><img src="%1" width="%2" height="%3">)"
                   R"(<div class="e_image_credit">VZT News</div><div class="e_image_sub_caption">%4</div></div>)")
        .arg(edition.pictureUrl(picture, kRetinaSize))
        .arg(kRetinaSize.width())
        .arg(kRetinaSize.height())
        .arg(copy::get("picture", picture).title());
}

QString placeholderValue(const Edition& edition, const QString& word, const QString& name)
{
    if (word == "link")
        return edition.link(copy::get("item", name));
    if (word == "picture")
        return edition.pictureUrl(name, kRetinaSize);
    if (word == "figure")
        return figure(edition, name);
    // A word other than the four above, such as "site", stands for the site's address.
    return word == "posts" ? kPostsHost : edition.site;
}

} // namespace

// An alert has no page of its own and leads to the item that it is about. Only the last form ends
// in the id, which itemAtLink reads back, so the two must keep to the same pattern.
QString Edition::link(const Record& item) const
{
    if (item.kind == "embedded")
        return site + "/pages/" + item["page"];
    if (item.kind == "alert")
        return link(copy::get("item", item["about"]));
    if (item["video"] == "live")
        return site + "/live/" + item.name;
    return QString("%1/story/%2-%3").arg(site, item.name, item["id"]);
}

QString Edition::pictureUrl(const QString& name, QSize size) const
{
    return site + kPicturesPath + name + QString("/%1x%2.jpg").arg(size.width()).arg(size.height());
}

QString Edition::badgeUrl(const QString& kind, const QString& name, int side) const
{
    return QString("%1/badges/%2/%3/%4.png").arg(site, kind, name).arg(side);
}

QString Edition::videoUrl(const QString& clip) const
{
    return site + sampleOf(clip).path;
}

QString Edition::captionsUrl(const QString& clip) const
{
    // The clip needs a record, or get() ends the program; one without lines has no captions.
    return copy::get("clip", clip).lines.isEmpty() ? QString() : site + "/captions/" + clip + ".xml";
}

QDateTime Edition::dateOf(const Record& item) const
{
    // Ages are in minutes: 90 means 5400 seconds before publication, and a missing age means the
    // moment itself.
    return published.addSecs(-60 * item["age"].toInt());
}

QString Edition::html(const QStringList& paragraphs) const
{
    static const auto& placeholder = *new QRegularExpression(R"(\{(\w+) ?([\w-]*)\})");
    QString text;
    for (const QString& line : paragraphs)
        text += line.startsWith('<') || line.startsWith('{') ? line : "<p>" + line + "</p>";
    // The search starts from the beginning after each replacement, so placeholders inside an
    // inserted value, such as a figure's caption, are filled too. A value must never contain its
    // own placeholder, or the loop would not end.
    for (auto match = placeholder.match(text); match.hasMatch(); match = placeholder.match(text))
        text.replace(match.captured(), placeholderValue(*this, match.captured(1), match.captured(2)));
    return text;
}

QString longDate(const QDateTime& date)
{
    // "GMT" is plain text in the format, so the date has to be converted to UTC first. The C
    // locale keeps the names of days and months English.
    return QLocale::c().toString(date.toUTC(), "ddd, dd MMM yyyy HH:mm:ss 'GMT'");
}

QString shortDate(const QDateTime& date)
{
    return QLocale::c().toString(date.toUTC(), "MM/dd/yyyy HH:mm:ss 'GMT'");
}

Seconds durationOfClip(const QString& clip)
{
    return sampleOf(clip).duration;
}

Reply jsonReply(const QJsonObject& document)
{
    return {QJsonDocument(document).toJson(QJsonDocument::Compact), "application/json"};
}

} // namespace vzt::newsroom::news
