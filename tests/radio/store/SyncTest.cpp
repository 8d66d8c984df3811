/*
 * Runs a full synchronisation against a local server and checks both what it leaves in the
 * catalogue objects and what it leaves in the database. Answers reach the stores along two roads:
 * through the service's requests, or handed straight to the parser when a case needs an exact
 * category map. Storing goes on after the answers arrive, so each case settles before it reads.
 */
#include "platform/foundation/Indicators.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/store/categories/RQKHostsManager.h"
#include "radio/store/categories/RQKRecommendation.h"
#include "radio/store/entities/RQKStation.h"
#include "radio/store/entities/RQKTrack.h"
#include "radio/store/sync/StationTreeParser.h"
#include "radio/store/sync/StationTreeService.h"
#include "tests/radio/store/StoreFixture.h"

namespace vzt::radio {
namespace {

class SyncTest : public StoreFixture {
protected:
    void SetUp() override
    {
        // The relaunched process neither signs in nor gets these answers, so what it shows has to
        // come from the store.
        if (isRelaunched())
            return;
        signIn();
        // Only the first station is meant to reach the listener's list. The second sits under
        // another account, the third has a different type and the last has no sid.
        newsroom.serve("/wsv1/stations/*",
            {QString(R"(<Stations><Station sid="stations/%1/7" name="Mine" type="artistMix"/>)"
                     R"(<Station sid="stations/other/8" name="Theirs" type="artistMix"/>)"
                     R"(<Station sid="stations/%1/9" name="Plain" type="x"/><Station type="artistMix"/></Stations>)")
                    .arg(account())
                    .toUtf8()});
        newsroom.serve("/wsv1/playlists/*", {R"(<p><playlist id="playlists/1/2" name="List"/><playlist/></p>)"});
        // Makes sure that the shared category store exists before a sync brings anything.
        categories();
    }

    // Old requests are cleared first, so that the seven waited for belong to this sync. Their
    // arrival does not mean that the answers have been handled, hence the wait for the network
    // indicator and the settling. A failed ASSERT leaves only this helper, not the test that
    // called it.
    void sync()
    {
        newsroom.clearRequests();
        StationTreeService::instance().requestFullStationTree();
        ASSERT_TRUE(newsroom.waitForRequests("*", 7));
        ASSERT_TRUE(waitUntil([] { return !indicators::isNetworkActivityVisible(); }));
        settle();
    }

    // Sorted, so the result says which stations are stored and nothing about their order.
    static QString storedNames()
    {
        QStringList list;
        for (const auto& each : stored<RQKStation>())
            list << each->name.value();
        list.sort();
        return list.join(',');
    }

    static void expectTheListenersLists()
    {
        EXPECT_EQ(names(categories().myDrovellStations()), "Mine,VZT News Radio");
        EXPECT_EQ(names(categories().myDrovellPlaylists()), "List");
        ASSERT_EQ(categories().recommendedStations()->itemCount(), 1);
        EXPECT_EQ(
            categories().recommendedStations()->itemList[0]->as<RQKRecommendation>()->reasonWhat, "Evening Edition");
        EXPECT_EQ(RQKHostsManager::defaultManager().hosts().size(), 1u);
    }
};

TEST_F(SyncTest, FillsTheStoresAndTheCatalogueOutlastsARestartOffline)
{
    if (isRelaunched()) {
        newsroom.stop();
    } else {
        sync();
        expectTheListenersLists();
        const auto evening = RQStation::stationFromId(newsroom::radio::kEveningStationId);
        EXPECT_EQ(RQKHostsManager::defaultManager().hostForStation(evening.get()),
            RQKHostsManager::defaultManager().hostForId("71"));
        EXPECT_EQ(RQStation::stationFromId(newsroom::radio::kLiveStationId)->type, RQStation::Type::Stream);
        EXPECT_EQ(lastTarget("/meta/stations"), "/meta/stations?client=dizar&includeDescription=true");
        EXPECT_EQ(lastTarget("/wsv1/stations/*"), "/wsv1/stations/" + account() + "?customonly=1&img=1");
        EXPECT_EQ(lastRequest("/meta/hosts").header("Drovell-Authorization"), "");
        EXPECT_EQ(lastRequest("/wsv1/playlists/*").header("Accept"), "application/xml");
        // A second sync with the same answers must not double anything; the checks below would
        // show a repeated name.
        sync();
        EXPECT_TRUE(relaunch());
    }
    EXPECT_TRUE(categories().loadedFromServer());
    EXPECT_EQ(names(categories().topStations()), "VZT News Radio,Evening Edition");
    EXPECT_EQ(names(categories().genreCategoryForId("1900")), "VZT News Radio,VZT News Live,Evening Edition");
    EXPECT_EQ(categories().vzt()->itemList[2]->as<RQStation>()->stationDescription, "The day in brief.");
    EXPECT_EQ(storedNames(), "Evening Edition,Mine,VZT News Live,VZT News Radio");
    EXPECT_EQ(stored<RQKPlaylist>().size(), 1u);
}

TEST_F(SyncTest, WhatTheServiceDropsGoesAndACustomStationStays)
{
    // With the clock standing still, both answers arrive at the same time, so stale entries cannot
    // be told from new ones by a later date.
    clock::setFrozen(true);
    sync();
    // Of the top stations only 5, listed twice but kept once, and 48100900 are usable. The latter
    // has a name of the wrong type and keeps the one it had from the sync. The category without an
    // id is dropped together with its station 6.
    StationTreeParser::parseCategoryMap(R"({"result": {"category": [
        {"id": 1000, "sid": "topstations", "name": "Top", "station": [{"id": 5, "name": "Five"}, {"id": 5},
            {"name": "No id"}, 7, {"id": {}}, {"id": 48100900, "name": ["ill-typed"]}]},
        {"name": "No id", "station": [{"id": 6}]}, "rubbish"]}})");
    settle();
    EXPECT_EQ(names(categories().topStations()), "Five,VZT News Radio");
    EXPECT_FALSE(categories().vzt());
    // Stations that the new map no longer lists leave the store. "Mine" is not in the map either,
    // but it stays as the listener's own station.
    EXPECT_EQ(storedNames(), "Five,Mine,VZT News Radio");
    expectTheListenersLists();
}

TEST_F(SyncTest, EachSyncStoresTheOrderAndTheLastWordOfEveryEntry)
{
    const auto stationIds = [](const RQKCategory& category) {
        QStringList ids;
        for (const auto& each : category.stations())
            ids << RQStation::stationPartForSid(each->remoteID()).value_or("?");
        return ids.join(',');
    };
    const auto expectStored = [&](const char* top, const char* genre) {
        // The qualified name is needed because the local variable hides the fixture's function
        // from its own declaration onwards.
        const auto stored = StoreFixture::stored<RQKCategory>();
        ASSERT_EQ(stored.size(), 2u);
        EXPECT_EQ(stationIds(*stored[0]), top);
        EXPECT_EQ(stationIds(*stored[1]), genre);
        // Station 5 is called "Five" in the top list and "Fünf" in the genre after it. The later
        // entry wins, and its description counts for the one shared station.
        EXPECT_EQ(storedNames(), "Fünf,Six");
        const auto five
            = RQKStation::findOrCreateWithIdentifier(RQStation::sidFromId("5"), data().managedObjectContext());
        EXPECT_EQ(five->stationDescription(), "Later");
    };
    // The genre lists one station exactly as the top does, and gives the other a new name and a description.
    const auto answer = [](const char* top) {
        return QString(R"({"result": {"category": [{"id": 1, "sid": "topstations", "name": "Top", "station": [%1]},
            {"id": 2, "name": "Genre", "station": [{"id": 6, "name": "Six"},
                {"id": 5, "name": "Fünf", "description": {"value": "Later"}}]}]}})")
            .arg(top)
            .toUtf8();
    };

    if (!isRelaunched()) {
        StationTreeParser::parseCategoryMap(answer(R"({"id": 5, "name": "Five"}, {"id": 6, "name": "Six"})"));
        settle();
        expectStored("5,6", "6,5");
        EXPECT_EQ(names(categories().topStations()), "Fünf,Six");

        // The first round turns the stored order from 5,6 to 6,5. The second brings the same
        // answer again and must leave everything as it is.
        for (int round = 0; round < 2; ++round) {
            StationTreeParser::parseCategoryMap(answer(R"({"id": 6, "name": "Six"}, {"id": 5, "name": "Five"})"));
            settle();
            expectStored("6,5", "6,5");
        }
        EXPECT_EQ(names(categories().topStations()), "Six,Fünf");
        ASSERT_TRUE(relaunch());
    }
    expectStored("6,5", "6,5");
}

TEST_F(SyncTest, BadAnswersChangeNothingButEmptyListsEmpty)
{
    sync();
    // One answer is unreadable and the other is well-formed but comes with a 404. Neither may
    // empty the lists of the earlier sync.
    for (const newsroom::Fault& fault : {newsroom::Fault{.body = "<{rubbish"}, {.status = 404, .body = "<e/>"}}) {
        newsroom.setFault("*", fault);
        sync();
        expectTheListenersLists();
    }
    // These are valid JSON, but they hold no list of category maps, so the parser refuses them and
    // the two genres remain.
    for (const char* body : {"{}", R"({"result": {"category": 3}})", R"({"result": {"category": [1]}})"})
        EXPECT_FALSE(StationTreeParser::parseCategoryMap(body));
    settle();
    EXPECT_EQ(categories().genreList().size(), 2u);

    // From here on the answers are well-formed and empty, which means that there is nothing, so
    // the lists must empty. The faults go first, since they cover every path.
    newsroom.clearFaults();
    newsroom.serve("/wsv1/*", {"<none/>"});
    newsroom.serve("/meta/*", {R"({"result": {"category": []}})"});
    sync();
    EXPECT_EQ(names(categories().myDrovellStations()), "");
    EXPECT_TRUE(RQKHostsManager::defaultManager().hosts().empty());
    // The listener's list is empty now, but the stored custom station is still kept.
    EXPECT_EQ(storedNames(), "Mine");
}

TEST_F(SyncTest, StationInfoIsFetchedOnceAndStoredUnlessItBreaksOff)
{
    const QString sid = RQStation::sidFromId(newsroom::radio::kEveningStationId);
    // The second fetch starts before the first can be answered, and the two must share one
    // request. The notification's name includes the sid, so only this station's success counts.
    outcomeOf([&] { service.fetchStationInfo(sid), service.fetchStationInfo(sid); },
        Notifications::identifiedName(kNotifyStationInfoSuccess, sid));
    EXPECT_EQ(newsroom.requests("/xslte/stationFull").size(), 1);
    EXPECT_EQ(storedNames(), "Evening Edition");

    // The answer breaks off inside the description, after the name has been read. The station
    // object exists and is marked partial, but it must not reach the database.
    newsroom.serve("/xslte/stationFull", {R"(<Station sid="stations/1/2" sig="s" name="Half"><description>)"});
    outcomeOf([&] { service.fetchStationInfo("stations/1/2"); }, kNotifyStationInfoFailure);
    EXPECT_EQ(RQStation::stationFromSid("stations/1/2")->loadSource(), RQStation::LoadSource::Partial);
    EXPECT_EQ(storedNames(), "Evening Edition");
}

} // namespace
} // namespace vzt::radio
