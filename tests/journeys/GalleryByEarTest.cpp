#include "tests/journeys/HeardAloud.h"

// A gallery that a story links to, opened by keys alone: it opens as its own entry opens it, and is heard so.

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
    QStringList opened = afterPressing("Return", "1 of 8");
    if (!opened.join(' ').contains("1 of 8")) {
        (void)heard.waitFor("1 of 8", test::kKeyPatience);
        opened << told("then");
    }
    EXPECT_TRUE(test::heard(opened, firstPhoto + " push button"));
    EXPECT_TRUE(test::heard(opened, "1 of 8"));
    EXPECT_TRUE(test::heard(afterPressing("Right", "2 of 8"), "2 of 8"));
}

} // namespace
} // namespace vzt
