/*
 * Checks the layout of the best reads page, five cards followed by plain rows, and that a row
 * opens the story it shows. The fixture's pager records what would be opened, so the story can be
 * compared there.
 */
#include "features/home/best_reads/VZTBestReadsViewController.h"
#include "tests/features/sections/SectionFixture.h"

namespace vzt {
namespace {

class BestReadsTest : public test::SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        showPage<VZTBestReadsViewController>(VZTConfig::current()->bestReads());
    }

    QRectF frameOf(ui::IndexPath row) const { return list().layoutAttributesForItemAtIndexPath(row)->frame; }
};

TEST_F(BestReadsTest, FiveCardsLeadInPairsAndARowOpensItsOwnStory)
{
    EXPECT_EQ(list().numberOfItemsInSection(0), 5);
    EXPECT_EQ(frameOf({0, 0}).width(), list().width() - 20);
    // Cards 1 and 2 form one pair and 3 and 4 the other; the two of a pair share a top edge and a
    // height. Card 0 has the full width to itself.
    for (const int left : {1, 3}) {
        EXPECT_EQ(frameOf({0, left}).top(), frameOf({0, left + 1}).top());
        EXPECT_EQ(frameOf({0, left}).height(), frameOf({0, left + 1}).height());
    }

    scrollTo({1, 2});
    // The five cards use up stories 0 to 4, so row 2 of the next section shows story 5 + 2 = 7.
    const auto story = itemAt(0, 5 + 2);
    ASSERT_EQ(driver.tap(story->title()), drive::kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return !pagers->walksets.empty(); }));
    EXPECT_EQ(pagers->walksets.front().items.front(), story);

    driver.settle();
    navigation->popViewController(true);
    ASSERT_EQ(driver.wait(story->title()), drive::kDone);
    saveScreenshot("best-reads-returned");
}

} // namespace
} // namespace vzt
