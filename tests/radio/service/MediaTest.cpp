/*
 * Checks how the service asks for audio addresses, playlist files, favourite songs and previews,
 * and what it makes of the answers. A test builds tracks with just the ids it needs, makes the
 * call through outcomeOf and reads the result from the notification's userInfo. Two calls also
 * change objects passed in: a playlist file fills the matching rendition of its track. Answers
 * that arrive but hold nothing playable have to end in failure just as errors do.
 */
#include "platform/http/Message.h"
#include "radio/base/text/DrovellMiscUtil.h"
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/catalogue/items/RQTrack.h"
#include "radio/catalogue/stations/RQStation.h"
#include "tests/support/radio/RadioFixture.h"

namespace vzt::radio {
namespace {

using newsroom::Reply;
using testing::HasSubstr;
using testing::StartsWith;

constexpr char kOnDemand[] = "/wsv1/getodmedia";

class Media : public test::RadioFixture {
protected:
    Media() { signIn(); }

    // A null argument leaves the id unset, while "" sets it to an empty text. The tests use both,
    // because a request must leave the id out in either case.
    static std::shared_ptr<RQTrack> trackWith(const char* tid, const char* pid = nullptr, const char* songId = nullptr)
    {
        auto track = make<RQTrack>();
        track->tid = tid ? OptionalText(tid) : std::nullopt;
        track->pid = pid ? OptionalText(pid) : std::nullopt;
        track->songId = songId ? OptionalText(songId) : std::nullopt;
        return track;
    }

    // Gives a null pointer if the key is missing or holds another type, so a wrong notification
    // shows up at the first use of the track.
    static std::shared_ptr<RQTrack> trackIn(const Notification& outcome, const char* key = "track")
    {
        return outcome.userInfo.value(key).value<std::shared_ptr<RQTrack>>();
    }
};

TEST_F(Media, AnAlbumPlaysOnDemandWithTheLastTracksReport)
{
    auto album = make<RQAlbum>();
    album->albumId = newsroom::radio::kAlbumId;
    const auto track = trackWith("5002", nullptr, "3500");
    track->odToken = "tok";
    RQTrackPlaybackStatus played{trackWith("5001"), true, 9.9};
    // Reported to the service as end=Skip, next to last=5001, the tid of the track that was
    // played.
    played.skipped = true;

    const auto outcome = outcomeOf(
        [&] { service.fetchOnDemandUrlForTrack(track, &played, trackWith("5003"), AudioFormatType::MP3_128, album); },
        kNotifyOnDemandUrlSuccess);
    EXPECT_THAT(lastTarget().toStdString(),
        StartsWith(QString("/wsv1/getodmedia?tid=5002&tid2=5003&tt=tok&plid=" + DrovellMiscUtil::urlEncode(album->uri())
            + "&format=MP3_128&last=5001&")
                       .toStdString()));
    EXPECT_THAT(lastTarget().toStdString(), HasSubstr("&end=Skip&"));
    EXPECT_THAT(lastTarget().toStdString(), HasSubstr("&conntype="));
    EXPECT_EQ(trackIn(outcome)->tid, "5002");
    EXPECT_EQ(trackIn(outcome, "onDeckTrack")->tid, "5003");
    EXPECT_FALSE(trackIn(outcome)->contentList.empty());

    // The first id that is not empty names the track: the first row has empty tid and pid, so
    // songid=9 is sent. The next track follows the same rule with tid2 or pid2, and is left out if
    // all its ids are empty. A playlist adds its uri as plid with the slashes encoded, while a
    // station adds nothing.
    const struct {
        std::shared_ptr<RQTrack> track, next;
        std::shared_ptr<RQPlayable> context;
        QString query;
    } identities[] = {
        {trackWith("", "", "9"), nullptr, RQStation::stationFromSid("stations/1/2"), "?songid=9&format=AACv1_64"},
        {trackWith(nullptr, "4"), trackWith("", "", ""), RQPlaylist::playlistFromUri("playlists/1/3"),
            "?pid=4&plid=playlists%2F1%2F3&format=AACv1_64"},
        {trackWith(nullptr), trackWith(nullptr, "8"), nullptr, "?pid2=8&format=AACv1_64"},
    };
    for (const auto& c : identities) {
        newsroom.serve(kOnDemand,
            {"<Response status='ok'><GetMedia><Track tid='1'><URL>http://a/1</URL></Track>"
             "</GetMedia></Response>"});
        const auto answered = outcomeOf(
            [&] { service.fetchOnDemandUrlForTrack(c.track, nullptr, c.next, AudioFormatType::AACv1_64, c.context); },
            kNotifyOnDemandUrlSuccess);
        EXPECT_THAT(lastTarget().toStdString(), StartsWith((kOnDemand + c.query + "&site=").toStdString()));
        // The answer names only tid 1, so the songId must have come from the track that was asked
        // for.
        EXPECT_EQ(trackIn(answered)->songId, c.track->songId);
        // The answer describes one track, so there is no onDeckTrack, not even in the rows that
        // passed a next track.
        EXPECT_EQ(answered.userInfo.keys(), QStringList{"track"});
    }
}

TEST_F(Media, ATrackWithoutAudioFallsBackOnceToTheCommonFormat)
{
    const auto track = trackWith("1");
    // The format is captured by value because the returned function outlives this parameter; track
    // lives as long as the test and can be captured by reference.
    const auto ask = [&](AudioFormatType format) {
        return [&, format] { service.fetchOnDemandUrlForTrack(track, nullptr, nullptr, format, nullptr); };
    };
    // Three ways of having no audio in an answer that is otherwise ok: a fid of -1 in spite of an
    // address, a track without an address, and no track.
    for (const char* silent : {"<Track tid='1' fid='-1'><URL>http://a/1</URL></Track>", "<Track tid='1'/>", ""}) {
        SCOPED_TRACE(silent);
        newsroom.serve(kOnDemand, {"<Response status='ok'><GetMedia>" + QByteArray(silent) + "</GetMedia></Response>"});
        for (const auto format : {AudioFormatType::AACv1_64, AudioFormatType::MP3_128, AudioFormatType::MP3_320}) {
            newsroom.clearRequests();
            const test::NotificationLog failures(kNotifyOnDemandUrlFailure);
            EXPECT_TRUE(outcomeOf(ask(format), kNotifyOnDemandUrlFailure).userInfo.isEmpty());
            test::settle();
            EXPECT_EQ(failures.count(), 1);
            const auto requests = newsroom.requests();
            // Only AACv1_64 is asked again, as MP3_128, which makes two requests. MP3_128 is the
            // fallback itself and MP3_320 has none, so both stop after one, and the failure is
            // announced once in each case.
            ASSERT_EQ(requests.size(), format == AudioFormatType::AACv1_64 ? 2 : 1);
            EXPECT_EQ(requests.last().query["format"], format == AudioFormatType::MP3_320 ? "MP3_320" : "MP3_128");
        }
    }

    // The code is an HTTP status or the number of a connection error. An answer that arrived but
    // was refused or cannot be parsed gives no code, so the 7 in the third row is not passed on.
    // An error status wins over a body that says ok.
    const std::pair<newsroom::Fault, QVariantMap> failures[] = {
        {{.status = 404}, {{"code", 404}}},
        {{.status = 500, .body = "<Response status='ok'/>"}, {{"code", 500}}},
        {{.body = "<Response status='fail' code='7'/>"}, {}},
        {{.body = "<Response"}, {}},
        {{.cutAfter = 3}, {{"code", http::ConnectionLost}}},
    };
    for (const auto& [fault, userInfo] : failures) {
        newsroom.setFault(kOnDemand, fault);
        EXPECT_EQ(outcomeOf(ask(AudioFormatType::MP3_128), kNotifyOnDemandUrlFailure).userInfo, userInfo);
        newsroom.clearFaults();
    }
}

TEST_F(Media, APlaylistFileBecomesTheRenditionsOfItsEntries)
{
    const QString file = newsroom.address() + "/files/news.pls";
    const auto track = trackWith("1");
    const auto rendition = [&](const QString& url, const char* container) {
        auto content = make<RQTrackContent>();
        content->url = url;
        content->container = container;
        content->format = "MP3_128";
        track->contentList.push_back(content);
        return content;
    };
    // A rendition is filled only if both its address and its container match: the second differs
    // in address, the third has the address but is no PLS.
    const auto pls = rendition(file, "PLS"), other = rendition(file + "?2", "PLS"), plain = rendition(file, "NONE");

    // File2 has no value and is skipped, which leaves two entries. File1 is split at its first
    // equals sign only, so the x=y in its address survives, and lines may end with or without a
    // carriage return.
    newsroom.serve(
        "/files/news.pls", {"[playlist]\r\nFile1=http://a/1?x=y\r\nTitle1=One\r\nFile2\r\nFile3=http://a/3\n"});
    const auto outcome = outcomeOf([&] { service.fetchPlsForTrack(track, file); }, kNotifyPlsSuccess);
    EXPECT_EQ(outcome.userInfo["_url"], file);
    EXPECT_EQ(outcome.userInfo["_track"].value<std::shared_ptr<RQTrack>>(), track);
    ASSERT_EQ(pls->contentList.size(), 2u);
    EXPECT_EQ(pls->contentList[0]->url, "http://a/1?x=y");
    EXPECT_EQ(pls->contentList[1]->url, "http://a/3");
    // An entry is a plain stream and no longer a list, but it keeps the format of the rendition it
    // came from.
    EXPECT_EQ(pls->contentList[1]->container, "NONE");
    EXPECT_EQ(pls->contentList[1]->format, "MP3_128");
    EXPECT_TRUE(other->contentList.empty() && plain->contentList.empty());
    EXPECT_EQ(lastRequest().header("Drovell-Authorization"), "");

    for (const newsroom::Fault& fault : {newsroom::Fault{.status = 404}, {.cutAfter = 3}}) {
        newsroom.setFault("/files/*", fault);
        EXPECT_EQ(
            outcomeOf([&] { service.fetchPlsForTrack(track, file); }, kNotifyPlsFailure).userInfo, outcome.userInfo);
        newsroom.clearFaults();
    }
}

TEST_F(Media, FavouriteSongsAreReadAwayFromTheMainThread)
{
    const QString path = "/wsv1/favorites/*";
    newsroom.serve(path,
        {"<Favorites><add><song tid='1'/><song tid='2'/></add><remove><song tid='3'/></remove>"
         "</Favorites>"});
    const auto changes = outcomeOf([&] { service.fetchFavoriteSongsSinceDate("Thu, 02 Jan 2014 03:04:05 UTC"); },
        kNotifyFetchFavoriteSongsSuccess);
    EXPECT_EQ(lastTarget(), "/wsv1/favorites/" + account());
    EXPECT_EQ(lastRequest().header("If-Modified-Since"), "Thu, 02 Jan 2014 03:04:05 UTC");
    EXPECT_EQ(changes.userInfo["add"].value<ListOf<RQTrack>>().size(), 2u);
    EXPECT_EQ(changes.userInfo["remove"].value<ListOf<RQTrack>>().at(0)->tid, "3");

    outcomeOf([&] { service.fetchFavoriteSongsSinceDate({}); }, kNotifyFetchFavoriteSongsSuccess);
    // Without a date the header is left out, so the whole list is asked for.
    EXPECT_EQ(lastRequest().header("If-Modified-Since"), "");
    const newsroom::Fault faults[]
        = {{.status = 500, .body = "<Favorites/>"}, {.body = "<Favorites>"}, {.cutAfter = 3}};
    for (const auto& fault : faults) {
        newsroom.setFault(path, fault);
        outcomeOf([&] { service.fetchFavoriteSongsSinceDate({}); }, kNotifyFetchFavoriteSongsFailure);
        newsroom.clearFaults();
    }
}

TEST_F(Media, PreviewsAreIdentifiedByTheirItem)
{
    auto album = make<RQAlbum>();
    album->albumId = "7";
    const auto station = RQStation::stationFromSid("stations/1/2");
    // Holds the call, its target and the id that ends the notification's name. A track known by
    // its songId alone is asked for under songs and has no tid, so its name ends right after the
    // colon.
    const std::tuple<std::function<void()>, QString, QString> calls[] = {
        {[&] { service.fetchPreviewForTrack(trackWith("5")); }, "/clip/tracks/5/ringbackTones", "5"},
        {[&] { service.fetchPreviewForTrack(trackWith(nullptr, nullptr, "6")); }, "/clip/songs/6/ringbackTones", ""},
        {[&] { service.fetchPreviewForAlbum(album, 3); }, "/clip/albums/7/ringbackTones", "7"},
        {[&] { service.fetchPreviewForStation(station, 3); }, "/clip/stations/1/2/ringbackTones", "stations/1/2"},
    };
    for (const auto& [call, target, id] : calls) {
        newsroom.serve("/clip/*", {"<r><clips><clip/><clip/></clips></r>"});
        const auto clips = outcomeOf(call, kNotifyFetchPreviewSuccess + QString(':') + id);
        EXPECT_EQ(clips.userInfo["tracks"].value<ListOf<RQTrack>>().size(), 2u);
        EXPECT_EQ(lastTarget(), target);
        EXPECT_EQ(lastRequest().header("Drovell-Authorization"), "");

        for (const newsroom::Fault& fault : {newsroom::Fault{.body = "<r><clips/></r>"}, {.cutAfter = 3}}) {
            newsroom.setFault("/clip/*", fault);
            // A list without clips counts as a failure, and the failure names no object.
            EXPECT_FALSE(outcomeOf(call, kNotifyFetchPreviewFailure).object);
            newsroom.clearFaults();
        }
    }
}

} // namespace
} // namespace vzt::radio
