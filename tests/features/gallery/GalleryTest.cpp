/*
 * Takes the photo gallery from its grid to single slides and checks paging, zooming, captions,
 * sharing and dismissal. showGallery() starts from an item whose photos come from the newsroom
 * feed, while showSlides() gives photos straight to a presenter and waits for the first. page()
 * finds the slide now filling the screen, and the other helpers build on it. Movement runs on the
 * window's clock, so tests advance it before they measure. The crop test at the end needs no
 * screen.
 */
#include "content/model/VZTItemModel.h"
#include "features/gallery/ImageCropping.h"
#include "features/gallery/SlideCaptionView.h"
#include "features/gallery/VZTBasicSlideShowPresenter.h"
#include "features/gallery/VZTSlideShowCollectionViewCell.h"
#include "features/gallery/VZTSlideShowViewController.h"
#include "features/gallery/VZTSlideshowDetailViewController.h"
#include "features/gallery/ZoomingPhotoView.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Window.h"
#include "tests/support/screens/ScreenFixture.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tools/newsroom/services/ServicesDesk.h"

namespace vzt {
namespace {

namespace news = newsroom::news;

class GalleryTest : public test::ScreenFixture {
protected:
    void showGallery()
    {
        const auto item = make<VZTItemModel>();
        item->setTitle(news::kGallery.headline);
        item->setSlideshowShortTitle("In pictures");
        item->setPhotoGalleryUrl(newsroom.url(news::feedPath("peaks") + "?all").toString());
        item->setAnalytics(QVariantMap{{"pageName", "peaks"}});
        show(make<VZTSlideshowDetailViewController>(item));
    }

    std::shared_ptr<VZTStoryImage> photo(const QString& caption)
    {
        auto image = make<VZTStoryImage>();
        image->setUrl(newsroom.url("/pictures/span/1280x720.jpg").toString());
        image->setCaption(caption);
        return image;
    }

    void showSlides(const VZTPhotoList& photos)
    {
        // The list must not be empty, as its first photo is the one to open at. The presenter is
        // kept in the fixture so that it lasts for the test and gives access to its controller.
        presenter = make<VZTBasicSlideShowPresenter>(nullptr, 0, photos.front());
        presenter->setViewController(show(make<VZTViewController>()));
        presenter->setPhotos(photos);
        presenter->present();
        waitForPhoto();
    }

    std::shared_ptr<VZTSlideShowCollectionViewCell> page()
    {
        // Neighbouring pages may be in the view tree too, so the match is the visible cell whose
        // left edge is at 0 in the window. In the middle of a swipe no cell is there and the
        // result is null, so a swipe has to come to rest first.
        return std::static_pointer_cast<VZTSlideShowCollectionViewCell>(window->findView([](ui::View& view) {
            return dynamic_cast<VZTSlideShowCollectionViewCell*>(&view) && !view.isHidden()
                && view.convertPointToView({}, nullptr).x() == 0;
        }));
    }

    void waitForPhoto()
    {
        // The blurred background is taken as the sign that the photo has arrived. page() is tested
        // first because it may still be null, and the second added below lets the fade finish.
        ASSERT_TRUE(driver.waitUntil([&] { return page() && page()->backgroundBlurredImageView()->image(); }));
        test::settle();
        window.advance(1s);
    }

    void turnPage()
    {
        // Dragging left by 290 of the 375 points leads to the next photo. The two seconds let the
        // page come to rest at 0, where page() looks for it.
        window.drag({330, 300}, {40, 300});
        window.advance(2s);
        waitForPhoto();
    }

    bool shows(const QString& text) { return window.texts().join('\n').contains(text); }

    std::shared_ptr<VZTBasicSlideShowPresenter> presenter;
};

TEST_F(GalleryTest, GridOpensTheTappedPhotoAndASwipeLeadsBack)
{
    showGallery();
    ASSERT_EQ(driver.run("wait 'Photo 8'"), drive::kDone);
    if (qEnvironmentVariableIsSet("VZT_SHOTS"))
        driver.sleep(1s);
    window.saveScreenshot("gallery-grid");

    ASSERT_EQ(driver.run("tap 'Photo 3'\n wait Done"), drive::kDone);
    waitForPhoto();
    window.saveScreenshot("gallery-slide");
    // Frames are measured in the scrolled content: Photo 3 has index 2 and so starts at 2 * 375 =
    // 750, and the next one at 1125.
    EXPECT_EQ(page()->frame(), QRectF(2 * 375, 0, 375, 667));
    EXPECT_TRUE(ui::statusBar::isHidden());
    turnPage();
    EXPECT_EQ(page()->x(), 3 * 375);

    // One for the grid, and one for each of the two photos.
    const auto pageViews = [&] { return newsroom::services::events(newsroom, newsroom::services::kAnalyticsPath); };
    // The wait ends when three views have come in; the exact count after it then catches a photo
    // that was reported twice.
    EXPECT_TRUE(driver.waitUntil([&] { return pageViews().size() >= 3; }));
    EXPECT_EQ(pageViews().size(), 3);

    // Made before the swipe, so that it is listening when the notification is posted.
    const test::NotificationLog dismissed(kSlideshowWasDismissedNotification);
    window.drag({180, 200}, {180, 400}, 100ms);
    window.advance(1s);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_TRUE(shows("Photo 3"));
    EXPECT_FALSE(ui::statusBar::isHidden());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
    // The zooming photo that carries the move between slide and grid must be gone from the window
    // afterwards, or it would cover the grid.
    EXPECT_FALSE(window->viewWithTag(ZoomingPhotoView::kTag));
}

TEST_F(GalleryTest, ReadersStartASlideAtItsPhotoRatherThanAtDone)
{
    const test::HeardByReaders readers;
    showGallery();
    ASSERT_EQ(driver.run("wait 'Photo 8'\n tap 'Photo 3'\n wait Done"), drive::kDone);
    waitForPhoto();
    window.advance(1s);
    const auto start = ui::readersPosition();
    // Asserted before it is used, since there may be no position at all.
    ASSERT_TRUE(start);
    EXPECT_TRUE(start->isDescendantOfView(page().get())) << ui::accessibilityName(*start).toStdString();
}

TEST_F(GalleryTest, FailedFeedLeavesTheTitleAlone)
{
    // Set before the gallery is shown, because showing it asks for the feed.
    newsroom.setFault(news::feedPath("peaks"), {.status = 404});
    showGallery();
    ASSERT_TRUE(newsroom.waitForRequests(news::feedPath("peaks")));
    // Lets the failed answer be dealt with first; otherwise the missing photos would prove
    // nothing.
    driver.settle();
    EXPECT_TRUE(shows(news::kGallery.headline));
    EXPECT_FALSE(shows("Photo 1"));
}

TEST_F(GalleryTest, TapsAndZoomsPutTheCaptionAwayAndBringItBack)
{
    showSlides({photo("The span at dusk")});
    const auto zoom = page()->imageScrollView();
    // Advances a second so that taps and zooms finish before anything is read. The scale may be
    // off by 0.3, as a pinch need not end on the exact value.
    const auto expectState = [&](qreal scale, bool addOns) {
        window.advance(1s);
        EXPECT_NEAR(zoom->zoomScale(), scale, 0.3);
        EXPECT_EQ(shows("Done"), addOns);
        // The photo keeps its caption as its name for readers; what goes is the caption drawn over it.
        EXPECT_EQ(page()->bottomOverlay()->alpha() == 1, addOns);
    };

    window.tap(QPointF(180, 300));
    expectState(1, false);
    window.tap(QPointF(180, 300));
    expectState(1, true);
    // Pinching below the full size springs back to 1 and leaves the caption where it is.
    window.pinch({180, 300}, 0.5);
    expectState(1, true);

    window.doubleTap({100, 300});
    expectState(2, false);
    window.saveScreenshot("gallery-zoomed");
    // The photo is still lower than the screen, so it stays centred, and the swipe does not close it.
    window.drag({180, 200}, {180, 400}, 100ms);
    expectState(2, false);
    // At scale 2 the content is 2 * 667 = 1334 high, so it is centred at an offset of (1334 - 667)
    // / 2 = 333.5. The photo itself, 1280 by 720 fitted to a width of 375, is 211 high and 422
    // when doubled.
    EXPECT_NEAR(zoom->contentOffset().y(), 667.0 / 2, 0.5);
    window.doubleTap({100, 300});
    expectState(1, true);

    window.pinch({180, 300}, 3);
    expectState(3, false);
    // While zoomed, one tap returns to scale 1 and brings the caption back, whereas at scale 1 a
    // tap only switches the caption.
    window.tap(QPointF(180, 300));
    expectState(1, true);
}

TEST_F(GalleryTest, ReusedPagesShowOnlyTheirOwnCaption)
{
    const auto shared = photo(QString("A long story of the bridge. ").repeated(40));
    shared->setSocialLink("http://news.test/photo");
    // Short, long and empty captions follow one another, so a page used again would show whatever
    // the last one left: its text, its scrolling or its Share button.
    showSlides({photo("First words"), shared, photo({})});
    EXPECT_FALSE(page()->bottomOverlay()->captionScrollView()->isScrollEnabled());
    EXPECT_FALSE(shows("Share"));

    turnPage();
    window.saveScreenshot("gallery-long-caption");
    // A long caption is held to a quarter of the screen, 667 * 0.25 = 166.75, and the rest is
    // reached by scrolling.
    EXPECT_EQ(page()->bottomOverlay()->captionScrollView()->height(), 667 * 0.25);
    EXPECT_TRUE(page()->bottomOverlay()->captionScrollView()->isScrollEnabled());
    EXPECT_TRUE(shows("Share"));

    turnPage();
    // An empty caption folds the overlay to nothing.
    EXPECT_EQ(page()->bottomOverlay()->height(), 0);
    EXPECT_FALSE(shows("First words"));
}

TEST_F(GalleryTest, CaptionLinkOpensItsStoryAndShareOpensTheSheet)
{
    // Records the opened item in place of showing it, so the slide stays on the screen for the
    // Share step. Anything that is not a story leaves the pointer null, and the wait below fails.
    struct ItemLog : Router {
        void presentItem(const std::shared_ptr<Object>& opened, const std::shared_ptr<ui::ViewController>&,
            const std::shared_ptr<ui::NavigationController>&) override
        {
            item = std::dynamic_pointer_cast<VZTItemModel>(opened);
        }
        std::shared_ptr<VZTItemModel> item;
    };
    const auto log = std::make_shared<ItemLog>();
    Router::install(log);
    const QString link = newsroom.url(news::kLinkedStory.path()).toString();
    const auto slide = photo(QString("<a href='%1'>The ferry</a> at dusk").arg(link));
    slide->setSocialLink(link);
    showSlides({slide});

    // The link opens the caption, so a point near its top left corner lands on it. It is converted
    // because taps are given in window coordinates.
    window.tap(page()->bottomOverlay()->convertPointToView({30, 20}, nullptr));
    ASSERT_TRUE(driver.waitUntil([&] { return bool(log->item); }));
    // The item was found from the link's address alone, so its id shows that the address was
    // understood.
    EXPECT_EQ(log->item->guid(), news::kLinkedStory.id);
    ASSERT_EQ(driver.run("gone Loading...\n tap Share\n wait Cancel"), drive::kDone);
}

TEST_F(GalleryTest, PhotosMoveAtHalfSpeed)
{
    showSlides({photo("One"), photo("Two")});
    const auto first = page();
    // The page itself moves left by 100 while the photo moves right by 50 inside it, so on the
    // screen the photo travels 50.
    presenter->slideShowViewController()->collectionView()->setContentOffset({100, 0});
    EXPECT_EQ(first->imageView()->x(), 50);
    EXPECT_EQ(first->backgroundBlurredImageView()->x(), 50);
}

TEST_F(GalleryTest, APhotoThatComesBackAfterAMemoryWarningKeepsItsBlurWithoutFadingItInAgain)
{
    showSlides({photo("One")});
    const auto shown = page();
    // Kept for comparison: the blurred picture must be the same one afterwards, not one made again
    // from the reloaded photo.
    const ui::Image blurred = shown->backgroundBlurredImageView()->image();
    const QSizeF size = shown->imageView()->image().size();
    // Out of sight at the warning, as a page beside the one on the screen is.
    shown->setHidden(true);
    lifecycle::postMemoryWarning();
    ASSERT_FALSE(shown->imageView()->image());
    shown->setHidden(false);
    ASSERT_TRUE(driver.waitUntil([&] { return shown->imageView()->image().size() == size; }));
    test::settle();
    EXPECT_EQ(shown->backgroundBlurredImageView()->image(), blurred);
    EXPECT_FALSE(shown->backgroundBlurredImageView()->isAnimating());
}

TEST(ImageCropping, MakesAMiniatureOfTheWantedRatio)
{
    const ui::Image photo = ui::Image::filled(Qt::red, {400, 300});
    // The ratio is height over width and the width comes out as 40: 1.5 gives a height of 60, and
    // 0.5 gives 20. An empty image gives an empty result.
    EXPECT_EQ(imageCropping::croppingImage(photo, 1.5f).size(), QSizeF(40, 60));
    EXPECT_EQ(imageCropping::croppingImage(photo, 0.5f).size(), QSizeF(40, 20));
    EXPECT_FALSE(imageCropping::croppingImage({}, 1.5f));
}

} // namespace
} // namespace vzt
