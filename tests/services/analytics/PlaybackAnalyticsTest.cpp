/*
 * Follows video playback as two measuring services see it, through the events that reach a test
 * server. The streaming tag is driven by direct calls and keeps its state in a shared instance,
 * which decides whether a call sends anything. The quality client first needs its configuration
 * and then watches a real player on a real file, so that test waits for each stage before it goes
 * on.
 */
#include "clients/quality/MediaQualityClient.h"
#include "content/model/VZTVideo.h"
#include "platform/media/MoviePlayer.h"
#include "services/analytics/VZTAkamaiAnalytics.h"
#include "services/analytics/VZTStreamingTagManager.h"
#include "tests/support/newsroom/TestNewsroom.h"
#include "tools/newsroom/media/Media.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

using namespace newsroom::services;

TEST(StreamingTag, FollowsAVideoThroughItsPreRollAndGivesWayToTheNext)
{
    using Tags = VZTStreamingTagManager;
    test::TestNewsroom server;
    const auto first = make<VZTVideo>();
    const auto second = make<VZTVideo>();
    Tags::trackPlayAdForCurrentVideo(first);
    // An advertisement is playing, so stopping the content has no effect.
    Tags::trackStopContent();
    EXPECT_EQ(Tags::sharedInstance().state(), Tags::State::AdPlaying);
    Tags::trackStopAd();
    // The advertisement has been stopped already, and this adds no second stop.
    Tags::trackStopAll();
    EXPECT_EQ(Tags::sharedInstance().state(), Tags::State::AdStopped);
    Tags::trackPlayContentWithContentAssetID(7, first);
    // Playing another video stops the first one without being asked, which is the second "first
    // stop" below, and then starts a tag of its own.
    Tags::trackPlayContentWithContentAssetID(8, second);
    EXPECT_FALSE(Tags::isStopped());

    ASSERT_TRUE(server.waitForRequests(kAudiencePath));
    const QList<QJsonObject> sent = events(server, kAudiencePath);
    QStringList story;
    for (const QJsonObject& event : sent) {
        // Tags are named by comparison with the first event's. A stop has no media type or asset,
        // and trimming removes the blanks they leave.
        story << QString("%1 %2 %3 %4")
                     .arg(event["tag"] == sent.first()["tag"] ? "first" : "second", event["type"].toString(),
                         event["mediaType"].toVariant().toString(), event["labels"]["ns_st_ci"].toString())
                     .trimmed();
    }
    EXPECT_EQ(story,
        QStringList({"first playAdvertisement 211 0", "first stop", "first playContent 112 7", "first stop",
            "second playContent 112 8"}));
}

TEST(MediaQuality, ReportsARealPlaybackWithItsDimensions)
{
    test::TestNewsroom server;
    VZTAkamaiAnalytics::setConfigURL(server.url(kQualityConfigPath));
    VZTAkamaiAnalytics::setViewerId("viewer");
    // The client turns on once its configuration has arrived, and the player should not be
    // attached before that.
    ASSERT_TRUE(test::waitUntil([] { return MediaQualityClient::shared().isOn(); }));

    const auto video = make<VZTVideo>();
    video->setUrl(server.address() + newsroom::media::kPreRoll.path);
    const auto player = make<media::MoviePlayer>(Url(video->url()));
    VZTAkamaiAnalytics::setCustomDataFromVideo(*video, player);
    player->play();
    // The failure has to come after the reported start, so that there is a playback to end.
    ASSERT_TRUE(test::waitUntil([&] { return !events(server, kQualityPath, "start").isEmpty(); }));
    VZTAkamaiAnalytics::playbackFailed("Broken");
    // The failure has ended the playback, so completing it must not send a second end or lose the
    // error.
    VZTAkamaiAnalytics::playbackCompleted();
    ASSERT_TRUE(server.waitForRequests(kQualityPath, 2));

    const QList<QJsonObject> ends = events(server, kQualityPath, "end");
    ASSERT_EQ(ends.size(), 1);
    EXPECT_EQ(ends.first()["error"].toString(), "Broken");
    EXPECT_EQ(ends.first()["viewer"].toString(), "viewer");
    const QVariantMap dimensions = ends.first()["dimensions"].toObject().toVariantMap();
    // The length comes from the file being played, hence the tolerance.
    EXPECT_NEAR(dimensions["contentLength"].toDouble(), 3, 0.3);
    EXPECT_EQ(dimensions["deliveryType"], "O");
    EXPECT_EQ(dimensions["source"], video->url());
}

} // namespace
} // namespace vzt
