#include "tests/journeys/HeardAloud.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::heardWithin;
using test::kSpeechPatience;

/// A story's pictures and embeds, heard as a blind reader goes through them.
class StoryByEar : public test::HeardAloud {
protected:
    void openStory(const news::KnownItem& story)
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        const QString headline = story.headline + QString(" heading");
        heard.take();
        ASSERT_EQ(driver.run(QString("open vztnewsiphone://link/story,%1").arg(story.id)), kDone);
        ASSERT_TRUE(heard.waitFor(headline, kSpeechPatience));
        told("opening");
    }
};

TEST_F(StoryByEar, SayAllReadsAStoryThroughItsPicturesToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kLeadStory));
    const QString last = "Work starts next month, weather permitting.";
    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(test::heard(read, "The Narrows Bridge carries 19,000 vehicles a day over the Marrow estuary."))
        << "the lead picture's caption";
    EXPECT_TRUE(test::heard(read, "Each stay cable will be slackened, scanned and tightened again."))
        << "the caption of the picture within";
    EXPECT_TRUE(test::heard(read, "How to get across")) << "what follows the picture";
    EXPECT_TRUE(test::heard(read, last));
}

TEST_F(StoryByEar, SayAllReadsAStoryThroughItsEmbedsToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    const QString last = "Check the tide table before walking on the shore.";
    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(test::heard(read, "A test of the projection that will cover the old cannery.")) << "the lead picture";
    EXPECT_TRUE(test::heard(read, "Sea wall repairs begin")) << "a video, by its title";
    EXPECT_TRUE(test::heard(read, "Walk the reopened valley trail with a ranger")) << "a card, by its title";
    EXPECT_TRUE(test::heard(read, "The reading room is ready for its late opening.")) << "a quoted photo post";
    EXPECT_TRUE(test::heard(read, "Sunrise from the top of Beacon Hill.")) << "a photo's frame, by its title";
    EXPECT_TRUE(test::heard(read, "One of them stayed until morning.")) << "past the looping video";
    EXPECT_TRUE(heardWithin(read, "Night Highlight Starts Thursday Switching on 7pm")) << "the table";
    EXPECT_TRUE(test::heard(read, "One of 60 carved finches that hang in the children's ward.")) << "a picture within";
    EXPECT_TRUE(test::heard(read, last));
}

} // namespace
} // namespace vzt
