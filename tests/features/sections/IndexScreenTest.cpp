/*
 * Drives whole section screens against the test server: loading, refreshing, menus, ads, galleries
 * and what a tap opens. The fixture shows a section by name, records the pagers that taps open,
 * and lets a test replace or fail a feed before the next refresh. Two clocks matter: most waits
 * move the app's clock on, while a test with a finger held down must wait without moving it. Many
 * tests compare a row in the list with an item in its renderer, whose numbers differ when a header
 * or an ad takes a row.
 */
#include "content/model/VZTSectionResponse.h"
#include "content/text/Strings.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/sections/cells/VZTSharethroughCell.h"
#include "features/sections/strip/VZTMiniPhotoGalleryItemCell.h"
#include "kit/links/VZTDeepLinkManager.h"
#include "platform/foundation/LifeCycle.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/ChangeReports.h"
#include "platform/ui/core/Keyboard.h"

#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/features/sections/SectionFixture.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/services/ServicesDesk.h"
#include <QCoreApplication>

using namespace vzt;
namespace news = newsroom::news;

namespace {

class IndexScreenTest : public test::SectionFixture {
protected:
    // Counts within the renderer's items, without header rows or ads, while rowAt below counts the
    // rows of the list.
    std::shared_ptr<VZTItemModel> itemAt(int section, int index) const
    {
        return screen->rendererForSection(section)->items().at(index);
    }
    std::shared_ptr<VZTBasicChannelItemCell> rowAt(ui::IndexPath indexPath) const
    {
        return list().cellForItemAtIndexPath<VZTBasicChannelItemCell>(indexPath);
    }
    [[nodiscard]] bool loadEnds()
    {
        return driver.waitUntil([&] { return !screen->isCurrentlyRefreshing(); });
    }
    /// For a finger that stays down meanwhile: a slow answer must not turn the press into a hold.
    [[nodiscard]] bool loadEndsWithTheClockStill()
    {
        // The limit is real time, not the app's clock. Events and the main queue are run by hand
        // here, because waiting through the driver would let the app's time pass.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (screen->isCurrentlyRefreshing() && std::chrono::steady_clock::now() < limit) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            mainQueue().drain();
        }
        return !screen->isCurrentlyRefreshing();
    }
    // Waits for an exact number of pagers, so the count includes those a test has opened before,
    // unless it cleared the list.
    [[nodiscard]] bool pagersOpen(size_t count)
    {
        return driver.waitUntil([&] { return pagers->walksets.size() == count; });
    }
    // Leaves the pager without animation, then lets two seconds pass so that the section is
    // settled before the next tap.
    void comeBack()
    {
        navigation->popViewController(false);
        driver.skip(2s);
    }
};

TEST_F(IndexScreenTest, LeadsWithAPictureAndOpensOnePagerWithWhatFollows)
{
    showSection("business");
    ASSERT_EQ(screen->channelRenderers().size(), 3u);
    EXPECT_TRUE(std::dynamic_pointer_cast<VZTImageCarouselViewRenderer>(screen->rendererForSection(0)));
    EXPECT_FALSE(screen->rendererForSection(1)->showHeader());
    EXPECT_TRUE(screen->rendererForSection(2)->showHeader());
    EXPECT_EQ(driver.texts().filter(news::kPlainStory.headline).size(), 1);
    saveScreenshot("section");

    const auto item = itemAt(1, 1);
    window.tap(*rowAt({1, 1}));
    // A second tap straight after the first, before the pager has come up. It must not open
    // another one, and the pager must belong to the first tap.
    window.tap(*rowAt({1, 2}));
    driver.skip(2s);
    ASSERT_EQ(pagers->walksets.size(), 1u);
    EXPECT_EQ(pagers->walksets[0].currentItem, item);
    // The pager starts at the tapped item, at index 1 of its section, and holds what follows it.
    // The ones before it are left out of the front.
    EXPECT_EQ(pagers->walksets[0].items.front(), item);
    EXPECT_EQ(pagers->walksets[0].items.size(), 6u);
    EXPECT_EQ(VZTItemModel::adSectionId(), screen->pageItem()->sectionId());

    comeBack();
    ASSERT_TRUE(driver.tap(news::kPlainStory.headline));
    ASSERT_TRUE(pagersOpen(2));
    EXPECT_EQ(pagers->walksets[1].items.size(), 8u);

    comeBack();
    const test::NotificationLog requests(kVZTDeepLinkRequestNeedsPresentingNotification);
    // This row is a link: tapping it posts a request for a deep link, and opens no pager.
    scrollTo({2, 0});
    ASSERT_TRUE(driver.tap("Made in the Bay"));
    ASSERT_EQ(requests.count(), 1);
    EXPECT_EQ(VZTDeepLinkManager::requestOf(requests.last())->title(), "none");
}

TEST_F(IndexScreenTest, SendsOnePageViewForEachAppearance)
{
    const auto pageViews
        = [&] { return newsroom::services::events(newsroom, newsroom::services::kAnalyticsPath).size(); };
    showSection("business");
    // A refresh while the screen stays in view is not a new appearance, and must not add a page
    // view.
    screen->refresh();
    ASSERT_TRUE(loadEnds());
    // A minute passes before counting, so that a repeated event has had time to go out.
    driver.skip(60s);
    ASSERT_TRUE(driver.waitUntil([&] { return pageViews() > 0; }));
    EXPECT_EQ(pageViews(), 1);

    // Covering the screen with an empty one and returning makes the second appearance.
    navigation->pushViewController(make<ui::ViewController>(), false);
    driver.settle();
    comeBack();
    driver.skip(60s);
    EXPECT_TRUE(driver.waitUntil([&] { return pageViews() == 2; }));
}

TEST_F(IndexScreenTest, RefreshesWhenPulledWhenDueAndAfterTheBackground)
{
    const QString feed = news::feedPath("business");
    showSection("business");
    // The first load made requests of its own, which must not count towards the pull.
    newsroom.clearRequests();
    ASSERT_TRUE(driver.drag({180, 120}, {180, 500}, 600ms));
    ASSERT_TRUE(newsroom.waitForRequests(feed));
    ASSERT_TRUE(loadEnds());
    EXPECT_EQ(newsroom.requests(feed).size(), 1);
    EXPECT_FALSE(screen->pullToRefreshControl()->isRefreshing());

    // Sets the clock to exactly 299 seconds after the last refresh, whatever time the steps above
    // took. That is not yet due; 1.1 seconds more makes 300.1, which is.
    clock::advance(299s - clock::since(screen->lastRefreshTime()));
    screen->refreshIfNecessary();
    EXPECT_FALSE(screen->isCurrentlyRefreshing());
    clock::advance(1.1s);
    screen->refreshIfNecessary();
    EXPECT_TRUE(screen->isCurrentlyRefreshing());
    ASSERT_TRUE(loadEnds());

    // While another screen covers this one, a return from the background must not make it refresh.
    // It does so when it is shown again, as the third request after the pull and the one that was
    // due.
    navigation->pushViewController(make<ui::ViewController>(), false);
    lifecycle::moveTo(ApplicationState::Background);
    lifecycle::moveTo(ApplicationState::Active);
    EXPECT_FALSE(screen->isCurrentlyRefreshing());
    comeBack();
    EXPECT_TRUE(newsroom.waitForRequests(feed, 3));
}

TEST_F(IndexScreenTest, KeepsItsRowsThroughBadAnswersAndShowsWhatItCanOfPoorOnes)
{
    const QString feed = news::feedPath("business");
    showSection("business");
    // Kept to compare with later: equal renderers mean that the very same objects are still in
    // use, not merely similar rows.
    const auto renderers = screen->channelRenderers();
    const QDateTime loaded = screen->lastRefreshTime();
    const auto reloadWith = [&](const newsroom::Fault& fault) {
        newsroom.setFault(feed, fault);
        screen->refresh();
        return loadEnds();
    };

    ASSERT_TRUE(reloadWith({.status = 404}));
    ASSERT_EQ(driver.run("wait 'Page not found'\n tap OK"), drive::kDone);
    // The status says success but the body is no feed. The section stays, and the refresh time
    // does not move, so this answer does not count as a refresh.
    ASSERT_TRUE(reloadWith({.status = 200, .body = "<html>"}));
    EXPECT_TRUE(screen->theSection());
    EXPECT_EQ(screen->lastRefreshTime(), loaded);
    // A valid answer whose channel has no items would empty the page, so the rows in place are
    // kept.
    ASSERT_TRUE(reloadWith({.status = 200, .body = R"({"channels": [{"title": "Empty"}]})"}));
    EXPECT_EQ(screen->channelRenderers(), renderers);

    // Of the two channels and three items, just the last item has a usable title, and it has no
    // id. It is shown with its title trimmed, and can still be starred and opened.
    ASSERT_TRUE(reloadWith({.status = 200,
        .body = R"({"channels": [{}, {"items": [{}, {"title": "NULL"}, {"title": " Only a title\n"}]}]})"}));
    EXPECT_EQ(driver.run("hold 'Only a title'\n tap Star\n skip 1\n tap 'Only a title'"), drive::kDone);
    EXPECT_TRUE(pagersOpen(1));
}

TEST_F(IndexScreenTest, APressUnderARefreshOpensItsOwnStoryOrNothing)
{
    const QString feed = news::feedPath("business");
    // Builds a feed from pairs of id and title, so that two feeds can differ in a single story.
    const auto feedOf = [](const QList<std::pair<int, QString>>& stories) {
        QJsonArray items;
        for (const auto& [guid, title] : stories)
            items.append(QJsonObject{{"guid", QJsonObject{{"pcdata", guid}}}, {"title", title}});
        // The first channel leads the page as a carousel; the stories are rows of the second.
        const QJsonObject lead{
            {"items", QJsonArray{QJsonObject{{"guid", QJsonObject{{"pcdata", 1}}}, {"title", "Lead"}}}}};
        return QJsonDocument(QJsonObject{{"channels", QJsonArray{lead, QJsonObject{{"items", items}}}}}).toJson();
    };
    const QByteArray before = feedOf({{11, "Watch live"}, {12, "Tide tables"}, {13, "Harbour works"}});
    const struct {
        const char* name;
        QByteArray after;
        // The id of the story the released press should open, or empty when it should open
        // nothing.
        std::optional<qint64> opened;
    } refreshes[] = {
        {"the same stories come again", before, 11},
        {"another story that reads the same comes to its place",
            feedOf({{14, "Watch live"}, {11, "Watch live"}, {12, "Tide tables"}, {13, "Harbour works"}}), {}},
    };
    showSection("business");
    for (const auto& refresh : refreshes) {
        SCOPED_TRACE(refresh.name);
        pagers->walksets.clear();
        // Each round starts from the same feed, since the round before may have left another one
        // on the page.
        newsroom.setFault(feed, {.status = 200, .body = before});
        screen->refresh();
        ASSERT_TRUE(loadEnds());
        driver.settle();
        ASSERT_EQ(itemAt(1, 0)->guid(), 11);
        // Header rows come before the stories, so their number is also the row of the first story.
        const ui::IndexPath pressed{1, screen->rendererForSection(1)->headerRows()};
        ASSERT_TRUE(rowAt(pressed));

        // The press is made in window coordinates, and so it stays where it is when the rows move
        // beneath it.
        window.press(rowAt(pressed)->convertPointToView({200, 20}, nullptr));
        // Long enough to light the row, too short to open its menu.
        window.advance(200ms);
        newsroom.setFault(feed, {.status = 200, .body = refresh.after});
        screen->refresh();
        ASSERT_TRUE(loadEndsWithTheClockStill());
        // Applies the changes from the refresh now, so that the visible cells and their index
        // paths agree when they are read below.
        list().layoutIfNeeded();
        // The story stays lit wherever it went.
        std::vector<std::optional<qint64>> lit;
        // Turns each lit row back into its story by taking away the header rows. In the second
        // case story 11 has moved down a row and story 14, with the same title, lies under the
        // finger.
        for (const auto& cell : list().visibleCells()) {
            if (const auto path = list().indexPathForCell(cell.get()); cell->isHighlighted() && path->section == 1)
                lit.push_back(itemAt(1, path->item - pressed.item)->guid());
        }
        EXPECT_EQ(lit, std::vector<std::optional<qint64>>{11});
        // The finger lifts where it went down. If story 11 is still there it opens; if story 14
        // has taken the place, neither opens.
        window.release();
        driver.skip(2s);
        if (refresh.opened) {
            ASSERT_TRUE(pagersOpen(1));
            EXPECT_EQ(pagers->walksets[0].currentItem->guid(), refresh.opened);
            comeBack();
        } else {
            EXPECT_TRUE(pagers->walksets.empty());
        }
    }
}

TEST_F(IndexScreenTest, ShowsStoredRowsWhileTheServerIsDown)
{
    showSection("business");
    // The server goes down after the first load, so what the new screen shows for the same page
    // must come from storage.
    newsroom.stop();
    const auto later = show(make<VZTIndexViewController>(screen->pageItem()));
    EXPECT_EQ(driver.wait(news::kPlainStory.headline), drive::kDone);
}

TEST_F(IndexScreenTest, OpensOneMenuAtATimeAndStarsItsStory)
{
    showSection("business");
    ASSERT_TRUE(driver.hold(itemAt(1, 0)->title()));
    ASSERT_TRUE(driver.wait("Share"));
    driver.settle();
    // The first row's menu is still open at this point, and opening the second must close it.
    ASSERT_TRUE(driver.hold(itemAt(1, 1)->title()));
    driver.skip(1s);
    EXPECT_FALSE(rowAt({1, 0})->menuIsShown());
    saveScreenshot("section-menu");

    ASSERT_TRUE(driver.tap("Star"));
    EXPECT_TRUE(VZTAlertCenterDataManager::sharedManager().itemIsStarred(itemAt(1, 1)));
    driver.skip(1s);

    // A tap on a row whose menu is open only closes that.
    ASSERT_TRUE(driver.hold(itemAt(1, 1)->title()));
    ASSERT_TRUE(driver.wait("Unstar"));
    driver.skip(1s);
    // Aims at the right part of the row, 300 points in, at the title's side and away from the
    // lower edge.
    window.tap(rowAt({1, 1})->convertPointToView({300, 20}, nullptr));
    driver.skip(1s);
    EXPECT_FALSE(rowAt({1, 1})->menuIsShown());
    EXPECT_TRUE(pagers->walksets.empty());

    // This story leads the page in the carousel, as item 0 of section 0, where the menu stays up
    // after starring and then offers Unstar.
    ASSERT_EQ(driver.run("hold 'Cannery to hire'\n tap Star\n wait Unstar"), drive::kDone);
    EXPECT_TRUE(VZTAlertCenterDataManager::sharedManager().itemIsStarred(itemAt(0, 0)));
    saveScreenshot("section-overlay");
    // A tap on the picture closes the menu, and like the row's tap above it must not open the
    // story.
    EXPECT_EQ(driver.run("tap 187 90\n gone Unstar"), drive::kDone);
    EXPECT_TRUE(pagers->walksets.empty());
}

TEST_F(IndexScreenTest, AStoryStarredByKeysFromItsRowsMenuIsHeardSoAndTheKeyboardStaysOnTheRow)
{
    const test::HeardByReaders readers;
    showSection("business");
    const auto row = rowAt({1, 0});
    ui::keyboard::focus(row->profileButton());
    // The first Tab reaches Share and the second Star.
    ASSERT_EQ(driver.run("key Return\nskip 1\nkey Tab\nkey Tab"), drive::kDone);
    ASSERT_TRUE(ui::keyboard::focusedView());
    ASSERT_EQ(ui::keyboard::focusedView()->accessibilityLabel(), "Star");
    // The menu closes with its buttons, and the keyboard goes back to the one that opened it, where readers hear
    // what the press did.
    ASSERT_EQ(driver.run("key Return\nskip 1"), drive::kDone);
    EXPECT_TRUE(VZTAlertCenterDataManager::sharedManager().itemIsStarred(itemAt(1, 0)));
    EXPECT_FALSE(row->menuIsShown());
    EXPECT_EQ(ui::keyboard::focusedView(), row->profileButton());
    // The word is attached to the button that has the keyboard again, not to the Star button,
    // which went away with the menu.
    EXPECT_EQ(ui::wordsToldOn(*row->profileButton()), "Starred");
}

TEST_F(IndexScreenTest, RowsBelowTheNativeAdStillMeanTheirOwnItems)
{
    showSection("local");
    // The ad adds a row to the section when it loads, so the rows are counted after that.
    ASSERT_TRUE(driver.waitUntil([&] { return screen->adLoaded(); }));
    scrollTo({1, 3});
    const auto ad = list().cellForItemAtIndexPath<VZTSharethroughCell>({1, 3});
    ASSERT_TRUE(ad);
    ASSERT_TRUE(driver.waitUntil([&] { return !ad->adTitle()->text().isEmpty(); }));
    saveScreenshot("section-native-ad");
    // With a native ad among the rows, the banner's container stays empty.
    EXPECT_TRUE(screen->adContainerView()->subviews().empty());

    // The ad is at row 3, so item 3 is the first one it pushes down. If the ad's row were not
    // subtracted, a hold or tap there would reach the wrong item.
    const auto below = itemAt(1, 3);
    ASSERT_TRUE(driver.hold(below->title()));
    ASSERT_TRUE(driver.tap("Star"));
    EXPECT_TRUE(VZTAlertCenterDataManager::sharedManager().itemIsStarred(below));
    driver.skip(1s);
    ASSERT_TRUE(driver.tap(below->title()));
    ASSERT_TRUE(pagersOpen(1));
    EXPECT_EQ(pagers->walksets[0].currentItem, below);

    const int index = screen->sharethroughIndex();
    // The next ad fails when the screen comes back. The index still moves on by one, and the ad's
    // row is taken out, which leaves four rows.
    newsroom.setFault(newsroom::kNativeAdsPath, {.status = 500});
    comeBack();
    EXPECT_EQ(screen->sharethroughIndex(), index + 1);
    EXPECT_TRUE(driver.waitUntil([&] { return list().numberOfItemsInSection(1) == 4; }));
}

TEST_F(IndexScreenTest, TheBannerFollowsItsSlotAndTheBarFollowsTheList)
{
    showSection("business");
    const auto banner = screen->adContainerView();
    ASSERT_TRUE(driver.waitUntil([&] { return !banner->isHidden(); }));
    saveScreenshot("section-banner");
    // The slot is the header of section 1, and its frame is in the list's content coordinates.
    // Taking away the scroll offset gives the place on screen, where the banner must lie.
    const qreal slotY
        = list().layoutAttributesForSupplementaryElementOfKind(ui::kElementKindSectionHeader, {1, 0})->frame.y();
    EXPECT_EQ(banner->y(), slotY - list().contentOffset().y());

    // The finger stays down throughout. Moving up by 160 scrolls the list, hides the bar and
    // carries the banner along; moving back down shows the bar again before the finger lifts.
    window.press({180, 600});
    window.moveTo({180, 440}, 600ms);
    EXPECT_EQ(banner->y(), slotY - list().contentOffset().y());
    EXPECT_TRUE(screen->navBarHidden());
    window.moveTo({180, 660}, 600ms);
    EXPECT_FALSE(screen->navBarHidden());
    window.release();
}

TEST_F(IndexScreenTest, AGalleryRowLoadsLazilyKeepsItsOffsetAndOpensTheTappedPhoto)
{
    showSection("local");
    const ui::IndexPath place{3, 2};
    // Fetched anew at each use, since scrolling away and back can put another cell in this place.
    const auto strip = [&] { return list().cellForItemAtIndexPath<VZTMiniPhotoGalleryItemCell>(place)->miniGallery(); };
    // The ad's row lies above the gallery, so its late arrival would move the gallery after
    // scrolling to it.
    ASSERT_TRUE(driver.waitUntil([&] { return screen->adLoaded(); }));
    scrollTo(place);
    ASSERT_TRUE(driver.waitUntil([&] { return !strip()->images().empty(); }));
    saveScreenshot("section-gallery");

    // The strip stays inside its box, and the box inside the card, so that the box's right border shows.
    const auto right = [](const ui::View& view, qreal x) { return view.convertPointToView({x, 0}, nullptr).x(); };
    const ui::View& box = *strip()->superview();
    const auto cell = list().cellForItemAtIndexPath<VZTMiniPhotoGalleryItemCell>(place);
    EXPECT_LT(right(box, strip()->maxX()), right(box, box.width()));
    EXPECT_LT(right(box, box.width()), right(*cell, cell->width() - 1));

    const QPointF middle = strip()->convertPointToView(strip()->bounds().center(), nullptr);
    // Drags the strip 120 points to the left, starting from its middle in window coordinates.
    ASSERT_TRUE(driver.drag(middle, middle - QPointF(120, 0), 800ms));
    driver.settle();
    const qreal offset = strip()->contentOffset().x();
    EXPECT_GT(offset, 50);
    // Scrolling to the top takes the gallery row out of view, and the offset must still be exact
    // on return, although the cell may have served other rows.
    scrollTo({0, 0});
    scrollTo(place);
    EXPECT_EQ(strip()->contentOffset().x(), offset);

    // Item 1 of the section is row 2 of the list, as a header row comes first.
    ASSERT_TRUE(driver.hold(itemAt(3, 1)->title()));
    driver.skip(1s);
    saveScreenshot("section-gallery-menu");
    ASSERT_TRUE(driver.tap("Star"));
    driver.skip(1s);

    // The third photo, which the drag has brought into view. The slide show must open on it and
    // not on the first.
    const QString caption = strip()->images().at(2)->caption();
    ASSERT_TRUE(driver.tap(caption));
    ASSERT_TRUE(driver.waitUntil([&] { return bool(screen->presentedViewController()); }));
    driver.settle();
    saveScreenshot("section-slide-show");
    EXPECT_EQ(driver.wait(caption), drive::kDone);
}

TEST_F(IndexScreenTest, AGalleryRowPressedByKeysOpensOnItsFirstPhotoWhereverItsStripWasScrolled)
{
    showSection("local");
    const ui::IndexPath place{3, 2};
    ASSERT_TRUE(driver.waitUntil([&] { return screen->adLoaded(); }));
    scrollTo(place);
    const auto cell = list().cellForItemAtIndexPath<VZTMiniPhotoGalleryItemCell>(place);
    ASSERT_TRUE(driver.waitUntil([&] { return !cell->miniGallery()->images().empty(); }));
    const VZTPhotoList photos = cell->miniGallery()->images();
    // With the strip moved, the photo at its left edge is no longer the first, so opening at the
    // scrolled position would show up below.
    cell->setMiniGalleryContentOffset(120);
    driver.settle();

    // The keyboard is on the row as a whole and not on a photo, so Return names no photo and the
    // first is used.
    ui::keyboard::focus(cell);
    ASSERT_EQ(driver.run("key Return"), drive::kDone);
    // The caption is cleaned as it is for display, since the raw text may hold characters that
    // never reach the screen.
    const QString caption = cleanedText(photos.front()->caption());
    ASSERT_EQ(driver.wait(caption), drive::kDone);
    // The keyboard goes to the photo once the slide show has come.
    const auto focusedName = [] {
        const auto focused = ui::keyboard::focusedView();
        return focused ? ui::accessibilityName(*focused) : QString();
    };
    ASSERT_TRUE(driver.waitUntil([&] { return focusedName().startsWith(caption); })) << focusedName().toStdString();
    // The hint gives the place among the photos, which confirms the first one even if captions
    // were alike.
    EXPECT_EQ(ui::keyboard::focusedView()->accessibilityHint(), QString("1 of %1").arg(photos.size()));
    saveScreenshot("section-slide-show-by-keys");
}

TEST_F(IndexScreenTest, ALinkThatMayNotOpenDoesNotBlockTheNextTap)
{
    showSection("business");
    // A file address is refused. The check that follows shows that this opened no pager, since the
    // count is one after the next tap, and that the refusal did not leave the screen waiting for
    // something to open.
    screen->showItem(VZTItemModel::embeddedModelWithURL("file:///etc/hosts"), 0, 0);
    driver.skip(2s);
    ASSERT_TRUE(driver.tap(news::kPlainStory.headline));
    EXPECT_TRUE(pagersOpen(1));
}

} // namespace
