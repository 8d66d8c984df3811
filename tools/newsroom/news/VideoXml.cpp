/*
 * Writes the XML for local stations and the caption files of clips. stationList links each station
 * to the path that stationFeed answers, and both fill a channel that channelReply opens and closes
 * around them. captions builds its text by hand and spreads the lines over the length of the clip.
 */
#include "tools/newsroom/news/Documents.h"

#include <QTime>
#include <QXmlStreamWriter>

namespace vzt::newsroom::news {
namespace {

// writeContents runs while the channel element is open, and must close the elements it starts. The
// end of the document closes channel and rss.
Reply channelReply(const QString& title, const std::function<void(QXmlStreamWriter&)>& writeContents)
{
    Reply reply{.contentType = "application/rss+xml"};
    QXmlStreamWriter xml(&reply.body);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement("rss");
    xml.writeAttribute("version", "2.0");
    // Declares the prefix that the thumbnail and content elements use in their literal names.
    xml.writeAttribute("xmlns:media", "urn:vzt:media");
    xml.writeStartElement("channel");
    xml.writeTextElement("title", title);
    writeContents(xml);
    xml.writeEndDocument();
    return reply;
}

void writeThumbnail(QXmlStreamWriter& xml, const Edition& edition, const Record& video)
{
    // The attributes must follow directly, as the next element or text closes this tag. It needs
    // no end element.
    xml.writeEmptyElement("media:thumbnail");
    xml.writeAttribute("url", edition.pictureUrl(video, kMainSize));
    xml.writeAttribute("width", QString::number(kMainSize.width()));
    xml.writeAttribute("height", QString::number(kMainSize.height()));
}

void writeVideo(QXmlStreamWriter& xml, const Edition& edition, const Record& video)
{
    xml.writeStartElement("item");
    xml.writeTextElement("title", video.title());
    xml.writeTextElement("link", edition.link(video));
    xml.writeTextElement("guid", "station-video-" + video["id"]);
    xml.writeTextElement("pubDate", longDate(edition.dateOf(video)));
    if (const QString captions = edition.captionsUrl(video["video"]); !captions.isEmpty())
        xml.writeTextElement("captionUrl", captions);
    xml.writeEmptyElement("media:content");
    xml.writeAttribute("url", edition.videoUrl(video["video"]));
    writeThumbnail(xml, edition, video);
    // Closes the item; the two media elements before it are empty and close themselves.
    xml.writeEndElement();
}

// Drops fractions of a millisecond: 83.5 seconds become "00:01:23.500". The time must be under 24
// hours, as QTime holds a time of day.
QString timeText(Seconds time)
{
    return QTime::fromMSecsSinceStartOfDay(int(time / 1ms)).toString("HH:mm:ss.zzz");
}

} // namespace

Reply stationList(const Edition& edition, const Request&)
{
    return channelReply("Local Video", [&](QXmlStreamWriter& xml) {
        for (const Record* station : copy::all("station")) {
            xml.writeStartElement("item");
            xml.writeTextElement("title", station->summary());
            xml.writeTextElement("city", station->title());
            xml.writeTextElement("category", "Local");
            xml.writeTextElement("guid", "station-" + station->name);
            xml.writeTextElement("link", edition.feedUrl("/xmldata/station/" + station->name));
            // The first video lends the station its picture, so each station must list at least
            // one item.
            writeThumbnail(xml, edition, *copy::items(station->list("items")).first());
            xml.writeEndElement();
        }
    });
}

Reply stationFeed(const Edition& edition, const Request& request)
{
    // Takes everything after "/xmldata/station/" as the name, including any further slashes.
    const Record* station = copy::find("station", request.path.section('/', 3));
    if (!station)
        return Reply::withStatus(404);

    return channelReply(station->summary(), [&](QXmlStreamWriter& xml) {
        xml.writeTextElement("link", edition.site + "/local");
        xml.writeTextElement("pubDate", longDate(edition.published));
        xml.writeTextElement("copyright", station->summary());
        for (const Record* video : copy::items(station->list("items")))
            writeVideo(xml, edition, *video);
    });
}

Reply captions(const Edition&, const Request& request)
{
    const Record* clip = copy::find("clip", request.path.section('/', 2).section('.', 0, 0));
    // Without lines there are no letters to divide the clip's length by below.
    if (!clip || clip->lines.isEmpty())
        return Reply::withStatus(404);

    // Each caption stays for its share of the narration. Readers rely on the exact shape of the opening tag.
    const Seconds perLetter = durationOfClip(clip->name) / double(clip->lines.join(QString()).size());
    QString text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tt><body><div>\n";
    Seconds begin = 0s;
    for (const QString& line : clip->lines) {
        const Seconds duration = perLetter * double(line.size());
        text += QString("<p begin=\"%1\" dur=\"%2\" >%3</p>\n").arg(timeText(begin), timeText(duration), line);
        // Each caption begins where the last one ended, at 0 and 6 seconds in that example. The
        // sum is kept unrounded, so the cut to milliseconds does not add up over many lines.
        begin += duration;
    }
    return {(text + "</div></body></tt>\n").toUtf8(), "application/ttml+xml"};
}

} // namespace vzt::newsroom::news
