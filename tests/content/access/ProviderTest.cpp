/*
 * Sends the provider's and networking manager's requests to a test server and checks the models,
 * errors and caching that come back. A fixture loads the configuration before each of its tests,
 * because many addresses are taken from the current configuration. Later steps often change what
 * the server serves or move the clock, so they depend on the answers already stored. The feed and
 * XML parsers are also called directly with odd input.
 */
#include "content/access/FENRIKXML.h"
#include "content/access/FeedParsers.h"
#include "content/access/VZTNetworkingManager.h"
#include "content/config/VZTRadioConfigResponse.h"
#include "content/model/VZTLiveBlog.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "content/settings/VZTBundleIDHelper.h"
#include "platform/foundation/UserDefaults.h"
#include "tests/content/access/AccessFixture.h"

namespace vzt::test {
namespace {

using Provider = VZTDataProvider;

class DataProvider : public testing::Test {
protected:
    // The server is a member and exists before this runs. If the fetch fails, the fatal assertion
    // keeps the test body from running without a configuration.
    void SetUp() override { ASSERT_FALSE(fetchConfig()); }

    TestNewsroom newsroom;
    VZTNetworkingManager& network = VZTNetworkingManager::sharedInstance();
};

TEST_F(DataProvider, SectionsArriveAsModelsAndFailuresAsErrors)
{
    const QString url = VZTConfig::current()->topStories()->url();
    const auto remote = fetch(&Provider::remoteSectionAtURL, url);
    ASSERT_TRUE(remote.dataObjectAs<VZTSectionResponse>());
    EXPECT_EQ(remote.dataObjectAs<VZTSectionResponse>()->channels()[0]->items()[0]->title(), news::kLeadStory.headline);
    EXPECT_TRUE(remote.isRemote && !remote.isCachedResult);

    // The local fetch finds what the remote one stored. The request count of 1 shows that it
    // didn't go to the server.
    const auto local = fetch(&Provider::localSectionAtURL, url);
    EXPECT_TRUE(local.dataObject && local.isCachedResult && !local.isRemote);
    EXPECT_EQ(newsroom.requests(news::kTopStoriesPath).size(), 1);

    newsroom.serve(news::kTopStoriesPath, {"{broken"});
    // Broken JSON, an address that isn't http and an empty address all give an answer with neither
    // a model nor an error. Callers must therefore check for the object and not rely on the error
    // alone.
    for (const QString& unusable : {url, QString("ftp://a.example/feed"), QString()}) {
        const auto answer = fetch(&Provider::remoteSectionAtURL, unusable);
        EXPECT_FALSE(answer.dataObject || answer.hasError());
    }
    newsroom.setFault(news::kTopStoriesPath, {.status = 404});
    const auto missing = fetch(&Provider::remoteSectionAtURL, url);
    EXPECT_TRUE(missing.hasError() && !missing.errorMessage.isEmpty());
    EXPECT_EQ(missing.httpStatusCode, 404);
    // Unlike the section fetch above, this one reports an empty address as an error.
    EXPECT_TRUE(fetch(&Provider::remoteItemAtExactURL, QString()).hasError());
}

TEST_F(DataProvider, FindsItemsByNumberAndByLink)
{
    const auto story = fetch(&Provider::remoteItemWithID, QString::number(news::kLeadStory.id));
    ASSERT_TRUE(story.dataObjectAs<VZTItemModel>());
    // The same call returns a channel instead of an item when the number belongs to a gallery, so
    // callers have to check the type.
    const auto gallery = fetch(&Provider::remoteItemWithID, QString::number(news::kGallery.id));
    ASSERT_TRUE(gallery.dataObjectAs<VZTChannel>());
    EXPECT_TRUE(gallery.dataObjectAs<VZTChannel>()->analyticsContext());

    const QString path = news::kLinkedStory.path();
    // A bare path, a path behind an applewebdata prefix and a full address must all reach the
    // server as the same full address.
    for (const QString& link : {path, "applewebdata://1F-2E" + path, newsroom.address() + path}) {
        const auto item = fetch(&Provider::remoteLinkedUrl, link).dataObjectAs<VZTItemModel>();
        EXPECT_TRUE(item && item->guid() == news::kLinkedStory.id);
        EXPECT_EQ(newsroom.requests(news::kLinkPath).last().query["url"], newsroom.address() + path);
    }
}

TEST_F(DataProvider, QueriesAndIdentifiersAreEscapedExactlyOnce)
{
    // The text shows both kinds of mistake: "%25" would arrive as "%" if it were decoded once too
    // often, and a bare "&" or "#" would cut the value short.
    const QString text = "R&D = 100%25 + é/?#";
    // The search gets an empty callback, so its arrival has to be awaited at the server below; the
    // item fetch waits by itself.
    network.fetchSearchResultsWithQuery(text, {});
    fetch(&Provider::remoteItemWithID, text);
    ASSERT_TRUE(newsroom.waitForRequests(news::kSearchPath));
    EXPECT_EQ(newsroom.requests(news::kSearchPath)[0].query["q"], text);
    EXPECT_EQ(newsroom.requests(news::kItemPath)[0].query["id"], text);
}

TEST_F(DataProvider, ReadsTheStationsTheRadioAndTheLiveBlog)
{
    const auto stations = fetch(&Provider::remoteLocalNewsAtUrl, newsroom.address() + news::kStationsPath)
                              .dataObjectAs<VZTLocalVideoChannel>();
    ASSERT_FALSE(stations->items().empty());
    const auto station = fetch(&Provider::remoteStationChannelAtUrl, stations->items()[0]->link())
                             .dataObjectAs<VZTLocalVideoStationChannel>();
    ASSERT_FALSE(station->videos().empty());
    EXPECT_TRUE(Url(station->videos()[0]->url()).isWeb());
    // A feed that breaks off gives a channel without items, not a null pointer.
    EXPECT_TRUE(feeds::parseLocalNews("<rss><channel>")->items().empty());

    const auto radio = fetch(&Provider::radioStreamConfiguationAtUrl, VZTConfig::current()->radioStreamConfig());
    EXPECT_EQ(radio.dataObjectAs<VZTRadioConfigResponse>()->radioStream(), news::kRadioStationId);

    const auto liveBlog = [] { return fetch(&Provider::liveBlogCompletion).dataObjectAs<VZTLiveBlog>(); };
    ASSERT_TRUE(liveBlog()->isValid());
    liveBlog()->dismiss();
    // Dismissed, the blog is still hidden after 23 hours and back after 23 + 2 = 25.
    clock::advance(23h);
    EXPECT_FALSE(liveBlog()->isValid());
    clock::advance(2h);
    EXPECT_TRUE(liveBlog()->isValid());
    // Without an address there is no blog object at all, as opposed to one that isn't valid.
    VZTConfig::current()->setLiveBlogURL({});
    EXPECT_FALSE(liveBlog());
}

TEST_F(DataProvider, MigratesOldMessagesOnceAndUnderGuidsOfTheirOwn)
{
    const auto migrate = [] {
        std::optional<VZTDataProviderResponse> answer;
        Provider::defaultProvider().migrateUAInboxItemForUser(
            news::kReturningReaderToken, [&](const auto& response, bool hasVisited) {
                // Exactly one of the two holds: either the answer brings messages or the reader
                // has been here before.
                EXPECT_EQ(hasVisited, !response.dataObject);
                answer = response;
            });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        return answer->dataObjectAs<VZTMigratedInbox>();
    };
    const auto inbox = migrate();
    ASSERT_TRUE(inbox && inbox->items.size() == 3);
    EXPECT_EQ(inbox->items[1]->guid(), news::kVideo.id);
    EXPECT_EQ(inbox->items[1]->videos().size(), 1u);
    EXPECT_EQ(inbox->items[2]->section(), "sport");
    // The first migration marks the reader as migrated, so the same token gets no inbox the second
    // time.
    EXPECT_FALSE(migrate());
    EXPECT_EQ(newsroom.requests(news::kInboxMigrationPath).last().method, "POST");

    // The 5 isn't an object and is skipped, which leaves two messages. Neither has a numeric
    // content id, so the parser must give them guids; the set has three members only if these
    // differ from each other and from the one in the inbox.
    const auto unnumbered = feeds::parseUAInboxData(
        R"({"message_content": [{"message": {"contentid": "show,Dawn"}}, 5, {"message": {"contentid": null}}]})");
    ASSERT_EQ(unnumbered->size(), 2u);
    EXPECT_EQ((std::set{unnumbered->at(0)->guid(), unnumbered->at(1)->guid(), inbox->items[2]->guid()}.size()), 3u);
    // An answer that can't be understood counts as visited.
    for (const char* body : {"", "<html>", "{}", R"({"visited": null})"})
        EXPECT_TRUE(feeds::hasVisitedUAMigrationEndpoint(body)) << body;
}

TEST_F(DataProvider, KeepsTheWatchFeedForAnHourAndThroughFailures)
{
    const auto articles = [&] {
        std::optional<QVariantMap> reply;
        network.fetchCachedArticlesResponse([&](const QVariantMap& answer) { reply = answer; });
        EXPECT_TRUE(waitUntil([&] { return reply.has_value(); }));
        return reply->value("articles").toList();
    };
    const auto refresh = [&](const QByteArray& feed) {
        newsroom.serve(news::kWatchFeedPath, {feed});
        std::optional<VZTFetchResult> result;
        // The background task is handed over to the call, which must have ended it by the time the
        // result arrives.
        network.cacheWatchkitData([&](auto outcome) { result = outcome; }, false, lifecycle::beginBackgroundTask());
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        EXPECT_EQ(lifecycle::backgroundTaskCount(), 0);
        return result;
    };
    UserDefaults& group = UserDefaults::group(VZTBundleIDHelper::appGroupName());
    // A picture from an earlier feed is listed by name in the standard defaults and stored in the
    // group's. Fetching a new feed must remove it.
    group.setValue("bridge", QByteArray("picture"));
    UserDefaults::standard().setValue(kCachedImageNamesKey, QStringList{"bridge"});

    // With the clock frozen the hour can be tested to the second: after 3599 s the stored feed
    // still answers without a request, and 2 s later, at 3601 s, it no longer counts as cached.
    clock::setFrozen(true);
    const QVariantList stored = articles();
    ASSERT_FALSE(stored.isEmpty());
    EXPECT_FALSE(group.contains("bridge"));
    clock::advance(3599s);
    EXPECT_EQ(articles(), stored);
    EXPECT_EQ(newsroom.requests(news::kWatchFeedPath).size(), 1);
    clock::advance(2s);
    EXPECT_FALSE(network.isWatchFeedCached());

    // A feed without channels is a failure, and the old articles are still handed out although
    // their hour is over. A channel with one item replaces them, while a channel without items
    // gives no data and leaves nothing cached.
    EXPECT_EQ(refresh(R"({"channels": []})"), VZTFetchResult::Failed);
    EXPECT_EQ(articles(), stored);
    EXPECT_EQ(refresh(R"({"channels": [{"items": [{}]}]})"), VZTFetchResult::NewData);
    EXPECT_EQ(articles().size(), 1);
    EXPECT_EQ(refresh(R"({"channels": [{"items": []}]})"), VZTFetchResult::NoData);
    EXPECT_FALSE(network.isWatchFeedCached());
}

TEST(XMLReader, MakesNestedDictionaries)
{
    // Repeated elements with attributes form a list, and empty ones are left out. Text wins over
    // attributes: " he", "<l>" and "lo " join and are trimmed to "he<l>lo", without the x. Of
    // repeated texts the last one stays. An empty expectation means that no dictionary was made,
    // as for a root without child elements or a document that breaks off.
    const std::pair<QByteArray, QByteArray> cases[] = {
        {R"(<a><b x="1"/><b/><b x="2"/><b> </b><b x="3"/></a>)", R"({"b":[{"x":"1"},{"x":"2"},{"x":"3"}]})"},
        {R"(<a><m:b x="1"> he<![CDATA[<l>]]>lo </m:b><c/></a>)", R"({"m:b":"he<l>lo"})"},
        {"<a><b>1</b><b>2</b></a>", R"({"b":"2"})"},
        {"<a>text</a>", ""},
        {"<a/>", ""},
        {"<a><b>1</b>", ""},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a><b>\xE9</b></a>", ""},
    };
    for (const auto& [xml, json] : cases)
        EXPECT_EQ(
            QJsonDocument::fromVariant(FENRIKXML::propertyListForXMLData(xml)).toJson(QJsonDocument::Compact), json);
}

} // namespace
} // namespace vzt::test
