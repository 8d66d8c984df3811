#include "radio/base/bus/Notifications.h"
#include "radio/beacons/activities/RQActivitiesManager.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

constexpr char kTreePath[] = "/xslte/activityDayPartTree";

class Activities : public test::RadioFixture {
protected:
    void SetUp() override
    {
        clock::setFrozen(true);
        // A Wednesday noon.
        clock::setNow(QDateTime({2015, 6, 3}, {12, 0}, Qt::UTC));
        signIn();
    }

    /// Today's one part, all day, with `activities` activities.
    void serveTree(int activities)
    {
        newsroom.route(kTreePath, newsroom::radio::authorized([=](const newsroom::Request& request, const QString&) {
            QString parts;
            for (int index = 0; index < activities; ++index)
                parts += QString(R"(<activity name="Later %1" id="%1"/>)").arg(index);
            return newsroom::radio::document(QString(R"(<activityStationTree><dayOfWeek name="Today" id="%1">)"
                                                     R"(<dayPart name="All day" id="1" startTime="0" endTime="2400">)"
                                                     "%2</dayPart></dayOfWeek></activityStationTree>")
                                                 .arg(request.query.value("day"), parts));
        }));
    }

    /// Asks, and waits for the answer when a request goes out. A request that was not made is given a while to come.
    bool fetchSends()
    {
        const test::NotificationLog answers(kNotifyFetchActivitiesSuccess);
        const test::NotificationLog failures(kNotifyFetchActivitiesFailure);
        manager.fetchCurrentActivities();
        const bool answered = test::waitUntil([&] { return answers.count() + failures.count() > 0; }, 3s);
        EXPECT_EQ(failures.count(), 0);
        return answered;
    }

    /// A new tree from the service, whatever the manager holds.
    void receiveTree()
    {
        outcomeOf([&] { service.fetchActivitiesForCurrentTime(); }, kNotifyFetchActivitiesSuccess);
    }

    RQActivitiesManager& manager = RQActivitiesManager::sharedManager();
};

TEST(ActivitiesDayTime, CountsDaysFromSundayAndTimesInHundreds)
{
    clock::setFrozen(true);
    clock::setNow(QDateTime({2015, 6, 7}, {0, 0}, Qt::UTC));
    EXPECT_EQ(RQActivitiesDayTime::currentDayTime(), (RQActivitiesDayTime{0, 0}));
    clock::setNow(QDateTime({2015, 6, 13}, {23, 59}, Qt::UTC));
    EXPECT_EQ(RQActivitiesDayTime::currentDayTime(), (RQActivitiesDayTime{6, 2359}));
}

TEST_F(Activities, AreAskedForOnlyWhileThePartOfTheDayHasNone)
{
    ASSERT_TRUE(fetchSends());
    EXPECT_EQ(lastRequest(kTreePath).query.value("day"), "3");
    EXPECT_EQ(lastRequest(kTreePath).query.value("time"), "1200");
    ASSERT_TRUE(manager.currentDayPart());
    EXPECT_EQ(manager.currentDayPart()->activities.size(), 1);
    EXPECT_FALSE(fetchSends());

    // A part that is there but empty is asked for again.
    const auto tree = make<RQActivities>();
    tree->daysOfWeek = manager.activities()->daysOfWeek;
    tree->daysOfWeek[0].dayParts[0].activities.clear();
    manager.setActivities(tree);
    EXPECT_TRUE(fetchSends());

    // A failure changes nothing.
    const auto kept = manager.activities();
    Notifications::postNotification(kNotifyFetchActivitiesFailure);
    EXPECT_EQ(manager.activities(), kept);
}

TEST_F(Activities, AnEmptyPartKeepsItsActivitiesForADay)
{
    serveTree(2);
    ASSERT_TRUE(fetchSends());
    serveTree(0);
    clock::advance(Seconds(RQActivitiesManager::kDayPartLifetime));
    receiveTree();
    EXPECT_EQ(manager.partForDayTime(RQActivitiesDayTime::currentDayTime())->activities.size(), 2);
    EXPECT_EQ(manager.currentDayPart()->activities.size(), 2);

    clock::advance(1s);
    receiveTree();
    EXPECT_TRUE(manager.partForDayTime(RQActivitiesDayTime::currentDayTime())->activities.empty());
    // The clock falls in no part with activities, so the current part stays.
    EXPECT_EQ(manager.currentDayPart()->activities.size(), 2);

    manager.clearActivities();
    EXPECT_FALSE(manager.activities() || manager.dayPartUpdateTimes() || manager.currentDayPart());
}

} // namespace
} // namespace vzt::radio
