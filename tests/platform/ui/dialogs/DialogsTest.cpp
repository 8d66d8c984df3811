/*
 * Drives alerts, action sheets and progress overlays through a test window, and checks the answers
 * they give, what screen readers are told and where the keyboard goes. The fixture's `show` makes
 * a dialog note its answers in `answers`, and `choose` presses a button by its label as a finger
 * would. Time passes through `window.advance`, so a test that looks at a settled screen has to
 * advance first. Reader tests also take a `readers.frame()` before the step they examine, so that
 * earlier reports do not mix with its own.
 */
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/ChangeReports.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/dialogs/ActionSheet.h"
#include "platform/ui/dialogs/AlertView.h"
#include "platform/ui/dialogs/ProgressOverlay.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QWindow>

using namespace vzt;
using namespace vzt::ui;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

namespace {

class Dialogs : public testing::Test {
protected:
    // The handler stays with the dialog, so one shown again later without this helper still adds
    // to `answers`. The second that follows lets a dialog finish appearing, or leaves it waiting
    // if another is up.
    void show(const std::shared_ptr<Dialog>& dialog)
    {
        dialog->setHandler([this](int index) { answers.push_back(index); });
        dialog->show();
        window.advance(1s);
    }

    void choose(const QString& title)
    {
        for (const auto& element : accessibilityElements()) {
            if (element->accessibilityLabel() == title) {
                window.tap(*element);
                // Leaves at the first match, since the tap may have changed the elements being
                // walked.
                return window.advance(1s);
            }
        }
        // A missing button fails the test here; otherwise a choice that never happened could go
        // unnoticed.
        ADD_FAILURE() << "no button " << title.toStdString();
    }

    test::TestWindow window;
    std::vector<int> answers;
};

TEST_F(Dialogs, AlertsWaitTheirTurnAndOneMayComeAgain)
{
    const auto question = make<AlertView>("Enjoying the app?", "Please take a moment to rate the VZT News app.",
        "Dismiss", QStringList{"Yes, rate it now", "Something's not quite right"});
    const auto withdrawn = make<AlertView>("Never seen", "", "OK");
    show(question);
    // The same alert shown twice must queue once, or it would come up again after its answer and
    // stand in the way of the "Yes" below.
    show(question);
    show(withdrawn);
    show(make<AlertView>("", "Mark all as read?", "Yes", QStringList{"No"}));
    // Withdrawn while still waiting: it never appears, and it adds nothing to `answers`.
    withdrawn->dismissWithClickedButtonIndex(0, true);
    // `Contains` compares whole texts, so the "Yes, rate it now" on the screen does not count as
    // "Yes".
    EXPECT_THAT(window.texts(), Not(Contains("Yes")));
    window.saveScreenshot("alert");

    // A tap beside an alert must not dismiss it; the choice on the next line would then find no
    // button.
    window.tap({10, 100});
    choose("Something's not quite right");
    window.saveScreenshot("alert-pair");
    choose("Yes");
    EXPECT_EQ(Dialog::current(), nullptr);

    question->show();
    window.advance(1s);
    choose("Dismiss");
    // An alert numbers its cancel button 0 and the others from 1. "Something's not quite right" is
    // therefore 2, while "Yes" and "Dismiss" are the cancel buttons of their alerts.
    EXPECT_THAT(answers, ElementsAre(2, 0, 0));
    // The test's own window is the one left, so the dialogs have not left any of theirs behind.
    EXPECT_EQ(Window::all().size(), 1u);
}

TEST_F(Dialogs, ReadersMoveToAnAlertAndBackToTheScreenBeneath)
{
    test::HeardByReaders readers;
    window->add<Label>(QRectF(0, 20, 375, 30))->setText("Flood watch");
    readers.frame();
    const std::vector<std::pair<std::shared_ptr<Dialog>, QString>> dialogs = {
        {make<AlertView>("Notifications", "Turn them on in the system settings.", "OK"), "focus: Notifications"},
        {make<ActionSheet>("Select an Author", "Cancel", QStringList{"Ada Byrne"}), "focus: Select an Author"},
    };
    for (const auto& [dialog, first] : dialogs) {
        show(dialog);
        // `ElementsAre` with one entry also rules out a second move of the focus, for instance on
        // to a button.
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre(first));
        // Nothing more may be said while the dialog simply stands there.
        EXPECT_THAT(readers.frame(), ElementsAre());
        dialog->dismissWithClickedButtonIndex(0, true);
        window.advance(1s);
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Flood watch"));
    }

    // Back where the keyboard was, rather than at the top of the screen.
    const auto share = window->add<Button>(QRectF(0, 60, 375, 44));
    share->setTitle("Share");
    input::key(Qt::Key_Tab);
    window.advance(1s);
    ASSERT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Share"));
    // The label at the top is still there, so a return to "Flood watch" would show that the place
    // of the keyboard had been forgotten.
    show(make<AlertView>("Shared", "", "OK"));
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Shared"));
    input::key(Qt::Key_Escape);
    window.advance(1s);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Share"));

    // Also when the keyboard went among the alert's buttons: Return acts there, and Tab goes on from there.
    int shares = 0;
    share->onTap([&] { ++shares; });
    const auto save = window->add<Button>(QRectF(0, 110, 375, 44));
    save->setTitle("Save");
    window.advance(1s);
    // Drops whatever the arrival of the new button caused to be reported.
    readers.frame();
    show(make<AlertView>("Shared", "", "OK", QStringList{"Undo"}));
    ASSERT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Shared"));
    // The alert came by keys and starts with them on "OK", so one Tab reaches "Undo".
    input::key(Qt::Key_Tab);
    window.advance(1s);
    ASSERT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Undo"));
    input::key(Qt::Key_Escape);
    window.advance(1s);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Share"));
    EXPECT_EQ(keyboard::focusedView(), share);
    // Pressing Return proves that the keyboard itself came back to the button, not merely the
    // readers' focus.
    input::key(Qt::Key_Return);
    window.advance(1s);
    EXPECT_EQ(shares, 1);
    input::key(Qt::Key_Tab);
    window.advance(1s);
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Save"));
}

TEST_F(Dialogs, ReadersAreTakenToAnAlertInTheFrameThatFirstTellsIt)
{
    // However slow the machine, readers that find the alert while it fades in find it with the focus: no reading of
    // the window falls between its coming and the focus.
    test::HeardByReaders readers;
    window->add<Label>(QRectF(0, 20, 375, 30))->setText("Flood watch");
    readers.frame();
    const auto alert = make<AlertView>("", "Mark all as read?", "Yes", QStringList{"No"});
    // Shown directly, because the fixture's `show` would let a second pass and the first frame
    // would be lost.
    alert->show();
    const QStringList told = readers.frame();
    EXPECT_THAT(told, Contains("focus: Mark all as read?")) << told.join('\n').toStdString();
    // The alert itself comes first among the elements, ahead of its texts and buttons.
    EXPECT_TRUE(isFocused(*accessibilityElements().front()));
    window.advance(1s);
    // The focus was told in the first frame, so the end of the fade must not tell it again.
    EXPECT_THAT(readers.frame().filter("focus"), ElementsAre());
    alert->dismissWithClickedButtonIndex(0, false);
    window.advance(1s);
}

TEST_F(Dialogs, ReadersHearAnAlertAsAWholeAndWhetherItAsksThemToChoose)
{
    struct Case {
        std::shared_ptr<Dialog> dialog;
        QString name;
        QString description;
    };
    // The name is the title, or the message where the title is empty, and then the message is not
    // repeated in the description. A count and the labels follow when there is more than one
    // button, so the single "OK" gets none. Two alert buttons read with cancel first, three with
    // it last, and a sheet's cancel is last too.
    const std::vector<Case> cases = {
        // Read as they show, the cancel button last.
        {make<AlertView>("Ferry returns", "Crossings resume at noon.", "View", QStringList{"Dismiss", "Share"}),
            "Ferry returns", "Crossings resume at noon. 3 choices: Dismiss. Share. View."},
        {make<AlertView>("", "Mark all as read?", "Yes", QStringList{"No"}), "Mark all as read?",
            "2 choices: Yes. No."},
        {make<AlertView>("Error", "Story is currently unavailable.", "OK"), "Error", "Story is currently unavailable."},
        {make<ActionSheet>("Select an Author", "Cancel", QStringList{"Ada Byrne", "Tom Okafor"}), "Select an Author",
            "3 choices: Ada Byrne. Tom Okafor. Cancel."},
    };
    for (const Case& expected : cases) {
        show(expected.dialog);
        const QAccessibleInterface* root = desktop::window().accessibleRoot();
        const QAccessibleInterface* alert = nullptr;
        // Without a root the loop does not run, and the assertion below reports the missing alert
        // by name.
        for (int index = 0; root && index < root->childCount(); ++index) {
            if (root->child(index)->role() == QAccessible::AlertMessage)
                alert = root->child(index);
        }
        ASSERT_TRUE(alert) << expected.name.toStdString();
        EXPECT_EQ(alert->text(QAccessible::Name), expected.name);
        EXPECT_EQ(alert->text(QAccessible::Description), expected.description);
        EXPECT_EQ(root->indexOfChild(alert), 0) << "read before its texts and buttons";
        EXPECT_FALSE(window.texts().count(expected.name) > 1) << "its title is not read twice";
        expected.dialog->dismissWithClickedButtonIndex(0, false);
        window.advance(1s);
    }
}

TEST_F(Dialogs, EscapeTakesTheButtonThatOnlyDismissesOrNone)
{
    const auto escape = [&] {
        input::key(Qt::Key_Escape);
        window.advance(1s);
    };
    // A push's alert, whose cancel button opens the story.
    const auto push = make<AlertView>("Ferry returns", "", "View", QStringList{"Dismiss", "Share"});
    // "View" is 0 as the cancel button, which makes "Dismiss" 1, the answer Escape must give here.
    push->setEscapeButtonIndex(1);
    show(push);
    escape();
    EXPECT_THAT(answers, ElementsAre(1));
    EXPECT_FALSE(push->isVisible());

    const auto question = make<AlertView>("Delete?", "", "Delete", QStringList{"Keep"});
    // An index of -1 says that no button merely dismisses, so Escape has to leave the alert
    // standing.
    question->setEscapeButtonIndex(-1);
    show(question);
    escape();
    EXPECT_TRUE(question->isVisible()) << "no button only dismisses";
    // Dismissing from code records no answer, which is why the list at the end has two entries and
    // not three.
    question->dismissWithClickedButtonIndex(0, false);

    // Unless told otherwise, the cancel button, which the sheet puts last.
    show(make<ActionSheet>("Select an Author", "Cancel", QStringList{"Ada Byrne"}));
    escape();
    // The second 1 is the sheet's cancel button: its one choice is 0 and cancel comes after it.
    EXPECT_THAT(answers, ElementsAre(1, 1));
    EXPECT_EQ(Dialog::current(), nullptr);
}

TEST_F(Dialogs, AnAlertOpenedByKeysHasThemOnAButtonThatReturnAnswers)
{
    test::HeardByReaders readers;
    const auto share = window->add<Button>(QRectF(0, 60, 375, 44));
    share->setTitle("Share");
    // The keyboard must be in use before the dialogs open, and `share` is the place it has to
    // return to after each of them.
    input::key(Qt::Key_Tab);
    window.advance(1s);
    ASSERT_EQ(keyboard::focusedView(), share);
    readers.frame();

    // `keys` is the label of the button that should hold the keyboard, and `answer` the index that
    // Return should then give.
    struct Case {
        std::shared_ptr<Dialog> dialog;
        QString name;
        QString keys;
        int answer;
    };
    const auto markAll = make<AlertView>("", "Mark all as read?", "Yes", QStringList{"No"});
    markAll->setEscapeButtonIndex(1);
    const auto remove = make<AlertView>("Delete?", "", "Delete", QStringList{"Keep"});
    remove->setEscapeButtonIndex(-1);
    const std::vector<Case> cases = {
        // The button that only dismisses, wherever it stands, so that Return commits nothing by surprise.
        {markAll, "Mark all as read?", "No", 1},
        {make<AlertView>("Enjoying the app?", "", "Dismiss", QStringList{"Yes, rate it now", "Not now"}),
            "Enjoying the app?", "Dismiss", 0},
        {make<ActionSheet>("Select an Author", "Cancel", QStringList{"Ada Byrne"}), "Select an Author", "Cancel", 1},
        // With none, the first in their order.
        {remove, "Delete?", "Delete", 0},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name.toStdString());
        show(expected.dialog);
        // The alert as it comes, which tells last where the keys are: a report of the button of its own would cut it.
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: " + expected.name));
        // The sentence about the keys closes the hint, as in "2 choices: Yes. No. The keys are on
        // No." The full stop at the start of the suffix makes sure that something is said before
        // it.
        EXPECT_TRUE(accessibilityElements().front()->accessibilityHint().endsWith(
            QString(". The keys are on %1.").arg(expected.keys)));
        const auto keys = keyboard::focusedView();
        // Stops here when nothing has the keys, since the next line reads through the pointer.
        ASSERT_TRUE(keys);
        EXPECT_EQ(keys->accessibilityLabel(), expected.keys);
        input::key(Qt::Key_Return);
        window.advance(1s);
        // Answers pile up over the cases, so the last one is the one to compare.
        EXPECT_EQ(answers.back(), expected.answer);
        EXPECT_FALSE(expected.dialog->isVisible());
        // Also leaves the keyboard where the next case expects to start from.
        EXPECT_EQ(keyboard::focusedView(), share);
        EXPECT_THAT(readers.frame().filter("focus"), ElementsAre("focus: Share"));
    }

    // The next in the queue takes the keys as it comes, and gives them back where they were beneath both.
    const auto second = make<AlertView>("Saved", "", "OK");
    show(make<AlertView>("Shared", "", "OK"));
    show(second);
    input::key(Qt::Key_Return);
    window.advance(1s);
    // Both alerts have a button called "OK", so the label alone would not show which of them has
    // the keys.
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(keyboard::focusedView()->accessibilityLabel(), "OK");
    input::key(Qt::Key_Return);
    window.advance(1s);
    EXPECT_EQ(Dialog::current(), nullptr);
    // What must be remembered is the place beneath the first alert, not the first alert's button,
    // which is gone by now.
    EXPECT_EQ(keyboard::focusedView(), share);
}

TEST_F(Dialogs, AnAlertOpenedByAFingerShowsNoRing)
{
    const auto share = window->add<Button>(QRectF(0, 60, 375, 44));
    share->setTitle("Share");
    input::key(Qt::Key_Tab);
    // The Tab before put the keyboard on the button; this tap makes the finger the last thing used
    // before the alert opens.
    window.tap(*share);
    show(make<AlertView>("Shared", "", "OK"));
    ASSERT_TRUE(Dialog::current());
    const auto keys = keyboard::focusedView();
    // The keys may be nowhere or still on another view; what is ruled out is that they sit on the
    // alert's button.
    EXPECT_FALSE(keys && keys->accessibilityLabel() == "OK") << "a ring on its button";
    Dialog::current()->dismissWithClickedButtonIndex(0, false);
}

TEST_F(Dialogs, AnEndlessMessageLeavesTheButtonOnTheScreen)
{
    // The text comes to 6600 characters, far more than the screen holds. If it pushed the button
    // out of sight, `choose` would not find it among the visible elements.
    show(make<AlertView>("Terms", QString("Words and more words. ").repeated(300), "OK"));
    choose("OK");
    EXPECT_THAT(answers, ElementsAre(0));
}

TEST_F(Dialogs, ASheetCountsItsChoicesFirstAndCancelsOnATapBeside)
{
    const auto sheet = make<ActionSheet>("Select an Author", "Cancel", QStringList{"Ada Byrne", "Tom Okafor"});
    show(sheet);
    window.saveScreenshot("sheet");
    choose("Tom Okafor");
    show(sheet);
    // A tap beside the sheet counts as cancel. Unlike an alert's, its choices are numbered first:
    // "Ada Byrne" 0, "Tom Okafor" 1, cancel 2.
    window.tap({100, 100});
    window.advance(1s);
    EXPECT_THAT(answers, ElementsAre(1, 2));
    EXPECT_FALSE(sheet->isVisible());
}

TEST_F(Dialogs, TheProgressOverlayKeepsItsGraceAndShowTimes)
{
    const auto overlay = window->add<ProgressOverlay>();
    // Looking costs time: every call first moves the clock on by its span, so the steps below add
    // up.
    const auto showsAfter = [&](Seconds span) {
        window.advance(span);
        return window.texts().contains("Loading...");
    };
    overlay->setLabelText("Loading...");
    overlay->setMinSize({120, 120});
    overlay->setGraceTime(250ms);
    overlay->setMinShowTime(1s);
    overlay->setTaskInProgress(true);

    overlay->show(true);
    EXPECT_FALSE(showsAfter(200ms));
    // Hidden at 200 ms, within the 250 ms of grace, so the overlay must not turn up later either,
    // when the grace would have run out.
    overlay->hide(true);
    EXPECT_FALSE(showsAfter(200ms));

    overlay->show(true);
    EXPECT_TRUE(showsAfter(600ms));
    // While it shows, the overlay takes touches even at the edge of the window, which keeps them
    // from the views beneath.
    EXPECT_TRUE(viewTakingTouchAt({10, 100})->isDescendantOfView(overlay.get()));
    window.saveScreenshot("progress");
    // It came up about 250 ms into the 600 ms and must stay for a second. After another 500 ms it
    // has been there for some 850 ms and is still due to be seen.
    overlay->hide(true);
    EXPECT_TRUE(showsAfter(500ms));
    overlay->show(true);
    EXPECT_TRUE(showsAfter(2s)) << "showing again calls the late hiding off";
    // By now it has been up far longer than its shortest time, so hiding is no longer put off.
    overlay->hide(true);
    EXPECT_FALSE(showsAfter(1s));
    EXPECT_EQ(viewTakingTouchAt({10, 100}), &window.window());
}

TEST_F(Dialogs, OverlaysAddedToAViewLeaveItOneByOne)
{
    ProgressOverlay::showAddedTo(window.window(), true, "Loading...");
    ProgressOverlay::showAddedTo(window.window(), true, "Saved")->setMode(ProgressOverlay::Mode::Text);
    EXPECT_TRUE(ProgressOverlay::hideForView(window.window(), true));
    EXPECT_TRUE(ProgressOverlay::hideForView(window.window(), true));
    // No time has passed since the two calls above, so an overlay already on its way out must not
    // be counted again.
    EXPECT_FALSE(ProgressOverlay::hideForView(window.window(), true));
    // Lets both overlays finish hiding, after which they must have removed themselves from the
    // view.
    window.advance(1s);
    EXPECT_TRUE(window->subviews().empty());
}

} // namespace
