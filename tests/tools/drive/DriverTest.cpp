/*
 * Tests the driver, which works the application from lines of text, against a real window. The
 * first test covers only how a line is split into words; the others share a fixture with one
 * screen in a navigation controller. Scripts or direct calls go into the driver, and what they set
 * off in the views comes back through the log, which the tests compare with what a user's hand
 * would have caused. The window freezes the clock, so a test that needs running time has to
 * unfreeze it itself.
 */
#include "tools/drive/Driver.h"

#include "platform/foundation/Queue.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/core/Touch.h"
#include "platform/ui/dialogs/AlertView.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/lists/TableView.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Words.h"

#include <thread>

#include <unistd.h>

using namespace vzt;
using namespace vzt::ui;
using drive::kDone;

namespace {

class Driving : public testing::Test {
protected:
    Driving()
    {
        screen->setTitle("Home");
        screen->view()->setBackgroundColor(Qt::white);
        navigation->setViewControllers({screen});
        window->setRootViewController(navigation);
    }

    // Each tap adds the title to the log. A handler that a test adds with onTap runs besides this
    // one, as the walk through the screens relies on.
    std::shared_ptr<Button> addButton(const QString& title, qreal y)
    {
        const auto button = screen->view()->add<Button>(ButtonType::System, QRectF(20, y, 300, 44));
        button->setTitle(title);
        button->onTap([this, title] { log << title; });
        return button;
    }

    // Declared first, so it freezes the clock before the controllers and the driver are made, and
    // goes after them.
    test::TestWindow window;
    std::shared_ptr<ViewController> screen = make<ViewController>();
    std::shared_ptr<NavigationController> navigation = make<NavigationController>();
    drive::Driver driver;
    QStringList log;
};

TEST(DriverWords, AreSplitAsInAShell)
{
    // An escaped space stays within its word, and a # starts a comment only at the start of a
    // word. Single quotes keep everything as it is. Double quotes drop the backslash before a
    // quote but keep \n as two characters, and text that touches a closing quote belongs to the
    // same word.
    const std::pair<QString, QStringList> cases[] = {
        {"  tap   Top\\ Stories # why", {"tap", "Top Stories"}},
        {R"(watch '{"a": "b\c"}')", {"watch", R"({"a": "b\c"})"}},
        {R"(type "it's \"so\"\n"x '' a#b)", {"type", R"(it's "so"\nx)", "", "a#b"}},
    };
    for (const auto& [line, words] : cases)
        EXPECT_EQ(drive::splitWords(line), words);
    // A quote left open makes the whole line invalid instead of giving the words found so far.
    EXPECT_EQ(drive::splitWords("tap 'open"), std::nullopt);
}

TEST_F(Driving, WalksThroughScreensAndAlertsOnARunningOrFrozenClock)
{
    // Comes first and also contains "Open", so "tap Open" has to prefer the whole title to a part
    // of one. The script's "later" then finds this button by a part.
    addButton("Open the story later", 100);
    addButton("Open", 200)->onTap([&] {
        const auto story = make<ViewController>();
        story->setTitle("A story");
        story->view()->setBackgroundColor(Qt::white);
        navigation->pushViewController(story, true);
        after(500ms, [] { make<AlertView>("Error", "Page not found", "OK")->show(); });
    });
    for (const bool frozen : {true, false}) {
        clock::setFrozen(frozen);
        EXPECT_EQ(driver.run("tap Open\n gone later\n wait 'not found'\n tap OK\n tap Back\n\n tap later"), kDone);
        // Emptied for the second pass, which runs the same script on a running clock.
        EXPECT_EQ(std::exchange(log, {}), (QStringList{"Open", "Open the story later"}));
    }
}

TEST_F(Driving, WaitsForItsTargetToTakeTouchesAndSeesNothingCovered)
{
    const auto button = addButton("Save", 100);
    // The screen is 667 points high, so this button at 700 lies below its edge. "Beneath", from
    // 300 to 344, is covered by the gray view from 290 to 370. Neither may be listed.
    addButton("Beyond", 700);
    addButton("Beneath", 300);
    screen->view()->add(QRectF(0, 290, 375, 80))->setBackgroundColor(Qt::gray);
    EXPECT_EQ(driver.texts(), (QStringList{"Save", "Home"}));

    ProgressOverlay::showAddedTo(*screen->view(), false)->hideAfterDelay(true, 200ms);
    button->setEnabled(false);
    EXPECT_EQ(driver.tap("Save", 50ms).complaint, "\"Save\" takes no touches");
    // A line that names no limit waits as long as the driver's patience.
    driver.setPatience(50ms);
    // Measured in real time, which the frozen clock does not touch: both failing lines together
    // must take less than the default patience.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(driver.run("tap Save"));
    EXPECT_FALSE(driver.run("wait Missing"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, drive::Driver::kPatience);
    driver.setPatience(drive::Driver::kPatience);
    after(100ms, [&] { button->setEnabled(true); });
    EXPECT_EQ(driver.tap("Save"), kDone);
    // One entry only, so the attempts that failed before did not press the button.
    EXPECT_EQ(log, QStringList{"Save"});
}

TEST_F(Driving, GesturesAndKeysArriveAsRealInput)
{
    const auto pad = screen->view()->add(QRectF(0, 200, 375, 400));
    // Logs a gesture only when it ends, so that one whose handler runs for several states gives a
    // single word.
    const auto note = [&](const QString& word, GestureRecognizer& gesture) {
        if (gesture.state() == GestureState::Ended)
            log << word;
    };
    pad->setAccessibilityLabel("Pad");
    pad->addGesture<TapGestureRecognizer>([&](GestureRecognizer& tap) { note("double", tap); })
        ->setNumberOfTapsRequired(2);
    pad->addGesture<LongPressGestureRecognizer>([&](GestureRecognizer& press) { note("held", press); });
    pad->addGesture<PinchGestureRecognizer>(
        [&](PinchGestureRecognizer& pinch) { note(pinch.scale() < 0.7 ? "closed" : "opened", pinch); });
    // The drag covers 200 points upwards in 400 ms, which is -500 points a second. Rounding to
    // tens absorbs small differences in timing on the running clock. The limit of one touch keeps
    // the pinches out of this log.
    pad->addGesture<PanGestureRecognizer>([&](PanGestureRecognizer& pan) {
           note(QString::number(qRound(pan.velocityInView(nullptr).y() / 10) * 10), pan);
       })
        ->setMaximumNumberOfTouches(1);
    const auto field = screen->view()->add<TextField>(QRectF(20, 100, 300, 40));
    field->setPlaceholder("Search");

    clock::setFrozen(false);
    EXPECT_EQ(driver.run(R"(
        tap Pad
        tap Pad
        doubletap 100 400
        hold Pad
        drag 100 500 100 300 400
        pinch 187 400 2
        pinch 187 400 0.5
        tap Search
        type 'café x'
        key Backspace
        key Shift+B)"),
        kDone);
    // One "double" only: the two separate taps before it must not add up to a double tap.
    EXPECT_EQ(log, (QStringList{"double", "held", "-500", "opened", "closed"}));
    // Backspace takes the x and leaves the space, after which Shift+B types a capital.
    EXPECT_EQ(field->text(), "café B");
}

/// A list whose rows an answer from the network may push down at any moment, as an advertisement arriving above them.
struct Stories : TableViewDataSource, TableViewDelegate {
    int tableViewNumberOfRowsInSection(TableView&, int) override { return int(rows.size()); }
    std::shared_ptr<TableViewCell> tableViewCellForRowAtIndexPath(TableView& table, IndexPath path) override
    {
        auto cell = table.dequeueReusableCell("row");
        if (!cell) {
            cell = make<TableViewCell>("row");
            cell->contentView()->add<Label>(QRectF(15, 0, 300, 44))->setTag(1);
        }
        // The cast relies on the label made above being the only view with tag 1 in the cell.
        static_cast<Label&>(*cell->viewWithTag(1)).setText(rows.at(path.row()));
        return cell;
    }
    // The text identifies the row, so a story stays the same item when its index changes, as from
    // 2 to 3 below an advertisement.
    QString itemIdentifier(TableView&, IndexPath path) override { return rows.value(path.row()); }
    void tableViewDidSelectRowAtIndexPath(TableView&, IndexPath path) override { chosen << rows.at(path.row()); }

    QStringList rows{"Story 0", "Story 1", "Story 2", "Story 3"};
    QStringList chosen;
};

TEST_F(Driving, ATapLandsOnItsTargetEvenWhenTheListShiftsUnderTheFinger)
{
    const auto stories = std::make_shared<Stories>();
    const auto table = screen->view()->add<TableView>(QRectF(0, 100, 375, 400));
    table->setDataSource(stories);
    table->setDelegate(stories);
    for (const bool frozen : {true, false}) {
        clock::setFrozen(frozen);
        // Work that the press lets run: the row under the finger moves down while it is held.
        int pushes = 0;
        // Only the first press of a pass moves the list, so a further attempt finds it still. The
        // change is posted rather than made here, so it comes after the touch has been delivered.
        const Subscription arrivals = observeTouches([&](const Touch& touch) {
            if (touch.phase == Touch::Phase::Began && pushes++ == 0)
                mainQueue().post([&] {
                    stories->rows.prepend("Advertisement");
                    table->reloadData();
                });
        });
        EXPECT_EQ(driver.tap("Story 2"), kDone);
        // Exactly one choice, and the right one: neither the row that slid under the finger nor a
        // second tap may count.
        EXPECT_EQ(std::exchange(stories->chosen, {}), QStringList{"Story 2"});
    }

    // What only drifts, as a ticker does, is tapped where it is.
    clock::setFrozen(true);
    const auto ticker = addButton("LIVE", 600);
    Timer drift;
    // About 19 points a second, which never rests. A driver that waited for the button to stand
    // still would run into the limit of one second.
    drift.startRepeating(16ms, [&] { ticker->setX(ticker->x() - 0.3); });
    EXPECT_EQ(driver.tap("LIVE", 1s), kDone);
    EXPECT_EQ(log, QStringList{"LIVE"});
}

TEST_F(Driving, ATapOnWhatActsAsTheFingerComesDownIsDoneThoughWhatItOpensCoversIt)
{
    const auto handle = screen->view()->add<Button>(ButtonType::System, QRectF(20, 200, 300, 44));
    handle->setTitle("ilsevarrow");
    handle->addAction(ControlEvent::TouchDown, [this] {
        log << "opened";
        const auto page = make<ViewController>();
        page->setTitle("Author");
        page->view()->setBackgroundColor(Qt::white);
        // Pushed without animation, so the page covers the button before the finger is lifted. The
        // driver must not take the vanished target for a failed tap and try again.
        navigation->pushViewController(page, false);
    });
    EXPECT_EQ(driver.tap("ilsevarrow"), kDone);
    EXPECT_EQ(log, QStringList{"opened"});
}

TEST_F(Driving, SettlingWaitsOutAnAnimationThatASlowTaskHeldUp)
{
    const auto box = screen->view()->add(QRectF(0, 0, 10, 10));
    bool hasEnded = false;
    clock::setFrozen(true);
    animate(
        {.duration = 200ms}, [&] { box->setX(100); }, [&](bool) { hasEnded = true; });
    // Work that holds the loop for longer than stillness is waited for, as on a loaded machine, while the animation
    // comes due. Posted from a task, it runs in the driver's own pass; moved from another thread, the clock fires no
    // timer here.
    mainQueue().post([] { mainQueue().post([] { std::thread([] { clock::advance(4s); }).join(); }); });
    // The clock jumps 4 s, far past the 200 ms of the animation, while the loop is held. Settling
    // may not return before the completion handler has run.
    driver.settle();
    EXPECT_TRUE(hasEnded);
}

TEST_F(Driving, AFailureNamesItsLineAndTheVisibleTextsAndEndsTheScript)
{
    addButton("Save", 100);
    EXPECT_EQ(driver.run("wait Missing 0.05\ntap Save").complaint,
        "failed: wait Missing 0.05\n\"Missing\" did not appear\nvisible texts:\n  Save\n  Home");
    // Each line is wrong in its own way, such as an unknown command, a point outside the screen,
    // an open quote, a pinch to nothing, or a text that is still there when its limit of 0 is up.
    for (const char* line : {"jump", "tap", "tap Top Stories", "tap 900 10", "wait 'x", "skip -1", "skip nan",
             "drag 1 2 3", "pinch 9 99 0", "key Nonsense", "gone Save 0", "texts now", "shot /no/such/folder.png"})
        EXPECT_FALSE(driver.run(line)) << line;
    // Also shows that "tap Save" did not run after the failed line before it.
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(Driving, RunsEachLineOfAPipeAsItComes)
{
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const auto send = [&](const QByteArray& bytes) { std::ignore = write(ends[1], bytes.data(), bytes.size()); };
    const QString picture = test::home() + "/screen.png";
    driver.setPrinter([&](const QString& text) { log << text; });
    // The word "tree" is cut in two, so the driver has to keep the unfinished line until its rest
    // comes. The skip must run at once: it moves the frozen clock by the hour after which the rest
    // is sent and the pipe closed. A driver that read to the end first would wait for ever.
    send("skip 3600\ntr");
    after(1h, [&] {
        send("ee\nshot " + picture.toUtf8());
        close(ends[1]);
    });

    EXPECT_EQ(driver.runFile(ends[0]), kDone);
    EXPECT_TRUE(log.value(0).contains("NavigationBar (0, 20, 375 x 44)")) << log.value(0).toStdString();
    // Two pixels to a point on a screen of 375 x 667. The last line has no line break, so it runs
    // because the pipe ends.
    EXPECT_EQ(QImage(picture).size(), QSize(750, 1334));
}

} // namespace
