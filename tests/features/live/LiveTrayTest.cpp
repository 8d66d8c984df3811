#include "features/live/VZTPersistentLiveAudioView.h"
#include "features/live/VZTPersistentLiveCollectionViewController.h"
#include "features/live/VZTPersistentLiveVideoCell.h"
#include "features/live/VZTPersistentLiveVideoController.h"
#include "features/live/VZTPersistentLiveViewController.h"
#include "kit/screens/VZTViewController.h"
#include "platform/foundation/Clock.h"
#include "platform/media/MoviePlayer.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/lists/CollectionView.h"
#include "services/alerts/AlertHooks.h"
#include "services/alerts/VZTBreakingNewsAgent.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vzt {
namespace {

using drive::kDone;
using State = LiveTray::State;
namespace news = newsroom::news;

class LiveTrayTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        connectAlertsToContent();
        ScreenFixture::SetUp();
        LiveTray::install(tray);
        show(make<VZTViewController>());
        tray->setupFramesAndRecognizersForPersistentVideoExperience();
        tray->restorePersistentVideoWhenDismissingPrimaryNav();
    }

    /// Has the breaking-news agent poll now, rather than on its timer.
    void poll()
    {
        const test::NotificationLog received(VZTDidReceiveAlertNotification);
        VZTBreakingNewsAgent::sharedInstance()->pollBreakingNewsFeed();
        ASSERT_TRUE(received.waitFor());
        window.advance(0s);
    }

    /// A live list of our own, in the order given.
    void serveLiveList(const std::vector<news::KnownItem>& entries)
    {
        QJsonArray items;
        for (const auto& entry : entries) {
            const QJsonObject video{{"url", newsroom.address() + newsroom::media::kLiveVideo},
                {"thumbnail", newsroom.address() + "/pictures/woods/640x360.jpg"}};
            items.append(QJsonObject{{"guid", QJsonObject{{"pcdata", entry.id}}}, {"title", entry.headline},
                {"vztn:contentType", "video-live"}, {"vztn:videos", QJsonArray{QJsonObject{{"vztn:video", video}}}}});
        }
        const QJsonObject feed{{"channels", QJsonArray{QJsonObject{{"title", "Live Video"}, {"items", items}}}}};
        newsroom.serve(news::kAlertsPath,
            {.body = QJsonDocument(feed).toJson(QJsonDocument::Compact), .contentType = "application/json"});
    }

    void withoutAds() { newsroom.setFault(newsroom::kAdServerPath, {.status = 500}); }

    VZTPersistentLiveCollectionViewController& collection() const
    {
        return *tray->persistentLiveCollectionViewController();
    }
    VZTPersistentLiveVideoController& player() const { return *collection().videoController(); }
    bool streamPlays() const
    {
        return player().playerController()->playbackState() == media::MoviePlayer::PlaybackState::Playing;
    }
    [[nodiscard]] bool plays(qint64 guid)
    {
        return driver.waitUntil([&] { return streamPlays() && collection().guidToPlayNext() == guid; }, 30s);
    }
    /// Where the screens below the tray begin.
    qreal screenTop() const { return navigation->view()->convertPointToView({}, nullptr).y(); }

    std::shared_ptr<VZTPersistentLiveViewController> tray = VZTPersistentLiveViewController::sharedInstance();
};

TEST_F(LiveTrayTest, DraggingDownInsetsTheScreensAndPlaysTheStreamThatGoesOnInTheAudioStrip)
{
    poll();
    window.saveScreenshot("live-closed");
    EXPECT_EQ(tray->container()->frame(), QRectF(0, -110, 375, 130));
    const qreal closedTop = screenTop();

    ASSERT_EQ(driver.drag({187, 30}, {187, 250}), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !tray->container()->isAnimating(); }));
    EXPECT_EQ(tray->trayState(), State::Video);
    EXPECT_EQ(tray->container()->frame(), QRectF(0, 0, 375, 130));
    EXPECT_EQ(screenTop(), closedTop + 110);
    ASSERT_TRUE(plays(news::kLiveEvent.id));
    EXPECT_TRUE(driver.sees(news::kLiveEvent.headline));
    window.saveScreenshot("live-video");

    ASSERT_EQ(driver.run("tap 90 100\n tap 'Listen only'"), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !tray->container()->isAnimating(); }));
    EXPECT_EQ(tray->trayState(), State::Audio);
    EXPECT_EQ(screenTop(), closedTop + 33);
    EXPECT_EQ(tray->audioContainer()->liveIndicatorLabel()->text(), "LIVE");
    EXPECT_EQ(tray->audioContainer()->titleLabel()->text(), news::kLiveEvent.headline);
    driver.sleep(1s);
    EXPECT_TRUE(streamPlays());
    window.saveScreenshot("live-audio");

    // A tap on the strip opens the pictures again, and a drag upwards closes the tray and stops the sound.
    ASSERT_EQ(driver.tap(QPointF(187, 40)), kDone);
    ASSERT_TRUE(
        driver.waitUntil([&] { return tray->trayState() == State::Video && !tray->container()->isAnimating(); }));
    EXPECT_TRUE(streamPlays());
    ASSERT_EQ(driver.drag({187, 125}, {187, 5}, 150ms), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !streamPlays(); }));
    EXPECT_EQ(tray->trayState(), State::Closed);
    EXPECT_EQ(screenTop(), closedTop);
}

} // namespace
} // namespace vzt
