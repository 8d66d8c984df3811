/*
 * Runs the service's station-building calls against the test newsroom and checks the request, the
 * notification and the station that come out of them. The fixture signs in as it is built, because
 * the playlist case needs an account name. A call goes through outcomeOf, which hands back the
 * notification of the given name, and the newsroom's log then shows which query was sent. The
 * second test makes the same endpoint fail in several ways and expects the caller's own arguments
 * back.
 */
#include "radio/catalogue/stations/RQStation.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

using newsroom::radio::kAlbumId;
using newsroom::radio::kArtistId;

class StationBuilder : public test::RadioFixture {
protected:
    StationBuilder() { signIn(); }

    static std::shared_ptr<RQStation> stationIn(const Notification& outcome)
    {
        return outcome.userInfo.value("station").value<std::shared_ptr<RQStation>>();
    }

    // The slashes matter: the query must carry them as %2F, while the station's type keeps them
    // plain.
    QString playlistUri() const { return "playlists/" + account() + "/1"; }
};

TEST_F(StationBuilder, EachSeedGivesTheNewStationItsType)
{
    // The record is what userInfo must hold beside the station, so an empty argument has no key in
    // it. A song without a performance id sends no pid and takes its type from the song: "35001"
    // with "" gives perf:35001, where "7" gives perf:7.
    const struct {
        std::function<void()> call;
        QString query;
        QString type;
        QVariantMap record;
    } cases[] = {
        {[&] { service.createSingleArtistStation(kArtistId, "Al"); }, "artistid=310", "artist:310",
            {{"artistId", kArtistId}, {"name", "Al"}}},
        {[&] { service.createStationFromSong("35001", "7", kArtistId, "So", true); }, "songid=35001&pid=7&fb=true",
            "perf:7", {{"songId", "35001"}, {"perfId", "7"}, {"artistId", kArtistId}, {"name", "So"}}},
        {[&] { service.createSingleSongStation("35001", "", "So", false); }, "songid=35001", "perf:35001",
            {{"songId", "35001"}, {"name", "So"}}},
        {[&] { service.createSinglePerfStation("45002", kArtistId, "", false); }, "pid=45002", "perf:45002",
            {{"perfId", "45002"}, {"artistId", kArtistId}}},
        {[&] { service.createAlbumStation(kAlbumId, "News"); }, "albumid=7100", "uri:albumplaylists/7100",
            {{"albumId", kAlbumId}, {"name", "News"}}},
        {[&] { service.createPlaylistStation(playlistUri(), "Pl"); }, "pl=playlists%2F" + account() + "%2F1",
            "uri:" + playlistUri(), {{"playlistUri", playlistUri()}, {"name", "Pl"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        // This is a copy that can be changed: taking the station out leaves a map that can be
        // compared whole with the record.
        QVariantMap userInfo = outcomeOf(c.call, kNotifyCreateSearchStationSuccess).userInfo;
        EXPECT_EQ(lastTarget(), "/wsv1/stationbuilder?" + c.query);
        const auto station = userInfo.take("station").value<std::shared_ptr<RQStation>>();
        ASSERT_TRUE(station);
        // The pointers are compared, so looking up the new sid must give this very object and not
        // an equal one.
        EXPECT_EQ(station, RQStation::stationFromSid(station->sid));
        EXPECT_EQ(station->typeStr, c.type);
        EXPECT_EQ(userInfo, c.record);
        if (c.record.contains("name")) {
            EXPECT_EQ(station->stationName, c.record["name"].toString());
        }
        // A station made from a performance alone, pid 45002, has no song id at all, rather than
        // an empty one.
        EXPECT_EQ(station->songId, c.record.contains("songId") ? OptionalText("35001") : std::nullopt);
    }

    const auto favourites = outcomeOf([&] { service.createFavoriteSongsStation(); }, kNotifyCreateSearchStationSuccess);
    EXPECT_EQ(lastTarget(), "/wsv1/stationbuilder?favs=true");
    EXPECT_EQ(favourites.userInfo.keys(), QStringList{"station"});
}

TEST_F(StationBuilder, EveryFailureEchoesTheRecord)
{
    const QVariantMap record{{"artistId", "9"}, {"name", "Nobody"}};
    // The third answer is well-formed, says ok and has a sid, but its root is Response and not
    // response, and it must still count as a failure.
    const newsroom::Fault faults[] = {{.status = 500}, {.cutAfter = 3},
        {.body = R"(<Response status="ok"><sid>stations/1/2</sid></Response>)"}, {.body = "<response><sid>"}};
    for (const auto& fault : faults) {
        newsroom.setFault("/wsv1/stationbuilder", fault);
        // The log is made anew for each fault, before the calls, and is read after settling so
        // that a late success would still be counted.
        const test::NotificationLog successes(kNotifyCreateSearchStationSuccess);
        EXPECT_EQ(
            outcomeOf([&] { service.createSingleArtistStation("9", "Nobody"); }, kNotifyCreateSearchStationFailure)
                .userInfo,
            record);
        EXPECT_TRUE(outcomeOf([&] { service.createFavoriteSongsStation(); }, kNotifyCreateSearchStationFailure)
                        .userInfo.isEmpty());
        test::settle();
        EXPECT_EQ(successes.count(), 0);
        newsroom.clearFaults();
    }
    // The newsroom builds nothing on an unknown artist.
    EXPECT_EQ(outcomeOf([&] { service.createSingleArtistStation("9", "Nobody"); }, kNotifyCreateSearchStationFailure)
                  .userInfo,
        record);

    // Without a song or performance id the call ends silently, even though an artist and a name
    // are given: no request and no failure.
    newsroom.clearRequests();
    const test::NotificationLog failures(kNotifyCreateSearchStationFailure);
    service.createStationFromSong("", "", kArtistId, "Nothing", true);
    test::settle();
    EXPECT_EQ(failures.count(), 0);
    EXPECT_TRUE(newsroom.requests().isEmpty());
}

} // namespace
} // namespace vzt::radio
