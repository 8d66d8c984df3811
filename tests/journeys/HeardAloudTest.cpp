/*
 * Works the application with keys typed on a desktop and compares what a screen reader says with
 * the words expected. Each test's steps run only where isApplication() holds; elsewhere the body
 * hands over to runOnDesktop() and returns. A test first opens a story, the settings or the home
 * screen, then moves with tabTo() and acts with afterPressing(), both of which answer with the
 * lines said on the way. Where the keyboard is matters as well as the speech, so some tests also
 * ask focused().
 */
#include "tests/journeys/HeardAloud.h"

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;
using test::HeardAloud;
using test::heardWithin;
using test::kSpeechPatience;

TEST_F(HeardAloud, OpeningAStoryNamesItsHeadline)
{
    if (!isApplication())
        return runOnDesktop();
    // The helper makes fatal assertions of its own, which end only the helper. The wrapper ends
    // this test too, so that Return is not pressed on the wrong element.
    ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
    // The story's own headline, not its cell in the list that it came from.
    const QString headline = news::kPlainStory.headline + QString(" heading");
    EXPECT_TRUE(test::heard(afterPressing("Return", headline), headline));
}

// One key press starts the reading, and the wait lasts until the final paragraph. The single list
// that comes back is then searched for the byline and the paragraphs between.
TEST_F(HeardAloud, SayAllReadsAStoryFromItsHeadlineToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
    const QString headline = news::kPlainStory.headline + QString(" heading");
    ASSERT_TRUE(test::heard(afterPressing("Return", headline), headline));
    // The story's last paragraph lies beyond the foot of the screen until the reading reaches it.
    const QString last = "Applications close at the end of the month.";
    // Asks the accessibility elements afresh at each call, so the same question can be put before
    // and after the reading.
    const auto shows = [&] {
        const auto elements = ui::accessibilityElements();
        return std::ranges::any_of(
            elements, [&](const auto& view) { return ui::accessibilityName(*view).contains(last); });
    };
    // Without this, finding the paragraph at the end would not show that the reading had scrolled
    // to it.
    ASSERT_FALSE(shows());

    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(test::heard(read, "Tomas Quillane")) << "its byline";
    EXPECT_TRUE(test::heard(read,
        "MARROW BAY — The Marrow Bay cannery will take on forty people this spring and restart a night shift, after "
        "orders for its smoked sardines doubled in a year."))
        << "its first paragraph";
    EXPECT_TRUE(test::heard(read, "Its manager, Hollis Amberley, credits a new tin and a run of good catches."));
    EXPECT_TRUE(test::heard(read, last));
    EXPECT_TRUE(shows()) << "scrolled into sight as it was read";
}

TEST_F(HeardAloud, TabReadsAParagraphOnceAndWhole)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    const QString paragraph = "Its manager, Hollis Amberley, credits a new tin and a run of good catches.";
    const QStringList said = tabTo(paragraph);
    // The raw strings keep the story's quotation marks as they are. Joined, they run on from the
    // paragraph to "she is still checking." and the role word "label".
    ASSERT_TRUE(test::heard(said,
        paragraph
            + R"( "We changed the label and nothing else," he said. "The recipe is my grandmother's, and she is )"
              R"(still checking." label)"));
    // One string lets the count span all the lines said: a paragraph read whole and then again in
    // part would give 2.
    const QString words = said.join(' ');
    EXPECT_EQ(words.count("Its manager"), 1) << words.toStdString();
    EXPECT_TRUE(words.contains("she is still checking.")) << words.toStdString();
}

TEST_F(HeardAloud, AButtonWhoseNameTellsItsStateIsHeardAsItChanges)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    EXPECT_TRUE(test::heard(tabTo("Save"), "Save push button"));
    // Return changes the name from Save to Unsave, and the second Return changes it back, so the
    // story ends as it began. Focus has to stay on the button between the two.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Unsave"), "Unsave"));
    EXPECT_TRUE(test::heard(afterPressing("Return", "Save"), "Save"));
}

TEST_F(HeardAloud, ASettingIsHeardWithItsStateAsItChanges)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const QStringList setting = tabTo("Autoplay Videos");
    EXPECT_TRUE(test::heard(setting, "Autoplay Videos check box checked"));
    // Return and space both toggle the box: checked, not checked, checked again. The setting ends
    // as it was found.
    EXPECT_TRUE(test::heard(afterPressing("Return", "not checked"), "not checked"));
    EXPECT_TRUE(test::heard(afterPressing("space", "checked"), "checked"));
}

TEST_F(HeardAloud, TheSearchFieldIsATextThatHoldsWhatWasTyped)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    tabTo("Menu");
    // The menu opens on its search field.
    const QStringList field = afterPressing("Return", "Search");
    EXPECT_TRUE(test::heard(field, "Search text"));
    // A field offered to readers without its editable state could be announced as read only. The
    // words may come inside a longer line, hence heardWithin().
    EXPECT_FALSE(heardWithin(field, "read only"));

    // The keyboard went with the reader: what is typed goes into the field.
    EXPECT_EQ(focused(), "Search");
    typeOnKeyboard("ferry");
    told("typing ferry");
    // Where the reader is: the field, and what it holds.
    EXPECT_TRUE(test::heard(afterPressing("KP_Enter", "ferry"), "ferry"));
}

TEST_F(HeardAloud, TheInboxAndItsAlertAreHeardByTheirTitlesAndTheAlertAsAnAlert)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    tabTo("Inbox");
    // The inbox opens on its title, and closes on the button that opened it.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Inbox (1) label"), "VZT News Inbox (1) label"));
    tabTo("Mark All Read");
    const QString question = "Are you sure you want to mark all as read?";
    // "alert" is the role spoken before the question. Hearing the question alone would not show
    // that it was presented as an alert.
    EXPECT_TRUE(test::heard(afterPressing("Return", question), "alert " + question));

    tabTo("Yes");
    // Back where the keyboard was beneath it, where what was done is told.
    const QStringList marked = afterPressing("Return", "All marked read");
    EXPECT_TRUE(test::heard(marked, "Mark All Read push button"));
    EXPECT_TRUE(test::heard(marked, "All marked read"));
    tabTo("Close");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Inbox"), "Inbox push button"));
    // The reader and the keyboard focus are checked apart, since the right words could be heard
    // while the keys still went elsewhere.
    EXPECT_EQ(focused(), "Inbox");
}

TEST_F(HeardAloud, TheFeedbackPagesFormIsReachedAndSent)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tabTo("Send Feedback");
    afterPressing("Return", "Send Us Feedback");
    // The page has to show its text before Tab is pressed, or the stops would be spent on the
    // screen around it.
    ASSERT_EQ(driver.wait("Spotted a mistake"), kDone);

    // Into the page, and through its form.
    heard.take();
    constexpr int kMostStops = 6;
    // The number of stops before the field is left open, up to six. A stop that says nothing
    // within kSpeechPatience is passed over by the next Tab, and the check after the loop decides.
    for (int stop = 0; stop < kMostStops && !test::heard(heard.said(), "Your message text"); ++stop) {
        // Counted before the press, so that speech which comes at once still counts as new.
        const qsizetype before = heard.said().size();
        press("Tab");
        (void)test::waitUntil([&] { return heard.said().size() > before; }, kSpeechPatience);
    }
    EXPECT_TRUE(test::heard(told("tabbing into the page"), "Your message text"));
    typeOnKeyboard("The tide table is a day out");
    told("typing the message");
    EXPECT_TRUE(test::heard(afterPressing("Tab", "Send"), "Send push button"));
    EXPECT_TRUE(heardWithin(afterPressing("Return", "Thank You"), "Thank You Your message has reached the newsroom."));
    const auto sent = newsroom.requests("/pages/thanks");
    // Exactly one request shows that the form was sent once, and makes front() valid below.
    ASSERT_EQ(sent.size(), 1);
    // Form encoding writes each space as a plus sign, so "The tide table" arrives as
    // "The+tide+table".
    EXPECT_EQ(sent.front().body, "message=The+tide+table+is+a+day+out");
}

} // namespace
} // namespace vzt
