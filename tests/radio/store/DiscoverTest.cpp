/*
 * Sends pages of cards through the shared feed manager and checks the ids it reports, the rows it
 * stores and the link and session it carries from one request to the next. start() turns either
 * callback into text in outcome, and fetch() waits for that text. order() shows the stored rows by
 * position.
 */
#include "radio/store/discover/DiscoverMusicFeedManager.h"
#include "radio/store/entities/RQKCard.h"
#include "tests/radio/store/StoreFixture.h"

namespace vzt::radio {
namespace {

using Feed = DiscoverMusicFeedManager;

class DiscoverTest : public StoreFixture {
protected:
    void serve(const QByteArray& cards, int status = 200)
    {
        // The status goes into the link, so a link taken over from a failed answer would show as
        // newer500.
        const QByteArray links = R"("newerLink": "discover/newer)" + QByteArray::number(status) + '"';
        newsroom.serve("/discover/*",
            {R"({"userSession": {"s": 1}, "cards": [)" + cards + "]," + links + '}', "application/json", status});
    }

    /// Notes the page's ids or the error's code in `outcome`.
    void start(void (Feed::*get)(Feed::SuccessBlock, Feed::ErrorBlock))
    {
        outcome.clear();
        (feed.*get)([this](const QStringList& ids) { outcome += ids.join(','); },
            [this](const auto& error) { outcome += "error " + (error ? QString::number(error->code) : "none"); });
    }

    QString fetch(void (Feed::*get)(Feed::SuccessBlock, Feed::ErrorBlock))
    {
        start(get);
        EXPECT_TRUE(waitUntil([this] { return !outcome.isEmpty(); }));
        // outcome is appended to, so a second callback arriving while things settle would show.
        settle();
        return outcome;
    }

    static QString order()
    {
        QStringList places;
        // The last digit of the stored position comes before the id: 000000002 and a give 2a. This
        // sorts correctly up to position 9.
        for (const auto& card : stored<RQKCard>())
            places << card->userInfo.value().right(1) + card->remoteID.value();
        places.sort();
        return places.join(' ');
    }

    Feed& feed = Feed::sharedInstance();
    QString outcome;
};

TEST_F(DiscoverTest, PagesAreStoredInDisplayOrder)
{
    signIn();
    EXPECT_EQ(fetch(&Feed::getTopCards), "error none");
    // The repeated a, the card without an id and the bare 3 are skipped, and the number 7 becomes
    // text.
    serve(R"({"cardId": "a"}, {"cardId": 7, "cardType": "AD"}, {"cardId": "b"}, {"cardId": "a"}, {}, 3)");
    EXPECT_EQ(fetch(&Feed::getCards), "a,7,b");
    EXPECT_EQ(lastTarget(), "/discover/api/cards?accountId=" + account() + "&pageSize=50");
    EXPECT_EQ(stored<RQKCard>().at(0)->userInfo(), "000000002");

    serve(R"({"cardId": "x"}, {"cardId": "B"})");
    fetch(&Feed::getCards);
    EXPECT_EQ(lastTarget(), "/discover/newer200");
    EXPECT_EQ(lastRequest().body, R"({"s":1})");
    serve(R"({"cardId": "o"})");
    fetch(&Feed::getOlderCards);
    // The newer page takes 2 and 3 and pushes a back to 4, B replaces the stored b, and the older
    // page joins at the end. The ad has no row.
    EXPECT_EQ(order(), "2x 3B 4a 5o");

    serve(R"({"cardId": "refused"})", 500);
    EXPECT_EQ(fetch(&Feed::getNewerCards), "error 500");
    newsroom.serve("/discover/*", {"rubbish"});
    EXPECT_EQ(fetch(&Feed::getNewerCards), "error 0");
    EXPECT_EQ(feed.newerLink, "discover/newer200");
    EXPECT_EQ(order(), "2x 3B 4a 5o");

    outcomeOf([&] { feed.fetchActivities(); }, kNotifyFetchActivitiesSuccess);
    EXPECT_EQ(feed.activityArray.at(0).name, "Catching up");
}

TEST_F(DiscoverTest, CardsArePreparedByType)
{
    serve(R"({"cardId": 1, "cardType": "RECOMMENDATION", "expiry": "Thu, 02 Jan 2200 03:04:05 GMT",
              "content": {"title": "R&amp;B", "label": "L", "tagline": "T", "reasonWhy": "Why", "targetLink": "http://t/"}},
             {"cardId": 2, "cardType": "TWITTER", "content": {"seoLink": "s", "tweetJson":
              "{&quot;text&quot;: \"Hi\", \"id_str\": \"9\", \"entities\": {\"media\": 1, \"urls\": [{\"drovell_expanded_url\": \"u\"}]}}"}},
             {"cardId": 3, "cardType": "TWITTER", "content": {"headline": "Kept", "tweetJson": "no JSON"}})");
    fetch(&Feed::getCards);
    const auto cards = stored<RQKCard>();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->title.value() + cards[0]->headline.value() + cards[0]->cardDescription.value()
            + cards[0]->userInfo2.value(),
        "R&BLTWhy");
    EXPECT_EQ(cards[0]->bestLinkUrl(), Url("http://t/"));
    EXPECT_FALSE(cards[0]->isExpired());
    // tweetJson is unescaped and parsed once more: text becomes the headline Hi, followed here by
    // the seoLink s and the tweet's id 9.
    EXPECT_EQ(cards[1]->headline.value() + cards[1]->userInfo1.value() + orEmpty(cards[1]->twitterID()), "His9");
    // media is not a list and is dropped, and the url gets its expanded_url from the other key.
    EXPECT_EQ(cards[1]->twitterJSON().value()["entities"].toMap(),
        json(R"({"urls": [{"drovell_expanded_url": "u", "expanded_url": "u"}]})"));
    EXPECT_FALSE(cards[2]->twitterID());
    EXPECT_EQ(cards[2]->headline(), "Kept");
}

TEST_F(DiscoverTest, NoCardSurvivesAReset)
{
    serve(R"({"cardId": "a"})");
    fetch(&Feed::getCards);
    // Neither this queued card nor the request started next may leave a row after the reset; the
    // request ends with error -999.
    feed.updateCardsWithFeedArray(QVariantList{json(R"({"cardId": "queued"})")}, {}, {});
    start(&Feed::getCards);
    feed.resetFeed();
    settle();
    EXPECT_EQ(outcome, "error -999");

    feed.resetFeed();
    // Asked for while the second reset is under way, cards are refused with 1227. fetch() settles
    // before returning, so the resetting flag is down again below.
    EXPECT_EQ(fetch(&Feed::getCards), "error 1227");
    EXPECT_EQ(order(), "");
    EXPECT_FALSE(feed.userSession || feed.resettingFeed());
}

} // namespace
} // namespace vzt::radio
