/*
 * Runs the video index screen against the test newsroom and checks what it lists, fetches, plays
 * and opens. Each test starts with open(), which builds the screen from the configured video page,
 * puts it on show and leaves it in `screen`, where the other helpers read it. The switcher's
 * sections go by index: 0 is Featured, 1 is Sections and 2 is Shows. Choosing one is asynchronous,
 * so the tests wait on shows() before they look at the renderers. Within a list, each channel is a
 * section of the collection view, and where a channel shows its header, that header is item 0.
 */
#include "content/config/VZTConfig.h"
#include "content/config/VZTPageItem.h"
#include "content/model/VZTSectionResponse.h"
#include "content/model/VZTVideo.h"
#include "features/sections/carousel/VZTImageCarouselViewRenderer.h"
#include "features/video/VZTVideoView.h"
#include "features/video/variants/VZTVideoIndexVideoController.h"
#include "features/video_index/VZTVideoIndexViewController.h"
#include "features/video_index/VZTVideoIndexViewRenderer.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "platform/foundation/Queue.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/support/screens/ScreenFixture.h"

#include <QCoreApplication>

namespace vzt {
namespace {

using drive::kDone;
namespace news = newsroom::news;

class VideoIndexTest : public test::ScreenFixture {
protected:
    // Null when no configured section is called "video" or when that page is of another type;
    // open() asserts on it before it builds the screen.
    static std::shared_ptr<VZTVideoPageItem> videoPage()
    {
        for (const auto& page : VZTConfig::current()->orderedSections()) {
            if (page->ref() == u"video")
                return std::dynamic_pointer_cast<VZTVideoPageItem>(page);
        }
        return nullptr;
    }

    /// Shows the video section once its Featured feed is on screen.
    void open()
    {
        const auto page = videoPage();
        ASSERT_TRUE(page);
        screen = make<VZTVideoIndexViewController>(page);
        screen->setTitle("Video");
        show(screen);
        // The controller exists before its feed does, so the first response is what tells that
        // there are renderers to read.
        ASSERT_TRUE(driver.waitUntil([&] { return screen->sectionResponseWithSection(0) != nullptr; }));
        driver.settle();
    }

    // All three conditions count: a section visited before still has its response, so the response
    // alone would not show that the switch is over, and a fetch under way may yet replace the
    // list.
    [[nodiscard]] bool shows(int section)
    {
        return driver.waitUntil([&] {
            return screen->selectedSectionIndex() == section && screen->sectionResponseWithSection(section)
                && !screen->isCurrentlyRefreshing();
        });
    }

    // Null past the last channel, and where the renderer is of another type. The loops below count
    // channels by going on until they meet that null.
    std::shared_ptr<VZTVideoIndexViewRenderer> renderer(int section) const
    {
        return std::dynamic_pointer_cast<VZTVideoIndexViewRenderer>(screen->activeRendererForSection(section));
    }

    /// What the player is to play, the current video first.
    QStringList playlist() const
    {
        const auto player = screen->currentPlayer<VZTVideoController>();
        QStringList titles;
        if (!player)
            return titles;
        // The queue holds only what is still to come, so the current video is put in front of it
        // to give the whole order of play.
        if (player->currentVideo())
            titles << player->currentVideo()->titleAttr();
        for (const auto& video : player->videoQueueController()->videos())
            titles << video->titleAttr();
        return titles;
    }

    // Takes one title from each item, that of its first video, starting at index `from`. Every
    // item from there on must have a video, since front() is called without a check.
    static QStringList firstVideoTitles(const VZTItemList& items, int from = 0)
    {
        QStringList titles;
        for (int i = from; i < int(items.size()); ++i)
            titles << items[i]->videos().front()->titleAttr();
        return titles;
    }

    std::shared_ptr<VZTVideoIndexViewController> screen;
};

TEST_F(VideoIndexTest, FeaturedLeadsWithItsFirstVideoAndEachSectionLoadsOnce)
{
    open();
    // Featured is one channel shown by two renderers: the carousel has its first item, and a list
    // has the rest.
    ASSERT_EQ(screen->activeChannelRenderers().size(), 2u);
    const auto hero = std::dynamic_pointer_cast<VZTImageCarouselViewRenderer>(screen->activeRendererForSection(0));
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->items().front()->title(), news::kVideo.headline);
    const auto featured = screen->sectionResponseWithSection(0)->channels().front();
    EXPECT_FALSE(renderer(1)->showHeader());
    // With no header to count, ten items in the feed make nine rows here, the first being the
    // hero's.
    EXPECT_EQ(renderer(1)->numberOfItems(), int(featured->items().size()) - 1);
    EXPECT_EQ(featured->items().size(), 10u) << "the kept feed keeps its first item";
    EXPECT_TRUE(driver.sees("Featured") && driver.sees("Sections") && driver.sees("Shows"));
    window.saveScreenshot("video-featured");

    ASSERT_TRUE(driver.tap("Shows"));
    ASSERT_TRUE(shows(2));
    ASSERT_EQ(driver.wait("Morning Tide"), kDone);
    for (const auto& channel : screen->activeChannelRenderers()) {
        const auto group = std::dynamic_pointer_cast<VZTVideoIndexViewRenderer>(channel);
        ASSERT_TRUE(group && group->showHeader());
        // The header counts as an item, and at most two videos follow it: a channel of five videos
        // has 1 + 2 = 3 items, a channel of one has 1 + 1 = 2.
        EXPECT_EQ(group->numberOfItems(), 1 + std::min(int(group->allVideos().size()), 2));
    }
    window.saveScreenshot("video-shows");

    ASSERT_TRUE(driver.tap("Featured"));
    EXPECT_TRUE(shows(0));
    ASSERT_TRUE(driver.tap("Shows"));
    EXPECT_TRUE(shows(2));
    // Leaves time for a late second request to arrive, so that the counts below would include it.
    driver.skip(1s);
    EXPECT_EQ(newsroom.requests(news::kFeaturedVideoPath).size(), 1);
    EXPECT_EQ(newsroom.requests(news::kVideoShowsPath).size(), 1);
}

TEST_F(VideoIndexTest, ASectionChosenByKeysKeepsTheKeyboardOnItsButton)
{
    open();
    // Looks the button up afresh at each call. A pointer kept from before the strip was rebuilt
    // would name a button of the old strip, and the focus checks would compare with the wrong
    // view.
    const auto buttonOf = [&](int section) { return screen->sectionSwitcher()->sectionAtIndex(section); };
    ui::keyboard::focus(buttonOf(2));
    // The strip is built again with the section's list, and the keyboard goes on from its button in the new one.
    ASSERT_EQ(driver.run("key Return"), kDone);
    ASSERT_TRUE(shows(2));
    ASSERT_EQ(driver.wait("Morning Tide"), kDone);
    EXPECT_EQ(ui::keyboard::focusedView(), buttonOf(2));
    EXPECT_EQ(buttonOf(2)->accessibilityChecked(), true);
    // The arrows choose within the strip, and the keyboard goes with the choice.
    ASSERT_EQ(driver.run("key Left"), kDone);
    ASSERT_TRUE(shows(1));
    EXPECT_EQ(ui::keyboard::focusedView(), buttonOf(1));
    EXPECT_EQ(buttonOf(1)->accessibilityChecked(), true);
}

TEST_F(VideoIndexTest, ARowPlaysAllVideosOfItsChannelAndOfThoseThatFollow)
{
    open();
    ASSERT_TRUE(driver.tap("Sections"));
    ASSERT_TRUE(shows(1));
    int section = 0;
    // Finds the first channel with more videos than the two it shows, so that the playlist can be
    // told from the visible rows. If there is none, the loop ends on a null renderer and the
    // assertion below says so.
    while (renderer(section) && renderer(section)->allVideos().size() <= 2)
        ++section;
    ASSERT_TRUE(renderer(section)) << "a channel with more videos than rows";
    EXPECT_EQ(renderer(section)->numberOfItems(), 3);

    // The expected order is every video of the chosen channel, shown or not, then every video of
    // each later channel. Channels of four and three videos would give seven titles, though only
    // two rows of each are on screen.
    QStringList expected;
    for (int later = section; renderer(later); ++later)
        expected << firstVideoTitles(renderer(later)->allVideos());
    // Item 0 is the header, so item 1 is the channel's first video. It is scrolled to the middle
    // first, because a cell is needed on screen to be tapped.
    screen->collectionView()->scrollToItemAtIndexPath({section, 1}, ui::ScrollPosition::CenteredVertically, false);
    driver.settle();
    const auto row = screen->collectionView()->cellForItemAtIndexPath({section, 1});
    ASSERT_TRUE(row);
    window.tap(*row);
    ASSERT_TRUE(driver.waitUntil([&] { return !playlist().isEmpty(); }));
    EXPECT_EQ(playlist(), expected);
    EXPECT_TRUE(driver.waitUntil([&] { return !screen->selectorScrollViewContainer()->superview(); }))
        << "the player takes the strip's place";
}

TEST_F(VideoIndexTest, TheHeroPlaysItsPreRollAndThenTheVideo)
{
    open();
    ASSERT_TRUE(driver.tap(news::kVideo.headline));
    ASSERT_EQ(driver.wait("Ad ·", 30s), kDone);
    window.saveScreenshot("video-hero-ad");
    const auto player = screen->currentPlayer<VZTVideoController>();
    ASSERT_TRUE(player);
    // While the ad runs, the player already names the story's video as its current one, not the
    // ad.
    EXPECT_EQ(player->currentVideo()->titleAttr(), news::kVideo.headline);
    // The hero's video and the nine that follow it in the feed.
    EXPECT_EQ(playlist().size(), 10);
    ASSERT_EQ(driver.gone("Ad ·", 60s), kDone);
    ASSERT_TRUE(driver.waitUntil([&] { return player->view()->isCurrentlyPlayingVideo(); }, 30s));
    EXPECT_EQ(player->currentVideo()->titleAttr(), news::kVideo.headline);

    ASSERT_EQ(driver.run("tap 'Close video'\n wait Featured"), kDone);
    EXPECT_TRUE(screen->selectorScrollViewContainer()->superview());
}

TEST_F(VideoIndexTest, AHeaderOpensItsChannelAloneAndLeavesThePageAsItWas)
{
    open();
    // Copied before the channel opens, so that a change to the page that `screen` holds would show
    // in the comparison below.
    const QString featureURL = screen->videoPageItem()->featureURL();
    ASSERT_TRUE(driver.tap("Sections"));
    ASSERT_TRUE(shows(1));
    ASSERT_EQ(driver.wait("Local"), kDone);
    const auto local = renderer(0);
    ASSERT_EQ(local->channelTitle(), "Local");
    const auto opening = screen->collectionView()->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(opening);
    // Read now, while the header still leads somewhere, to be compared with the role of the same
    // header once the channel stands alone.
    const auto opensChannel = opening->accessibilityRole();
    local->itemSelectedAtIndex(0);

    std::shared_ptr<VZTVideoIndexViewController> channel;
    // Until the push happens the top controller is still `screen`, which passes the cast too, so
    // the wait has to rule it out as well as wait for the new screen's own response.
    ASSERT_TRUE(driver.waitUntil([&] {
        channel = std::dynamic_pointer_cast<VZTVideoIndexViewController>(navigation->topViewController());
        return channel && channel != screen && channel->sectionResponseWithSection(0);
    }));
    driver.settle();
    EXPECT_TRUE(channel->showFeaturedOnly());
    EXPECT_EQ(screen->videoPageItem()->featureURL(), featureURL);
    EXPECT_NE(channel->videoPageItem()->featureURL(), featureURL);
    EXPECT_EQ(channel->videoPageItem()->sectionsURL(), screen->videoPageItem()->sectionsURL());

    ASSERT_EQ(channel->activeChannelRenderers().size(), 1u);
    const auto list = std::dynamic_pointer_cast<VZTVideoIndexViewRenderer>(channel->activeRendererForSection(0));
    EXPECT_TRUE(list->showHeader() && list->disableHeaderLink() && list->showAllVideos());
    // Here the limit of two rows is off: the header and all the channel's videos are listed.
    EXPECT_EQ(list->numberOfItems(), 1 + int(local->allVideos().size()));
    EXPECT_TRUE(channel->sectionSwitcher()->sectionButtons().empty());
    window.saveScreenshot("video-channel");

    // Alone, the header leads nowhere, and readers hear it as the heading it is there, not as a row to press.
    const auto header = channel->collectionView()->cellForItemAtIndexPath({0, 0});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->accessibilityRole(), ui::AccessibilityRole::Heading);
    EXPECT_NE(opensChannel, ui::AccessibilityRole::Heading);
    list->itemSelectedAtIndex(0);
    driver.skip(1s);
    // Still two, the index and the channel: selecting the header pushed nothing more.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // Nor does a player that has come and gone leave a strip behind.
    const auto below = [&] { return channel->collectionView()->contentInset().top; };
    // The list starts right under the navigation bar, so the strip without buttons takes no room.
    // The same must hold after the player has closed.
    EXPECT_EQ(below(), channel->navigationBarHeight());
    channel->playVideo(nullptr, 0, 1);
    ASSERT_TRUE(driver.waitUntil([&] { return channel->isInviewVideoAndNotInlined(); }));
    driver.skip(3s);
    ASSERT_TRUE(driver.tap("Close video"));
    ASSERT_TRUE(driver.waitUntil([&] { return channel->selectorScrollViewContainer()->superview() != nullptr; }));
    driver.settle();
    // The container is back in the view tree but has no height, which is why the inset below is
    // again the bar's alone.
    EXPECT_EQ(channel->selectorScrollViewContainer()->height(), 0);
    EXPECT_EQ(below(), channel->navigationBarHeight());
}

TEST_F(VideoIndexTest, AHeaderPressedThroughARefreshOpensItsOwnChannelOrNothing)
{
    open();
    ASSERT_TRUE(driver.tap("Sections"));
    ASSERT_TRUE(shows(1));
    auto& list = *screen->collectionView();
    ASSERT_GE(screen->activeChannelRenderers().size(), 2u);
    EXPECT_NE(screen->itemIdentifier(list, {0, 0}), screen->itemIdentifier(list, {1, 0}))
        << "two channels' headers are two items";

    // Puts a finger on the first header, lets a refresh replace the list under it, and then lifts
    // the finger. What opens depends on whether the item there at the end is the one that was
    // pressed.
    const auto pressTheFirstHeaderThroughARefresh = [&] {
        driver.settle();
        const auto header = list.cellForItemAtIndexPath({0, 0});
        ASSERT_TRUE(header);
        window.press(header->convertPointToView(header->bounds().center(), nullptr));
        window.advance(200ms);
        screen->refresh();
        // The finger stays down meanwhile, so the clock does too.
        const auto limit = std::chrono::steady_clock::now() + 10s;
        while (screen->isCurrentlyRefreshing() && std::chrono::steady_clock::now() < limit) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
            mainQueue().drain();
        }
        ASSERT_FALSE(screen->isCurrentlyRefreshing());
        // The new cells must be in place before the finger lifts, so that the release meets the
        // refreshed list.
        list.layoutIfNeeded();
        window.release();
        driver.skip(1s);
    };
    pressTheFirstHeaderThroughARefresh();
    EXPECT_EQ(navigation->viewControllers().size(), 2u) << "the same channels came again";
    navigation->popViewController(false);

    // The sections path now leads to the shows, so the refresh brings different channels to the
    // same index paths.
    newsroom.serve(news::kVideoSectionsPath, newsroom::Reply::redirect(news::kVideoShowsPath));
    pressTheFirstHeaderThroughARefresh();
    EXPECT_EQ(renderer(0)->channelTitle(), "Morning Tide");
    EXPECT_EQ(navigation->viewControllers().size(), 1u) << "another channel's header came to its place";
}

TEST_F(VideoIndexTest, AnAnswerIsKeptUnderTheSectionThatAskedForIt)
{
    // Whether the section left behind answers or fails, the one chosen meanwhile is fetched next.
    for (const bool fails : {true, false}) {
        SCOPED_TRACE(fails ? "a failure" : "an answer");
        open();
        // The stall holds the reply back so that another section can be chosen before it comes;
        // with no status given, the reply is the ordinary one.
        newsroom.setFault(
            news::kVideoSectionsPath, {.status = fails ? std::optional(500) : std::nullopt, .stall = true});
        ASSERT_TRUE(driver.tap("Sections"));
        // The request must have reached the newsroom before Shows is tapped, or there would be no
        // answer under way to misplace.
        ASSERT_TRUE(newsroom.waitForRequests(news::kVideoSectionsPath));
        ASSERT_TRUE(driver.tap("Shows"));
        newsroom.clearFaults();

        ASSERT_TRUE(shows(2));
        EXPECT_EQ(screen->sectionResponseWithSection(2)->channels().front()->title(), "Morning Tide");
        EXPECT_EQ(renderer(0)->channelTitle(), "Morning Tide");
        // Featured still has its single channel, so the late answer was not stored over it.
        EXPECT_EQ(screen->sectionResponseWithSection(0)->channels().size(), 1u);
        if (fails) {
            EXPECT_FALSE(screen->sectionResponseWithSection(1));
            ASSERT_EQ(driver.run("wait 'An unknown network error has occurred.'\n tap OK"), kDone);
        } else {
            EXPECT_EQ(screen->sectionResponseWithSection(1)->channels().front()->title(), "Local");
        }
        // The second round opens a new screen, and waitForRequests() must not be satisfied by a
        // request left from the first.
        navigation->popViewController(false);
        newsroom.clearRequests();
    }
}

TEST_F(VideoIndexTest, AFailedFetchShowsTheErrorAndKeepsTheList)
{
    open();
    // A copy of the list of shared pointers. Comparing it later compares identity, so equal means
    // that the very same renderers were kept, not that similar ones were built again.
    const auto before = screen->activeChannelRenderers();
    newsroom.setFault(news::kFeaturedVideoPath, {.status = 500});
    screen->refresh();
    ASSERT_EQ(driver.wait("An unknown network error has occurred."), kDone);
    EXPECT_FALSE(screen->isCurrentlyRefreshing());
    EXPECT_EQ(screen->activeChannelRenderers(), before);
    EXPECT_FALSE(screen->pullToRefreshControl()->isRefreshing());
}

} // namespace
} // namespace vzt
