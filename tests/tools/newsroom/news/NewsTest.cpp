/*
 * Walks a test newsroom over HTTP as its reader would: the configuration gives the addresses, and
 * the application's own models read most of the answers. NewsTest holds the newsroom and the
 * helpers that fetch and parse, while the expect functions keep the rules for an item, a section
 * and a picture. Some tests move the clock, on which the edition and the live blog depend, and
 * several compare answers from before and after a change, so their steps cannot be reordered.
 */
#include "content/access/FENRIKXML.h"
#include "content/config/VZTConfig.h"
#include "content/config/VZTModelDescriptor.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "content/model/VZTSectionResponse.h"
#include "mapping/KPJSONModelSerializer.h"
#include "platform/http/Connection.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/news/Copy.h"

namespace vzt::newsroom::news {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class Model>
std::shared_ptr<Model> parsed(const QByteArray& body)
{
    return KPJSONModelSerializer(VZTModelDescriptor::newsSchema()).modelFromData<Model>(body).value;
}

class NewsTest : public testing::Test {
protected:
    // Makes the asynchronous fetch a waiting one. The callback writes to locals of this call, so
    // the connection is held and the wait goes on until the answer is stored. A path that starts
    // with a slash is put behind the newsroom's address; anything else is taken as a whole
    // address.
    http::Result fetch(const QString& url)
    {
        http::Result result;
        bool isDone = false;
        const auto connection
            = http::fetch({Url(url.startsWith('/') ? newsroom.address() + url : url)}, [&](const http::Result& answer) {
                  result = answer;
                  isDone = true;
              });
        EXPECT_TRUE(test::waitUntil([&] { return isDone; }));
        return result;
    }

    // Each call asks the newsroom again, so a test that changes what is served calls it
    // afterwards, and one that needs a steady configuration keeps the result.
    std::shared_ptr<VZTConfig> config() { return parsed<VZTStartupResponse>(fetch(kConfigurationPath).body)->config(); }
    std::shared_ptr<VZTSectionResponse> section(const QString& url)
    {
        return parsed<VZTSectionResponse>(fetch(url).body);
    }

    QStringList searchTitles(const QString& query)
    {
        // The query is appended as it stands, so callers encode it themselves, as in
        // "SPANIELS%20medal".
        const QJsonArray results
            = QJsonDocument::fromJson(fetch(config()->searchAPIBaseURL() + query).body)["item"].toArray();
        QStringList titles;
        for (const QJsonValue& result : results)
            titles.append(result["title"].toString());
        return titles;
    }

    test::TestNewsroom newsroom;
};

// Holds one item to the rules for its kind. A check such as "not a video, or has videos" binds
// only items of that kind and lets the others pass.
void expectComplete(const VZTItemModel& item)
{
    SCOPED_TRACE(item.title().toStdString());
    EXPECT_NE(item.itemType(), VZTItemType::Other);
    EXPECT_GT(item.guid().value_or(0), 1'000'000);
    EXPECT_FALSE(item.title().isEmpty());
    // An item without a date is treated as one from tomorrow, so it fails here.
    EXPECT_LT(item.publicationDate().value_or(clock::now().addDays(1)), clock::now());
    EXPECT_EQ(item.lastModifiedDate(), item.publicationDate());
    EXPECT_TRUE(item.representativeImage() || item.typeID());
    EXPECT_TRUE(item.logo() && !item.logo()->circleLogo().isEmpty());
    EXPECT_FALSE(item.text().contains('{'));
    EXPECT_TRUE(!item.isVideo() || !item.videos().empty() || item.isWeekendPlaylistWidgetModel());
    EXPECT_TRUE(!item.isBigStory() || item.bigStoryMetadataCollection().size() > 1);
    for (const auto& video : item.videos())
        EXPECT_EQ(video->publicationDate(), item.publicationDate());
    for (const auto& related : item.relatedStories())
        EXPECT_TRUE(related->publicationDate());
    for (const auto& author : item.authors())
        EXPECT_FALSE(author->name().isEmpty());
}

/// Answers the ids of the items in it.
QSet<qint64> expectSection(const QByteArray& body)
{
    QSet<qint64> ids;
    const auto section = parsed<VZTSectionResponse>(body);
    EXPECT_TRUE(section->analytics() && !section->channels().empty());
    for (const auto& channel : section->channels()) {
        EXPECT_THAT(channel->items(), testing::Not(IsEmpty()));
        for (const auto& item : channel->items()) {
            expectComplete(*item);
            // An id that occurs in several channels or feeds is kept once.
            ids.insert(item->guid().value_or(0));
        }
    }
    return ids;
}

void expectPictureOfStatedSize(const QString& url, const QByteArray& body)
{
    // "640x360.jpg" gives the whole match, 640 and 360, and "96.png" only the whole match and 96.
    // The last entry is thus the height in both, and a single number also stands for the width,
    // except for a nameplate.
    const auto sides = QRegularExpression(R"((\d+)(?:x(\d+))?\.\w+$)").match(url).capturedTexts();
    const QImage picture = QImage::fromData(body);
    EXPECT_EQ(picture.height(), sides.last().toInt());
    // A nameplate is as wide as its title needs.
    if (!url.contains("/nameplate/")) {
        EXPECT_EQ(picture.width(), sides.at(1).toInt());
    }
}

TEST_F(NewsTest, EveryLinkAnswersAndEveryFeedBecomesModels)
{
    // Finds addresses in JSON and XML alike: a quote, a "<", white space or the backslash of an
    // escaped quote ends one.
    const QRegularExpression link(R"(https?://[^\s"<\\]+)");
    const auto settings = config();
    // These count as seen from the start, so the walk does not ask for them as they stand. The
    // search, item and link addresses among them only work with something appended.
    QSet<QString> seen{settings->searchAPIBaseURL(), settings->itemFullText(), settings->storyInlineLinkRule(),
        settings->ad()->domainName(), settings->akamaiAmpConfig()};
    QStringList waiting{kConfigurationPath, kWatchFeedPath};
    QSet<qint64> listed;

    // Each answer can add links to the end of the list. The walk ends because an address enters it
    // at most once.
    while (!waiting.isEmpty()) {
        const QString url = waiting.takeFirst();
        SCOPED_TRACE(url.toStdString());
        const http::Result result = fetch(url);
        ASSERT_TRUE(result.isSuccess());

        if (result.response.headers.value("Content-Type").startsWith("image/")) {
            expectPictureOfStatedSize(url, result.body);
        } else if (!url.contains("/media/")) {
            // Only these addresses answer with sections. Their ids are gathered so that the end of
            // the test can tell whether each item was listed somewhere.
            if (url.contains("/feed/") || url.contains("/videos/") || url.contains(kItemPath))
                listed += expectSection(result.body);
            for (const auto& match : link.globalMatch(QString::fromUtf8(result.body))) {
                // Marked when queued, not when fetched, so that a link found again in the meantime
                // is not queued twice.
                if (!seen.contains(match.captured()))
                    waiting.append(*seen.insert(match.captured()));
            }
        }
    }

    // Also fails for two items with one id.
    for (const Record* item : copy::all("item"))
        EXPECT_TRUE(listed.remove(item->id())) << item->name.toStdString();
}

TEST_F(NewsTest, KnownItemsAreFoundByIdAndByLink)
{
    const auto settings = config();
    // Both ways of asking, by id and by the page's link, must give a section whose last channel
    // ends in the known item.
    for (const KnownItem& known : {kLeadStory, kLinkedStory, kPlainStory, kBestRead, kEmbedsStory, kStoryWithVideo,
             kEmbeddedPage, kGallery, kVideo, kBigStory, kPlaylist, kBreakingAlert, kLiveEvent, kLiveChannel}) {
        for (const QString& url : {settings->itemFullText() + QString::number(known.id),
                 settings->storyInlineLinkRule() + settings->baseurl() + known.path()})
            EXPECT_EQ(section(url)->channels().back()->items().back()->title(), known.headline);
    }
    // The id 7 lies below the range that expectComplete demands, the terms page is no story, and
    // the picture is far too large; each is refused as not found.
    EXPECT_EQ(fetch(settings->itemFullText() + "7").response.statusCode, 404);
    EXPECT_EQ(fetch(settings->storyInlineLinkRule() + settings->termsURL()).response.statusCode, 404);
    EXPECT_EQ(fetch("/pictures/span/90000x90000.jpg").response.statusCode, 404);
}

TEST_F(NewsTest, AQueryMayHoldMoreQuestionMarks)
{
    const auto settings = config();
    const QString link = settings->storyInlineLinkRule().section("/", 3) + "http://x/story?page=2&id=55";
    const QString item = settings->itemFullText().section("/", 3) + "1?x";
    for (const QString& address : {newsroom.address(), newsroom.secureAddress()}) {
        // Only 400 is ruled out, since the question is whether the request can be read, not
        // whether such a story exists.
        EXPECT_NE(fetch(address + '/' + link).response.statusCode, 400);
        EXPECT_NE(fetch(address + '/' + item).response.statusCode, 400);
    }

    QList<Request> asked = newsroom.requests();
    // Leaves out the request for the configuration. What remains follows the loop: link and item
    // at the plain address, then link and item at the secure one.
    asked.removeIf(
        [](const Request& request) { return !request.target.contains("?x") && !request.target.contains("55"); });
    ASSERT_EQ(asked.size(), 4);
    EXPECT_EQ(asked[0].target, '/' + link);
    EXPECT_EQ(asked[0].query.value("url"), "http://x/story?page=2");
    EXPECT_EQ(asked[0].query.value("id"), "55");
    EXPECT_EQ(asked[1].query.value("id"), "1?x");
    EXPECT_EQ(asked[2].target, '/' + link);
    EXPECT_TRUE(asked[3].isSecure);
    EXPECT_EQ(asked[3].query.value("id"), "1?x");
}

TEST_F(NewsTest, DayPartsChooseTheEdition)
{
    // 6 March 2027 is a Saturday.
    const auto saturdayAt = [](int hour) { clock::setNow(QDateTime({2027, 3, 6}, {hour, 30}, clock::timeZone())); };
    saturdayAt(21);
    EXPECT_EQ(int(config()->currentDaypartEnum()), 0);

    // Must be served before the configuration is fetched again, because the first one was read
    // without these day parts.
    serveConfiguration(newsroom, {{"dayparts", dayparts()}, {"ad", QJsonValue::Null}});
    const auto settings = config();
    EXPECT_FALSE(settings->ad());
    // The same settings are asked at 9:30, 14:30 and 23:30, so the day part has to follow the
    // clock at each call and not the moment of parsing.
    for (const auto& [hour, daypart] : {std::pair{9, 2}, {14, 0}, {23, 1}}) {
        saturdayAt(hour);
        EXPECT_EQ(int(settings->currentDaypartEnum()), daypart);
    }

    const auto channels = section(settings->topStories()->saturdayMorningUrl())->channels();
    EXPECT_TRUE(channels.at(0)->channelIsTopCarousel());
    EXPECT_TRUE(channels.at(1)->channelIsTopStories());
    EXPECT_TRUE(channels.at(2)->channelIsWeekendPlaylist());
    EXPECT_TRUE(channels.at(3)->channelIsBigStory());
}

TEST_F(NewsTest, SearchNeedsEveryWordAndRanksHeadlinesFirst)
{
    EXPECT_THAT(searchTitles("SPANIELS%20medal"), ElementsAre(kBestRead.headline));
    // More than one result is needed for the order checked next to mean anything.
    EXPECT_GT(searchTitles("cannery").size(), 1);
    EXPECT_EQ(searchTitles("cannery").first(), kPlainStory.headline);
    // Two words that are found apart but not together, the name of a tag, and no word at all.
    for (const char* query : {"spaniels%20cannery", "iframe", ""})
        EXPECT_THAT(searchTitles(query), IsEmpty());
}

TEST_F(NewsTest, OnlyTheLiveBlogChangesWithTime)
{
    const auto blog = [&] { return parsed<VZTLiveBlog>(fetch(config()->liveBlogURL()).body); };
    // Taken before the clock moves, to be compared byte for byte afterwards.
    const QByteArray topStories = fetch(kTopStoriesPath).body;
    const auto first = blog();
    EXPECT_TRUE(first->isValid());
    EXPECT_EQ(first->eventTitle(), kLiveBlogTitle);
    EXPECT_TRUE(first->isEqualToLiveBlog(blog()));

    clock::advance(2min);
    const auto later = blog();
    // In two minutes exactly one post has been added on top, so the post that was first is now
    // second.
    EXPECT_TRUE(later->posts().at(1)->isEqualToLiveBlogPost(*first->posts().at(0)));
    EXPECT_GT(later->posts().at(0)->lastModifiedDate(), later->posts().at(1)->lastModifiedDate());
    EXPECT_EQ(fetch(kTopStoriesPath).body, topStories);
}

TEST_F(NewsTest, StationsListVideosWithCaptions)
{
    const auto document
        = [&](const QString& url) { return FENRIKXML::propertyListForXMLData(fetch(url).body).toMap(); };
    const auto stations = make<VZTLocalVideoChannel>(document(kStationsPath))->items();
    ASSERT_EQ(stations.size(), 3);
    EXPECT_EQ(stations.front()->city(), "Marrow Bay");

    const auto video = make<VZTLocalVideoStationChannel>(document(stations.front()->link()))->videos().at(0);
    EXPECT_EQ(video->titleAttr(), kVideo.headline);
    EXPECT_TRUE(video->publicationDate());
    EXPECT_TRUE(video->url().endsWith(".mp4"));
    EXPECT_THAT(fetch(video->captionUrl()).body.toStdString(),
        testing::ContainsRegex(R"(<p begin="00:00:00.000" dur="00:00:03.[0-9]{3}" >Repairs)"));
}

TEST_F(NewsTest, OldMessagesAreHandedOverOnce)
{
    // Asking is itself the handover, so the order of the calls below counts: the second one for
    // the returning reader has to say that it has been there already.
    const auto migrate = [&](const QString& token) {
        return QJsonDocument::fromJson(fetch(kInboxMigrationPath + ("?userpushtoken=" + token)).body).object();
    };
    EXPECT_EQ(migrate("newcomer")["message_content"].toArray().size(), 0);
    EXPECT_EQ(migrate(kReturningReaderToken)["message_content"].toArray().size(), 3);
    EXPECT_TRUE(migrate(kReturningReaderToken)["visited"].toBool());
}

} // namespace
} // namespace vzt::newsroom::news
