/*
 * Puts the row that plays video inline into a window of its own, with no list around it, and
 * checks its size, its queue and what it passes to its delegate. itemWith() makes an item from
 * titles, and put() configures a cell with it: the first title plays and the rest wait in the
 * queue. The cell and its player each give a queue, and the tests expect both in the same order
 * after a change. Playback starts asynchronously, so tests that reorder the queue wait on plays()
 * first.
 */
#include "content/model/VZTItemModel.h"
#include "content/model/VZTVideo.h"
#include "features/video/VZTVideoController.h"
#include "features/video/VZTVideoView.h"
#include "features/video/captions/VZTCaptionedMoviePlayer.h"
#include "features/video_index/VZTVideoPlayerItemCell.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Screen.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

namespace vzt {
namespace {

using testing::ElementsAre;
namespace clips = newsroom::media;

// Remembers the last video shared and the last one followed, by pointer. Until something is
// followed, asking about null gives true, so the test follows a video before it asks.
struct Host : VZTVideoPlayerItemCellDelegate {
    void shareVideo(const std::shared_ptr<VZTVideo>& video) override { shared = video; }
    void followVideo(const std::shared_ptr<VZTVideo>& video) override { followed = video; }
    bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) override { return video == followed; }

    std::shared_ptr<VZTVideo> shared;
    std::shared_ptr<VZTVideo> followed;
};

class VideoPlayerItemCellTest : public test::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // With the ad server failing, the tests can wait for the clips themselves. The newsroom is
        // the fixture's, so this follows the base SetUp().
        newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    }

    std::shared_ptr<VZTItemModel> itemWith(const QStringList& titles)
    {
        VZTVideoList videos;
        for (int index = 0; index < titles.size(); ++index) {
            auto video = make<VZTVideo>();
            video->setTitleAttr(titles[index]);
            // The clips repeat when there are more titles than clips, so videos are told apart by
            // title and not by address.
            video->setUrl(newsroom.address() + clips::kVideos[index % clips::kVideos.size()].path);
            videos.push_back(video);
        }
        const auto item = make<VZTItemModel>();
        item->setVideos(videos);
        return item;
    }

    void put(const std::shared_ptr<VZTItemModel>& item)
    {
        cell = make<VZTVideoPlayerItemCell>();
        cell->setDelegate(host);
        cell->configureWithItem(item);
        // The queue starts 10 below the movie, so the extra 20 leaves 10 above it and 10 beneath
        // it.
        const qreal height = VZTVideoPlayerItemCell::itemHeightForModelItem(*item) + 20;
        cell->setFrame({20, 20, VZTVideoPlayerItemCell::itemWidth(), height});
        window->add(QRectF(0, 0, 375, 667))->addSubview(cell);
        driver.settle();
    }

    VZTVideoController& player() const { return *cell->getVZTVideoController(); }

    static QStringList titlesOf(const VZTVideoList& videos)
    {
        QStringList titles;
        for (const auto& video : videos)
            titles << video->titleAttr();
        return titles;
    }
    QStringList queue() const { return titlesOf(cell->queuedVideos()); }
    QStringList playersQueue() const { return titlesOf(player().videoQueueController()->videos()); }
    std::shared_ptr<VZTQueuedVideoCell> row(int index) const
    {
        return cell->queuedVideosCollectionView()->cellForItemAtIndexPath<VZTQueuedVideoCell>({0, index});
    }

    // Both conditions are needed: a video may be current before it plays, and right after a change
    // the one playing may still be the last.
    [[nodiscard]] bool plays(const QString& title)
    {
        return driver.waitUntil(
            [&] {
                const auto current = player().currentVideo();
                return player().view()->isCurrentlyPlayingVideo() && current && current->titleAttr() == title;
            },
            30s);
    }

    std::shared_ptr<Host> host = std::make_shared<Host>();
    std::shared_ptr<VZTVideoPlayerItemCell> cell;
};

TEST_F(VideoPlayerItemCellTest, TheRowGrowsWithTheQueueUnderThePlayer)
{
    const qreal width = ui::screen::width() - 40;
    // Goes through float to match the cell's own rounding, since the heights are compared exactly.
    // On a screen 375 wide the row is 335, the movie about 188.4, and three queued videos at 40
    // each make about 308.4.
    const qreal movie = float(double(width) / 1.778);
    EXPECT_EQ(VZTVideoPlayerItemCell::itemWidth(), width);
    for (const auto& [titles, queued] :
        std::vector<std::pair<QStringList, int>>{{{"P"}, 0}, {{"P", "A", "B", "C"}, 3}}) {
        const auto item = itemWith(titles);
        EXPECT_EQ(VZTVideoPlayerItemCell::itemHeightForModelItem(*item), movie + 40 * queued);
        put(item);
        EXPECT_EQ(cell->queuedVideosCollectionView()->frame(), QRectF(0, movie + 10, width, 40 * queued));
        EXPECT_EQ(cell->queuedVideos().size(), size_t(queued));
        EXPECT_EQ(player().playerView()->width(), width);
        // put() hangs a new cell in the window each time, so the first one is taken out before the
        // next round.
        cell->removeFromSuperview();
    }
}

TEST_F(VideoPlayerItemCellTest, ATappedVideoPlaysAtOnceAndTheOneThatPlayedGoesLast)
{
    put(itemWith({"P", "A", "B", "C"}));
    ASSERT_TRUE(plays("P"));
    EXPECT_TRUE(cell->isInlineAndPlaying());
    EXPECT_THAT(queue(), ElementsAre("A", "B", "C"));
    window.saveScreenshot("inline-player");

    // Row 1 is B. It leaves the queue A, B, C to play, and P, which it interrupted, joins at the
    // end: A, C, P.
    ASSERT_TRUE(row(1));
    window.tap(*row(1));
    ASSERT_TRUE(plays("B"));
    EXPECT_THAT(queue(), ElementsAre("A", "C", "P"));
    EXPECT_THAT(playersQueue(), ElementsAre("A", "C", "P"));
    EXPECT_EQ(row(2)->titleLabel()->text(), "P");

    cell->pauseVideoInBackground();
    EXPECT_FALSE(cell->isInlineAndPlaying());
}

TEST_F(VideoPlayerItemCellTest, AMovedVideoComesNextWithAConfirmation)
{
    put(itemWith({"P", "A", "B", "C"}));
    ASSERT_TRUE(plays("P"));
    // The first row is next already, so it has no button to move it up.
    EXPECT_TRUE(row(0)->moveUpButton()->isHidden());
    // Row 2 is C, which goes to the front while A and B keep their order.
    window.tap(*row(2)->moveUpButton());
    EXPECT_TRUE(driver.sees("Added next in your playlist"));
    EXPECT_THAT(queue(), ElementsAre("C", "A", "B"));
    EXPECT_THAT(playersQueue(), ElementsAre("C", "A", "B"));
    driver.settle();
    EXPECT_TRUE(row(0)->moveUpButton()->isHidden());
    EXPECT_FALSE(row(1)->moveUpButton()->isHidden());
    EXPECT_EQ(row(0)->titleLabel()->text(), "C");
    driver.skip(2s);
    EXPECT_FALSE(driver.sees("Added next in your playlist"));
}

TEST_F(VideoPlayerItemCellTest, AnEndedVideoGoesToTheEndOfTheQueue)
{
    put(itemWith({"P", "A", "B"}));
    ASSERT_TRUE(plays("P"));
    VZTCaptionedMoviePlayer& movie = *player().view()->player();
    driver.skip(2s);
    // Jumps to 1.4 seconds before the end and lets the clip run out, so that the change to A comes
    // from the ending and not from a tap.
    movie.setCurrentPlaybackTime(movie.duration() - 1.4s);
    ASSERT_TRUE(plays("A"));
    EXPECT_THAT(queue(), ElementsAre("B", "P"));
    EXPECT_EQ(row(1)->titleLabel()->text(), "P");

    // A video that is not queued changes nothing.
    cell->willStartPlayingVideo(itemWith({"Elsewhere"})->videos().front());
    EXPECT_THAT(queue(), ElementsAre("B", "P"));
}

TEST_F(VideoPlayerItemCellTest, SharingAndStarringGoToTheHost)
{
    put(itemWith({"P"}));
    // Nothing here waits for playback, so there may be no current video yet. Any video will do,
    // since the host compares pointers only.
    const auto video = player().currentVideo() ? player().currentVideo() : itemWith({"Q"})->videos().front();
    cell->shareVideo(video);
    cell->followVideo(video);
    EXPECT_EQ(host->shared, video);
    EXPECT_TRUE(cell->videoIsFollowed(video));
    EXPECT_FALSE(cell->videoIsFollowed(nullptr));
}

TEST_F(VideoPlayerItemCellTest, ANewItemStopsThePreviousOne)
{
    put(itemWith({"P", "A"}));
    ASSERT_TRUE(plays("P"));
    // Held here because the cell is about to take another item, and the old player must still be
    // there to be asked whether it stopped.
    const auto previous = cell->getVZTVideoController();
    // The same cell is configured again, without put(), as happens when a list reuses a row.
    cell->configureWithItem(itemWith({"Q"}));
    EXPECT_FALSE(previous->isCurrentlyPlayingVideo());
    EXPECT_FALSE(previous->playerView()->superview());
    EXPECT_TRUE(cell->queuedVideos().empty());
    EXPECT_TRUE(plays("Q"));
}

} // namespace
} // namespace vzt
