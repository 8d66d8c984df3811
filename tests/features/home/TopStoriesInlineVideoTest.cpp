/*
 * Checks how Top Stories follows, pauses and forgets a video that plays inside one of its rows. A
 * subclass of the page appends a section with a single playing row whenever the page rebuilds its
 * renderers. Each test opens that page, scrolls to the last section and waits for playback, then
 * calls scrollViewDidScroll itself, as that is where the page takes note of the playing row.
 */
#include "content/model/VZTVideo.h"
#include "features/home/top_stories/VZTTopNewsViewController.h"
#include "features/video/VZTVideoController.h"
#include "features/video_index/VZTVideoPlayerItemCell.h"
#include "tests/features/sections/SectionFixture.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

namespace vzt {
namespace {

namespace clips = newsroom::media;

/// Plays its one item's videos in its row, as no feed asks for yet.
class PlayerRowRenderer : public VZTBaseChannelViewRenderer {
public:
    using VZTBaseChannelViewRenderer::VZTBaseChannelViewRenderer;

    int numberOfItems() const override { return 1; }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndex(int index, const RowPlace&) override
    {
        return videoCellForItemAtIndex<VZTVideoPlayerItemCell>(index, host);
    }
    QSizeF sizeForItemAtIndex(int) override
    {
        // Needs a channel with at least one item. The row is 20 points higher than the cell asks
        // for.
        return {VZTVideoPlayerItemCell::itemWidth(), VZTVideoPlayerItemCell::itemHeightForModelItem(*items()[0]) + 20};
    }

    // Weak, so that a row does not keep alive the page that holds it. It is set before the
    // renderer is handed to the page.
    std::weak_ptr<VZTVideoPlayerItemCellDelegate> host;
};

/// Top Stories with a playing row at the end.
class InlineTopStories : public VZTTopNewsViewController {
public:
    using VZTTopNewsViewController::VZTTopNewsViewController;

    // Read each time the renderers are rebuilt, so it has to be set before the page is shown.
    QString clipUrl;

protected:
    void regenerateChannelViewRenderers() override
    {
        // The page's own renderers come first, which puts the extra row in the last section, where
        // the tests look for it.
        VZTTopNewsViewController::regenerateChannelViewRenderers();
        auto video = make<VZTVideo>();
        video->setTitleAttr("Sea wall repairs begin");
        video->setUrl(clipUrl);
        auto item = make<VZTItemModel>();
        item->setVideos({video});
        auto channel = make<VZTChannel>();
        channel->setItems({item});

        VZTRendererList renderers = channelRenderers();
        const auto row = make<PlayerRowRenderer>(channel, collectionView());
        row->host = weak(this);
        appendRenderer(renderers, row);
        // The row was appended to a local copy of the list, so the page knows nothing of it until
        // the copy is set.
        setChannelRenderers(std::move(renderers));
    }
};

class TopStoriesInlineVideoTest : public test::SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        // Ad requests fail, so the waits below see the clip itself.
        newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    }

    std::shared_ptr<InlineTopStories> open()
    {
        const auto page = VZTConfig::current()->topStories();
        auto made = make<test::CountingScreen<InlineTopStories>>(page);
        made->clipUrl = newsroom.address() + clips::kVideos[0].path;
        made->setTitle("Top Stories");
        screen = made;
        show(screen);
        // The match is exact: if the page comes to count another number of answers on opening,
        // this has to follow.
        EXPECT_TRUE(driver.waitUntil([&] { return made->answers == 2; }));
        driver.settle();
        return made;
    }

    /// The last row, once its video plays inline and the screen has seen it do so; null otherwise.
    auto playTheLastRow(InlineTopStories& topStories)
    {
        const int last = list().numberOfSections() - 1;
        // The row must be in view before its cell is asked for; the check below also covers a null
        // cell.
        scrollTo({last, 0});
        auto row = list().cellForItemAtIndexPath<VZTVideoPlayerItemCell>({last, 0});
        EXPECT_TRUE(row && driver.waitUntil([&] { return row->isInlineAndPlaying(); }, 30s)) << "the row plays";
        topStories.scrollViewDidScroll(list());
        EXPECT_EQ(topStories.playingVideo(), row);
        // ASSERT cannot be used in a function that returns a value, so failure is passed on as
        // null and each caller asserts the result.
        return topStories.playingVideo() == row ? row : nullptr;
    }
};

TEST_F(TopStoriesInlineVideoTest, FollowsThePlayingRowAndForgetsItOnASwipe)
{
    const auto topStories = open();
    const int last = list().numberOfSections() - 1;
    const auto row = playTheLastRow(*topStories);
    ASSERT_TRUE(row);

    // A new cell may stand for the same row, so the next scroll looks again.
    list().reloadData();
    driver.settle();
    EXPECT_EQ(topStories->playingVideo(), nullptr);
    const auto again = list().cellForItemAtIndexPath<VZTVideoPlayerItemCell>({last, 0});
    ASSERT_TRUE(again);
    ASSERT_TRUE(driver.waitUntil([&] { return again->isInlineAndPlaying(); }, 30s));
    topStories->scrollViewDidScroll(list());
    EXPECT_EQ(topStories->playingVideo(), again);

    // Gives the page a current player to forget; without it the check for none below could pass
    // with nothing done.
    topStories->setCurrentPlayer(again->getVZTVideoController());
    topStories->finishedTransitioningToNextOrPreviousViewController();
    EXPECT_EQ(topStories->playingVideo(), nullptr);
    EXPECT_FALSE(topStories->currentPlayer());
    EXPECT_FALSE(again->isInlineAndPlaying());
}

TEST_F(TopStoriesInlineVideoTest, PausesTheRowThatHasLeftTheScreen)
{
    const auto topStories = open();
    const auto row = playTheLastRow(*topStories);
    ASSERT_TRUE(row);

    // Out of view, without a new cell in between: past the end of the list.
    list().setContentOffset({0, list().contentSize().height() + 2000}, false);
    driver.settle();
    topStories->scrollViewDidScroll(list());
    EXPECT_FALSE(row->isInlineAndPlaying());
    // Scrolling away pauses the row but the page still remembers it, whereas a swipe to another
    // page clears it.
    EXPECT_EQ(topStories->playingVideo(), row);
}

} // namespace
} // namespace vzt
