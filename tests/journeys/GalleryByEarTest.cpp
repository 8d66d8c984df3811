#include "tests/journeys/HeardAloud.h"

// Galleries opened by keys alone, from a story's link or from a section's row: each opens as its own entry opens it,
// on its first photo, and is heard so.

namespace vzt {
namespace {

namespace news = newsroom::news;

class GalleryByEar : public test::HeardAloud { };

TEST_F(GalleryByEar, ARelatedGalleryOpensOnItsFirstPhotoHeardWithItsPlace)
{
    if (!isApplication())
        return runOnDesktop();
    const news::KnownItem trail{"trail", 48100107, "High valley trail reopens after a long winter"};
    ASSERT_NO_FATAL_FAILURE(openStoryOnDesktop(trail));
    tabTo(news::kGallery.headline);
    const QString firstPhoto = "Harrow Ridge, seen from the common. VZT News";
    const QStringList opened = untilPlace(afterPressing("Return", "1 of 8"), "1 of 8");
    EXPECT_TRUE(test::heard(opened, firstPhoto + " push button"));
    EXPECT_TRUE(test::heard(opened, "1 of 8"));
    EXPECT_TRUE(test::heard(afterPressing("Right", "2 of 8"), "2 of 8"));
}

TEST_F(GalleryByEar, ASectionsGalleryRowOpensOnItsFirstPhotoHeardWithItsPlace)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    ASSERT_NO_FATAL_FAILURE(openSectionFromMenu("Local"));
    const QString row = "The week in Marrow Bay, in seven pictures";
    tabTo(row);
    // The press of the row has no place on its strip of photos to land on: the gallery opens from its start.
    const QStringList opened = untilPlace(afterPressing("space", "1 of 7"), "1 of 7");
    EXPECT_TRUE(test::heard(opened, "Sunrise from the top of Beacon Hill. VZT News push button"));
    EXPECT_TRUE(test::heard(opened, "1 of 7"));
    EXPECT_TRUE(test::heard(afterPressing("Right", "2 of 7"), "2 of 7"));
}

/// Return on a photo sets its caption, Share and Done aside for the photo alone, as a tap does: the photo is still
/// heard by its caption, and Done is still within reach of the keys, coming back while they are on it, and closes the
/// show.
TEST_F(GalleryByEar, APhotoPressedForItselfAloneKeepsItsCaptionHeardAndDoneWithinReach)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openOnDesktop());
    ASSERT_EQ(driver.wait(news::kPlainStory.headline), drive::kDone);
    tabTo(news::kGallery.headline);
    const QString firstPhoto = "Harrow Ridge, seen from the common. VZT News";
    untilPlace(afterPressing("Return", "1 of 8"), "1 of 8");
    press("Return");
    ASSERT_EQ(driver.run("gone Done"), drive::kDone);

    EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "Done"), "Done push button"));
    EXPECT_EQ(focused(), "Done");
    EXPECT_TRUE(test::heard(afterPressing("Tab", firstPhoto), firstPhoto + " push button"));
    afterPressing("shift+Tab", "Done");
    EXPECT_TRUE(test::heardWithin(afterPressing("Return", news::kGallery.headline), news::kGallery.headline));
    EXPECT_TRUE(focused().startsWith(news::kGallery.headline));
}

} // namespace
} // namespace vzt
