/*
 * Registers the routes of the ad server, the advertisers' files and the share destinations, with
 * their configuration entries. An ad request pairs the newsroom's address with one advertiser as a
 * Campaign, which a builder turns into VAST XML or JSON. The links in the answer lead back to the
 * same newsroom, to the advertiser's files or to the event path. Handlers keep a copy of the
 * address taken at registration, so the newsroom must have its port by then.
 */
#include "tools/newsroom/ads/AdsDesk.h"

#include "tools/newsroom/Newsroom.h"
#include "tools/newsroom/ads/Advertisers.h"
#include "tools/newsroom/media/Media.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <atomic>

namespace vzt::newsroom {

namespace {

using ads::Advertiser;

/// Hands out the advertisers in turn.
class Rotation {
public:
    // The increment is atomic, so handlers on several threads take different turns. With four
    // advertisers, turns 0 to 3 give each one once and turn 4 is the first again.
    const Advertiser& next() const { return ads::advertisers()[(*m_turn)++ % ads::advertisers().size()]; }

private:
    // Shared between copies, so a handler that `std::function` copies goes on with the same count.
    // The pointer also lets the const `next` change it.
    std::shared_ptr<std::atomic<size_t>> m_turn = std::make_shared<std::atomic<size_t>>(0);
};

/// One advertiser's addresses at a newsroom.
struct Campaign {
    QString address;
    const Advertiser& advertiser;

    QString path(const QString& file) const { return "/ads/" + advertiser.id + '/' + file; }
    QString url(const QString& file) const { return address + path(file); }
    QString tracker(const QString& event) const
    {
        return address + kAdEventsPath + "?event=" + event + "&ad=" + advertiser.id;
    }
};

// `content` goes in as markup, so plain words must come through `text`. One pass fills all the
// values, which leaves a "%1" inside the content alone.
QString element(const QString& name, const QString& content, const QString& attributes = {})
{
    return QStringLiteral("<%1%2>%3</%1>\n").arg(name, attributes.isEmpty() ? "" : ' ' + attributes, content);
}

// Escapes the value but not the attributes. This also covers the "&" in a tracker's address.
QString text(const QString& name, const QString& value, const QString& attributes = {})
{
    return element(name, value.toHtmlEscaped(), attributes);
}

Reply vast(const Campaign& campaign, const QString& creative)
{
    const QString ad = text("AdSystem", "Newsroom") + text("AdTitle", campaign.advertiser.name)
        + text("Impression", campaign.tracker("impression")) + text("Error", campaign.tracker("error"))
        + element("Creatives", element("Creative", creative))
        + element("Extensions", element("Extension", text("ContentStart", campaign.tracker("contentStart"))));
    return {element("VAST", element("Ad", element("InLine", ad)), R"(version="3.0")").toUtf8(), "application/xml"};
}

Reply banner(const Campaign& campaign)
{
    // The size below is in points and matches what `bannerOf` draws, whose PNG has 960 x 150
    // pixels.
    const QString companion = text("StaticResource", campaign.url("banner.png"), R"(creativeType="image/png")")
        + text("CompanionClickThrough", campaign.url("page"))
        + text("CompanionClickTracking", campaign.tracker("click"));
    return vast(campaign, element("CompanionAds", element("Companion", companion, R"(width="320" height="50")")));
}

Reply preRoll(const Campaign& campaign)
{
    QString events;
    for (const QString event : {"start", "firstQuartile", "midpoint", "thirdQuartile", "complete", "pause", "resume"})
        events += text("Tracking", campaign.tracker(event), "event=\"" + event + '"');
    const QString clicks
        = text("ClickThrough", campaign.url("page")) + text("ClickTracking", campaign.tracker("click"));
    const QString file = text("MediaFile", campaign.address + media::kPreRoll.path,
        R"(delivery="progressive" type="video/mp4" width="640" height="360")");
    // Gives hours, minutes and seconds: 75 s would become "00:01:15".
    const QString duration = QTime(0, 0).addSecs(int(media::kPreRoll.duration.count())).toString();
    return vast(campaign,
        element("Linear",
            text("Duration", duration) + element("TrackingEvents", events) + element("VideoClicks", clicks)
                + element("MediaFiles", file)));
}

Reply nativeAd(const Campaign& campaign)
{
    const QJsonObject ad{
        {"title", campaign.advertiser.headline},
        {"advertiser", campaign.advertiser.name},
        {"thumbnail", campaign.url("thumbnail.png")},
        {"link", campaign.url("page")},
        {"impression", campaign.tracker("impression")},
        {"click", campaign.tracker("click")},
    };
    return {QJsonDocument(ad).toJson(), "application/json"};
}

void serveCampaign(Newsroom& newsroom, const Campaign& campaign)
{
    const auto serve = [&](const QString& file, QByteArray (*make)(const Advertiser&), const QString& type) {
        // Captures by value, because the handler outlives this call. The copied campaign still
        // refers to its advertiser, which lies in a static table. The file is made afresh for each
        // request.
        newsroom.route(campaign.path(file), [=](const Request&) { return Reply{make(campaign.advertiser), type}; });
    };
    serve("banner.png", ads::bannerOf, "image/png");
    serve("thumbnail.png", ads::thumbnailOf, "image/png");
    serve("page", ads::pageOf, "text/html; charset=utf-8");
}

// `heading` goes in unescaped, so it must be fit for HTML; `message` comes from the request and is
// escaped. The pre-wrap style keeps its line breaks.
Reply sharedPage(const QString& heading, const QString& message)
{
    const QString page = QStringLiteral(R"(<!doctype html><meta charset="utf-8"><title>%1</title>
<body style="margin:0;background:#eef1f6;font:18px/1.5 Lato,sans-serif;color:#333">
<div style="max-width:460px;margin:12vh auto;padding:12px 28px;background:#fff;border-radius:10px">
<h2>%1</h2><p style="white-space:pre-wrap;overflow-wrap:anywhere">%2</p>
<p style="color:#888;font-size:14px">This page belongs to the local newsroom. Nothing has left this computer.</p></div>)");
    return {page.arg(heading, message.toHtmlEscaped()).toUtf8(), "text/html; charset=utf-8"};
}

void openSharing(Newsroom& newsroom)
{
    const std::pair<QString, QString> destinations[]
        = {{"message", "New message"}, {"twitter", "New post"}, {"facebook", "Share with friends"}};
    for (const auto& [name, heading] : destinations) {
        // "{text}" is stored literally, to mark where the shared words go; the route below reads
        // them from the query.
        newsroom.configure("share/" + name, newsroom.address() + "/share/" + name + "?text={text}");
        // Copies the heading, since `destinations` ends with this function. Without a "text"
        // parameter the message is empty.
        newsroom.route("/share/" + name,
            [heading = heading](const Request& request) { return sharedPage(heading, request.query["text"]); });
    }
}

} // namespace

void openAdsDesk(Newsroom& newsroom)
{
    const QString address = newsroom.address();
    // Any kind but "banner", or none, gets the first advertiser's pre-roll. Only banners take a
    // turn, and native ads count their own.
    newsroom.route(kAdServerPath, [address, banners = Rotation()](const Request& request) {
        return request.query["kind"] == "banner" ? banner({address, banners.next()})
                                                 : preRoll({address, ads::advertisers().front()});
    });
    newsroom.configure("nativeAds/url", address + kNativeAdsPath);
    newsroom.route(kNativeAdsPath, [address, stories = Rotation()](const Request&) {
        return nativeAd({address, stories.next()});
    });
    // The answer has no content; a test can find the reported event through `Newsroom::requests`.
    newsroom.serve(kAdEventsPath, Reply::withStatus(204));
    for (const Advertiser& advertiser : ads::advertisers())
        serveCampaign(newsroom, {address, advertiser});

    openSharing(newsroom);
}

} // namespace vzt::newsroom
