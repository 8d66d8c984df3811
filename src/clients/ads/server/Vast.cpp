/*
 * Turns the text of a VAST document into lists of videos and banners that are ready to show.
 * readVast parses the XML and walks it with find, which follows a path of element names from a
 * given element. videoOf and bannerOf both start from creativeOf, which gathers the title and
 * trackers, and then add what their own kind needs. Entries without a usable source or size are
 * dropped at the end, so the builders may leave such fields invalid.
 */
#include "clients/ads/server/Vast.h"

#include "clients/ads/AdTransport.h"
#include "platform/foundation/Xml.h"

namespace vzt::ads {

namespace {

using Elements = std::vector<const xml::Element*>;

/// The elements at the end of a path of names. A server gets to set only a few things going at each step.
Elements find(const xml::Element& root, const QString& path)
{
    // The limit holds for all matches of a step together, not for each parent: three parents with
    // ten children each give 30 matches, of which the first 16 go on to the next name.
    constexpr size_t kMostElements = 16;
    Elements found{&root};
    for (const QString& name : path.split('/')) {
        Elements children;
        for (const xml::Element* parent : found)
            std::ranges::copy(parent->childrenNamed(name), std::back_inserter(children));
        children.resize(std::min(children.size(), kMostElements));
        found = std::move(children);
    }
    return found;
}

QList<Url> urlsAt(const xml::Element& root, const QString& path)
{
    QList<Url> urls;
    for (const xml::Element* element : find(root, path)) {
        if (const Url url = webUrl(element->text))
            urls.append(url);
    }
    return urls;
}

Creative creativeOf(const xml::Element& ad, const xml::Element& element)
{
    Creative creative;
    if (const xml::Element* title = ad.child("AdTitle"))
        creative.title = title->text.trimmed();
    // This sets the whole table, so it has to come before the loop that appends. A Tracking
    // element whose event is "impression" adds to the ad's own addresses instead of replacing
    // them.
    creative.trackers = {{"impression", urlsAt(ad, "Impression")}, {"error", urlsAt(ad, "Error")}};
    for (const xml::Element* tracking : find(element, "TrackingEvents/Tracking"))
        creative.trackers[tracking->attributes.value("event")].append(webUrl(tracking->text));
    return creative;
}

// The first file in document order that has a web address and a type accepted here wins; size and
// bit rate play no part. The type is lowered first, so "application/x-mpegURL" passes by its
// ending. An invalid result makes readVast drop the video.
Url playableFile(const xml::Element& linear)
{
    for (const xml::Element* file : find(linear, "MediaFiles/MediaFile")) {
        const QString type = file->attributes.value("type").toLower();
        if (const Url url = webUrl(file->text); url && (type.startsWith("video/") || type.endsWith("mpegurl")))
            return url;
    }
    return {};
}

Creative videoOf(const xml::Element& ad, const xml::Element& linear)
{
    Creative video = creativeOf(ad, linear);
    video.source = playableFile(linear);
    // value(0) of an empty list is an invalid Url, which stands for no page to open.
    video.clickThrough = urlsAt(linear, "VideoClicks/ClickThrough").value(0);
    video.trackers["click"] = urlsAt(linear, "VideoClicks/ClickTracking");
    return video;
}

Creative bannerOf(const xml::Element& ad, const xml::Element& companion)
{
    Creative banner = creativeOf(ad, companion);
    banner.source = urlsAt(companion, "StaticResource").value(0);
    // A missing width, or one such as "100%", becomes 0. That makes the size empty, and readVast
    // then removes the banner.
    banner.size = {companion.attributes.value("width").toInt(), companion.attributes.value("height").toInt()};
    banner.clickThrough = urlsAt(companion, "CompanionClickThrough").value(0);
    banner.trackers["click"] = urlsAt(companion, "CompanionClickTracking");
    return banner;
}

} // namespace

// A VAST document without ads gives empty lists, not nothing, so a caller can tell it from text
// that could not be read. The content trackers stay even when no video or banner of their ad does.
std::optional<Creatives> readVast(const QByteArray& document)
{
    const auto root = xml::Element::parse(document);
    if (!root || root->name != "VAST")
        return std::nullopt;

    Creatives creatives;
    for (const xml::Element* ad : find(*root, "Ad/InLine")) {
        for (const xml::Element* linear : find(*ad, "Creatives/Creative/Linear"))
            creatives.videos.append(videoOf(*ad, *linear));
        for (const xml::Element* companion : find(*ad, "Creatives/Creative/CompanionAds/Companion"))
            creatives.banners.append(bannerOf(*ad, *companion));
        creatives.contentTrackers += urlsAt(*ad, "Extensions/Extension/ContentStart");
    }
    creatives.videos.removeIf([](const Creative& video) { return !video.source; });
    creatives.banners.removeIf([](const Creative& banner) { return !banner.source || banner.size.isEmpty(); });
    return creatives;
}

} // namespace vzt::ads
