#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/core/View.h"
#include "tests/journeys/Orca.h"
#include "tests/support/application/Journey.h"

#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QWindow>

#include <cstdio>

// A blind reader uses the application with the desktop's own screen reader and the keyboard alone. The application
// runs in a process of its own on a desktop of the test's, where the reader starts first; the reader's keys are real
// ones, pressed on that desktop's keyboard, and what it said is read from its log.

namespace vzt {
namespace {

namespace news = newsroom::news;
using drive::kDone;

/// The relaunched process: the application on the test's own desktop.
const QString kApplicationStage = "heard aloud";

/// Longer than any one journey, and shorter than the test runner's limit for a test: past it the application is ended,
/// and so is the reader, which a test that the runner ended would leave running.
constexpr Seconds kJourneyLimit = 95s;
/// How long to listen for what the reader may well not say, having said it already; and for the window to take the
/// keys.
constexpr Seconds kKeyPatience = 5s;
/// How long the reader may take to say what a key led to.
constexpr Seconds kSpeechPatience = 15s;

/// Counts the keys that reach the window, but for the modifiers: the reader sees each key first, and hands on those
/// that are not its own commands, late when it is busy.
class KeysThatArrive : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            count += key < Qt::Key_Shift || key > Qt::Key_ScrollLock;
        }
        return false;
    }

    int count = 0;
};

class HeardAloud : public test::Journey {
protected:
    static bool isApplication() { return test::relaunchStage() == kApplicationStage; }

    /// In the first process: a desktop, its screen reader, and then the application on it, which takes the journey.
    static void runOnDesktop()
    {
        const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::milliseconds>(kJourneyLimit));
        test::DesktopReader desktop;
        ASSERT_EQ(desktop.complaint(), "");
        const test::Orca orca(desktop);
        ASSERT_EQ(orca.complaint(), "");
        const auto application = test::relaunchAlongside(kApplicationStage, desktop.environment());
        const int status = application->wait(std::chrono::milliseconds(deadline.remainingTime()));
        std::printf("%s", application->readAllStandardOutput().constData());
        EXPECT_EQ(status, 0) << "the journey failed, or did not end in time";
    }

    /// Opens the application and takes the keys to the plain story's cell, backwards from the foot of the top stories
    /// so that the list stays where it is.
    void tabToPlainStory()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        ASSERT_EQ(driver.wait(news::kPlainStory.headline), kDone);
        tabTo(news::kPlainStory.headline, "shift+Tab");
    }

    /// Opens the plain story by keys.
    void openPlainStory()
    {
        ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
        afterPressing("Return", news::kPlainStory.headline);
    }

    /// Opens the settings by keys, through the menu.
    void openSettings()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        tabTo("Menu");
        afterPressing("Return", "Search");
        tabTo("Settings");
        afterPressing("Return", "Settings");
    }

    /// In the application's process: opens it on the top stories, with the keyboard on its window.
    void openOnDesktop()
    {
        ASSERT_EQ(open(), kDone);
        QWindow& window = ui::desktop::window();
        window.requestActivate();
        ASSERT_TRUE(test::waitUntil([&] { return window.isActive(); }, kKeyPatience)) << "the window has no keyboard";
        window.installEventFilter(&m_keys);
        heard.take();
    }

    /// Presses keys on the desktop's keyboard, as the reader's hands do: "Tab", "shift+Tab", "Return". Answers once the
    /// application has had them.
    void press(const QString& keys) { pressOnKeyboard({"key", keys}, 1); }
    /// Presses one of the reader's own commands, which it keeps from the application: "KP_Add" reads all.
    static void command(const QString& keys)
    {
        EXPECT_EQ(test::execute("xdotool", {"key", keys}), 0) << keys.toStdString();
    }
    void typeOnKeyboard(const QString& text) { pressOnKeyboard({"type", "--delay", "20", text}, int(text.size())); }

    static QString focused()
    {
        const auto view = ui::keyboard::focusedView();
        return view ? ui::accessibilityName(*view) : QString();
    }

    /// Presses `key` until the keyboard is on an element whose name holds `name`, and answers what the reader said of
    /// it, once it has.
    QStringList tabTo(const QString& name, const QString& key = "Tab")
    {
        // More than a round of the top stories, as Tab goes on from wherever the reader was taken.
        constexpr int kMostStops = 100;
        QStringList stops;
        for (int stop = 0; stop < kMostStops && !focused().contains(name); ++stop) {
            press(key);
            stops << focused().left(30);
        }
        EXPECT_TRUE(focused().contains(name))
            << "never reached " << name.toStdString() << " by way of " << stops.join(" | ").toStdString();
        // Unless the reader was there already.
        (void)heard.waitFor(name, kKeyPatience);
        return told("reaching " + name);
    }

    /// Presses `keys`, and answers what the reader said until it said `expected`, or for as long as it may take.
    QStringList afterPressing(const QString& keys, const QString& expected)
    {
        heard.take();
        keys.startsWith("KP_") ? command(keys) : press(keys);
        (void)heard.waitFor(expected, kSpeechPatience);
        return told("after " + keys);
    }

    /// What the reader has said since it was last asked, which also goes into the test's output.
    QStringList told(const QString& step)
    {
        const QStringList said = heard.take();
        std::printf("heard %s: '%s'\n", qPrintable(step), qPrintable(said.join("' '")));
        std::fflush(stdout);
        return said;
    }

    test::Utterances heard;

private:
    void pressOnKeyboard(const QStringList& arguments, int keys)
    {
        const int expected = m_keys.count + keys;
        EXPECT_EQ(test::execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(test::waitUntil([&] { return m_keys.count >= expected; }, kSpeechPatience))
            << arguments.join(' ').toStdString() << " never reached the application";
    }

    KeysThatArrive m_keys;
};

/// Whether something said holds `text`, and if not, what was said.
testing::AssertionResult holds(const QStringList& said, const QString& text)
{
    if (std::ranges::any_of(said, [&](const QString& words) { return words.contains(text); }))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "\"" << text.toStdString() << "\" is not in '"
                                       << said.join("' '").toStdString() << "'";
}

TEST_F(HeardAloud, OpeningAStoryNamesItsHeadline)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
    // The story's own headline, not its cell in the list that it came from.
    const QString headline = news::kPlainStory.headline + QString(" heading");
    EXPECT_TRUE(holds(afterPressing("Return", headline), headline));
}

TEST_F(HeardAloud, SayAllReadsAStoryFromItsHeadlineToItsEnd)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
    const QString headline = news::kPlainStory.headline + QString(" heading");
    ASSERT_TRUE(holds(afterPressing("Return", headline), headline));
    // The story's last paragraph lies beyond the foot of the screen until the reading reaches it.
    const QString last = "Applications close at the end of the month.";
    const auto shows = [&] {
        const auto elements = ui::accessibilityElements();
        return std::ranges::any_of(
            elements, [&](const auto& view) { return ui::accessibilityName(*view).contains(last); });
    };
    ASSERT_FALSE(shows());

    const QStringList read = afterPressing("KP_Add", last);
    EXPECT_TRUE(holds(read, "Tomas Quillane")) << "its byline";
    EXPECT_TRUE(holds(read, "The Marrow Bay cannery will take on forty people this spring")) << "its first paragraph";
    EXPECT_TRUE(holds(read, "Hollis Amberley"));
    EXPECT_TRUE(holds(read, last));
    EXPECT_TRUE(shows()) << "scrolled into sight as it was read";
}

TEST_F(HeardAloud, TabReadsAParagraphOnceAndWhole)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    const QString paragraph = "Its manager, Hollis Amberley, credits a new tin and a run of good catches.";
    const QStringList said = tabTo(paragraph);
    ASSERT_TRUE(holds(said, paragraph));
    const QString words = said.join(' ');
    EXPECT_EQ(words.count("Its manager"), 1) << words.toStdString();
    EXPECT_TRUE(words.contains("she is still checking.")) << words.toStdString();
}

TEST_F(HeardAloud, AButtonWhoseNameTellsItsStateIsHeardAsItChanges)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openPlainStory());
    EXPECT_TRUE(holds(tabTo("Save"), "Save push button"));
    EXPECT_TRUE(holds(afterPressing("Return", "Unsave"), "Unsave"));
    EXPECT_TRUE(holds(afterPressing("Return", "Save"), "Save"));
}

TEST_F(HeardAloud, ASettingIsHeardWithItsStateAsItChanges)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openSettings());
    const QStringList setting = tabTo("Autoplay Videos");
    EXPECT_TRUE(holds(setting, "Autoplay Videos check box checked"));
    EXPECT_TRUE(holds(afterPressing("Return", "not checked"), "not checked"));
    EXPECT_TRUE(holds(afterPressing("space", "checked"), "checked"));
}

TEST_F(HeardAloud, TheSearchFieldIsATextThatHoldsWhatWasTyped)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    tabTo("Menu");
    // The menu opens on its search field.
    const QStringList field = afterPressing("Return", "Search");
    EXPECT_TRUE(holds(field, "Search text"));
    EXPECT_FALSE(holds(field, "read only"));

    // The keyboard went with the reader: what is typed goes into the field.
    EXPECT_EQ(focused(), "Search");
    typeOnKeyboard("ferry");
    told("typing ferry");
    // Where the reader is: the field, and what it holds.
    EXPECT_TRUE(holds(afterPressing("KP_Enter", "ferry"), "ferry"));
}

TEST_F(HeardAloud, TheInboxAndItsAlertAreHeardByTheirTitlesAndTheAlertAsAnAlert)
{
    if (!isApplication())
        return runOnDesktop();
    openOnDesktop();
    tabTo("Inbox");
    // The inbox opens on its title, and closes on the title of the screen beneath.
    EXPECT_TRUE(holds(afterPressing("Return", "Inbox (1) label"), "Inbox (1) label"));
    tabTo("Mark All Read");
    const QString question = "Are you sure you want to mark all as read?";
    EXPECT_TRUE(holds(afterPressing("Return", question), "alert " + question));

    tabTo("Yes");
    // Back where the keyboard was beneath it.
    EXPECT_TRUE(holds(afterPressing("Return", "Mark All Read"), "Mark All Read"));
    tabTo("Close");
    EXPECT_TRUE(holds(afterPressing("Return", "Top Stories label"), "Top Stories label"));
}

TEST_F(HeardAloud, TheFeedbackPagesFormIsReachedAndSent)
{
    if (!isApplication())
        return runOnDesktop();
    ASSERT_NO_FATAL_FAILURE(openSettings());
    tabTo("Send Feedback");
    afterPressing("Return", "Send Us Feedback");
    ASSERT_EQ(driver.wait("Spotted a mistake"), kDone);

    // Into the page, and through its form.
    heard.take();
    constexpr int kMostStops = 6;
    for (int stop = 0; stop < kMostStops && !holds(heard.said(), "Your message"); ++stop) {
        const qsizetype before = heard.said().size();
        press("Tab");
        (void)test::waitUntil([&] { return heard.said().size() > before; }, kSpeechPatience);
    }
    EXPECT_TRUE(holds(told("tabbing into the page"), "Your message"));
    typeOnKeyboard("The tide table is a day out");
    told("typing the message");
    EXPECT_TRUE(holds(afterPressing("Tab", "Send"), "Send push button"));
    EXPECT_TRUE(holds(afterPressing("Return", "Thank You"), "Thank You"));
    const auto sent = newsroom.requests("/pages/thanks");
    ASSERT_EQ(sent.size(), 1);
    EXPECT_EQ(sent.front().body, "message=The+tide+table+is+a+day+out");
}

} // namespace
} // namespace vzt
