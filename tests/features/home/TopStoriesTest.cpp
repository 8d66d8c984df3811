/*
 * Opens Top Stories and checks the spacing of its list: the first row touches the top, and each
 * section keeps to a few allowed insets.
 */
#include "features/home/top_stories/VZTTopNewsViewController.h"
#include "tests/features/sections/SectionFixture.h"

#include <gmock/gmock.h>

namespace vzt {
namespace {

using testing::AnyOf;

class TopStoriesTest : public test::SectionFixture {
protected:
    void SetUp() override
    {
        SectionFixture::SetUp();
        showPage<VZTTopNewsViewController>(VZTConfig::current()->topStories());
    }
};

TEST_F(TopStoriesTest, SectionsStartAtTheirFirstRowAndPartAtTheirEnds)
{
    auto& topStories = dynamic_cast<VZTTopNewsViewController&>(*screen);
    // The loop below would pass on an empty list, so sections are required first.
    ASSERT_GT(list().numberOfSections(), 2);
    EXPECT_EQ(list().layoutAttributesForItemAtIndexPath({0, 0})->frame.top(), 0);
    for (int section = 0; section < list().numberOfSections(); ++section) {
        const ui::EdgeInsets insets = topStories.collectionViewInsetForSectionAtIndex(list(), section);
        // With no inset on top, the gap between two sections is the upper one's bottom inset
        // alone.
        EXPECT_EQ(insets.top, 0) << section;
        EXPECT_THAT(insets.bottom, AnyOf(0, 10, 20, 30)) << section;
        EXPECT_THAT(insets.left, AnyOf(10, 11)) << section;
    }
}

} // namespace
} // namespace vzt
