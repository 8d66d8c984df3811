/*
 * Checks how Top Stories shows, refreshes and drops a live blog as the newsroom server changes its
 * answer on the blog's path. A test opens the page on one answer, swaps in another, and steps time
 * with pollUntil until a later poll has brought the change to the screen. Section counts taken
 * before and after show whether the blog's section came or went without upsetting the others.
 */
#include "features/home/top_stories/VZTTopNewsViewController.h"
#include "tests/features/sections/SectionFixture.h"

#include <QJsonDocument>

namespace vzt {
namespace {

namespace news = newsroom::news;

class LiveBlogTest : public test::SectionFixture {
protected:
    void showTopStories() { showPage<VZTTopNewsViewController>(VZTConfig::current()->topStories()); }

    void serveBlog(int eventId, const QString& title, const QStringList& texts)
    {
        QJsonArray posts;
        for (const QString& text : texts) {
            // The id is the array's size before the append, so two texts get the ids 0 and 1. An
            // empty list of texts still yields an event, only without posts.
            posts.append(QJsonObject{
                {"id", posts.size()}, {"createdAt", kPostDate}, {"lastModified", kPostDate}, {"content", text}});
        }
        const QJsonObject event{{"id", eventId}, {"eventTitle", title}, {"eventURL", "http://127.0.0.1/blog"}};
        newsroom.setFault(
            news::kLiveBlogPath, {.body = QJsonDocument(QJsonObject{{"posts", posts}, {"eventInfo", event}}).toJson()});
    }

    // The request is answered, but with neither posts nor an event. That is a different case from
    // the status 500 used for failures.
    void serveNoBlog() { newsroom.setFault(news::kLiveBlogPath, {.body = "{}"}); }
    qsizetype polls() { return newsroom.requests(news::kLiveBlogPath).size(); }

    /// Lets polls come due until the condition holds.
    bool pollUntil(const std::function<bool()>& condition, Seconds step = 5s)
    {
        return driver.waitUntil(
            [&] {
                // The condition is tested before time moves, so one that already holds skips
                // nothing. It runs once a round and should have no side effects.
                if (condition())
                    return true;
                driver.skip(step);
                // The skip makes a poll due; the short sleep gives its answer time to arrive
                // before the next check.
                driver.sleep(50ms);
                return false;
            },
            40s);
    }

    bool showsBlog() const
    {
        // Looks at section 0 only, where the blog stands. The cast gives null for any other kind
        // of renderer.
        return std::dynamic_pointer_cast<VZTLiveBlogViewRenderer>(screen->rendererForSection(0)) != nullptr;
    }

    void expectSections(int count)
    {
        driver.settle();
        ASSERT_EQ(list().numberOfSections(), count);
        // A failed ASSERT leaves this helper but not the calling test. Here it also keeps the loop
        // from asking for renderers that do not exist.
        ASSERT_EQ(int(screen->channelRenderers().size()), count);
        for (int section = 0; section < count; ++section)
            EXPECT_EQ(screen->rendererForSection(section)->sectionIndex(), section);
    }

    const QString kPostDate = "06/10/2026 09:00:00 GMT";
};

TEST_F(LiveBlogTest, AnEmptyBlogTakesItsFirstPostsAndGivesWayToAnotherEvent)
{
    serveBlog(1, "Storm watch", {});
    showTopStories();
    ASSERT_EQ(driver.wait("Storm watch"), drive::kDone);
    const int sections = list().numberOfSections();

    serveBlog(1, "Storm watch", {"The wind is rising."});
    ASSERT_TRUE(pollUntil([&] { return driver.sees("The wind is rising."); }));
    EXPECT_FALSE(driver.sees("New Live Event Updates"));

    serveBlog(2, "Election night", {"Polls close.", "Counting begins."});
    ASSERT_TRUE(pollUntil([&] { return driver.sees("Counting begins."); }));
    EXPECT_EQ(driver.gone("Storm watch"), drive::kDone);
    // The second event takes over the first one's section, so the count stays as it was.
    expectSections(sections);
}

TEST_F(LiveBlogTest, ABlogThatBeginsOutOfSightWaitsBehindItsButton)
{
    serveNoBlog();
    showTopStories();
    const int sections = list().numberOfSections();
    // Dragging up by 400 points scrolls the top of the list, where a blog would appear, out of
    // sight.
    ASSERT_EQ(driver.run("drag 187 600 187 200 900\nskip 3"), drive::kDone);

    serveBlog(1, "Storm watch", {"The wind is rising."});
    ASSERT_TRUE(pollUntil([&] { return driver.sees("New Live Event Updates"); }, 60s));
    // Until the button is tapped the list must not change; the blog's section is added only then.
    expectSections(sections);
    EXPECT_EQ(driver.run("tap 'New Live Event Updates'\nwait 'Storm watch'\ngone 'New Live Event'"), drive::kDone);
    expectSections(sections + 1);
}

TEST_F(LiveBlogTest, DismissingABlogThatHasJustEndedLeavesTheChannels)
{
    showTopStories();
    ASSERT_EQ(driver.run("tap Close\nwait 'Dismiss Live Blog?'"), drive::kDone);
    // Counted while the blog is still shown. It then ends with the question open, so OK finds
    // nothing left to dismiss and must not take a channel instead: one section less in all, not
    // two.
    const int sections = list().numberOfSections();

    serveNoBlog();
    ASSERT_TRUE(pollUntil([&] { return !showsBlog(); }));
    ASSERT_EQ(driver.run("tap OK\ngone 'Dismiss Live Blog?'"), drive::kDone);
    expectSections(sections - 1);
    EXPECT_TRUE(driver.sees(news::kLeadStory.headline));
}

TEST_F(LiveBlogTest, TheTwentiethFailureInARowEndsTheBlog)
{
    showTopStories();
    ASSERT_EQ(driver.wait(news::kLiveBlogTitle), drive::kDone);

    newsroom.setFault(news::kLiveBlogPath, {.status = 500});
    // Taken before time is moved on, so the difference counts the failed polls alone. It must be
    // exactly 20, neither giving up early nor asking again afterwards.
    const auto before = polls();
    ASSERT_TRUE(pollUntil([&] { return !showsBlog(); }));
    EXPECT_EQ(polls() - before, 20);
}

TEST_F(LiveBlogTest, AScreenLeftDuringAPollIsFreedAndAsksNoMore)
{
    showTopStories();
    ASSERT_EQ(driver.wait(news::kLiveBlogTitle), drive::kDone);
    newsroom.setFault(news::kLiveBlogPath, {.stall = true});
    const auto before = polls();
    ASSERT_TRUE(pollUntil([&] { return polls() > before; }));

    // The exchange empties the fixture's pointer, and the temporary that held the screen dies with
    // this statement. Only the weak pointer is left, so it expires once nobody else owns the
    // screen.
    const std::weak_ptr left = std::exchange(screen, nullptr);
    show(make<ui::ViewController>());
    EXPECT_TRUE(driver.waitUntil([&] { return left.expired(); }));
    // The stalled answer is let go only after the screen has been freed, so it arrives with no
    // screen to take it. The 400 skipped seconds would then show any further poll in the count.
    newsroom.release();
    ASSERT_EQ(driver.run("sleep 0.2\nskip 400\nsleep 0.2"), drive::kDone);
    EXPECT_EQ(polls(), before + 1);
}

} // namespace
} // namespace vzt
