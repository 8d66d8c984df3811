#include "radio/beacons/actions/ServiceActions.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

constexpr char kSeoPath[] = "/search/seo.do";

class ServiceActions : public test::RadioFixture {
protected:
    void SetUp() override { signIn(); }

    /// Runs `action` to its end.
    static RQAction::Status outcome(const std::shared_ptr<RQAction>& action)
    {
        RQActionCenter::defaultCenter().performAction(action);
        EXPECT_TRUE(test::waitUntil([&] { return action->status() != RQAction::Status::NotFinished; }));
        return action->status();
    }

    static std::shared_ptr<RQAction_ResolveSeoUrl> resolved(const QString& link)
    {
        auto action = RQAction_ResolveSeoUrl::actionWithSeoUrl(Url(link));
        outcome(action);
        return action;
    }

    static QString link(const QString& path) { return "http://www.drovell.test" + path; }
};

TEST_F(ServiceActions, WebLinksThatNameTheirItemResolveWithoutARequest)
{
    const QString mine = "stations/" + account();
    const struct {
        QString link;
        QString identity;
        OptionalText startId;
    } rows[] = {
        {link("/station/custom/12/34"), "stations/12/34", std::nullopt},
        {link("/station/x/12/777/tracks/9"), mine + "/12", mine + "/12/777/tracks/9"},
        {link("/station?lead=stations/0/55/tracks/3"), mine + "/55", "stations/0/55/tracks/3"},
        {link("/station?lead=stations/8/55"), "stations/8/55", "stations/8/55"},
        {link("/playlist/custom/3/4"), "playlists/3/4", std::nullopt},
        {"drovell://play?sid=stations/1/2", "stations/1/2", std::nullopt},
    };
    for (const auto& row : rows) {
        const auto action = resolved(row.link);
        EXPECT_EQ(action->status(), RQAction::Status::Succeeded) << row.link.toStdString();
        ASSERT_TRUE(action->resolvedObject) << row.link.toStdString();
        EXPECT_EQ(action->resolvedObject->identity(), row.identity) << row.link.toStdString();
        EXPECT_EQ(action->resolvedStartId, row.startId) << row.link.toStdString();
    }
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(ServiceActions, LinksThatNameNothingFailWithoutARequest)
{
    for (const QString path : {"/album/a", "/station/", "/station/a/b", "/song/a", "/artist", "/news/1",
             "/station?lead=stations/8", "/playlist/custom/3"}) {
        const auto action = resolved(link(path));
        EXPECT_EQ(action->status(), RQAction::Status::Failed) << path.toStdString();
        EXPECT_FALSE(action->resolvedObject);
    }
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(ServiceActions, OtherLinksAreLookedUp)
{
    const auto artist = resolved(link(QString("/artist/") + newsroom::radio::kArtistId));
    EXPECT_EQ(artist->status(), RQAction::Status::Succeeded);
    ASSERT_TRUE(artist->resolvedObject && artist->resolvedObject->as<RQArtist>());
    EXPECT_EQ(artist->resolvedObject->identity(), newsroom::radio::kArtistId);
    const auto query = lastRequest(kSeoPath).query;
    EXPECT_EQ(query.value("searchFor"), "artist");
    EXPECT_EQ(query.value("maxResults"), "1");
    EXPECT_EQ(query.value("includeFilter"), "data");
    EXPECT_EQ(query.value("searchMode"), "merged");

    // Nothing found fails.
    EXPECT_EQ(resolved(link("/album/a/b"))->status(), RQAction::Status::Failed);
    EXPECT_EQ(lastRequest(kSeoPath).query.value("query"), "a/b");
    EXPECT_EQ(newsroom.requests(kSeoPath).size(), 2);
}

TEST_F(ServiceActions, StationsAreBuiltFromTheirSeedAndFetchedWhole)
{
    auto seed = make<RQStation>();
    const auto unseeded = RQAction_CreateStation::actionWithStation(seed);
    EXPECT_EQ(outcome(unseeded), RQAction::Status::Failed);
    EXPECT_TRUE(newsroom.requests().isEmpty());

    seed->artistId = newsroom::radio::kArtistId;
    const auto built = RQAction_CreateStation::actionWithStation(seed);
    EXPECT_EQ(outcome(built), RQAction::Status::Succeeded);
    ASSERT_TRUE(built->station);
    const QString sid = newsroom::radio::sidOf(newsroom::radio::stations().front(), account());
    EXPECT_EQ(built->station->sid, sid);

    const auto fetched = RQAction_FetchStation::actionWithStation(RQStation::stationFromSid(sid));
    EXPECT_EQ(outcome(fetched), RQAction::Status::Succeeded);
    EXPECT_EQ(fetched->station->name(), newsroom::radio::stations().front().name);
    EXPECT_EQ(outcome(RQAction_FetchStation::actionWithStation(RQStation::stationFromSid("stations/1/404404"))),
        RQAction::Status::Failed);
}

} // namespace
} // namespace vzt::radio
