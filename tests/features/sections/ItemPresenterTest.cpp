#include "content/model/VZTChannel.h"
#include "features/browser/KPModalWebBrowserViewController.h"
#include "features/gallery/ZoomingPhotoView.h"
#include "features/sections/VZTItemPresenter.h"
#include "features/sections/strip/VZTMiniGalleryView.h"
#include "platform/ui/core/Window.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "tests/features/sections/SectionFixture.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

class ItemPresenterTest : public test::SectionFixture {
protected:
    std::shared_ptr<VZTItemModel> item(const QString& contentType, const QString& link = {})
    {
        auto item = make<VZTItemModel>();
        item->setContentType(contentType);
        item->setLink(link);
        item->setPhotoGalleryUrl(newsroom.url(news::feedPath("peaks") + "?all").toString());
        return item;
    }

    /// From a new screen, which has no stack to push on.
    void present(std::shared_ptr<Object> item)
    {
        presenter.setViewController(show(make<VZTViewController>()));
        presenter.setNavController(nullptr);
        presenter.setItem(std::move(item));
        presenter.present();
    }

    VZTItemPresenter& presenter = VZTItemPresenter::sharedPresenter();
};

TEST_F(ItemPresenterTest, OpensThePagerModallyOrOnTheStackAndUsesFlagsOnce)
{
    presenter.setIsFromHandoff(true);
    present(item("video"));
    // Weak, so that the test itself does not keep the closed pager alive and spoil the check
    // below.
    const std::weak_ptr<ui::NavigationController> modal = presenter.navController();
    ASSERT_FALSE(modal.expired());
    ASSERT_EQ(driver.run("wait Done\n tap Done\n gone Done\n skip 1"), drive::kDone);
    EXPECT_TRUE(pagers->walksets.at(0).isFromHandoff);
    // A closed story, with whatever web pages it holds, is not kept for the next one.
    EXPECT_TRUE(modal.expired());

    // The image makes no pager, as the count of two walksets below shows, yet it uses up the flag:
    // the collection's walkset comes without it.
    presenter.setHasShareBeenRequestedViaRemoteNotification(true);
    present(item("image"));

    const auto bigStory = make<VZTChannel>();
    bigStory->setItems({item("collection")});
    presenter.setItem(bigStory);
    presenter.setNavController(navigation);
    presenter.present();
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    ASSERT_EQ(pagers->walksets.size(), 2u);
    EXPECT_EQ(pagers->walksets[1].items, bigStory->items());
    EXPECT_FALSE(pagers->walksets[1].isFromHandoff);
    EXPECT_FALSE(pagers->walksets[1].hasShareBeenRequestedViaRemoteNotification);
}

TEST_F(ItemPresenterTest, OnlyWebLinksReachTheBrowser)
{
    present(item("embedded", "file:///etc/passwd"));
    EXPECT_FALSE(navigation->presentedViewController());
    // The blank before the link and the line break after it must not stop it from opening.
    present(item("embedded", " " + newsroom.url(news::kEmbeddedPage.path()).toString() + "\n"));
    EXPECT_TRUE(std::dynamic_pointer_cast<KPModalWebBrowserViewController>(navigation->presentedViewController()));
}

TEST_F(ItemPresenterTest, GalleryReportsAFailureAndThenLoadsOverTheScreenInUse)
{
    newsroom.setFault(news::feedPath("peaks"), {.status = 404});
    present(item("slideshow"));
    ASSERT_EQ(driver.run("wait 'Page not found'\n tap OK\n gone OK"), drive::kDone);

    // While the answer is held back, the overlay stays up long enough to be seen.
    newsroom.setFault(news::feedPath("peaks"), {.stall = true});
    present(item("slideshow"));
    ASSERT_EQ(driver.run("wait Loading..."), drive::kDone);
    newsroom.clearFaults();
    ASSERT_EQ(driver.run("wait Share\n tap Done\n gone Share\n gone Loading..."), drive::kDone);
    EXPECT_EQ(presenter.photos().size(), 8u);
}

TEST_F(ItemPresenterTest, SlideShowShrinksBackOntoThePhotoLastShown)
{
    showSection("slideshows");
    const auto strip = std::static_pointer_cast<VZTMiniGalleryView>(
        list().findView([](ui::View& view) { return dynamic_cast<VZTMiniGalleryView*>(&view); }));
    ASSERT_TRUE(strip);
    // The last checks read images()[3], so at least four must have come.
    ASSERT_TRUE(driver.waitUntil([&] { return strip->images().size() > 3; }));
    driver.settle();
    window.tap(strip->convertPointToView({30, 30}, nullptr));
    ASSERT_EQ(driver.run("wait Done"), drive::kDone);
    window.advance(1s);
    // Each drag to the left turns one page, so three of them go from photo 0 to photo 3.
    for (int page = 0; page < 3; ++page) {
        window.drag({330, 300}, {40, 300});
        window.advance(2s);
    }

    // Looked up before the drag that closes the gallery: after it the view has no superview, and a
    // search from the window would miss it.
    const auto copy = window->viewWithTag(ZoomingPhotoView::kTag);
    window.drag({180, 200}, {180, 400}, 100ms);
    window.advance(1s);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->superview());
    EXPECT_GT(strip->contentOffset().x(), 0);
    const QRectF thumbnail
        = strip->convertRectToView(strip->rectForImageWithCaption(strip->images()[3]->caption()), nullptr);
    // The size must match the thumbnail exactly, while the place may be off by less than 8 points,
    // both directions added up.
    EXPECT_EQ(copy->size(), thumbnail.size());
    EXPECT_LT((copy->origin() - thumbnail.topLeft()).manhattanLength(), 8);
}

} // namespace
} // namespace vzt
