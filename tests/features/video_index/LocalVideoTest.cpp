/*
 * Tests the local video screen through a fake news server, checking which rows it shows, what it
 * plays and which city it remembers. Each test calls open() first, except where a favourite city
 * or a server fault must already be in place when the screen loads. The tests then tap, hold or
 * call the screen directly, wait for the result, and compare it with what station() and playlist()
 * read back. Buttons and stations are numbered differently: button 0 is All Cities, so button 2 is
 * station(1).
 */
#include "content/config/VZTConfig.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTLocalVideoChannel.h"
#include "content/model/VZTVideo.h"
#include "content/settings/VZTAppSettings.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/sections/cells/VZTBasicChannelItemCell.h"
#include "features/video/variants/VZTVideoIndexVideoController.h"
#include "features/video_index/VZTLocalVideoViewController.h"
#include "features/video_index/VZTLocalVideoViewRenderer.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "tests/support/screens/ScreenFixture.h"

namespace vzt {
namespace {

using drive::kDone;
namespace news = newsroom::news;

const QString kThistleFeed = "/xmldata/station/thistle";

class LocalVideoTest : public test::ScreenFixture {
protected:
    /// Shows local video once every station has answered.
    void open()
    {
        // The page is looked up by its ref in the configured sections, and the check against end()
        // must come before the iterator is dereferenced. ASSERT macros return from the function
        // they stand in, so open() has to be void.
        const auto& pages = VZTConfig::current()->orderedSections();
        const auto page
            = std::ranges::find(pages, QString("local-video"), [](const auto& page) { return page->ref(); });
        ASSERT_NE(page, pages.end());
        screen = make<VZTLocalVideoViewController>(*page);
        screen->setTitle("Local Video");
        show(screen);
        // Four buttons are All Cities plus three stations. A station whose feed fails still gets
        // its button, so this wait also ends in the failure test.
        ASSERT_TRUE(driver.waitUntil([&] { return buttons().size() == 4; }));
        driver.settle();
    }

    QStringList buttons()
    {
        QStringList titles;
        for (const auto& button : screen->sectionSwitcher()->sectionButtons())
            titles << button->title();
        return titles;
    }

    // Takes the station's place among the channel renderers, which have no entry for All Cities: 0
    // is Marrow Bay, 1 Thistle, 2 Cold Pass. An index out of range throws, and a renderer of
    // another type comes back as null.
    std::shared_ptr<VZTLocalVideoViewRenderer> station(int index) const
    {
        return std::dynamic_pointer_cast<VZTLocalVideoViewRenderer>(screen->channelRenderers().at(index));
    }

    // Lists the current video first, then the queue in order. The list is empty while there is no
    // player or no current video, so tests wait for it to fill before comparing.
    QStringList playlist() const
    {
        const auto player = screen->currentPlayer<VZTVideoController>();
        QStringList titles;
        if (!player || !player->currentVideo())
            return titles;
        titles << player->currentVideo()->titleAttr();
        for (const auto& video : player->videoQueueController()->videos())
            titles << video->titleAttr();
        return titles;
    }

    // Null until open() runs, and replaced by a new controller each time it runs, so the helpers
    // must not be called earlier.
    std::shared_ptr<VZTLocalVideoViewController> screen;
};

TEST_F(LocalVideoTest, AllCitiesShowsTwoVideosOfEachStationAndPlaysThoseItShows)
{
    open();
    EXPECT_EQ(buttons(), QStringList({"All Cities", "Marrow Bay", "Thistle", "Cold Pass"}));
    // The width counts stations and not buttons: 3 x 130 = 390, although four buttons are shown.
    EXPECT_EQ(screen->sectionSwitcher()->width(), 390) << "130 points for each station";
    EXPECT_EQ(screen->selectedCityIndex(), 0);
    ASSERT_EQ(screen->activeChannelRenderers().size(), 3u);
    EXPECT_EQ(station(0)->allVideos().size(), 4u);
    // One header and two videos make three items, though the station holds four videos.
    EXPECT_EQ(station(0)->numberOfItems(), 3);
    EXPECT_EQ(station(0)->sizeForItemAtIndex(0).height(), 40);
    // A set drops duplicates, so its size is 3 only if all three identifiers differ.
    const QSet<QString> headers{station(0)->identifierForItemAtIndex(0), station(1)->identifierForItemAtIndex(0),
        station(2)->identifierForItemAtIndex(0)};
    EXPECT_EQ(headers.size(), 3) << "each station's header is an item of its own";
    EXPECT_EQ(driver.wait("Cold Pass"), kDone);
    window.saveScreenshot("local-video-all");

    // Item 0 is the header, so item 1 is the first video row.
    const auto row = screen->collectionView()->cellForItemAtIndexPath({0, 1});
    ASSERT_TRUE(row);
    window.tap(*row);
    ASSERT_TRUE(driver.waitUntil([&] { return !playlist().isEmpty(); }));
    QStringList expected;
    for (int index = 0; index < 3; ++index) {
        const auto videos = station(index)->allVideos();
        expected << videos[0]->titleAttr() << videos[1]->titleAttr();
        EXPECT_TRUE(videos[0]->isLocalVideo() && videos[1]->isLocalVideo());
        if (videos.size() > 2) {
            EXPECT_FALSE(videos[2]->isLocalVideo()) << "a row that is not shown";
        }
    }
    EXPECT_EQ(playlist(), expected);
}

TEST_F(LocalVideoTest, HeadersAndOpenMenusPlayNothing)
{
    open();
    // Item 0 is the station's header; selecting it must not open a player.
    station(0)->itemSelectedAtIndex(0);
    const auto row = screen->collectionView()->cellForItemAtIndexPath<VZTBasicChannelItemCell>({0, 1});
    ASSERT_TRUE(row);
    ASSERT_TRUE(driver.hold(station(0)->allVideos().front()->titleAttr()));
    ASSERT_TRUE(driver.waitUntil([&] { return row->menuIsShown(); }));
    window.tap(*row);
    // Nothing happening cannot be waited for, so a second is let pass in which a wrongly started
    // player would show up.
    driver.skip(1s);
    EXPECT_FALSE(row->menuIsShown());
    EXPECT_FALSE(screen->currentPlayer());
}

TEST_F(LocalVideoTest, AnOpenPlayerKeepsTheBarAndTheInsetsAsTheyAre)
{
    open();
    screen->playVideo(nullptr, 1, 0);
    ASSERT_TRUE(driver.waitUntil([&] { return screen->isInviewVideoAndNotInlined(); }));
    driver.settle();
    const auto insets = screen->collectionView()->contentInset();
    EXPECT_EQ(insets.top, screen->currentPlayer()->playingSize().height());
    EXPECT_FALSE(screen->selectorScrollViewContainer()->superview());
    // Asking for the opposite of the present state makes the check count: if the request were
    // obeyed, both the bar and the insets could change.
    const bool barHidden = navigation->isNavigationBarHidden();
    screen->showNavigationBarHidden(!barHidden);
    driver.settle();
    EXPECT_EQ(navigation->isNavigationBarHidden(), barHidden);
    EXPECT_EQ(screen->collectionView()->contentInset(), insets);

    // A player ignores closing for a moment after it has opened.
    driver.skip(3s);
    ASSERT_TRUE(driver.tap("Close video"));
    ASSERT_TRUE(driver.waitUntil([&] { return screen->selectorScrollViewContainer()->superview() != nullptr; }));
    EXPECT_EQ(screen->collectionView()->contentInset().top, screen->navigationBarHeight() + 44);
}

TEST_F(LocalVideoTest, ACityLeadsWithATallPictureAndIsRemembered)
{
    open();
    ASSERT_TRUE(driver.tap("Thistle"));
    EXPECT_EQ(screen->selectedCityIndex(), 2);
    EXPECT_EQ(VZTAppSettings::nameOfFavoriteLocalStation(), "Thistle");
    ASSERT_EQ(screen->activeChannelRenderers().size(), 2u);
    const auto hero = std::dynamic_pointer_cast<VZTImageCarouselViewRenderer>(screen->activeRendererForSection(0));
    ASSERT_TRUE(hero);
    const auto videos = station(1)->allVideos();
    EXPECT_EQ(hero->items().front()->videos().front(), videos.front());
    const auto city = std::dynamic_pointer_cast<VZTLocalVideoViewRenderer>(screen->activeRendererForSection(1));
    EXPECT_FALSE(city->showHeader());
    // The first video has moved up into the picture and the header is gone, so a city with four
    // videos would list three rows.
    EXPECT_EQ(city->numberOfItems(), int(videos.size()) - 1);
    EXPECT_EQ(station(1)->allVideos().size(), videos.size()) << "All Cities keeps its first video";
    window.saveScreenshot("local-video-city");

    // A picture below 81 points leads nothing.
    for (const auto& video : videos)
        video->setThumbnailHeight(80);
    // Leaving the city and coming back makes the screen choose its layout again with the new
    // heights.
    ASSERT_TRUE(driver.tap("All Cities"));
    EXPECT_EQ(VZTAppSettings::nameOfFavoriteLocalStation(), "All Cities");
    ASSERT_TRUE(driver.tap("Thistle"));
    // With no picture on top there is a single section, and the first video is back among its
    // rows.
    ASSERT_EQ(screen->activeChannelRenderers().size(), 1u);
    EXPECT_EQ(screen->activeRendererForSection(0)->numberOfItems(), int(videos.size()));

    // The hero plays first, then the city's other videos.
    for (const auto& video : videos)
        video->setThumbnailHeight(360);
    ASSERT_TRUE(driver.tap("Cold Pass"));
    ASSERT_TRUE(driver.tap("Thistle"));
    // The carousel was fetched on the first visit; the shared pointer keeps it and its item alive
    // through the switches since.
    screen->showItem(hero->items().front(), 0, 0);
    ASSERT_TRUE(driver.waitUntil([&] { return !playlist().isEmpty(); }));
    QStringList expected;
    for (const auto& video : videos)
        expected << video->titleAttr();
    EXPECT_EQ(playlist(), expected);
}

TEST_F(LocalVideoTest, TheRememberedCityOpensAndAMissingOneOpensAllCities)
{
    // Cold Pass is the last button, index 3. Atlantis matches no station, so the choice falls back
    // to index 0.
    const std::vector<std::pair<QString, int>> cases{{"Cold Pass", 3}, {"Atlantis", 0}};
    for (const auto& [favourite, index] : cases) {
        VZTAppSettings::setNameOfFavoriteLocalStation(favourite);
        open();
        EXPECT_EQ(screen->selectedCityIndex(), index) << favourite.toStdString();
        EXPECT_EQ(screen->sectionSwitcher()->selectedIndex(), index);
        // Removes the screen so that the next case starts from a new one, which reads the
        // favourite afresh.
        navigation->popViewController(false);
    }
}

TEST_F(LocalVideoTest, AFailedStationKeepsItsButtonAndShowsNoRows)
{
    newsroom.setFault(kThistleFeed, {.status = 500});
    open();
    EXPECT_EQ(buttons().size(), 4);
    EXPECT_EQ(station(1)->numberOfItems(), 0);
    // Item 0 does not exist here, yet asking for its size must give an empty size.
    EXPECT_EQ(station(1)->sizeForItemAtIndex(0), QSizeF(0, 0));
    EXPECT_EQ(driver.texts().count("Thistle"), 1) << "its button, and no header";
    EXPECT_GT(station(2)->numberOfItems(), 0);
}

TEST_F(LocalVideoTest, ARefreshReloadsTheChosenCityAlone)
{
    open();
    ASSERT_TRUE(driver.tap("Thistle"));
    // Opening has already fetched both feeds, so the counts are taken now and only later requests
    // are measured.
    const int stations = newsroom.requests(news::kStationsPath).size();
    const int thistle = newsroom.requests(kThistleFeed).size();
    for (int time = 1; time <= 2; ++time) {
        screen->refresh();
        ASSERT_TRUE(newsroom.waitForRequests(kThistleFeed, thistle + time));
        // The first refresh must have ended before the second starts, so that each adds its own
        // request: thistle + 1, then thistle + 2.
        ASSERT_TRUE(driver.waitUntil([&] { return !screen->isCurrentlyRefreshing(); }));
    }
    EXPECT_EQ(newsroom.requests(news::kStationsPath).size(), stations);
    EXPECT_EQ(screen->selectedCityIndex(), 2);
}

TEST_F(LocalVideoTest, AFeedWithoutStationsEndsTheRefreshAndKeepsTheStations)
{
    open();
    // Set after open(), so the three stations are already loaded when the empty feed arrives.
    newsroom.setFault(news::kStationsPath, {.body = "<rss><channel><title>Local Video</title></channel></rss>"});
    // Calling refresh() directly involves no pull, so the control is started by hand; otherwise
    // the wait below could pass at once.
    screen->pullToRefreshControl()->beginRefreshing();
    screen->refresh();
    ASSERT_TRUE(driver.waitUntil([&] { return !screen->pullToRefreshControl()->isRefreshing(); }));
    // The channel has taken over the empty feed, while the renderers of the earlier load stay.
    EXPECT_EQ(screen->channelRenderers().size(), 3u);
    EXPECT_TRUE(screen->localVideoChannel()->items().empty());
}

} // namespace
} // namespace vzt
