/*
 * Builds the JSON configuration from which the application learns its pages, addresses, sharing
 * texts, advertising and measurement, and the weekly schedule of editions. Each group of settings
 * comes from a function that takes the edition and returns an object; configuration() merges these
 * into one flat document. The pages come from the records in the texts, so a new section or show
 * there appears here without a change to the code. serveConfiguration builds the document anew for
 * each request and lays the caller's changes over it last.
 */
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/news/Documents.h"
#include "tools/newsroom/news/Edition.h"
#include "tools/newsroom/news/Items.h"
#include "tools/newsroom/news/News.h"

namespace vzt::newsroom::news {
namespace {

constexpr int kIconSide = 64;
constexpr int kListTemplate = 1;
constexpr int kVideoTemplate = 6;
constexpr int kSecondsBetweenAlerts = 120;

// Works on the top level only: a nested object in the changes replaces the old one whole, so a
// change to one field of "ad" must bring the other fields along. A null removes its key, because
// inserting an undefined value into a QJsonObject erases the entry. For example, {"a": 1, "b": 2}
// changed by {"a": null, "b": 3} becomes {"b": 3}.
QJsonObject merged(QJsonObject object, const QJsonObject& changes)
{
    for (auto change = changes.begin(); change != changes.end(); ++change)
        object.insert(change.key(), change->isNull() ? QJsonValue::Undefined : QJsonValue(*change));
    return object;
}

// The keys after the first few depend on what the page's record holds: a value that is missing
// reads as an empty string, and its key is then left out rather than sent empty.
QJsonObject pageObject(const Edition& edition, const Record& page)
{
    // A page of stations has a document of its own; the others are found by name in feed().
    const QString path = page["template"] == "stations" ? kStationsPath : feedPath(page.name);
    QJsonObject object{{"ref", page.name}, {"title", page.title()}, {"url", edition.feedUrl(path)},
        {"templateType", kListTemplate}, {"ad-csid", "vzt_phone_" + page.name}, {"ad-kv-pageType", "index"}};
    if (!page["icon"].isEmpty()) {
        // A show's icon is a nameplate, the badge with its title beside it, while other pages use
        // the badge of their own kind.
        const QString kind = page.kind == "show" ? kNameplate : page.kind;
        object["thumbnailUrl"] = edition.badgeUrl(kind, page.name, kIconSide);
        // The same badge at twice the side, 128 for 64, for screens of double density.
        object["thumbnailUrl2x"] = edition.badgeUrl(kind, page.name, 2 * kIconSide);
    }
    if (page.kind == "show")
        object["ad-kv-show"] = page.name;
    if (!page["small"].isEmpty())
        object["font-size"] = "small";
    if (!page["native"].isEmpty())
        object["sharethroughKey"] = "native-" + page.name;
    if (page["template"] != "video")
        return object;
    // The video page replaces the template and the address set above, so this merge has to come
    // after them.
    return merged(object,
        {{"templateType", kVideoTemplate}, {"url", edition.feedUrl(kFeaturedVideoPath)},
            {"featureURL", edition.feedUrl(kFeaturedVideoPath)}, {"sectionsURL", edition.feedUrl(kVideoSectionsPath)},
            {"showsURL", edition.feedUrl(kVideoShowsPath)}});
}

QJsonArray pageObjects(const Edition& edition, const QString& kind)
{
    QJsonArray objects;
    for (const Record* page : copy::all(kind))
        objects.append(pageObject(edition, *page));
    return objects;
}

QJsonObject pages(const Edition& edition)
{
    // These pages are named in the code, not found by kind, so renaming one in the texts ends the
    // program as soon as the configuration is built.
    const auto home = [&](const char* name) { return pageObject(edition, copy::get("feed", name)); };
    return {{"sections", pageObjects(edition, "section")}, {"shows", pageObjects(edition, "show")},
        {"topStories",
            merged(home("top-stories"),
                {{"saturdayMorningUrl", edition.feedUrl(kSaturdayPath)},
                    {"sundayMorningUrl", edition.feedUrl(kSundayPath)},
                    {"ad-csid-saturdayMorningEdition", "vzt_phone_saturday"},
                    {"ad-csid-sundayMorningEdition", "vzt_phone_sunday"}})},
        {"bestReads", home("best-reads")}, {"rewindUnwind", home("daily-rewind")},
        {"slideshows", pageObject(edition, copy::get("section", "slideshows"))},
        {"alerts", merged(home("alerts"), {{"refreshRate", kSecondsBetweenAlerts}})},
        {"video",
            QJsonObject{
                {"sectionsURL", edition.feedUrl(kVideoSectionsPath)}, {"showsURL", edition.feedUrl(kVideoShowsPath)}}}};
}

// The addresses under "apis" end in an open query parameter. Its names, "q", "url" and "id", are
// the ones that search, itemByLink and itemById read, so they must change together.
QJsonObject links(const Edition& edition)
{
    const QString& site = edition.site;
    return {{"baseurl", site}, {"termsURL", site + "/pages/terms"}, {"privacyURL", site + "/pages/privacy"},
        {"feedbackURL", site + "/pages/feedback"}, {"rateAppURL", site + "/pages/rate"},
        {"radio-stream-config", edition.feedUrl(kRadioDocumentPath)},
        {"apis",
            QJsonObject{{"search", site + kSearchPath + "?q="}, {"storyInlineLinkRule", site + kLinkPath + "?url="},
                {"itemFullText", site + kItemPath + "?id="}, {"scribbleLive", edition.feedUrl(kLiveBlogPath)}}}};
}

// Only %1 is filled in here. The names in double braces, such as {{link}}, go out as they stand,
// for the receiver to replace.
QJsonObject shareTexts(const Edition& edition)
{
    return {{"shareEmailSubject", "Try VZT News"},
        {"shareEmailBody",
            QString(R"(<p>I follow Marrow Bay with <a href="%1">VZT News</a>. You might like it too.</p>)")
                .arg(edition.site)},
        {"shareArticleEmailBody", R"(<p><a href="{{link}}">{{headline}}</a></p><p>Shared from VZT News</p>)"},
        {"shareAlertEmailSubject", "Breaking news from VZT News"},
        {"shareAlertEmailBody", "<p>{{alerttext}}</p><p>Shared from VZT News</p>"}, {"shareSocialPrefix", "Breaking:"},
        {"shareLiveVideoAlertEmailSubject", "Live now on VZT News"},
        {"shareLiveVideoAlertEmailBody", R"(<p>Watch live: <a href="{{link}}">{{headline}}</a></p>)"},
        {"shareLiveVideoSocialPrefix", "Watch live: {{headline}}"}};
}

// The switches and the banner's sizes are strings, but the two numbers for the recommendations are
// JSON numbers. Keep each type when changing a value.
QJsonObject advertising(const Edition& edition)
{
    const QJsonObject banner{{"cd", "320,50"}, {"width", "320"}, {"height", "50"}, {"slau", "banner"}, {"slid", "top"}};
    return {{"ad",
                QJsonObject{{"networkID", "4810"}, {"playerProfile", "4810:vzt_phone"},
                    {"domainName", edition.site + kAdServerPath}, {"videoFallbackID", "48101"},
                    {"displayFallbackID", "48102"}, {"live-video-ad-csid", "vzt_phone_live"}, {"banner", banner}}},
        {"sharethrough", "true"}, {"displayOutbrain", "true"}, {"outbrainPosition", 2}, {"outbrainHeadlines", 3},
        {"outbrainPrivacy", edition.site + "/pages/recommendations"}};
}

// The tag serves twice: "sport-reader" gives the id "sport-reader-event" and is also the tag name
// for push messages. Tags must therefore differ from one another for the ids to stay unique.
QJsonObject event(const char* tag, const char* contentType, const char* section, const char* name)
{
    return {{"id", QString(tag) + "-event"}, {"contentType", contentType}, {"contentSection", section}, {"event", name},
        {"eventThreshold", "3"}, {"collectionPlatforms", QJsonObject{{"push-tag-name", tag}}}};
}

QJsonObject measurement(const Edition& edition)
{
    return {{"inbox-analytics", pageAnalytics("index", "inbox", "inbox")},
        {"akamaiAmpConfig", edition.site + "/quality"}, {"akamaiLocationAnalyticsEnable", "false"},
        {"events",
            QJsonArray{event("sport-reader", "story", "sport", "page_view"),
                event("gallery-viewer", "slideshow", "", "page_view"),
                event("video-viewer", "video", "", "video_start")}}};
}

QJsonObject configuration(const Edition& edition)
{
    QJsonObject document{{"liveBlogIsLivePollingIntervalInSeconds", 15},
        {"checkForLiveBlogPollingIntervalInMinutes", 5}, {"liveBlogQuietTimerInMinutes", 1440},
        {"ratingsRequestDate", 20200101}};
    // When two parts set the same key, the later one wins, so the order counts as soon as their
    // keys overlap.
    for (const auto part : {pages, links, shareTexts, advertising, measurement})
        document = merged(document, part(edition));
    return document;
}

QJsonObject scheduleEntry(const char* type, const char* name, const char* start, const char* end)
{
    return {{"daypartType", type}, {"daypartName", name}, {"startTime", start}, {"endTime", end}};
}

} // namespace

// Seven days from Monday, each with the evening edition. Saturday and Sunday get a morning edition
// too, put in front so that the entries stay in order of time.
QJsonArray dayparts()
{
    QJsonArray days;
    for (const QString day : {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}) {
        QJsonArray schedule{scheduleEntry("dailyrewind", "Daily Rewind", "08:00PM", "11:59PM")};
        if (day == "Sat")
            schedule.prepend(scheduleEntry("saturdayMorningEdition", "Saturday Morning", "06:00AM", "11:59AM"));
        if (day == "Sun")
            schedule.prepend(scheduleEntry("sundayMorningEdition", "Sunday Morning", "06:00AM", "11:59AM"));
        days.append(QJsonObject{{"day", day}, {"schedule", schedule}});
    }
    return days;
}

void serveConfiguration(Newsroom& newsroom, const QJsonObject& changes)
{
    // The address is copied now, so the newsroom must know it before this call. The edition gets
    // no publication time, which is enough as long as no part of the configuration works out a
    // date.
    newsroom.route(kConfigurationPath, [site = newsroom.address(), changes](const Request&) {
        return jsonReply({{"config", merged(configuration({.site = site}), changes)}});
    });
}

} // namespace vzt::newsroom::news
