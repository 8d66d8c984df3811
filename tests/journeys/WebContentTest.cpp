/*
 * Runs the whole application against the newsroom server and breaks its web content in two ways:
 * the renderer processes are killed under an open story, or one embed's script never returns. Deep
 * links bring up the pages, and text from the pages themselves is the sign that they have loaded.
 */
#include "tests/support/application/Journey.h"

#include <csignal>

#include <unistd.h>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

class WebContent : public test::Journey { };

TEST_F(WebContent, AStoryWhosePageProcessesEndShowsItsEmbedsAgain)
{
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(driver.run(QString("open vztnewsiphone://link/story,%1\nwait Done 20\nsleep 2\n"
                                 "drag 187 600 187 150 400\nsleep 1\ndrag 187 600 187 150 400\n"
                                 "wait 'Expected crowds' 40\nwait 'Switching on' 40")
                             .arg(news::kEmbedsStory.id)),
        kDone);
    saveScreenshot("web-content-before");
    // Taken before the kill, so that the wait below can tell new processes from the killed ones by
    // their ids.
    const QSet<int> ended = test::descendantProcesses("--type=renderer");
    ASSERT_GE(ended.size(), 2);
    for (const int process : ended)
        kill(process, SIGKILL);

    // A view forgets its page's text when the process ends, and reads it again once the page has come back.
    ASSERT_TRUE(driver.waitUntil([&] {
        const QSet<int> now = test::descendantProcesses("--type=renderer");
        // The texts alone could still be the old ones, so none of the killed processes may remain
        // and at least one new one must run.
        return !now.isEmpty() && !now.intersects(ended) && driver.sees("Expected crowds")
            && driver.sees("Switching on");
    }));
    saveScreenshot("web-content-after");
    EXPECT_FALSE(exitStatus);
}

TEST_F(WebContent, AnEmbedThatLoopsForEverHoldsUpNeitherTheAdPageNorTheBrowser)
{
    // The timer lets the body be parsed before the loop starts; from then on the script never
    // gives its thread back.
    newsroom.serve(
        "/embed/youtube/coast", {"<body>Spinning<script>setTimeout(() => { for (;;) {} })</script>", "text/html"});
    newsroom.serve("/pages/harbour-walk", {"<title>Walk</title><p>The harbour walk is open again.</p>", "text/html"});
    ASSERT_EQ(open(), kDone);
    ASSERT_EQ(
        driver.run(QString("open vztnewsiphone://link/story,%1\nwait Done 20\nsleep 3").arg(news::kEmbedsStory.id)),
        kDone);
    ASSERT_EQ(driver.run("wait Advertisement 30"), kDone) << driver.texts().join('|').toStdString();
    ASSERT_EQ(driver.run("tap Advertisement\nwait 'The three coast roads' 40"), kDone)
        << driver.texts().join('|').toStdString();
    saveScreenshot("web-content-ad-page");
    ASSERT_EQ(driver.run("tap Done\ngone 'The three coast roads'"), kDone);
    ASSERT_EQ(driver.run("open 'vztnewsiphone://link/url," + newsroom.url("/pages/harbour-walk").toString()
                  + "'\nwait 'The harbour walk is open again.' 40\nwait Reload"),
        kDone);
    saveScreenshot("web-content-browser");
}

} // namespace
} // namespace vzt
