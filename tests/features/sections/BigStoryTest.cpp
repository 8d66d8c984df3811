/*
 * Tests the page that opens from a big story card, the card's featured form and the grid of tiles
 * for its members. The fixture first goes through the real section to get the story's item, then
 * shows the page with a chosen fault on the members' feed. The page can list members from the
 * item's own metadata before that feed arrives, and the tests look at what a tap or a hold does on
 * either side of its arrival. Pagers are recorded and not judged by their looks.
 */
#include "content/model/VZTChannel.h"
#include "features/sections/big_story/VZTBigStoryBaseImageGridView.h"
#include "features/sections/big_story/VZTBigStoryFeaturedOnBestReadsCell.h"
#include "features/sections/big_story/VZTBigStoryImageAndDataView.h"
#include "features/sections/big_story/VZTBigStoryViewController.h"
#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "platform/ui/controls/Label.h"
#include "tests/features/sections/SectionFixture.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

class BigStoryTest : public test::SectionFixture {
protected:
    /// Taps the card in its section, and shows the page that the pager would, with the members' feed held back.
    void openBigStory(newsroom::Fault fault)
    {
        showSection("local");
        for (const auto& renderer : screen->channelRenderers()) {
            if (renderer->channel()->channelIsBigStory())
                scrollTo({renderer->sectionIndex(), 0});
        }
        saveScreenshot("big-story-card");
        ASSERT_EQ(driver.run(QString("tap '%1'").arg(news::kBigStory.headline)), drive::kDone);
        ASSERT_TRUE(driver.waitUntil([&] { return !pagers->walksets.empty(); }));
        // The recorded pager is the source of the item. The record is then cleared, so that a
        // pager found later was opened from the big story page.
        bigStory = pagers->walksets.front().currentItem;
        pagers->walksets.clear();

        // The fault must be in place before the page is made, since the page asks for this feed
        // when it shows.
        newsroom.setFault(news::feedPath("bridge-story"), fault);
        screen = show(make<VZTBigStoryViewController>(bigStory));
        window.advance(1s);
    }

    QString tapMember(int index) { return QString("tap \"%1\"\n").arg(memberTitle(index)); }
    QString memberTitle(int index) { return bigStory->bigStoryMetadataCollection().at(index)->title(); }

    std::shared_ptr<VZTItemModel> bigStory;
};

TEST_F(BigStoryTest, MemberTappedEarlyOpensWhenTheFeedArrives)
{
    ASSERT_NO_FATAL_FAILURE(openBigStory({.stall = true}));
    EXPECT_EQ(list().numberOfItemsInSection(0), 5);
    scrollTo({0, 1});
    // With the feed held back, the tap gives a loading notice and no pager.
    ASSERT_EQ(driver.run(tapMember(1) + "wait Loading..."), drive::kDone);
    EXPECT_TRUE(pagers->walksets.empty());

    newsroom.clearFaults();
    // The earlier tap is carried out once the feed is in, with no second tap, and the pager starts
    // at the member that was tapped.
    ASSERT_TRUE(driver.waitUntil([&] { return !pagers->walksets.empty(); }));
    ASSERT_EQ(pagers->walksets[0].items.size(), 4u);
    EXPECT_EQ(pagers->walksets[0].currentItem->title(), memberTitle(1));
}

TEST_F(BigStoryTest, MemberThatTheFeedLacksIsUnavailable)
{
    // The body cannot be read as a feed, so the tapped member is never found. The reader gets a
    // message, and the loading notice must go as well.
    ASSERT_NO_FATAL_FAILURE(openBigStory({.body = "not a feed", .delay = 300ms}));
    EXPECT_EQ(
        driver.run(tapMember(0) + "wait 'Story is currently unavailable.'\n tap OK\n gone Loading..."), drive::kDone);
    EXPECT_TRUE(pagers->walksets.empty());
}

TEST_F(BigStoryTest, OnlyWholeItemsHaveAMenu)
{
    ASSERT_NO_FATAL_FAILURE(openBigStory({.stall = true}));
    // Holds a fixed point over the first row, gives the menu a second to open, and reports whether
    // it did.
    const auto holdOpensMenu = [&] {
        window.hold({180, 220});
        window.advance(1s);
        return list().cellForItemAtIndexPath<VZTBasicChannelItemCell>({0, 0})->menuIsShown();
    };
    // The row stands on metadata alone at this point, and a hold must do nothing.
    EXPECT_FALSE(holdOpensMenu());

    // Only the first answer goes through, so that no reload comes under the finger.
    ASSERT_TRUE(newsroom.waitForRequests(news::feedPath("bridge-story")));
    newsroom.release();
    ASSERT_TRUE(driver.waitUntil([&] { return screen->isDataPopulated(); }));
    driver.settle();
    saveScreenshot("big-story-page");
    EXPECT_TRUE(holdOpensMenu());
    saveScreenshot("big-story-menu");
}

TEST_F(BigStoryTest, FeaturedCardIsAsHighAsItsContent)
{
    ASSERT_NO_FATAL_FAILURE(openBigStory({}));
    const auto card = make<VZTBigStoryFeaturedOnBestReadsCell>();
    // The height is worked out for the same width as the frame, 355; another width would wrap the
    // title differently and make the checks below meaningless.
    card->setFrame(QRectF(10, 300, 355, VZTBigStoryFeaturedOnBestReadsCell::heightForItem(bigStory, 355)));
    card->configureForItem(bigStory);
    window.show(card);
    saveScreenshot("big-story-featured");
    EXPECT_FALSE(card->title()->isTruncated());
    EXPECT_LT(card->title()->maxY(), card->height());
    // The grid is two points narrower than the card.
    EXPECT_EQ(card->gridView()->width(), 353);
}

TEST(BigStoryGrid, TilesFollowTheNumberOfMembers)
{
    // Each case gives a number of members and the frames expected in a box 301 wide and 140 high.
    // With three or four, 301 splits into 151 and 150, so the tiles meet without a gap. Seven
    // members still get five tiles: the upper row takes 84 of the 140, and the lower row is 101,
    // 101 and the remaining 99 wide. No members leaves one tile over the whole box.
    const std::pair<size_t, QList<QRectF>> cases[] = {
        {0, {QRectF(0, 0, 301, 140)}},
        {2, {QRectF(0, 0, 150.5, 140), QRectF(150.5, 0, 150.5, 140)}},
        {3, {{0, 0, 151, 140}, {151, 0, 150, 70}, {151, 70, 150, 70}}},
        {4, {{0, 0, 151, 70}, {151, 0, 150, 70}, {0, 70, 151, 70}, {151, 70, 150, 70}}},
        {7, {{0, 0, 151, 84}, {151, 0, 150, 84}, {0, 84, 101, 56}, {101, 84, 101, 56}, {202, 84, 99, 56}}},
    };
    const auto video = make<VZTBigStoryMetadata>();
    video->setContentType("VIDEO");
    for (const auto& [count, expected] : cases) {
        const auto grid = VZTBigStoryBaseImageGridView::gridViewForNumberOfItems(count, {0, 0, 301, 140});
        // The same metadata object stands for each member, since the frames depend on the count.
        grid->configureForCollection(std::vector(count, video));
        // The frames are read straight after this, so the layout has to be done now and not with
        // the next drawn frame.
        grid->layoutIfNeeded();
        QList<QRectF> frames;
        for (const auto& tile : grid->imageAndDataViews()) {
            frames << tile->frame();
            // The single tile of an empty collection has no item, and so no video mark.
            EXPECT_EQ(tile->itemTypeImageView()->image().name(), count ? "bs_video_white" : "");
        }
        EXPECT_EQ(frames, expected);
    }
}

} // namespace
} // namespace vzt
