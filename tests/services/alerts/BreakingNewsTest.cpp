/*
 * Checks when breaking news is polled, under a frozen clock that lets minutes pass at once. The
 * fixture's start() serves a configuration, connects the alerts to the content code and then
 * fetches that configuration, which sets the polling going. The tests advance the clock and count
 * requests for the alerts path, or wait for notifications when they also need the answer to have
 * been taken in.
 */
#include "services/alerts/AlertHooks.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "tests/content/access/AccessFixture.h"

namespace vzt::test {
namespace {

using Agent = VZTBreakingNewsAgent;

class BreakingNews : public testing::Test {
protected:
    void start(const QJsonObject& configurationChanges = {})
    {
        clock::setFrozen(true);
        news::serveConfiguration(newsroom, configurationChanges);
        connectAlertsToContent();
        ASSERT_FALSE(fetchConfig());
    }

    /// Lets the time pass, and a fetch of something else give any poll the time to arrive.
    qsizetype pollsAfter(Seconds span)
    {
        clock::advance(span);
        fetch(&VZTDataProvider::remoteSectionAtURL, VZTConfig::current()->bestReads()->url());
        return newsroom.requests(news::kAlertsPath).size();
    }

    TestNewsroom newsroom;
    const NotificationLog received{VZTDidReceiveAlertNotification};
};

TEST_F(BreakingNews, IsPolledAfterTenSecondsAndThenAtItsRate)
{
    EXPECT_FALSE(Agent::hasAvailableBreakingNews());
    start();
    EXPECT_EQ(pollsAfter(9.9s), 0);
    clock::advance(0.1s);
    ASSERT_TRUE(received.waitFor(1));
    EXPECT_EQ(Agent::alerts().at(0)->guid(), news::kBreakingAlert.id);
    EXPECT_EQ(Agent::liveVideo().size(), 2u);
    const auto events = received.last().userInfo["non-linear-live"].value<VZTItemList>();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->guid(), news::kLiveEvent.id);

    // Fetching the configuration again does not bring back the ten-second wait. The next poll
    // comes 110 seconds later, at 10 + 110 = 120 seconds from the start.
    ASSERT_FALSE(fetchConfig());
    newsroom.serve(news::kAlertsPath, {R"({"channels": [{"title": "ALERTS", "items": [{}, {}, {}]}]})"});
    EXPECT_EQ(pollsAfter(109s), 1);
    clock::advance(1s);
    ASSERT_TRUE(received.waitFor(2));
    EXPECT_TRUE(Agent::liveVideo().empty());

    // This fetch shares the poll's transfer, so both have been answered when it returns.
    newsroom.serve(news::kAlertsPath, {R"({"channels": []})"});
    clock::advance(120s);
    fetch(&VZTDataProvider::remoteSectionAtURL, VZTConfig::current()->alerts()->url());
    settle();
    // An answer without channels does not count as an empty list: the three alerts of the previous
    // poll stay, and nothing is announced.
    EXPECT_EQ(Agent::alerts().size(), 3u);
    EXPECT_EQ(received.count(), 2);
}

TEST_F(BreakingNews, ARateOfZeroMeansTenMinutes)
{
    start({{"alerts", QJsonObject{{"url", newsroom.address() + news::kAlertsPath + "?"}, {"refreshRate", 0}}}});
    clock::advance(10s);
    ASSERT_TRUE(received.waitFor(1));
    // The interval counts from the start and not from the first poll, so the second is due at 10 +
    // 590 = 600 seconds.
    EXPECT_EQ(pollsAfter(589s), 1);
    clock::advance(1s);
    EXPECT_TRUE(received.waitFor(2));
}

TEST_F(BreakingNews, NothingIsPolledWithoutAnAlertsEntry)
{
    start({{"alerts", QJsonValue::Null}});
    newsroom.clearRequests();
    pollsAfter(600s);
    // The one request is the fetch that pollsAfter() makes itself.
    EXPECT_EQ(newsroom.requests("/xmldata/*").size(), 1);
}

} // namespace
} // namespace vzt::test
