#include "kit/screens/RadioControl.h"
#include "kit/widgets/LiveTray.h"
#include "tests/journeys/HeardAloud.h"
#include "tools/newsroom/ads/AdsDesk.h"
#include "tools/newsroom/media/Media.h"

// What a reader hears as they act by keys alone: the cards of a carousel and the photos of a slide show as the arrows
// reach them, and what a press did, with the keyboard still where it was.

namespace vzt {
namespace {

namespace news = newsroom::news;

class ActionsHeard : public test::HeardAloud {
protected:
    /// Opens the application, and waits until readers have been taken to the top stories' title, so that the first
    /// key that the reader presses is not overtaken by the screen's own start.
    void openOnTopStories()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        EXPECT_TRUE(test::waitUntil(
            [] {
                const auto position = ui::readersPosition();
                return position && ui::accessibilityName(*position).contains("Top Stories");
            },
            test::kSpeechPatience));
    }

    /// Opens the menu's Radio tab by keys and leaves the keyboard on Play. The menu's tabs are one stop, and the arrows
    /// choose among them: Left from the first comes round to the radio.
    void openTheRadioTab()
    {
        ASSERT_NO_FATAL_FAILURE(openOnTopStories());
        tabTo("Menu");
        afterPressing("Return", "Search");
        tabTo("Sections");
        afterPressing("Left", "Radio");
        tabTo("Play");
    }

    /// What was said, and what the reader said after it until it said `more`: what it tells of an element after its
    /// name, such as its place, may come a moment later.
    QStringList andThen(QStringList said, const QString& more)
    {
        if (!said.join(' ').contains(more)) {
            (void)heard.waitFor(more, test::kKeyPatience);
            said << told("then");
        }
        return said;
    }
};

/// Whether one utterance was all of `text`, and if not, what was said.
testing::AssertionResult heardWhole(const QStringList& said, const QString& text)
{
    if (said.contains(text))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not one of '"
                                       << said.join("' '").toStdString() << "'";
}

/// A card of the top stories' carousel as the reader hears it: its headline and its age, then its place.
QStringList card(const QString& headline, const QString& age, int place)
{
    return {headline + ' ' + age + " push button.", QString("%1 of 5.").arg(place)};
}

TEST_F(ActionsHeard, ACarouselsCardsAndAGallerysPhotosAreReachedByKeys)
{
    if (!isApplication())
        return runOnDesktop();
    openOnTopStories();
    const QString second = "Marrow Creek falls back after two days of heavy rain";
    const QString third = "Walk the reopened valley trail with a ranger";
    const QString gallery = news::kGallery.headline;
    const auto heardCard = [&](const QStringList& said, const QStringList& card) {
        const QStringList all = andThen(said, card[1]);
        EXPECT_TRUE(heardWhole(all, card[0]));
        EXPECT_TRUE(heardWhole(all, card[1]));
    };

    heardCard(tabTo(news::kLeadStory.headline), card(news::kLeadStory.headline, "24m ago", 1));
    // The arrows go from card to card, and the section stays.
    heardCard(afterPressing("Right", second), card(second, "12m ago", 2));
    heardCard(afterPressing("Right", third), card(third, "1h, 10m ago", 3));
    heardCard(afterPressing("Right", gallery), card(gallery, "2h ago", 4));
    heardCard(afterPressing("Left", third), card(third, "1h, 10m ago", 3));
    // Tab goes on through the cards that are not yet in sight.
    heardCard(afterPressing("Tab", gallery), card(gallery, "2h ago", 4));
    EXPECT_EQ(focused(), gallery + " 2h ago");

    // The gallery opens on its first photo, and the arrows tell each photo's caption.
    const QString firstPhoto = "Harrow Ridge, seen from the common. VZT News";
    const QStringList opened = andThen(afterPressing("Return", firstPhoto), "1 of 8");
    EXPECT_TRUE(heardWhole(opened, firstPhoto + " push button."));
    EXPECT_TRUE(heardWhole(opened, "1 of 8."));
    // Each photo that the arrows reach is heard as a new element, with its place.
    const QString secondPhoto = "The high valley trail climbs towards Cold Pass. VZT News";
    const QStringList onward = afterPressing("Right", "2 of 8");
    EXPECT_TRUE(heardWhole(onward, secondPhoto + " push button."));
    EXPECT_TRUE(heardWhole(onward, "2 of 8."));
    const QStringList back = afterPressing("Left", "1 of 8");
    EXPECT_TRUE(heardWhole(back, firstPhoto + " push button."));
    EXPECT_TRUE(heardWhole(back, "1 of 8."));
    // Closing the slide show takes the keyboard back to the card that opened it.
    const QStringList closed = afterPressing("Escape", gallery);
    EXPECT_TRUE(heardWhole(closed, gallery + " 2h ago push button."));
    EXPECT_EQ(focused(), gallery + " 2h ago");
}

TEST_F(ActionsHeard, StarAndTheInboxsEditAreHeardAndKeepTheKeyboard)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    tabTo("Save");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Unsave"), "Unsave"));
    EXPECT_EQ(focused(), "Unsave");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Save"), "Save"));
    EXPECT_EQ(focused(), "Save");

    tabTo("Inbox");
    afterPressing("Return", "Inbox (1) label");
    tabTo("Edit");
    // Edit becomes Cancel, and the keyboard stays on it.
    EXPECT_TRUE(test::heard(afterPressing("Return", "Cancel"), "Cancel push button"));
    EXPECT_EQ(focused(), "Cancel");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Edit"), "Edit push button"));
    EXPECT_EQ(focused(), "Edit");
    // Closing the inbox takes the keyboard back to what opened it.
    tabTo("Close");
    EXPECT_TRUE(test::heard(afterPressing("Return", "Inbox"), "Inbox, 1 unread push button"));
    EXPECT_EQ(focused(), "Inbox, 1 unread");
}

TEST_F(ActionsHeard, TheInboxsRowsAndButtonsAreHeardWithTheirStatesAndMarkReadKeepsTheKeyboard)
{
    if (!isApplication())
        return runOnDesktop();
    openOnTopStories();
    tabTo("Inbox");
    afterPressing("Return", "Inbox (1) label");
    tabTo("Edit");
    afterPressing("Return", "Cancel");
    const QString welcome = "Saved, Welcome to your inbox!";
    // A row to choose, unread, as its bold headline shows.
    const QStringList row = andThen(tabTo("Welcome"), "Unread");
    EXPECT_TRUE(test::heard(row, welcome + " check box not checked"));
    EXPECT_TRUE(test::heard(row, "Unread"));
    // With nothing chosen, Delete and Mark Read are dimmed, and heard so.
    EXPECT_TRUE(test::heard(tabTo("Delete"), "Delete push button grayed"));

    tabTo("Welcome", "shift+Tab");
    EXPECT_TRUE(test::heard(afterPressing("space", "checked"), "checked"));
    EXPECT_TRUE(test::heard(tabTo("Mark Read"), "Mark Read push button"));
    // Coming back to the row, the reader hears that it is chosen.
    EXPECT_TRUE(test::heard(tabTo("Welcome", "shift+Tab"), welcome + " check box checked"));
    tabTo("Mark Read");
    // Editing ends and the bar goes; the keyboard goes on from the row, no longer unread, where what was done is told.
    const QStringList marked = afterPressing("Return", "marked read");
    EXPECT_TRUE(test::heard(marked, welcome + " push button"));
    EXPECT_TRUE(test::heard(marked, "1 marked read"));
    EXPECT_FALSE(test::heard(marked, "Unread"));
    EXPECT_EQ(focused(), welcome);
}

TEST_F(ActionsHeard, DeleteTellsWhatItTookAndKeepsTheKeyboardOnTheRows)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    tabTo("Save");
    afterPressing("Return", "Unsave");
    tabTo("Inbox");
    afterPressing("Return", "Inbox");
    const QString story = news::kPlainStory.headline;
    const QString welcome = "Saved, Welcome to your inbox!";
    const auto deleteChosen = [&](const QString& row) {
        EXPECT_TRUE(test::heard(tabTo("Edit"), "Edit push button")) << "not editing";
        afterPressing("Return", "Cancel");
        tabTo(row);
        afterPressing("space", "checked");
        tabTo("Delete");
        return afterPressing("Return", "deleted");
    };

    // The row that takes the place of the one deleted has the keyboard, and the reader hears it and what went.
    const QStringList deleted = deleteChosen(story);
    EXPECT_TRUE(test::heard(deleted, welcome + " push button"));
    EXPECT_TRUE(test::heard(deleted, "1 deleted"));
    EXPECT_EQ(focused(), welcome);

    // With the last row gone, the keyboard goes on from the filter above the empty list, which is told.
    const QStringList emptied = deleteChosen(welcome);
    EXPECT_TRUE(test::heard(emptied, "Filter: All push button"));
    EXPECT_TRUE(test::heard(emptied, "1 deleted. No stories have been saved to your inbox"));
    EXPECT_EQ(focused(), "Filter: All");
}

TEST_F(ActionsHeard, DeletingAThreadsRowsTellsWhatWentAndGoesBackToTheInbox)
{
    if (!isApplication())
        return runOnDesktop();
    openOnTopStories();
    for (const char* title : {"Dogs head out", "Dogs find the boat"}) {
        const QVariantMap payload{{"messageType", "inbox"}, {"inboxTitle", title},
            {"link", QString("story,%1").arg(news::kBestRead.id)}, {"customAttribute", "rescue"}};
        ASSERT_EQ(driver.run("push " + pushFile(payload) + "\nskip 2"), drive::kDone);
    }
    tabTo("Inbox");
    afterPressing("Return", "Inbox");
    tabTo("Dogs find the boat");
    afterPressing("Return", "Dogs head out");
    tabTo("Edit");
    afterPressing("Return", "Cancel");
    tabTo("Select All");
    afterPressing("Return", "Deselect All");
    tabTo("Delete");

    // The thread's screen goes with its last rows: readers are taken to the inbox and hear there what went, but not
    // the thread's empty list as if it were the inbox's, which still holds its welcome.
    const QStringList deleted = afterPressing("Return", "deleted");
    EXPECT_TRUE(test::heard(deleted, "VZT News Inbox (1) label"));
    EXPECT_TRUE(test::heard(deleted, "2 deleted"));
    EXPECT_FALSE(test::heardWithin(deleted, "No stories have been saved to your inbox"));
    EXPECT_TRUE(test::heard(tabTo("Welcome"), "Saved, Welcome to your inbox! push button"));
}

TEST_F(ActionsHeard, TheRadiosNextItemIsHeardAsItBegins)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openTheRadioTab());
    afterPressing("Return", "Pause");
    ASSERT_TRUE(test::waitUntil([&] { return !radioTitle().isEmpty(); }, test::kSpeechPatience));
    // Wherever the reader is, each item is told as it begins: here on Skip, which keeps the keyboard.
    tabTo("Skip");
    const QString before = radioTitle();
    const QStringList said = afterPressing("Return", "notification");
    const QString next = radioTitle();
    EXPECT_NE(next, before);
    EXPECT_TRUE(test::heard(said, "notification " + next));
    EXPECT_EQ(focused(), "Skip");
}
TEST_F(ActionsHeard, EachHourOfTheHeadlinesIsHeardAsItBeginsThoughItsTitleIsTheSame)
{
    if (!isApplication())
        return runOnDesktop();
    newsroom.serveTheHeadlinesHourly();
    ASSERT_NO_FATAL_FAILURE(openTheRadioTab());
    const QString headlines = newsroom::media::kBulletins[0].title;
    // What the reader hears of a press, and a while after it, as a second telling would come.
    const auto toldOnce = [&](QStringList said) {
        driver.sleep(2s);
        said << told("then");
        EXPECT_TRUE(test::heard(said, "notification " + headlines)) << said.join(" | ").toStdString();
        EXPECT_EQ(said.filter("notification").size(), 1) << "told once";
    };
    // Play begins the first hour's; Skip, which keeps the keyboard, the next hour's, under the same title.
    toldOnce(afterPressing("Return", "notification"));
    tabTo("Skip");
    for (int hour = 1; hour <= 2; ++hour) {
        ASSERT_TRUE(test::waitUntil([] { return radioControl().isPlaying(); }, 30s));
        const auto before = radioControl().currentTrack().value_or(RadioControl::Track()).item;
        toldOnce(afterPressing("Return", "notification"));
        EXPECT_NE(radioControl().currentTrack().value_or(RadioControl::Track()).item, before);
        EXPECT_EQ(focused(), "Skip");
    }
}

TEST_F(ActionsHeard, TheRadiosNextItemIsHeardFromTheTraysStrip)
{
    if (!isApplication())
        return runOnDesktop();
    newsroom.setFault(newsroom::kAdServerPath, {.status = 500});
    openOnTopStories();
    ASSERT_EQ(driver.wait(news::kLiveEvent.headline, 40s), drive::kDone);
    tabTo(news::kLiveEvent.headline, "shift+Tab");
    afterPressing("Return", news::kLiveEvent.headline);
    ASSERT_NO_FATAL_FAILURE(playTheRadioInTheTray());

    // Drawn up to the strip, slowly, as a finger does, the tray takes the keyboard there. The strip's name says the
    // item, and its progress runs unheard.
    ASSERT_EQ(driver.drag({187, 125}, {187, 53}, 1s), drive::kDone);
    ASSERT_TRUE(test::waitUntil([] { return liveTray().trayState() == LiveTray::State::Audio; }, test::kKeyPatience));
    (void)heard.waitFor("Escape stops the sound", test::kSpeechPatience);
    EXPECT_TRUE(test::heard(told("drawn up"), "RADIO, " + radioTitle() + " push button"));
    const auto nextItem = [&] {
        heard.take();
        const QString before = radioTitle();
        EXPECT_TRUE(test::waitUntil([&] { return radioTitle() != before; }, 30s));
        (void)heard.waitFor(radioTitle(), test::kSpeechPatience);
        driver.sleep(2s);
        return told("as the next item begins");
    };
    const QStringList onStrip = nextItem();
    EXPECT_TRUE(test::heard(onStrip, "RADIO, " + radioTitle())) << "the strip's new name";
    EXPECT_EQ(onStrip.size(), 1) << "told once";

    // Elsewhere, the strip tells each item as it begins.
    tabTo("Menu");
    const QStringList elsewhere = nextItem();
    EXPECT_TRUE(test::heard(elsewhere, "notification " + radioTitle()));
    EXPECT_EQ(elsewhere.size(), 1) << "told once";
}

} // namespace
} // namespace vzt
