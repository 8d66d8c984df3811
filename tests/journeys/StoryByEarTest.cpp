#include "platform/ui/lists/CollectionView.h"
#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/services/ServicesDesk.h"

#include <QRegularExpression>

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::heardWithin;
using test::kSpeechPatience;

/// A story's pictures and embeds, heard as a blind reader goes through them.
class StoryByEar : public test::HeardAloud {
protected:
    void openStory(const news::KnownItem& story) { openStoryOnDesktop(story); }

    /// What was said as the keyboard landed on an element, and whatever repeats `words` for a moment after: a second
    /// landing for the same key comes a little later.
    QStringList andAgain(QStringList said, const QString& words)
    {
        (void)heard.waitFor(words, test::kKeyPatience);
        return said << told("then");
    }
};

TEST_F(StoryByEar, SayAllReadsAStoryThroughItsPicturesToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kLeadStory));
    const QString last = "Work starts next month, weather permitting.";
    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(test::heard(read, "The Narrows Bridge carries 19,000 vehicles a day over the Marrow estuary."))
        << "the lead picture's caption";
    EXPECT_TRUE(test::heard(read, "Each stay cable will be slackened, scanned and tightened again."))
        << "the caption of the picture within";
    EXPECT_TRUE(test::heard(read, "How to get across")) << "what follows the picture";
    EXPECT_TRUE(test::heard(read, last));
}

TEST_F(StoryByEar, SayAllReadsAStoryThroughItsEmbedsToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    const QString last = "Check the tide table before walking on the shore.";
    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(test::heard(read, "A test of the projection that will cover the old cannery.")) << "the lead picture";
    EXPECT_TRUE(test::heard(read, "Sea wall repairs begin")) << "a video, by its title";
    EXPECT_TRUE(test::heard(read, "Walk the reopened valley trail with a ranger")) << "a card, by its title";
    EXPECT_TRUE(test::heard(read, "The reading room is ready for its late opening.")) << "a quoted photo post";
    EXPECT_TRUE(test::heard(read, "Sunrise from the top of Beacon Hill.")) << "a photo's frame, by its title";
    EXPECT_TRUE(test::heard(read, "One of them stayed until morning.")) << "past the looping video";
    EXPECT_TRUE(heardWithin(read, "Night Highlight Starts Thursday Switching on 7pm")) << "the table";
    EXPECT_TRUE(test::heard(read, "One of 60 carved finches that hang in the children's ward.")) << "a picture within";
    EXPECT_TRUE(test::heard(read, last));
}

TEST_F(StoryByEar, TabGoesIntoEachEmbedAndOutAgain)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    // One key onto an embed is one landing, heard once, as the frame's: not again as its page's document takes the
    // focus after it, with the page's title or without its text.
    const auto landsOnce = [](const QStringList& said, const QString& words) {
        EXPECT_TRUE(test::heardOnce(said, words));
        EXPECT_FALSE(heardWithin(said, "document web")) << "a second landing, on the page's document";
    };
    // Tab onto the embed `name`, heard as its frame, and once; `until` is what the reader says last of the landing.
    const auto tabsOnto = [&](const QString& name, const QString& until, const char* what) {
        const QStringList landing = andAgain(afterPressing("Tab", name), until);
        EXPECT_TRUE(test::heard(landing, "document frame " + name)) << what;
        landsOnce(landing, name);
    };
    const QString video = "Sea wall repairs begin";
    // A frame whose page has only a title is read by it.
    const QStringList player = andAgain(tabTo(video), video);
    EXPECT_TRUE(test::heard(player, "document frame " + video)) << "the embed itself";
    landsOnce(player, video);
    EXPECT_TRUE(test::heard(afterPressing("Tab", "play"), "play push button")) << "into the embed's own elements";
    afterPressing("Tab", "more options");
    const QString after = "The lantern walk follows the first mile of the valley trail.";
    EXPECT_TRUE(test::heard(afterPressing("Tab", after), after + " label")) << "and out of it";
    // Back, the keys land on the player's last control at once: it is heard within the player, and the next Shift+Tab
    // goes on to the one before it, rather than past a control that readers never heard. The reader tells the player
    // as the frame, or, where the control's focus comes before it has spoken of the frame, as the page around it.
    const QStringList back = andAgain(afterPressing("shift+Tab", video), "more options");
    EXPECT_TRUE(heardWithin(back, video)) << "and back";
    EXPECT_TRUE(heardWithin(back, "more options")) << "the control that the keys are on";
    EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "play"), "play push button")) << "and the one before it";
    afterPressing("Tab", "more options");
    EXPECT_TRUE(test::heard(afterPressing("Tab", after), after + " label")) << "and on again";

    // Every embed is a stop of its own, also those with nothing within to take the keys, and the keys leave each
    // for the next, never for another embed of the story.
    const QString card = "Walk the reopened valley trail with a ranger";
    tabsOnto(card, card, "a card");
    afterPressing("Tab", "play");
    afterPressing("Tab", "more options");
    afterPressing("Tab", "From our readers");
    const QString quoted = "The reading room is ready for its late opening.";
    tabsOnto(quoted, "document web", "a quoted photo post, by its text");
    EXPECT_TRUE(
        test::heard(afterPressing("Tab", "Others went up"), "Others went up Beacon Hill to find the best view. label"));
    const QString sunrise = "Sunrise from the top of Beacon Hill.";
    tabsOnto(sunrise, sunrise, "a photo");
    afterPressing("Tab", "One of them stayed");
    const QString loop = "The weekend forecast";
    tabsOnto(loop, loop, "a looping video");
    afterPressing("Tab", "play");
    afterPressing("Tab", "more options");
    afterPressing("Tab", "When to go");
    const QString crowds = "Expected crowds Thursday Friday Saturday";
    tabsOnto(crowds, "document web", "a page of the story's own");
    const QString table = "Night Highlight Starts Thursday Switching on 7pm";
    const QStringList tabbed = andAgain(afterPressing("Tab", table), "document web");
    EXPECT_TRUE(heardWithin(tabbed, "document frame " + table)) << "the table";
    landsOnce(tabbed, table);
    EXPECT_TRUE(focused().startsWith("Night Highlight Starts"));
}

TEST_F(StoryByEar, ShiftTabGoesBackThroughEachPlayerByTheStopsOfTab)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    tabTo("When to go");
    // Each player from below, its controls from the last, then the player itself, heard as its frame as Tab first
    // comes to it, and out to what stands above it: every key lands on something heard.
    struct Player {
        QString name;
        QString above;
    };
    const Player players[] = {
        {"The weekend forecast", "One of them stayed until morning."},
        {"Walk the reopened valley trail with a ranger",
            "The lantern walk follows the first mile of the valley trail."},
        {"Sea wall repairs begin", "Crews have been hanging lamps along the sea wall all week."},
    };
    for (const auto& [name, above] : players) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(test::heard(andAgain(tabTo(name, "shift+Tab"), "more options"), "more options"))
            << "its last control";
        EXPECT_TRUE(test::heard(afterPressing("shift+Tab", "play"), "play push button")) << "the one before it";
        EXPECT_TRUE(test::heard(afterPressing("shift+Tab", name), "document frame " + name)) << "the player itself";
        EXPECT_TRUE(focused().startsWith(name));
        EXPECT_TRUE(test::heard(afterPressing("shift+Tab", above), above + " label")) << "and out";
    }
}

TEST_F(StoryByEar, AReaderWithinAPlayerKeepsItsPlaceAsTheStoryTakesInWhatCameLate)
{
    if (!isApplication())
        return runOnDesktop();
    // The stories that the reader may like next come once the reader is within the player, and the story takes them in
    // under the keys.
    newsroom.setFault(newsroom::services::kRecommendationsPath, {.stall = true});
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    const QString video = "Sea wall repairs begin";
    tabTo(video);
    afterPressing("Tab", "play");
    ASSERT_TRUE(
        test::waitUntil([&] { return !newsroom.requests(newsroom::services::kRecommendationsPath).isEmpty(); }));
    auto* story = ui::keyboard::focusedView()->ancestor<ui::CollectionView>();
    ASSERT_TRUE(story);
    const auto parts = [&] {
        int count = 0;
        for (int section = 0; section < story->numberOfSections(); ++section)
            count += story->numberOfItemsInSection(section);
        return count;
    };
    const int before = parts();
    heard.take();
    newsroom.release();
    ASSERT_TRUE(test::waitUntil([&] { return parts() > before; }, kSpeechPatience)) << "the story took them in";
    // Readers stay on the control that the keys are on: they hear it again after the frame, or nothing new at all.
    const QStringList reloaded = andAgain(told("as the story takes them in"), "play").filter(QRegularExpression("\\S"));
    EXPECT_TRUE(reloaded.isEmpty() || test::heard({reloaded.last()}, "play push button"))
        << reloaded.join(" | ").toStdString();
    EXPECT_TRUE(test::heard(afterPressing("Tab", "more options"), "more options")) << "and the keys go on from there";
}

TEST_F(StoryByEar, TabOntoAnEmbedAndOffAtOnceLeavesTheReaderOnTheNextStop)
{
    if (!isApplication())
        return runOnDesktop();
    // The photo's page is busy for a moment as it takes the focus, as a page whose scripts answer it is: the second
    // key leaves it before the page has told of its focus.
    const QString sunrise = "Sunrise from the top of Beacon Hill.";
    newsroom.serve("/embed/instagram/sunrise",
        {QString("<title>%1</title><p>%1</p><script>addEventListener('focus', () => {"
                 "const until = Date.now() + 400; while (Date.now() < until); })</script>")
                .arg(sunrise)
                .toUtf8(),
            "text/html"});
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    // Two keys in quick turn: the page's report of its focus, however late, does not take the reader back into the
    // embed that the keys have left. The next stop is heard, and stays the reader's place, which the reader's own
    // command for where it is tells.
    const auto tabsOnAndOff = [&](const QString& embed, const QString& next) {
        SCOPED_TRACE(embed.toStdString());
        heard.take();
        press("Tab Tab");
        (void)heard.waitFor(next, kSpeechPatience);
        // Time for the page's late report, which would be heard as its document.
        (void)heard.waitFor("document web", test::kKeyPatience);
        const QStringList said = told("on and off " + embed).filter(QRegularExpression("\\S"));
        ASSERT_FALSE(said.isEmpty());
        EXPECT_TRUE(test::heard({said.last()}, next + " label")) << said.join(" | ").toStdString();
        EXPECT_TRUE(focused().startsWith(next));
        EXPECT_TRUE(test::heard(afterPressing("KP_Enter", next), next + " label")) << "where the reader is";
    };
    tabTo("From our readers");
    tabsOnAndOff(
        "The reading room is ready for its late opening.", "Others went up Beacon Hill to find the best view.");
    tabsOnAndOff(sunrise, "One of them stayed until morning.");
}

TEST_F(StoryByEar, AnEmbedsOwnPlacesAreHeardAsWhatTheyAreEvenWithoutNames)
{
    if (!isApplication())
        return runOnDesktop();
    // A page whose places for the keys have no names, the first of them a button with only a picture.
    const QString sunrise = "Sunrise from the top of Beacon Hill.";
    newsroom.serve("/embed/instagram/sunrise",
        {QString("<title>%1</title><p>%1</p><button><svg width=20 height=20></svg></button>"
                 "<div tabindex=0>Tide times for the week</div><a href='/pages/tides'><img src='/none.png' width=20>"
                 "</a><div tabindex=0></div><span role=button tabindex=0>Share this</span>")
                .arg(sunrise)
                .toUtf8(),
            "text/html"});
    ASSERT_NO_FATAL_FAILURE(openStory(news::kEmbedsStory));
    tabTo("From our readers");
    afterPressing("Tab", "The reading room");
    afterPressing("Tab", "Others went up");
    // Tab onto the frame puts the keys on the page's first place at once, which is heard after the frame, rather than
    // passed over: the next Tab goes on to the second.
    const QStringList landing = andAgain(afterPressing("Tab", "push button"), "push button");
    EXPECT_TRUE(heardWithin(landing, "document frame " + sunrise));
    EXPECT_TRUE(test::heard({landing.last()}, "push button")) << landing.join(" | ").toStdString();
    // A block is heard by the text it holds; a link by what it is; a block with nothing in it as the frame, where the
    // reader is, rather than as a bare block.
    EXPECT_TRUE(test::heard(afterPressing("Tab", "Tide times"), "Tide times for the week section"));
    EXPECT_TRUE(test::heard(afterPressing("Tab", "link"), "link"));
    EXPECT_TRUE(heardWithin(afterPressing("Tab", "document frame"), "document frame " + sunrise));
    EXPECT_TRUE(test::heard(afterPressing("Tab", "Share this"), "Share this push button"));
    const QString after = "One of them stayed until morning.";
    EXPECT_TRUE(test::heard(afterPressing("Tab", after), after + " label")) << "and out of it";
}

} // namespace
} // namespace vzt
