#include "app/VZTAppDelegate.h"
#include "clients/images/RemoteImage.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/VZTMainWindow.h"
#include "platform/ui/controls/ImageView.h"
#include "tests/support/application/Journey.h"
#include "tests/support/proxy/DelayingProxy.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

/// The lead story's picture, in each of its sizes.
const QString kLeadPictureFolder = QStringLiteral("/pictures/span/");
const QString kLeadPicture = kLeadPictureFolder + '*';

/// A reader on a slow link, such as a train's: every connection to the newsroom passes through it.
class SlowLink : public test::Journey {
protected:
    SlowLink()
    {
        newsroom.configure("hosts/" + newsroom.address().section("//", 1), link.address().section("//", 1));
        newsroom.applyConfiguration();
    }

    /// The views that show the lead picture, or wait for it.
    std::vector<std::shared_ptr<ui::ImageView>> leadPictureViews()
    {
        std::vector<std::shared_ptr<ui::ImageView>> found;
        application->window()->findView([&](ui::View& view) {
            auto* image = dynamic_cast<ui::ImageView*>(&view);
            if (image && remote_image::loadedUrl(*image).path().startsWith(kLeadPictureFolder))
                found.push_back(std::dynamic_pointer_cast<ui::ImageView>(view.shared_from_this()));
            return false;
        });
        return found;
    }

    bool showsTheLeadPicture()
    {
        const auto views = leadPictureViews();
        return !views.empty() && std::ranges::all_of(views, [](const auto& view) {
            return view->image() && view->image() != ui::Image::named(kVZTDefaultImage) && !view->isLoadingPicture();
        });
    }

    test::DelayingProxy link{newsroom.address()};
};

TEST_F(SlowLink, ALeadPictureCutOffOnTheWayGoesOnFromWhereItStoppedAndShows)
{
    // 120 kbit/s, and the picture's connection drops a third of the way.
    link.setBytesPerSecond(15000);
    newsroom.setFault(kLeadPicture, {.cutAfter = 30000, .times = 1});
    ASSERT_EQ(open(), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return showsTheLeadPicture(); }, 60s));
    saveScreenshot("slow-link-top-stories");

    const auto asked = newsroom.requests(kLeadPicture);
    ASSERT_GE(asked.size(), 2);
    EXPECT_EQ(asked[0].header("Range"), "");
    // It asks for the rest alone, which is as much as has come through.
    const qint64 rest = asked[1].header("Range").section('=', 1).section('-', 0, 0).toLongLong();
    EXPECT_GT(rest, 0);
    EXPECT_LE(rest, 30000);

    ASSERT_EQ(driver.run(QString("tap '%1'\nwait Back").arg(news::kLeadStory.headline)), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return showsTheLeadPicture(); }, 30s));
    saveScreenshot("slow-link-story");
}

} // namespace
} // namespace vzt
