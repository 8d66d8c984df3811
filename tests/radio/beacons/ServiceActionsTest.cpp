/*
 * Runs service actions to their end against a scripted newsroom and checks their status, the
 * objects they hand back and the requests they made. Link actions come first, split into those
 * answered from the link's text alone and those that need a search. Station actions follow:
 * building from a seed, fetching by sid, and saving or resetting a custom news station. Several
 * tests count requests, because refusing early without contacting the newsroom is part of the
 * expected behaviour.
 */
#include "radio/beacons/actions/ServiceActions.h"
#include "platform/ui/images/Image.h"
#include "radio/base/bus/RQActionCenter.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/stations/RQStation.h"
#include "radio/store/cache/CacheManager.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

constexpr char kSeoPath[] = "/search/seo.do";
constexpr char kNewsPath[] = "/wsv1/news/*";
constexpr char kDefinition[] = "<Response status='ok'><CustomNewsStation type='local'>"
                               "<Category id='1' key='k' name='World' rank='1'/></CustomNewsStation></Response>";

class ServiceActions : public test::RadioFixture {
protected:
    // Signing in comes first because the tests build sids from account().
    void SetUp() override { signIn(); }

    /// Runs `action` to its end.
    static RQAction::Status outcome(const std::shared_ptr<RQAction>& action)
    {
        // An action may finish after performAction returns, so the helper waits until the status
        // leaves NotFinished. Success and failure both end the wait, and the caller decides which
        // one it expected.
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
    // In /station/x/12/777/tracks/9 the 12 is a station of the signed-in account, and the rest is
    // appended to its sid to form the start id. A lead with account 0 is also resolved to the
    // signed-in account, yet its start id keeps the 0 as written. A lead naming account 8 keeps
    // that account in both. The custom forms carry account and id themselves and give no start id.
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
        // The next line dereferences the object, so a missing one has to end the test here.
        ASSERT_TRUE(action->resolvedObject) << row.link.toStdString();
        EXPECT_EQ(action->resolvedObject->identity(), row.identity) << row.link.toStdString();
        EXPECT_EQ(action->resolvedStartId, row.startId) << row.link.toStdString();
    }
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

TEST_F(ServiceActions, LinksThatNameNothingFailWithoutARequest)
{
    // Each path lacks a part or names a kind that is not resolved. For instance /album/a has one
    // part after the kind, whereas the two parts of /album/a/b are enough to start a search in the
    // next test.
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
    // Both parts after the kind are joined again with a slash to form the search text.
    EXPECT_EQ(lastRequest(kSeoPath).query.value("query"), "a/b");
    // One search per link: the artist that was found and the album that was not.
    EXPECT_EQ(newsroom.requests(kSeoPath).size(), 2);
}

TEST_F(ServiceActions, StationsAreBuiltFromTheirSeedAndFetchedWhole)
{
    auto seed = make<RQStation>();
    // The seed names no artist yet, so the action fails before a request goes out. Setting
    // artistId on the same seed is enough for the next action to succeed.
    const auto unseeded = RQAction_CreateStation::actionWithStation(seed);
    EXPECT_EQ(outcome(unseeded), RQAction::Status::Failed);
    EXPECT_TRUE(newsroom.requests().isEmpty());

    seed->artistId = newsroom::radio::kArtistId;
    const auto built = RQAction_CreateStation::actionWithStation(seed);
    EXPECT_EQ(outcome(built), RQAction::Status::Succeeded);
    ASSERT_TRUE(built->station);
    const QString sid = newsroom::radio::sidOf(newsroom::radio::stations().front(), account());
    EXPECT_EQ(built->station->sid, sid);

    // The station made from a sid serves as the key for the request, and the name is checked on
    // the station the action hands back.
    const auto fetched = RQAction_FetchStation::actionWithStation(RQStation::stationFromSid(sid));
    EXPECT_EQ(outcome(fetched), RQAction::Status::Succeeded);
    EXPECT_EQ(fetched->station->name(), newsroom::radio::stations().front().name);
    EXPECT_EQ(outcome(RQAction_FetchStation::actionWithStation(RQStation::stationFromSid("stations/1/404404"))),
        RQAction::Status::Failed);
}

TEST_F(ServiceActions, ACustomNewsStationIsMadeFromItsStubAndTakesItsPicture)
{
    newsroom.serve(kNewsPath, {kDefinition});
    const auto stub = RQStation::stationFromSid("stations/" + account() + "/900");
    stub->typeStr = "news";
    stub->stubStation = true;
    // Copied before the action runs, because a successful save gives the stub a new sid and the
    // old one is needed for the comparison below.
    const QString stubSid = *stub->sid;
    CacheManager& cache = CacheManager::sharedManager();
    // The picture is cached under the stub's sid. The last check looks for it under the new sid,
    // so the action has to carry it across.
    cache.setCacheImage(ui::Image(QImage(4, 4, QImage::Format_RGB32)).toPng(), RQCacheImageType::Station, stubSid, 0);
    const test::NotificationLog listings(kNotifyStationListingChanged);

    const auto action = RQAction_CreateCustomTalkStation::actionWithStation(stub);
    ASSERT_EQ(outcome(action), RQAction::Status::Succeeded);
    // The stub itself becomes the station, so holders of the old pointer see the new sid and
    // flags.
    EXPECT_EQ(action->station, stub);
    EXPECT_EQ(action->originalSid, stubSid);
    EXPECT_THAT(orEmpty(stub->sid).toStdString(), testing::MatchesRegex("stations/[0-9]+/[0-9]{10}"));
    EXPECT_EQ(stub->sid, action->prospectiveSid);
    EXPECT_TRUE(stub->custom);
    EXPECT_FALSE(stub->stubStation);
    // Clearing stubStation does not raise the load source: the station is saved, but its full
    // definition still counts as not loaded.
    EXPECT_EQ(stub->loadSource(), RQStation::LoadSource::Stub);
    // Looking up the new sid yields the same object, so the shared lookup has followed the change
    // of sid.
    EXPECT_EQ(RQStation::stationFromSid(stub->sid), stub);
    EXPECT_EQ(listings.count(), 1);
    const QString path = "/wsv1/news/news/" + QString(*stub->sid).remove("stations/");
    const auto requests = newsroom.requests(kNewsPath);
    // Two requests in a fixed order: the definition is read with GET, then saved with POST to the
    // same path. A sid of stations/7/1234567890 would give /wsv1/news/news/7/1234567890.
    ASSERT_EQ(requests.size(), 2);
    EXPECT_EQ(requests[0].method + ' ' + requests[0].path, "GET " + path);
    EXPECT_EQ(requests[1].method + ' ' + requests[1].path, "POST " + path);
    EXPECT_FALSE(cache.getCacheImageType(RQCacheImageType::Station, *stub->sid, 0).isNull());
}

TEST_F(ServiceActions, AFailedSaveLeavesTheNewSidAndAResetNeedsTheNewsEditor)
{
    // The newsroom answers on threads of its own.
    const auto refusesSaves = std::make_shared<std::atomic<bool>>(true);
    // The flag is captured as a shared pointer by value, so it stays alive as long as the route
    // does, and it is atomic because another thread reads it. While it is set, a POST gets a
    // cut-off document that cannot be parsed, whereas a GET still gets the full definition. Thus
    // the failure arises in the save and not in the read.
    newsroom.route(kNewsPath, [refusesSaves](const newsroom::Request& request) {
        return newsroom::Reply{request.method == "POST" && *refusesSaves ? "<Response" : kDefinition};
    });
    const auto stub = RQStation::stationFromSid("stations/" + account() + "/901");
    stub->newsType = "local";
    stub->stubStation = true;
    const auto action = RQAction_CreateCustomTalkStation::actionWithStation(stub);
    EXPECT_EQ(outcome(action), RQAction::Status::Failed);
    // The new sid is assigned before the save is known to have worked and is not rolled back. The
    // stub flag is cleared after success alone, so it still marks the station as unsaved.
    EXPECT_EQ(stub->sid, action->prospectiveSid);
    EXPECT_TRUE(stub->stubStation);

    // Unlike the stub, this station is given no news type, and the reset fails without sending a
    // request.
    const auto music = RQStation::stationFromSid("stations/" + account() + "/902");
    const int before = int(newsroom.requests().size());
    EXPECT_EQ(outcome(RQAction_ResetCustomTalkStation::actionWithStation(music)), RQAction::Status::Failed);
    EXPECT_EQ(newsroom.requests().size(), before);
    *refusesSaves = false;
    EXPECT_EQ(outcome(RQAction_ResetCustomTalkStation::actionWithStation(stub)), RQAction::Status::Succeeded);
}

} // namespace
} // namespace vzt::radio
