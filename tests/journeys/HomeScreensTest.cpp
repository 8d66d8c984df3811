/*
 * Drives the home screens by touch: the live blog on Top Stories, the weekend's tiles, Best Reads
 * and Daily Rewind. Most steps are short scripts handed to the driver, one command to a line,
 * whose outcome is compared with kDone. The tests also steer what lies behind the screen, moving
 * the clock, making the newsroom's answers fail and counting the requests it gets. Clock and
 * configuration have to be set before launch() where the first screen depends on them.
 */
#include "app/VZTAppDelegate.h"
#include "app/shell/VZTViewDeckController.h"
#include "services/alerts/VZTAlertCenterDataManager.h"
#include "tests/support/application/Journey.h"

#include <QJsonArray>
#include <QJsonObject>

namespace vzt {
namespace {

namespace news = newsroom::news;

class HomeScreens : public test::Journey {
protected:
    // Returns once the entry has been tapped, not once its screen is there, so callers wait for
    // something on that screen next.
    drive::Outcome openFromDisc(const QString& entry)
    {
        return driver.run("tap 'Primary navigation'\ntap '" + entry + "'");
    }

    // Looks before each drag, so text already in sight moves nothing. Each drag goes 230 points
    // up, at most 15 times, which covers 3450 points. The drags' own outcomes are dropped, and the
    // last wait decides.
    drive::Outcome scrollTo(const QString& text)
    {
        for (int drag = 0; drag < 15 && !driver.sees(text); ++drag) {
            (void)driver.drag({187, 630}, {187, 400}, 900ms);
            // The list has to come to rest before the next look and the next drag.
            driver.settle();
        }
        return driver.wait(text, 1s);
    }

    // Ends in a line break so that further commands can be appended directly.
    const QString kWaitForBlog = QString("wait '%1'\n").arg(news::kLiveBlogTitle);
};

TEST_F(HomeScreens, APostOutOfSightIsAnnouncedWithoutMovingTheList)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(driver.run(kWaitForBlog), drive::kDone);
    saveScreenshot("top-stories");
    ASSERT_EQ(scrollTo(news::kBigStory.headline), drive::kDone);
    // The blog has to be out of sight, or its update would need no announcement.
    ASSERT_FALSE(driver.sees(news::kLiveBlogTitle));

    clock::setNow(clock::now().addSecs(180));
    ASSERT_EQ(driver.run("skip 20\nwait 'New Live Event Updates'"), drive::kDone);
    // Still seeing the story scrolled to shows that the list did not jump to the blog. Only the
    // tap below goes there, and it takes the announcement away.
    EXPECT_TRUE(driver.sees(news::kBigStory.headline));
    saveScreenshot("top-stories-updates");
    EXPECT_EQ(
        driver.run("tap 'New Live Event Updates'\n" + kWaitForBlog + "gone 'New Live Event Updates'"), drive::kDone);
}

TEST_F(HomeScreens, AClosedBlogStaysClosedAfterARestart)
{
    ASSERT_EQ(open(), drive::kDone);
    // The body runs again in the relaunched process. This branch comes first, since that process
    // would otherwise look for a blog to close and relaunch once more.
    if (test::isRelaunched()) {
        EXPECT_FALSE(driver.wait(news::kLiveBlogTitle, 1s));
        return;
    }
    ASSERT_EQ(
        driver.run(kWaitForBlog + "tap Close\nwait 'for the next 24 hours'\ntap OK\ngone 'flood watch'"), drive::kDone);
    EXPECT_TRUE(test::relaunch());
}

TEST_F(HomeScreens, ABlogSurvivesAFailedPollEndsWhenEmptiedAndIsNotPolledFromElsewhere)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(driver.run(kWaitForBlog), drive::kDone);
    const auto polls = [&] { return newsroom.requests(news::kLiveBlogPath).size(); };
    // Skips a second at a time until the count of requests rises, so the polling interval need not
    // be known. The comma drops the result of skip() and answers with the comparison.
    const auto pollAgain = [&] {
        const auto before = polls();
        return driver.waitUntil([&] { return driver.skip(1s), polls() > before; });
    };

    newsroom.setFault(news::kLiveBlogPath, {.status = 500});
    // The second poll shows that the application went on asking after the first had failed.
    ASSERT_TRUE(pollAgain() && pollAgain());
    EXPECT_TRUE(driver.sees(news::kLiveBlogTitle));
    newsroom.setFault(news::kLiveBlogPath, {.body = "{}"});
    ASSERT_TRUE(pollAgain());
    // An answer without content ends the blog, where a failed one left it standing. The lead story
    // is then shown.
    EXPECT_EQ(driver.gone(news::kLiveBlogTitle), drive::kDone);
    EXPECT_EQ(driver.wait(news::kLeadStory.headline), drive::kDone);

    ASSERT_EQ(openFromDisc("Best Reads"), drive::kDone);
    ASSERT_EQ(driver.run(QString("wait '%1'\nsleep 0.5").arg(news::kBestRead.headline)), drive::kDone);
    // Counted only after the new screen has settled, so that a poll sent while leaving Top Stories
    // is not taken for one made from here.
    const auto before = polls();
    ASSERT_EQ(driver.run("skip 400\nsleep 0.5"), drive::kDone);
    EXPECT_EQ(polls(), before);
}

TEST_F(HomeScreens, TheWeekendsTilesOpenTheirPlaylist)
{
    // 13 June 2026 is a Saturday, which is why the request for kSaturdayPath is expected below.
    // The date and the dayparts are in place before launch(), as the first screen is chosen from
    // them.
    clock::setNow(QDateTime(QDate(2026, 6, 13), QTime(9, 30), Qt::UTC));
    news::serveConfiguration(newsroom, {{"dayparts", news::dayparts()}});
    launch();
    ASSERT_TRUE(driver.waitUntil([&] { return !application->viewDeckController()->isPresentingSplash(); }, 40s));
    ASSERT_EQ(driver.wait(news::kLiveBlogTitle), drive::kDone);
    EXPECT_FALSE(newsroom.requests(news::kSaturdayPath).isEmpty());

    ASSERT_EQ(scrollTo(news::kPlaylist.headline), drive::kDone);
    saveScreenshot("weekend");
    ASSERT_EQ(driver.run(QString("tap '%1'\nwait Back").arg(news::kPlaylist.headline)), drive::kDone);
    EXPECT_TRUE(newsroom.waitForRequests("/media/*"));
    saveScreenshot("playlist");
    // A drag to the right, from x 60 to x 300 at one height, leaves the playlist.
    EXPECT_EQ(driver.run("drag 60 600 300 600\ngone Back"), drive::kDone);
}

TEST_F(HomeScreens, BestReadsStarsAndOpensItsCards)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(openFromDisc("Best Reads"), drive::kDone);
    ASSERT_EQ(driver.run(QString("wait '%1'\nwait ilsevarrow\nsleep 0.5").arg(news::kBestRead.headline)), drive::kDone);
    saveScreenshot("best-reads");

    ASSERT_EQ(driver.run(QString("hold '%1'\ntap Star").arg(news::kBestRead.headline)), drive::kDone);
    // Asks the store itself, and repeatedly, since the star need not be recorded by the time the
    // tap returns.
    EXPECT_TRUE(driver.waitUntil(
        [] { return VZTAlertCenterDataManager::sharedManager().itemGuidIsStarred(news::kBestRead.id); }));
    // From here the cards are touched by position, after a drag of 500 points up the screen. Share
    // appearing shows that the hold met a card.
    ASSERT_EQ(driver.run("drag 187 600 187 100\nskip 3\nhold 250 590\nwait Share"), drive::kDone);
    saveScreenshot("best-reads-classic");
    EXPECT_EQ(driver.run("tap 250 300\nwait Back"), drive::kDone);
}

TEST_F(HomeScreens, ABestReadsHandleOpensItsAuthorsPage)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(openFromDisc("Best Reads"), drive::kDone);
    // The handle acts as the finger comes down, so the page is over it before the finger lifts: a tap would find its
    // target gone and take back the touch.
    ASSERT_EQ(
        driver.run("wait ilsevarrow\nhold ilsevarrow\nwait 'Covers the council and the harbour.' 40"), drive::kDone);
    saveScreenshot("best-reads-author");
    EXPECT_EQ(driver.run("tap Close\ngone Close\nwait ilsevarrow"), drive::kDone);
}

TEST_F(HomeScreens, DailyRewindPlaysMarksAndReorders)
{
    ASSERT_EQ(open(), drive::kDone);
    ASSERT_EQ(openFromDisc("Daily Rewind"), drive::kDone);
    ASSERT_EQ(driver.run(QString("wait '%1'\nsleep 0.5").arg(news::kVideo.headline)), drive::kDone);
    saveScreenshot("daily-rewind");

    ASSERT_EQ(driver.run(QString("tap '%1'\nwait 'Now playing' 30").arg(news::kVideo.headline)), drive::kDone);
    saveScreenshot("daily-rewind-playing");
    // The slow drag, 220 points in 900 ms, brings up another video's button. The notice has to
    // appear and then go by itself.
    ASSERT_EQ(driver.run(
                  "drag 187 620 187 400 900\ntap 'Move to top'\nwait 'Added next in your playlist'\ngone 'Added next'"),
        drive::kDone);
    saveScreenshot("daily-rewind-moved");
}

} // namespace
} // namespace vzt
