/*
 * Runs the play manager against a live stream and against ad slots, then checks both what plays
 * and which requests the newsroom service received. Each test starts a station, waits for a track
 * id to become current and reads the request log, where pauses, resumes, impressions and session
 * calls show up. The ad tests cover a slot filled by a fetched ad, an ad that the service sends as
 * a track, and a slot whose fetch fails.
 */
#include "radio/catalogue/ads/VastAudioAd.h"
#include "radio/playback/players/LiveStreamTrackPlayer.h"
#include "radio/playback/players/TritonAdTrackPlayer.h"
#include "tests/radio/playback/PlaybackFixture.h"
#include "tools/newsroom/radio/RadioDesk.h"

namespace vzt::radio {
namespace {

using LiveAndAds = PlaybackFixture;

TEST_F(LiveAndAds, TheLiveStationStreamsAndTheServiceHearsOfPauses)
{
    manager.playObject(station(newsroom::radio::kLiveStationId));
    ASSERT_TRUE(waitUntil([&] { return currentTid() == "6001" && manager.isPlaying(); }));
    EXPECT_TRUE(std::dynamic_pointer_cast<LiveStreamTrackPlayer>(pattern()->currentTrackPlayer()));
    EXPECT_FALSE(pattern()->onDeckTrackPlayer()) << "a stream does not follow itself";
    EXPECT_FALSE(manager.canSkip());
    ASSERT_TRUE(sound.waitFor(1s));
    EXPECT_GT(sound.peak(), 0.05);
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/event/resume"));

    // A skip has no effect on the stream: 6001 stays current, and the last check of the test still
    // finds a single session request.
    manager.skip();
    EXPECT_EQ(currentTid(), "6001");
    manager.pause();
    ASSERT_TRUE(newsroom.waitForRequests("/wsv1/event/pause"));
    EXPECT_FALSE(manager.isPlaying());
    // Starting the stream has already sent a resume, so the count is taken here and only one
    // request more proves that the second play was reported.
    const auto resumes = newsroom.requests("/wsv1/event/resume").size();
    manager.play();
    ASSERT_TRUE(waitUntil([&] { return manager.isPlaying(); }));
    EXPECT_TRUE(newsroom.waitForRequests("/wsv1/event/resume", int(resumes) + 1));
    EXPECT_EQ(newsroom.requests(kNext).size(), 1);
}

TEST_F(LiveAndAds, AnAdFillsItsSlotAndReportsItsImpression)
{
    manager.playObject(station(newsroom::radio::kEveningStationId));
    ASSERT_TRUE(waitUntilPlaying("5001"));
    const auto slot = std::dynamic_pointer_cast<TritonAdTrackPlayer>(pattern()->onDeckTrackPlayer());
    ASSERT_TRUE(slot);
    ASSERT_TRUE(waitUntil([&] { return slot->ad() != nullptr; })) << "fetched ahead";
    EXPECT_EQ(slot->track()->impTracking, slot->ad()->impressionUrls);
    EXPECT_TRUE(newsroom.requests(newsroom::radio::kImpressionPath).isEmpty()) << "not before it plays";

    nearTheEnd();
    ASSERT_TRUE(waitUntilPlaying("9002"));
    EXPECT_EQ(slot->ad()->adTitle, "Lantern Coffee");
    EXPECT_FALSE(manager.canSkip());
    ASSERT_TRUE(newsroom.waitForRequests(newsroom::radio::kImpressionPath));
    ASSERT_TRUE(waitUntilPlaying("5004", 10s)) << "the three-second ad ends by itself";
    EXPECT_EQ(newsroom.requests(newsroom::radio::kImpressionPath).size(), 1);
    // The ad counts as a track of the session, so the request that follows it names 9002 as the
    // last one heard, not 5001.
    EXPECT_EQ(queryOf(kNext)["last"], "9002");
}

TEST_F(LiveAndAds, TheServicesOwnAdReportsItsImpressionAndCannotBeSkipped)
{
    manager.playObject(station(newsroom::news::kRadioStationId));
    // Four skips lead to the ad; the check before each of them shows that no bulletin sends an
    // impression.
    for (const char* bulletin : {"5001", "5002", "5003", "5004"}) {
        ASSERT_TRUE(waitUntilPlaying(bulletin));
        EXPECT_TRUE(newsroom.requests(newsroom::radio::kImpressionPath).isEmpty());
        manager.skip();
    }
    ASSERT_TRUE(waitUntilPlaying("9001"));
    ASSERT_TRUE(newsroom.waitForRequests(newsroom::radio::kImpressionPath));
    manager.skip();
    EXPECT_EQ(currentTid(), "9001");
}

TEST_F(LiveAndAds, AnEmptySlotIsPassedOver)
{
    // With the ad fetch failing, 5001 must lead straight to 5004.
    newsroom.setFault("/ondemand/ars", {.status = 404});
    manager.playObject(station(newsroom::radio::kEveningStationId));
    ASSERT_TRUE(waitUntilPlaying("5001"));
    nearTheEnd();
    ASSERT_TRUE(waitUntilPlaying("5004"));
    EXPECT_TRUE(newsroom.requests(newsroom::radio::kImpressionPath).isEmpty());
}

} // namespace
} // namespace vzt::radio
