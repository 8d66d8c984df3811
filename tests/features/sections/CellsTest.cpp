/*
 * Tests rows, carousel pages and photo strips mostly one view at a time, placed straight into the
 * fixture's window, with a whole screen for the carousel's refresh. Pictures come from the test
 * server, so tests can make them fail and count the requests. Several tests use one view for two
 * items in turn, to show that nothing of the first is left. Animations run on the window's clock,
 * so a test advances it before reading a final position.
 */
#include "clients/images/RemoteImage.h"
#include "content/model/VZTSectionResponse.h"
#include "features/sections/carousel/VZTCarouselItemView.h"
#include "features/sections/carousel/VZTImageCarouselView.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/sections/cells/VZTChannelHeaderCell.h"
#include "features/sections/cells/VZTProfiledItemCell.h"
#include "features/sections/strip/VZTMiniGalleryView.h"
#include "kit/theme/Artwork.h"
#include "kit/widgets/VZTPageIndicatorView.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/Screen.h"
#include "tests/features/sections/SectionFixture.h"

using namespace vzt;

namespace {

// 32 characters repeated 8 times, 256 in all, which is more than the rows' titles need to wrap
// over several lines.
const QString kLongTitle = QString("A headline that goes on and on, ").repeated(8);

class CellsTest : public test::SectionFixture {
protected:
    // The address is the same whatever width and height are given, so these numbers affect layout
    // and not the file that is served. The space in the address is deliberate: such a URL must
    // still load.
    std::shared_ptr<VZTStoryImage> picture(int width, int height, const QString& caption = {})
    {
        const auto image = make<VZTStoryImage>();
        image->setUrl(newsroom.address() + "/pictures/span/640x360.jpg?name=a b");
        image->setWidth(width);
        image->setHeight(height);
        image->setCaption(caption);
        return image;
    }
};

TEST_F(CellsTest, AReusedRowKeepsNothingOfItsEarlierItem)
{
    const auto cell = make<VZTBasicChannelItemCell>();
    cell->setFrame({10, 100, 355, 66});
    window.show(cell);
    const auto logo = make<VZTLogo>();
    logo->setCircleLogo(picture(1, 1)->url());
    cell->setTitleText("Earlier", {});
    cell->setAuthorLogo(logo);
    ASSERT_TRUE(driver.waitUntil([&] { return bool(cell->authorImageView()->image()); }));
    // Taken in window coordinates while the logo is showing, to be compared with the place of the
    // title after reuse.
    const QRectF titleFrame = cell->contentLabel()->convertRectToView(cell->contentLabel()->bounds(), nullptr);

    EXPECT_EQ(cell->profileButton()->accessibilityExpanded(), false);
    // No time passes between the two calls, and the menu still ends open: the second does not undo
    // an opening that has just begun.
    cell->toggleMenu();
    cell->toggleMenu();
    EXPECT_TRUE(cell->menuIsShown());
    EXPECT_EQ(cell->profileButton()->accessibilityExpanded(), true) << "readers hear the menu open";
    // The row is reused with its menu open, which is the hardest state to clear: the button must
    // stop reporting itself as expanded.
    cell->prepareForReuse();
    EXPECT_EQ(cell->profileButton()->accessibilityExpanded(), false);
    cell->setTitleText("Later", {});
    cell->unselect();
    window.advance(1s);
    // The earlier title and the menu's Share button are both gone from the window, and the later
    // title appears once.
    EXPECT_EQ(window.texts().filter(QRegularExpression("Earlier|Later|Share")), QStringList{"Later"});
    EXPECT_EQ(cell->contentLabel()->convertRectToView(cell->contentLabel()->bounds(), nullptr), titleFrame);
    EXPECT_FALSE(cell->authorImageView()->image());
}

TEST_F(CellsTest, ARowsMenuOpensAndClosesByKeysAndTheKeyboardGoesBackToItsButton)
{
    const auto cell = make<VZTBasicChannelItemCell>();
    cell->setFrame({10, 100, 355, 66});
    window.show(cell);
    cell->setTitleText("Story", {});
    ui::keyboard::focus(cell->profileButton());
    // Return presses the focused button, the skipped second lets the menu open, and Tab then moves
    // into it.
    ASSERT_EQ(driver.run("key Return\nskip 1\nkey Tab"), drive::kDone);
    EXPECT_TRUE(cell->menuIsShown());
    const auto keys = ui::keyboard::focusedView();
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->accessibilityLabel(), "Share");
    // Escape closes it, whose buttons go with it.
    ASSERT_EQ(driver.run("key Escape\nskip 1"), drive::kDone);
    EXPECT_FALSE(cell->menuIsShown());
    EXPECT_EQ(cell->profileButton()->accessibilityExpanded(), false);
    EXPECT_EQ(ui::keyboard::focusedView(), cell->profileButton());
}

TEST_F(CellsTest, RowsAreAsHighAsTheirTitlesNeed)
{
    // The same date goes to the height calculation and to the cell, as it takes part in both.
    const QDateTime date = clock::now().addSecs(-120);
    // Lengths 1, 8, 15 and so on up to 253 pass through many line breaks, where a calculated
    // height and a real one are most likely to differ.
    for (int length = 1; length < kLongTitle.size(); length += 7) {
        const QString title = kLongTitle.left(length);
        const auto cell = make<VZTBasicChannelItemCell>();
        cell->setFrame({0, 0, 355, VZTBasicChannelItemCell::intrinsicHeightForTitleText(title, date, 355)});
        cell->setTitleText(title, date);
        // The static height is computed without a cell, and must equal what a cell with this
        // content measures for itself. Too small a value would cut the title, and too large a one
        // would leave a gap.
        EXPECT_EQ(cell->intrinsicHeight(), cell->height()) << length;
        EXPECT_FALSE(cell->contentLabel()->isTruncated()) << length;
    }
    EXPECT_EQ(VZTProfiledItemCell::intrinsicHeightForTitleText("Short", {}, 355), 69);
    // Titles of 256 and 110 characters give the same height, so these rows stop growing at some
    // length.
    EXPECT_EQ(VZTProfiledItemCell::intrinsicHeightForTitleText(kLongTitle, date, 355),
        VZTProfiledItemCell::intrinsicHeightForTitleText(kLongTitle.left(110), date, 355));
    // With all three flags off, 34 of the 300 points are kept from the title.
    EXPECT_EQ(VZTChannelHeaderCell::maximumAllowedTitleWidthForIsShowingCloseButton(false, false, false, 300), 266);
    EXPECT_EQ(VZTChannelHeaderCell::getHeightOfCellForTitleText("Short", 300), 40);
    EXPECT_GT(VZTChannelHeaderCell::getHeightOfCellForTitleText(kLongTitle, 300), 100);
}

TEST_F(CellsTest, AProfiledRowsMenuSurvivesLayoutAndTurnsRound)
{
    window->setBackgroundColor(colors::screenBackgroundColor());
    std::shared_ptr<VZTProfiledItemCell> cell;
    // Three rows stacked at 100, 182 and 264, with titles of 90, 55 and 20 characters and no
    // picture in the middle one. After the loop the variable holds the last row, which the rest of
    // the test works on.
    for (int row = 0; row < 3; ++row) {
        cell = make<VZTProfiledItemCell>();
        cell->setFrame({10, 100 + row * 82.0, 355, 82});
        cell->setCellIndex(row);
        cell->setTotalCells(3);
        cell->setProfileImageURL(row == 1 ? QString() : picture(1, 1)->url());
        cell->setTitleText(kLongTitle.left(90 - row * 35), clock::now());
        window.show(cell);
    }
    // The left edge of the title in the cell's own coordinates, which shows how far the menu has
    // pushed it.
    const auto titleLeft = [&] { return cell->contentLabel()->convertPointToView({}, cell.get()).x(); };
    window.hold(cell->center());
    window.advance(1s);
    saveScreenshot("profiled-rows");
    EXPECT_EQ(titleLeft(), 230);

    // Starting from an open menu, each toggle comes 100 ms after the last, while the row may still
    // be moving. It must come to rest closed, with the title back from 230 to 80.
    for (int toggles = 0; toggles < 3; ++toggles) {
        cell->toggleMenu();
        window.advance(100ms);
    }
    window.advance(1s);
    EXPECT_EQ(titleLeft(), 80);
    EXPECT_FALSE(driver.sees("Share"));
}

TEST_F(CellsTest, ACarouselPageShowsAnotherItemWithTheSamePicture)
{
    const auto page = window.show(make<VZTCarouselItemView>(QRectF(0, 50, 355, VZTCarouselItemView::itemHeight())));
    // Both items use the same picture address, so a page that updated only on a new picture would
    // keep the earlier title.
    for (const char* title : {"Earlier", "Later"}) {
        const auto item = make<VZTItemModel>();
        item->setTitle(title);
        item->setImages({picture(640, 360)});
        page->setItem(item);
        EXPECT_TRUE(driver.sees(title));
    }
    EXPECT_EQ(page->height(), 259);
}

TEST_F(CellsTest, AReusedCarouselPageRetriesAPictureThatFailed)
{
    const auto page = window.show(make<VZTCarouselItemView>(QRectF(0, 50, 355, VZTCarouselItemView::itemHeight())));
    // One failure and no more: the first load fails, and the next request for the same address
    // succeeds.
    newsroom.setFault("/pictures/span/*", {.status = 500, .times = 1});
    const auto standIn = ui::Image::named(kVZTDefaultImage);
    const auto show = [&](const char* title, bool pictureArrives) {
        const auto item = make<VZTItemModel>();
        item->setTitle(title);
        item->setImages({picture(640, 360)});
        page->setItem(item);
        EXPECT_TRUE(driver.sees(title));
        return driver.waitUntil([&] {
            const auto image = page->imageView()->image();
            return !image.isNull() && (image == standIn) != pictureArrives;
        });
    };
    EXPECT_TRUE(show("Earlier", false));
    EXPECT_TRUE(show("Later", true));
    // One request for each item: the failure was not remembered against the address, and nothing
    // was asked for twice.
    EXPECT_EQ(newsroom.requests("/pictures/span/*").size(), 2);
}

TEST_F(CellsTest, ACarouselPageKeepsItsPictureAtTheSizeItDrawsIt)
{
    const auto page = window.show(make<VZTCarouselItemView>(QRectF(0, 50, 355, VZTCarouselItemView::itemHeight())));
    const auto item = make<VZTItemModel>();
    const auto large = picture(1024, 576);
    // Replaces the helper's address with one that serves a file larger than the page needs.
    large->setUrl(newsroom.address() + "/pictures/span/1024x576.jpg");
    item->setImages({large});
    page->setItem(item);
    const auto standIn = ui::Image::named(kVZTDefaultImage);
    ASSERT_TRUE(driver.waitUntil([&] {
        const auto image = page->imageView()->image();
        return !image.isNull() && image != standIn;
    }));
    // Points times the screen's scale gives the pixels that are really drawn.
    const QSizeF drawn = page->imageView()->size() * ui::screen::scale();
    const QSize kept = page->imageView()->image().pixels().size();
    // The two limits work together: a wider picture would waste memory, and a lower one would look
    // blurred. One pixel is allowed for rounding.
    EXPECT_LE(kept.width(), std::ceil(drawn.width()) + 1);
    EXPECT_GE(kept.height(), std::floor(drawn.height()) - 1);
}

TEST_F(CellsTest, AStripLaysOutByProportionAndMakesViewsOnlyNearby)
{
    struct Taps : VZTMiniGalleryViewDelegate {
        void miniGalleryViewDidTapOnPhotoIndex(
            VZTMiniGalleryView&, int index, const VZTPhotoList&, const std::shared_ptr<ui::ImageView>&) override
        {
            indexes.append(index);
        }
        QList<int> indexes;
    };
    const auto taps = std::make_shared<Taps>();
    const auto strip = make<VZTMiniGalleryView>(62);
    strip->setFrame({0, 100, 300, 62});
    strip->setTapDelegate(taps);
    window.show(strip);

    VZTPhotoList images{picture(150, 100, " first "), picture(0, 0, "second"), picture(75, 100, "third")};
    // Fills the list up to 30 entries with one shared picture, which puts "last" at index 30, far
    // beyond the strip's 300 points.
    images.resize(30, picture(100, 100));
    images.push_back(picture(100, 100, "last"));
    strip->setImages(images);
    // Widths follow the strip's height of 62: 150 by 100 gives 93, a picture without a size
    // becomes a square, and 75 by 100 gives 46.5, cut to 46. Gaps are 4 points, so the second
    // starts at 97 and the third at 163. Captions match whatever space surrounds them.
    EXPECT_EQ(strip->rectForImageWithCaption("first\n"), QRectF(0, 0, 93, 62));
    EXPECT_EQ(strip->rectForImageWithCaption("second"), QRectF(97, 0, 62, 62));
    EXPECT_EQ(strip->rectForImageWithCaption("third"), QRectF(163, 0, 46, 62));
    EXPECT_FALSE(strip->imageViewForImageWithCaption("last"));

    // The first tap falls in the gap between 93 and 97 and reports nothing; the second, at 180,
    // lies in the third picture, index 2.
    for (const qreal x : {95, 180}) {
        window.tap({x, 130});
        window.advance(1s);
    }
    EXPECT_EQ(taps->indexes, QList<int>{2});
    strip->setContentOffset(strip->maximumContentOffset());
    // No time is needed, just a pass of the window in which the strip makes views for its new
    // position.
    window.advance(0s);
    EXPECT_TRUE(strip->imageViewForImageWithCaption("last"));
}

TEST_F(CellsTest, AStripOnACoveredScreenMakesItsViewsAgainOnlyOnceItShowsAfterAMemoryWarning)
{
    const auto screen = window.show(make<ui::View>());
    const auto strip = screen->add<VZTMiniGalleryView>(62);
    strip->setFrame({0, 100, 300, 62});
    strip->setImages({picture(150, 100, "first"), picture(100, 100, "second")});
    const auto firstView = strip->imageViewForImageWithCaption("first");
    ASSERT_TRUE(firstView);

    lifecycle::postMemoryWarning();
    // On a visible strip the warning replaces the views at once, so asking again gives a different
    // view and not none.
    EXPECT_NE(strip->imageViewForImageWithCaption("first"), firstView);
    EXPECT_TRUE(strip->imageViewForImageWithCaption("first"));

    screen->removeFromSuperview();
    // Off the window, the views are dropped and stay away, but the frames are still known, since
    // they come from the pictures' proportions and not from views.
    lifecycle::postMemoryWarning();
    window.advance(0s);
    EXPECT_FALSE(strip->imageViewForImageWithCaption("first"));
    EXPECT_EQ(strip->rectForImageWithCaption("second"), QRectF(97, 0, 62, 62));
    window.show(screen);
    window.advance(0s);
    EXPECT_TRUE(strip->imageViewForImageWithCaption("first"));
    EXPECT_TRUE(strip->imageViewForImageWithCaption("second"));
}

/// Draws its whole first channel as a carousel, as Top Stories does.
struct CarouselScreen : test::CountingScreen<VZTIndexViewController> {
    using CountingScreen::CountingScreen;
    // Replaces the usual choice of renderers with one carousel for the first channel, so the list
    // has a single section. It relies on that channel being there: front() on an empty list is
    // undefined.
    void regenerateChannelViewRenderers() override
    {
        VZTRendererList renderers;
        appendRenderer(
            renderers, make<VZTTopNewsCarouselViewRenderer>(theSection()->channels().front(), collectionView()));
        setChannelRenderers(renderers);
    }
};

TEST_F(CellsTest, ACarouselKeepsItsPageAndOneRowOfDotsThroughARefresh)
{
    const auto counting = show(make<CarouselScreen>(VZTConfig::current()->topStories()));
    screen = counting;
    ASSERT_TRUE(driver.waitUntil([&] { return counting->answers == 2; }));
    // Looked up anew at each use, because a refresh puts another renderer in this place.
    const auto carousel
        = [&] { return std::static_pointer_cast<VZTImageCarouselViewRenderer>(screen->rendererForSection(0)); };
    ASSERT_TRUE(driver.drag({320, 150}, {60, 150}));
    driver.settle();

    // Holding the old renderer keeps its address from being used again, so the comparison below
    // cannot mistake a new one for it.
    const auto earlier = carousel();
    screen->refresh();
    // The new renderer must also have its page control before the selected page can be read.
    ASSERT_TRUE(driver.waitUntil([&] { return carousel() != earlier && carousel()->pageControl(); }));
    saveScreenshot("carousel");
    EXPECT_EQ(carousel()->pageControl()->selectedPage(), 1);
    // A second row of dots left over from before the refresh would be a third subview.
    EXPECT_EQ(list().visibleCells().front()->contentView()->subviews().size(), 2u);
    ASSERT_TRUE(driver.tap(QPointF(180, 150)));
    ASSERT_EQ(pagers->walksets.size(), 1u);
    EXPECT_EQ(pagers->walksets[0].currentItem->title(), carousel()->items().at(1)->title());
}

} // namespace
