/*
 * Checks searches from both ends: the request line the newsroom server receives and the
 * notification the caller gets back. Tests run as a signed-in user, start a call inside outcomeOf
 * and then read the posted userInfo or the last request. Resolving a web link answers through an
 * action object instead, so that path has its own waiting helper. Served replies and faults stay
 * in force across several calls, which makes the order of serve, setFault and clearFaults inside a
 * test matter.
 */
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/SearchResult.h"
#include "radio/catalogue/stations/RQStation.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

using newsroom::Reply;

class Search : public test::RadioFixture {
protected:
    Search() { signIn(); }

    // Keeps whichever answer comes. The optional tells "no answer yet" from "answered with an
    // empty list", a difference the album case below relies on.
    struct Action : SeoResolutionAction {
        void onSuccess(const ListOf<SearchResult>& found) override { results = found; }
        void onFailure() override { failed = true; }

        std::optional<ListOf<SearchResult>> results;
        bool failed = false;
    };

    /// Resolves and waits for the action to hear.
    std::shared_ptr<Action> resolved(const QString& query, const QString& type)
    {
        const auto action = std::make_shared<Action>();
        service.resolveSEO(query, {type}, {kServiceSearchFilterData}, false, 1, action);
        // Waits for either outcome, so a failed lookup ends the wait at once and the caller
        // decides which of the two it expected.
        EXPECT_TRUE(test::waitUntil([&] { return action->results || action->failed; }));
        return action;
    }

    // Passed to each search and expected back as requestDate, so the whole record can be compared
    // without reading a clock.
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1400000000);
    // What a search hands back under "searchDictionary". The term is the raw "a b", not the
    // "a%20b" of the request.
    const QVariantMap record{{"requestDate", at}, {"searchTerm", "a b"}};
};

TEST_F(Search, SetsBecomeCommaLists)
{
    // An empty set means no restriction and is spelled out as "all", not left blank.
    EXPECT_EQ(SearchCalls::searchTypesStringFromSet({}), "all");
    EXPECT_EQ(SearchCalls::searchTypesStringFromSet({"song"}), "song");
    // The comma is still bare here; it becomes %2C only when the list enters a URL, as in
    // searchFor=artist%2Csong below.
    EXPECT_EQ(SearchCalls::searchFilterStringFromSet({"data", "x"}), "data,x");
}

TEST_F(Search, EachSearchSendsItsParametersInOrder)
{
    // One artist and one song nested in a group: both full and incremental search must flatten
    // this to 2 results.
    newsroom.serve("/search/*", {"<results><artist id='1' name='A'/><songs><song id='2'/></songs></results>"});
    // The three kinds of search end with the same parameters, so only what comes before differs in
    // the expected targets.
    const QString shared = "&explicit=0&site=drovell&newsearch=1";
    const auto full = outcomeOf(
        [&] {
            service.fullSearch("a b", {"artist", "song"}, {}, true, 5, at);
        },
        kNotifyFullSearchSuccess);
    // Comparing the whole target fixes the order and escaping of the parameters as well as their
    // values.
    EXPECT_EQ(lastTarget(),
        "/search/search.do?searchFor=artist%2Csong&searchMode=grouped&maxResults=5&query=a%20b&includeFilter=all"
            + shared);
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), user.userToken());
    EXPECT_EQ(full.userInfo["comps"].value<ListOf<SearchResult>>().size(), 2u);
    EXPECT_EQ(full.userInfo["searchDictionary"], record);

    const auto typed
        = outcomeOf([&] { service.incrementalSearch("a b", {}, {"data"}, 3, at); }, kNotifyIncrementalSearchSuccess);
    EXPECT_EQ(lastTarget(), "/search/complete.do?searchFor=all&maxResults=3&query=a%20b&includeFilter=data" + shared);
    EXPECT_EQ(typed.userInfo["comps"].value<ListOf<SearchResult>>().size(), 2u);
    // An empty text is still sent by the incremental search, whereas the full search at the end of
    // this test refuses it without a request.
    outcomeOf([&] { service.incrementalSearch("", {}, {}, 3, at); }, kNotifyIncrementalSearchSuccess);
    EXPECT_EQ(lastRequest().query["query"], "");

    // The middle entry has no "text" and is skipped, which leaves two suggestions from three
    // entries.
    newsroom.serve("/search/suggest", {R"({"results": [{"text": "one"}, {"other": 1}, {"text": "two"}]})"});
    const auto suggested = outcomeOf([&] { service.suggestionsSearch("a b", 2, at); }, kNotifySuggestionsSearchSuccess);
    EXPECT_EQ(lastTarget(), "/search/suggest?maxResults=2&query=a%20b" + shared);
    EXPECT_EQ(suggested.userInfo["results"], QStringList({"one", "two"}));
    EXPECT_EQ(suggested.userInfo["searchDictionary"], record);
    // An unreadable suggestion answer counts as success with an empty list, not as a failure.
    newsroom.serve("/search/suggest", {"no json"});
    EXPECT_EQ(outcomeOf([&] { service.suggestionsSearch("a b", 2, at); }, kNotifySuggestionsSearchSuccess)
                  .userInfo["results"],
        QStringList());

    // Emptied first, so that the check for no requests speaks of the empty full search alone.
    newsroom.clearRequests();
    EXPECT_TRUE(
        outcomeOf([&] { service.fullSearch("", {}, {}, false, 5, at); }, kNotifyFullSearchFailure).userInfo.isEmpty());
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(Search, FailuresCarryTheQueryWhereTheyCan)
{
    const QVariantMap withRecord{{"searchDictionary", record}};
    // The first fault has a readable body, so these two searches must fail on the status itself.
    const std::pair<newsroom::Fault, QVariantMap> faults[] = {
        {{.status = 500, .body = "<results/>"}, withRecord},
        {{.status = 401}, withRecord},
        {{.cutAfter = 3}, withRecord},
    };
    newsroom.serve("/search/*", {R"({"results": [{"text": "one"}]})"});
    for (const auto& [fault, userInfo] : faults) {
        newsroom.setFault("/search/*", fault);
        // The request log keeps growing through the rounds; the difference gives the requests of
        // this round.
        const auto before = newsroom.requests("/search/*").size();
        EXPECT_EQ(outcomeOf([&] { service.incrementalSearch("a b", {}, {}, 1, at); }, kNotifyIncrementalSearchFailure)
                      .userInfo,
            userInfo);
        EXPECT_EQ(outcomeOf([&] { service.suggestionsSearch("a b", 1, at); }, kNotifySuggestionsSearchFailure).userInfo,
            userInfo);
        // Only the suggestions pass the retry chain, which asks twice for a new token after a 401.
        EXPECT_EQ(newsroom.requests("/search/*").size() - before, fault.status == 401 ? 4 : 2);
        newsroom.clearFaults();
    }

    // The full search goes by whether the answer reads, whatever its status.
    const std::pair<newsroom::Fault, QString> full[]
        = {{{.status = 500, .body = "<results/>"}, kNotifyFullSearchSuccess},
            {{.status = 401}, kNotifyFullSearchFailure}, {{.body = "<results>"}, kNotifyFullSearchFailure}};
    for (const auto& [fault, outcome] : full) {
        newsroom.setFault("/search/*", fault);
        // outcomeOf already waits for the expected outcome. The condition adds that a failure here
        // comes without the search record; for the success row it holds either way.
        EXPECT_FALSE(outcomeOf([&] { service.fullSearch("a b", {}, {}, false, 1, at); }, outcome)
                         .userInfo.contains("searchDictionary")
            && outcome == kNotifyFullSearchFailure);
        newsroom.clearFaults();
    }
    newsroom.serve("/search/*", {"<results><artist id='1'/></results>"});
    // A connection that breaks off is the one full search failure here that does carry the record.
    newsroom.setFault("/search/*", {.cutAfter = 3});
    EXPECT_EQ(outcomeOf([&] { service.fullSearch("a b", {}, {}, false, 1, at); }, kNotifyFullSearchFailure).userInfo,
        withRecord);
}

TEST_F(Search, AWebLinkResolvesToTheItemItNames)
{
    const auto artist = resolved("artist/vzt-news-radio-310", kServiceSearchTypeArtist);
    ASSERT_TRUE(artist->results);
    // ASSERT leaves the test on a mismatch, so front() is not reached with an empty list.
    ASSERT_EQ(artist->results->size(), 1u);
    EXPECT_EQ(artist->results->front()->getArtistObject()->artistId, newsroom::radio::kArtistId);
    EXPECT_EQ(lastRequest().query["includeFilter"], "data");
    EXPECT_EQ(lastRequest().query["searchMode"], "merged");

    const auto station = resolved(QString("station/") + newsroom::news::kRadioStationId, kServiceSearchTypeStation);
    ASSERT_TRUE(station->results && station->results->size() == 1);
    EXPECT_EQ(station->results->front()->getStationObject()->stationName, "VZT News Radio");
    // A link that matches nothing is a success with an empty list; onFailure is kept for an empty
    // link, a bad status or a broken connection.
    const auto nothing = resolved("album/1", kServiceSearchTypeAlbum);
    EXPECT_TRUE(nothing->results && nothing->results->empty());

    newsroom.clearRequests();
    EXPECT_TRUE(resolved("", kServiceSearchTypeSong)->failed);
    EXPECT_TRUE(newsroom.requests().isEmpty());
    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 500}, {.cutAfter = 3}}) {
        newsroom.setFault("/search/*", fault);
        EXPECT_TRUE(resolved("song/1", kServiceSearchTypeSong)->failed);
        newsroom.clearFaults();
    }
}

} // namespace
} // namespace vzt::radio
