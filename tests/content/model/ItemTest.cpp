/*
 * Checks the content models along their whole way: read from feed JSON, stored and read back,
 * grouped into channels and sections, and sent to the watch. Most tests start from a short JSON
 * text that item() turns into a model, and then compare its accessors with expected values. The
 * display scale and the clock are set through free functions, not passed to the models, so those
 * calls must come before the checks that rely on them.
 */
#include "content/model/VZTLocalVideoChannel.h"
#include "content/model/VZTSectionResponse.h"
#include "content/model/VZTWKArticle.h"
#include "platform/foundation/Display.h"
#include "platform/foundation/PropertyList.h"
#include "tests/support/Testing.h"

namespace vzt {
namespace {

// The four dates in kStory all name this instant in different notations; 09:02 EST, for one, is
// 14:02 GMT.
const QDateTime kPublished({2015, 12, 8}, {14, 2}, Qt::UTC);

// The lists hold entries of mixed shape. Of the images, the wrapped and the bare record count and
// the 5 does not, which gives two; the collection's two objects count, even the empty one, and its
// string does not.
const char kStory[] = R"({
    "title": "Ferry &amp; bridge", "description": "<p>Body</p>", "pubDate": "Tue, 08 Dec 2015 14:02:00 GMT",
    "lastModDate": "12/8/2015 14:02:00 GMT", "vztn:contentType": "Story", "link": "http://a.example/ferry",
    "vztn:datalink": "http://a.example/item?id=7", "vztn:photogallery": "http://a.example/gallery?id=7",
    "guid": {"pcdata": 34000007}, "slug": "ferry", "label": "Town|Harbour", "vztn:typeID": 6,
    "vztn:ad": {"show": "dawn", "caid": "7"}, "vztn:analytics": {"web-pageName": "ferry", "web-prop4": 12},
    "vztn:logo": {"name": "Desk", "circle-logo": "small.png", "circle-logo-retina": "large.png"},
    "vztn:images": [{"vztn:image": {"url": "a.jpg", "width": 300, "imagecredit": "Ines"}}, 5, {"url": "b.jpg"}],
    "vztn:videos": [{"vztn:video": {"url": "v.m3u8", "videoId": 9, "title-attr": " Crossing ",
        "lastModDate": "Tue, 08 Dec 2015 09:02:00 EST", "Preroll_Start-video_start-a": 1, "video_start-b": "x"}}],
    "vztn:relateds": [{"vztn:related": {"title-attr": "Caf&eacute;", "pubDate-attr": "12/08/2015 14:02:00 GMT"}}],
    "vztn:authors": [{"vztn:author": {"vztn:author-name": "Ada", "vztn:author-provider": "Wire",
        "vztn:author-social": {"type": "twitter", "username": "@ada"}}}],
    "vztn:collection": {"title": "Harbour", "datalink": "http://a.example/big?id=1",
        "collectionItems": [{"collectionItem": {"title-attr": "One", "vztn:contentType": "video"}}, {}, "x"]}
})";

// Gives null for text that is not valid JSON. The other tests pass valid text and use the result
// without a check.
std::shared_ptr<VZTItemModel> item(const QByteArray& json)
{
    return VZTItemModel::deserializeFromJSONData(json);
}

// Holds what must be true both of a story fresh from the feed and of one that was stored. A field
// that storage does not keep in the same form has to be checked on the fresh story instead.
void expectLastingFields(const VZTItemModel& story)
{
    EXPECT_EQ(story.title(), "Ferry & bridge");
    EXPECT_EQ(story.text(), "<p>Body</p>");
    EXPECT_EQ(story.guid(), 34000007);
    EXPECT_EQ(story.typeID(), 6);
    EXPECT_TRUE(story.isArticle());
    EXPECT_EQ(story.pubDate(), "08 Dec 2015 14:02:00 GMT");
    EXPECT_EQ(story.publicationDate(), kPublished);
    EXPECT_EQ(story.lastModifiedDate(), kPublished);
    // The link gains &view=json when it is read from the feed, and must still have it just once
    // after storing.
    EXPECT_EQ(story.dataLink(), "http://a.example/item?id=7&view=json");
    EXPECT_EQ(story.photoGalleryUrl(), "http://a.example/gallery?id=7&view=json");
    // Keys lose their web- prefix and values become text, so the number 12 is compared as "12".
    EXPECT_EQ(story.analytics(), QVariantMap({{"pageName", "ferry"}, {"prop4", "12"}}));
    // The caid of the feed is left out, and a pageType is added.
    EXPECT_EQ(story.adUserInfo(), QVariantMap({{"show", "dawn"}, {"pageType", "story"}}));
    EXPECT_EQ(story.logo()->name(), "Desk");
    EXPECT_EQ(story.images().size(), 2u);
    EXPECT_EQ(story.images().at(0)->credit(), "Ines");
    EXPECT_EQ(story.videos().at(0)->titleAttr(), "Crossing");
    EXPECT_EQ(story.videos().at(0)->videoID(), 9);
    EXPECT_EQ(story.videos().at(0)->publicationDate(), kPublished);
    EXPECT_EQ(story.relatedStories().at(0)->title(), "Café");
    EXPECT_EQ(story.relatedStories().at(0)->publicationDate(), kPublished);
    EXPECT_EQ(story.authors().at(0)->provider(), "Wire");
    EXPECT_EQ(story.authors().at(0)->socialAccount()->userName(), "@ada");
    EXPECT_EQ(story.bigStoryMetadataCollection().size(), 2u);
    EXPECT_EQ(
        VZTItemModel::bigStoryItemFromItemContainingBigStory(story)->dataLink(), "http://a.example/big?id=1&view=json");
}

TEST(Item, IsReadFromAFeedAndSurvivesBeingStored)
{
    const auto story = item(kStory);
    expectLastingFields(*story);
    // The retina logo is preferred where both are given. A circle-logo alone yields an empty
    // string, as the odd values below show.
    EXPECT_EQ(story->logo()->circleLogo(), "large.png");
    // The key Preroll_Start-video_start-a contains both markers, yet belongs to the start of the
    // ad alone, under the name a. Case does not matter in the marker.
    EXPECT_EQ(story->videos()[0]->adStartAnalytics(), QVariantMap({{"a", "1"}}));
    EXPECT_EQ(story->videos()[0]->videoStartAnalytics(), QVariantMap({{"b", "x"}}));
    EXPECT_EQ(story->bigStoryMetadataCollection()[0]->title(), "One");

    story->setRead(true);
    // Each round reads what the last one wrote, so a step that is not repeatable, such as adding
    // &view=json or decoding an entity, would show up as a changed field.
    const auto stored = item(item(story->serializeToJSONData())->serializeToJSONData());
    expectLastingFields(*stored);
    EXPECT_TRUE(stored->read());
    EXPECT_FALSE(item("{broken"));
}

TEST(Item, OddValues)
{
    // Values of the wrong type count as absent: a guid in quotes, a date as a number, a playlist
    // as a number, analytics as a list. The date's digits would be accepted as text. A dataLink of
    // "null" is kept, without the &view=json that an address gets.
    const auto odd = item(R"({"guid": {"pcdata": "12"}, "pubDate": 1449583320000, "title": null, "vztn:playlist": 1,
        "vztn:datalink": "null", "vztn:analytics": [], "vztn:logo": {"circle-logo": "small.png"}})");
    EXPECT_FALSE(odd->guid() || odd->publicationDate() || odd->analytics() || odd->isWeekendPlaylistWidgetModel());
    EXPECT_EQ(odd->title(), "");
    EXPECT_EQ(odd->dataLink(), "null");
    EXPECT_EQ(odd->photoGalleryUrl(), "");
    EXPECT_EQ(odd->logo()->circleLogo(), "");
    EXPECT_EQ(odd->itemType(), VZTItemType::Other);
    EXPECT_TRUE(VZTItemModel::urlIsValid(" HTTPS://a.example"));
    EXPECT_EQ(VZTItemTypeModel::itemTypeForContentType("Video-LiveLinear"), VZTItemType::Video);
}

TEST(Item, AuthorsComeInManyShapes)
{
    // The expected fields are name, provider and link. Even a plain string yields an author, only
    // with empty fields. A link beside vztn:author-name is ignored, while one inside it counts if
    // a name stands there too. Without that name the first of the values is used and the link is
    // dropped. A vztn:author-name of the wrong type still keeps the plain name from being used.
    const std::pair<QByteArray, QString> cases[] = {
        {R"("Ada")", "||"},
        {R"({"name": "Ada", "provider": "Wire", "link": "l"})", "Ada|Wire|l"},
        {R"({"vztn:author-name": "Ada", "vztn:author-provider": "Wire", "link": "l"})", "Ada|Wire|"},
        {R"({"vztn:author": {"vztn:author-name": {"name": "Ada", "link": "l", "values": ["Bo"]}}})", "Ada||l"},
        {R"({"vztn:author-name": {"link": "l", "values": ["Bo", "Cy"]}})", "Bo||"},
        {R"({"vztn:author-name": 5, "name": "Ada"})", "||"},
    };
    for (const auto& [json, fields] : cases) {
        // The author is taken by value, since the item it comes from is a temporary that is gone
        // after this statement.
        const auto author = item(R"({"vztn:authors": [)" + json + "]}")->authors().at(0);
        EXPECT_EQ(author->name() + '|' + author->provider() + '|' + author->link(), fields) << json.data();
    }
}

TEST(Item, ChoosesItsImages)
{
    const auto story = item(R"({"vztn:images": [{"url": "a", "width": 300, "height": 300},
        {"url": "b", "width": 640, "height": 200}, {"url": "c", "width": 640, "height": 200},
        {"url": "d", "type": "RETINA", "width": 10, "height": 100}, {"url": "e", "type": "detail"}]})");
    EXPECT_EQ(story->image(), "d");
    // Until this call the retina image wins in spite of its width of 10. At scale 1 the widest is
    // taken, and of b and c, both 640 wide, the first.
    display::setScale(1);
    EXPECT_EQ(story->image(), "b");
    EXPECT_EQ(story->detailImage()->url(), "e");
    EXPECT_EQ(story->altImage()->url(), "b");
    // The bound itself counts, as b is exactly 200 high. It is also preferred to c, which is
    // equally high but comes later.
    EXPECT_EQ(story->smallestImageWithHeightGreaterThan(200)->url(), "b");
    EXPECT_FALSE(story->smallestImageWithHeightGreaterThan(301));
    // Images whose width is zero or missing cannot represent the story, so there is none.
    EXPECT_FALSE(item(R"({"vztn:images": [{"url": "a", "width": 0}, {"url": "b"}]})")->representativeImage());
}

TEST(Item, AShellItemKeepsItsVideosIdentity)
{
    // The video has no date of its own, and its pubDate then shows the current time, so the clock
    // must be set before it is read. Its publicationDate stays empty.
    clock::setNow(kPublished);
    const auto video = make<VZTVideo>();
    EXPECT_EQ(video->guid(), 0);
    video->setUrl("http://a.example/v.mp4");
    video->setThumbnail("t.jpg");
    EXPECT_EQ(video->pubDate(), "Dec 8, 2:02 pm");
    EXPECT_FALSE(video->publicationDate());

    const auto shell = item(VZTItemModel::videoItemForVideo(video)->serializeToJSONData());
    EXPECT_TRUE(shell->isShellItem() && shell->isVideo());
    EXPECT_NE(shell->guid(), 0);
    EXPECT_EQ(shell->guid(), video->guid());
    EXPECT_EQ(shell->altImage()->url(), "t.jpg");
}

TEST(Item, GeneratedIdentifiersGoOnAfterARestart)
{
    // The body runs in two processes. The first expects 0 and 1 and then relaunches; the second
    // expects 2 and 3, which holds only if the counter was stored. Asking isRelaunched() first
    // below keeps the second from relaunching again.
    const int first = test::isRelaunched() ? 2 : 0;
    EXPECT_EQ(VZTItemModel::generateUniqueIDForInboxPushPayload(), first);
    EXPECT_EQ(VZTItemModel::generateUniqueIDForInboxPushPayload(), first + 1);
    EXPECT_TRUE(test::isRelaunched() || test::relaunch());
}

TEST(Item, ReachesTheWatch)
{
    // Takes an item the whole way to the watch and back: to a dictionary, through property list
    // XML, into an article and out as a dictionary again. A value that a property list cannot
    // carry would be lost on the way.
    const auto reply = [](const QByteArray& json) {
        VZTWKArticle article;
        const auto cached = plist::toXml(item(json)->serializeToDictionaryForWatch()).value();
        article.populateArticleFromDictionary(plist::fromXml(cached)->toMap());
        return article.dictionaryFromArticle();
    };

    const QVariantMap full = reply(kStory);
    EXPECT_EQ(full["id"], 34000007);
    EXPECT_EQ(full["image"], "a.jpg");
    // The label "Town|Harbour" is split at the bar into section and tag line. The label "Town"
    // below has no bar, so its reply has no tagLine key.
    EXPECT_EQ(full["newsSection"], "Town");
    EXPECT_EQ(full["tagLine"], "Harbour");
    EXPECT_TRUE(full["lastModified"].toString().startsWith("8 Dec 2015 14:02:00 "));
    EXPECT_EQ(reply(R"({"label": "Town"})").keys(),
        QStringList(
            {"analytics", "id", "isStarred", "label", "lastModified", "newsSection", "slug", "summary", "title"}));
}

TEST(Channel, ItsTitleAndItemsDecideItsLayout)
{
    const auto channel = [](const QString& title, VZTItemList items) {
        auto made = make<VZTChannel>();
        made->setTitle(title);
        made->setItems(std::move(items));
        return made;
    };
    const auto big = item(R"({"vztn:contentType": "collection"})");
    const auto video = item(R"({"vztn:contentType": "video", "vztn:playlist": "p"})");

    // A big story must be the only item of its channel, whereas for a weekend playlist the first
    // item decides and others may follow. An empty channel counts as all videos.
    EXPECT_TRUE(channel("", {big})->channelIsBigStory());
    EXPECT_FALSE(channel("", {big, video})->channelIsBigStory());
    EXPECT_TRUE(channel("", {video, big})->channelIsWeekendPlaylist());
    EXPECT_FALSE(channel("", {big, video})->channelIsWeekendPlaylist());
    EXPECT_TRUE(channel("", {})->allItemsAreVideos());
    EXPECT_FALSE(channel("", {video, big})->allItemsAreVideos());

    const auto section = make<VZTSectionResponse>();
    section->setChannels({channel("Top Carousel", {big, video}), channel("Top Trending", {video})});
    EXPECT_EQ(section->carouselChannel(), section->channels()[0]);
    // Both titles begin with Top, but the carousel is passed over when the top news channel is
    // sought.
    EXPECT_EQ(section->topNewsChannel(), section->channels()[1]);
    EXPECT_EQ(section->videos().size(), 2u);
    // Both channels hold the same video and it is counted twice. The section keeps the list from
    // the first call to videos(), so emptying a channel afterwards does not change the count.
    section->channels()[0]->mutableItems().clear();
    EXPECT_EQ(section->videos().size(), 2u);
}

TEST(LocalVideo, ASingleItemIsAListOfOneAndCopiesAreIndependent)
{
    const QVariantMap entry{{"city", "Quay"}, {"link", " http://a.example/quay\n"}, {"guid", "video"},
        {"media:content", QVariantMap{{"url", " v.mp4 "}}},
        {"media:thumbnail", QVariantMap{{"url", " t.jpg"}, {"height", "81"}}}};
    // A feed with one entry has a map under item where a longer one has a list, so both forms are
    // passed through here.
    const auto document = [](const QVariant& items) { return QVariantMap{{"channel", QVariantMap{{"item", items}}}}; };

    const auto stations = make<VZTLocalVideoChannel>(document(entry));
    ASSERT_EQ(stations->items().size(), 1u);
    EXPECT_EQ(stations->items()[0]->link(), "http://a.example/quay");
    EXPECT_EQ(stations->items()[0]->thumbnailUrl(), "t.jpg");
    EXPECT_TRUE(make<VZTLocalVideoChannel>(document("text"))->items().empty());

    stations->items()[0]->setStationChannel(make<VZTLocalVideoStationChannel>(document(QVariantList{entry, entry})));
    const auto copy = stations->items()[0]->copy();
    // Removing from the copy must leave the original with its two videos, so copy() has to copy
    // the station channel as well, not share it.
    copy->stationChannel()->removeFirstVideo();
    EXPECT_EQ(stations->items()[0]->stationChannel()->videos().size(), 2u);
    ASSERT_EQ(copy->stationChannel()->videos().size(), 1u);
    const auto video = copy->stationChannel()->videos()[0];
    EXPECT_EQ(video->url(), "v.mp4");
    EXPECT_EQ(video->thumbnailHeight(), 81);
    // The guid text "video" becomes a number, the same one that shortPartialSha1 is expected to
    // give for it in the text tests.
    EXPECT_EQ(video->guid(), 25518624);
}

} // namespace
} // namespace vzt
