#pragma once

#include "kit/screens/RadioControl.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/ForeignView.h"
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

namespace vzt::test {

/// The relaunched process: the application on the test's own desktop.
inline const QString kApplicationStage = "heard aloud";

/// Longer than any one journey, and shorter than the test runner's limit for a test: past it the application is ended,
/// and so is the reader, which a test that the runner ended would leave running.
inline constexpr Seconds kJourneyLimit = 95s;
/// How long to listen for what the reader may well not say, having said it already; and for the window to take the
/// keys.
inline constexpr Seconds kKeyPatience = 5s;
/// How long the reader may take to say what a key led to.
inline constexpr Seconds kSpeechPatience = 15s;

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

class HeardAloud : public Journey {
protected:
    static bool isApplication() { return relaunchStage() == kApplicationStage; }

    /// In the first process: a desktop, its screen reader, and then the application on it, which takes the journey.
    static void runOnDesktop()
    {
        const QDeadlineTimer deadline(std::chrono::duration_cast<std::chrono::milliseconds>(kJourneyLimit));
        DesktopReader desktop;
        ASSERT_EQ(desktop.complaint(), "");
        const Orca orca(desktop);
        ASSERT_EQ(orca.complaint(), "");
        const auto application = relaunchAlongside(kApplicationStage, desktop.environment());
        const int status = application->wait(std::chrono::milliseconds(deadline.remainingTime()));
        std::printf("%s", application->readAllStandardOutput().constData());
        EXPECT_EQ(status, 0) << "the journey failed, or did not end in time";
    }

    /// Opens the application and takes the keys to the plain story's cell, backwards from the foot of the top stories
    /// so that the list stays where it is.
    void tabToPlainStory()
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        ASSERT_EQ(driver.wait(newsroom::news::kPlainStory.headline), drive::kDone);
        tabTo(newsroom::news::kPlainStory.headline, "shift+Tab");
    }

    /// Opens the plain story by keys.
    void openPlainStory()
    {
        ASSERT_NO_FATAL_FAILURE(tabToPlainStory());
        afterPressing("Return", newsroom::news::kPlainStory.headline);
    }

    /// Opens the application, and a story by its link, once the reader has heard its headline.
    void openStoryOnDesktop(const newsroom::news::KnownItem& story)
    {
        ASSERT_NO_FATAL_FAILURE(openOnDesktop());
        ASSERT_EQ(driver.run(QString("open vztnewsiphone://link/story,%1").arg(story.id)), drive::kDone);
        ASSERT_TRUE(heard.waitFor(story.headline + QString(" heading"), kSpeechPatience));
        // The story's embeds take their pages once the web engine has loaded, off the main thread, a moment after the
        // story opens and longer on a busy machine. Until then they are no stops for Tab: a reader who set off at once
        // would pass them, and Shift+Tab past the story's top comes round only to what shows there.
        test::settle();
        told("opening");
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
        ASSERT_EQ(open(), drive::kDone);
        ASSERT_NO_FATAL_FAILURE(takeTheKeyboard());
    }

    /// Gives the keyboard to the application's window, as the desktop does to a window that opens, and hears only what
    /// is said from then on.
    void takeTheKeyboard()
    {
        QWindow& window = ui::desktop::window();
        window.requestActivate();
        ASSERT_TRUE(waitUntil([&] { return window.isActive(); }, kKeyPatience)) << "the window has no keyboard";
        window.installEventFilter(&m_keys);
        heard.take();
    }

    /// Presses keys on the desktop's keyboard, as the reader's hands do: "Tab", "shift+Tab", "Return", or several in
    /// quick turn, "Tab Tab". Answers once the application has had them.
    void press(const QString& keys)
    {
        const QStringList each = keys.split(' ', Qt::SkipEmptyParts);
        pressOnKeyboard(QStringList{"key"} + each, int(each.size()));
    }
    /// Presses one of the reader's own commands, which it keeps from the application: "KP_Add" reads all.
    static void command(const QString& keys) { EXPECT_EQ(execute("xdotool", {"key", keys}), 0) << keys.toStdString(); }
    void typeOnKeyboard(const QString& text) { pressOnKeyboard({"type", "--delay", "20", text}, int(text.size())); }

    /// The title of what the radio plays, or empty while it plays nothing that has one.
    static QString radioTitle()
    {
        const auto track = radioControl().currentTrack();
        return track ? track->title : QString();
    }

    /// With the live tray open, takes the keys to the radio's entry and plays it, until an item of the radio plays.
    void playTheRadioInTheTray()
    {
        tabTo("VZT News Radio");
        afterPressing("Return", "Playing");
        ASSERT_TRUE(waitUntil([] { return radioControl().isPlaying() && !radioTitle().isEmpty(); }, 30s));
    }

    /// What readers first hear of the element that the keyboard is on: its name, or what it reads where it has none,
    /// as a page without a title.
    static QString focused()
    {
        const auto view = ui::keyboard::focusedView();
        const QString name = view ? ui::accessibilityName(*view) : QString();
        return view && name.isEmpty() ? view->accessibilityText().simplified() : name;
    }

    /// Presses `key` until the keyboard is on an element whose name holds `name`, and answers what the reader said of
    /// it, once it has.
    QStringList tabTo(const QString& name, const QString& key = "Tab")
    {
        // More than a round of the top stories, as Tab goes on from wherever the reader was taken.
        constexpr int kMostStops = 100;
        QStringList stops;
        for (int stop = 0; stop < kMostStops && !focused().contains(name); ++stop) {
            const qsizetype said = heard.said().size();
            press(key);
            // A page answers a key after the application has had it, and may then give the keys back to the story
            // around it: the reader tells where they have come to, which is where the next key goes on from.
            if (dynamic_cast<const ui::ForeignView*>(ui::keyboard::focusedView().get()))
                (void)waitUntil([&] { return heard.said().size() > said; }, kKeyPatience);
            stops << focused().left(30);
        }
        EXPECT_TRUE(focused().contains(name))
            << "never reached " << name.toStdString() << " by way of " << stops.join(" | ").toStdString();
        // Unless the reader was there already.
        (void)heard.waitFor(name, kKeyPatience);
        return told("reaching " + name);
    }

    /// Opens the menu from the top stories by keys and chooses the section `name` there, which is heard by its title.
    /// Entries whose names begin with it, as "Local Video" does "Local", are passed over.
    void openSectionFromMenu(const QString& name)
    {
        tabTo("Menu");
        afterPressing("Return", "Search");
        tabTo(name);
        for (int stop = 0; stop < 3 && focused() != name; ++stop) {
            press("Tab");
            tabTo(name);
        }
        ASSERT_EQ(focused(), name);
        afterPressing("Return", name + " label");
    }

    /// Presses `keys`, and answers what the reader said until it said `expected`, or for as long as it may take.
    QStringList afterPressing(const QString& keys, const QString& expected)
    {
        heard.take();
        keys.startsWith("KP_") ? command(keys) : press(keys);
        (void)heard.waitFor(expected, kSpeechPatience);
        return told("after " + keys);
    }

    /// `said`, and what the reader said after it until it told `place` ("3 of 7"), which a reader says after the
    /// element that has it.
    QStringList untilPlace(QStringList said, const QString& place)
    {
        if (!said.join(' ').contains(place)) {
            (void)heard.waitFor(place, kKeyPatience);
            said << told("then");
        }
        return said;
    }

    /// What the reader has said since it was last asked, which also goes into the test's output.
    QStringList told(const QString& step)
    {
        const QStringList said = heard.take();
        std::printf("heard %s: '%s'\n", qPrintable(step), qPrintable(said.join("' '")));
        std::fflush(stdout);
        return said;
    }

    Utterances heard;

private:
    void pressOnKeyboard(const QStringList& arguments, int keys)
    {
        const int expected = m_keys.count + keys;
        EXPECT_EQ(execute("xdotool", arguments), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(waitUntil([&] { return m_keys.count >= expected; }, kSpeechPatience))
            << arguments.join(' ').toStdString() << " never reached the application";
    }

    KeysThatArrive m_keys;
};

} // namespace vzt::test
