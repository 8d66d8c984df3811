/*
 * Plays albums, playlists and artists chosen by the listener and checks the order of tracks
 * through the media requests they cause. An album or playlist asks for audio by track id and
 * leaves no current station, while an artist goes through the station builder and does become one.
 * Faults set on the media path show when a track is passed over and when the same track is asked
 * for again.
 */
#include "radio/catalogue/items/RQAlbum.h"
#include "radio/catalogue/items/RQArtist.h"
#include "radio/catalogue/items/RQPlaylist.h"
#include "radio/playback/patterns/OnDemandTrackPattern.h"
#include "tests/radio/playback/PlaybackFixture.h"
#include "tools/newsroom/radio/Programme.h"

namespace vzt::radio {
namespace {

constexpr char kMedia[] = "/wsv1/getodmedia";

class OnDemandPlayback : public PlaybackFixture {
protected:
    static std::shared_ptr<RQAlbum> album()
    {
        const auto album = make<RQAlbum>();
        album->albumId = newsroom::radio::kAlbumId;
        return album;
    }
};

TEST_F(OnDemandPlayback, AnAlbumPlaysInOrderFromItsStartAndGoesBack)
{
    const test::NotificationLog stopped(kNotifyPlayerStopped);
    // The start index counts from zero: 2 picks the third track, 5003, which leaves 5004 as the
    // only one after it.
    manager.playObject(album(), 2);
    ASSERT_TRUE(waitUntilPlaying("5003"));
    EXPECT_FALSE(manager.theCurrentStation());
    EXPECT_EQ(queryOf(kMedia)["tid"], "5003");
    EXPECT_EQ(queryOf(kMedia)["tid2"], "5004");
    EXPECT_EQ(pattern()->onDeckTrackPlayer()->track()->tid, "5004");

    nearTheEnd();
    ASSERT_TRUE(waitUntilPlaying("5004"));
    EXPECT_EQ(queryOf(kMedia)["tid"], "5004");
    EXPECT_FALSE(queryOf(kMedia).contains("tid2")) << "the last track";

    manager.previous();
    ASSERT_TRUE(waitUntilPlaying("5003"));

    manager.skip();
    ASSERT_TRUE(waitUntilPlaying("5004"));
    nearTheEnd();
    // Nothing follows 5004, so running out of tracks must stop the player and close the session,
    // with no request for a further track.
    ASSERT_TRUE(stopped.waitFor()) << "the album has ended";
    EXPECT_FALSE(manager.isPlaying());
    ASSERT_TRUE(newsroom.waitForRequests(kStop));
    EXPECT_EQ(queryOf(kStop)["last"], "5004");
}

TEST_F(OnDemandPlayback, APlaylistFetchesItsSongsThenPlaysThem)
{
    const auto playlist
        = RQPlaylist::playlistFromUri("playlists/" + account() + '/' + newsroom::radio::kPlaylistNumber);
    manager.playObject(playlist);
    ASSERT_TRUE(waitUntilPlaying("5001"));
    EXPECT_EQ(manager.getCurrentPlayable(), playlist);
    EXPECT_EQ(queryOf(kMedia)["plid"], playlist->uri);

    manager.shuffle();
    const auto onDemand = std::dynamic_pointer_cast<OnDemandTrackPattern>(pattern());
    ASSERT_TRUE(onDemand);
    ASSERT_TRUE(waitUntil([&] { return pattern()->onDeckTrackPlayer() != nullptr; }));
    // The shuffled order can't be known beforehand, so the track on deck is compared with the
    // second entry of the pattern's own list; the current track holds the first.
    EXPECT_EQ(pattern()->onDeckTrackPlayer()->track()->tid, onDemand->tracks()[1]->tid);
    EXPECT_EQ(currentTid(), "5001") << "the current track goes on";
}

TEST_F(OnDemandPlayback, ATrackWithoutAudioIsPassedOverAndTheNetworkIsRetried)
{
    // Only the first media request fails, which costs the album 5001 and lets it go on with 5002.
    newsroom.setFault(kMedia, {.status = 404, .times = 1});
    manager.playObject(album());
    ASSERT_TRUE(waitUntilPlaying("5002"));
    manager.stop();

    // Clearing the log makes the count below start at zero: two requests cut off plus the one that
    // succeeds give 3, and the track is still 5001.
    newsroom.clearRequests();
    newsroom.setFault(kMedia, {.cutAfter = 0, .times = 2});
    manager.playObject(album());
    ASSERT_TRUE(waitUntilPlaying("5001"));
    EXPECT_EQ(newsroom.requests(kMedia).size(), 3);
}

TEST_F(OnDemandPlayback, AnArtistPlaysAsTheStationBuiltOnIt)
{
    const auto artist = make<RQArtist>(newsroom::radio::kArtistId, newsroom::radio::kArtistName);
    // This flag is what sets the playable artist apart from the one below, which leaves it unset.
    artist->basicRadio = "1";
    manager.playObject(artist);
    ASSERT_TRUE(waitUntilPlaying("5001"));
    ASSERT_TRUE(manager.theCurrentStation());
    EXPECT_EQ(queryOf("/wsv1/stationbuilder")["artistid"], newsroom::radio::kArtistId);

    const auto unlicensed = make<RQArtist>(QString("999"), QString("Nobody"));
    manager.playObject(unlicensed);
    EXPECT_TRUE(manager.theCurrentStation()) << "what cannot play leaves the station playing";
}

} // namespace
} // namespace vzt::radio
