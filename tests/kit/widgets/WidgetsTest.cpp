/*
 * Exercises the small shared widgets: error and choice alerts, status bar requests, the section
 * selector, fading scroll edges, small views and rich text. A listener stands in for the delegates
 * and writes what it is told into one list, so a test can check both the calls and their order.
 * The window supplies time and taps, and alerts are read and dismissed through the fixture or
 * operated by the driver.
 */
#include "kit/theme/TimeAgo.h"
#include "kit/widgets/ErrorAlert.h"
#include "kit/widgets/KPAlertManager.h"
#include "kit/widgets/KPSectionView.h"
#include "kit/widgets/StatusBarRequests.h"
#include "kit/widgets/VZTBeanCounterOrb.h"
#include "kit/widgets/VZTDoneButton.h"
#include "kit/widgets/VZTGradientEdgesScrollViewContainer.h"
#include "kit/widgets/VZTPageIndicatorView.h"
#include "kit/widgets/VZTRichTextViewDataSource.h"
#include "kit/widgets/VZTVerticallyAlignedLabel.h"
#include "kit/widgets/ViewUtilities.h"
#include "platform/http/Message.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "platform/ui/dialogs/AlertView.h"
#include "tests/support/ui/HeardByReaders.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"

using namespace vzt;

namespace {

// One object plays the four delegate roles and keeps a single list, so the order of calls from
// different sources can be compared as well.
struct Listener : KPSectionViewDelegate,
                  VZTStatusBarDelegate,
                  VZTRichTextViewDataSourceDelegate,
                  VZTAttributedTextViewTextDelegateLinkProcessor {
    void sectionViewDidChangeToSection(KPSectionView&, int index) override { heard << QString::number(index); }
    void setStatusBarHidden(bool hidden, ui::StatusBarAnimation) override { heard << (hidden ? "hide" : "show"); }
    void textIsFormatted() override { heard << "formatted"; }
    void processLinkWithURL(const QString& url) override { heard << url; }

    QStringList heard;
};

class Widgets : public testing::Test {
protected:
    /// The message of the alert on the screen, which is then dismissed.
    QString takeAlert()
    {
        // The cast gives null when no dialog is up or when it is of another kind, and the caller
        // then gets an empty string. The second that passes afterwards counts towards any time
        // limit under test.
        const auto alert = std::dynamic_pointer_cast<ui::AlertView>(ui::Dialog::current());
        if (alert)
            alert->dismissWithClickedButtonIndex(0, false);
        window.advance(1s);
        return alert ? alert->message() : QString();
    }

    test::TestWindow window;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

} // namespace

TEST_F(Widgets, TheOfflineAlertShowsAtMostOnceAMinute)
{
    const Error offline = http::makeError(http::NotConnectedToInternet);
    const QString unknown = "An unknown network error has occurred.";
    showError(offline);
    EXPECT_EQ(takeAlert(), unknown);
    showError({}, 404);
    EXPECT_EQ(takeAlert(), "Page not found");
    // Reading the two alerts took two seconds, so the next offline error comes at second 58 and is
    // kept quiet. Reading again and waiting two more brings the one after it to second 61, past
    // the minute. The 404 in between is not held back by the limit.
    window.advance(56s);
    showError(offline);
    EXPECT_EQ(takeAlert(), "");
    window.advance(2s);
    showError(offline);
    EXPECT_EQ(takeAlert(), unknown);
    // Forgetting the time of the last error lets the same alert show again at once.
    resetLastErrorTime();
    showError(offline);
    EXPECT_EQ(takeAlert(), unknown);
}

TEST_F(Widgets, AnAlertRunsTheActionOfTheTappedButton)
{
    // The title is copied into the action, which runs long after this call has returned.
    const auto item = [&](const QString& title) {
        return KPAlertButtonItem{title, [=, this] { listener->heard << title; }};
    };
    KPAlertManager::showAlertViewWithTitle("First", {}, item("Cancel"), {item("Keep"), item("Drop")});
    // The second alert is asked for while the first is still up, and must be there to tap once the
    // first is gone.
    KPAlertManager::showAlertViewWithTitle("Second", {}, {}, {item("Only")});
    EXPECT_EQ(drive::Driver().run("tap Drop\n tap Only\n gone Second"), drive::kDone);
    EXPECT_EQ(listener->heard, QStringList({"Drop", "Only"}));

    // Escape dismisses through a button that does nothing else, though the cancel button opens a story.
    KPAlertManager::showAlertViewWithTitle("Ferry returns", {}, item("View"), {KPAlertButtonItem::dismissButton()});
    EXPECT_EQ(drive::Driver().run("wait 'Ferry returns'\n key Escape\n gone 'Ferry returns'"), drive::kDone);
    // Both buttons now have an action, so Escape has nothing harmless to choose and the alert
    // stays. The half second gives a wrong dismissal time to show.
    KPAlertManager::showAlertViewWithTitle("Ferry returns", {}, item("View"), {item("Share")});
    EXPECT_EQ(
        drive::Driver().run("wait 'Ferry returns'\n key Escape\n sleep 0.5\n wait 'Ferry returns'"), drive::kDone);
    EXPECT_EQ(listener->heard, QStringList({"Drop", "Only"}));
    ui::Dialog::current()->dismissWithClickedButtonIndex(0, false);

    // Twelve buttons are asked for and ten are kept.
    KPAlertManager::showAlertViewWithTitle("Many", {}, {}, std::vector(12, item("Again")));
    window.advance(1s);
    EXPECT_EQ(ui::Dialog::current()->numberOfButtons(), 10);
}

TEST_F(Widgets, FullScreenVideoCannotShowAStatusBarThatAScreenHid)
{
    statusBarRequests::setStatusBarDelegate(listener);
    // Of the five calls the second is silent, because leaving full screen may not show a bar that
    // a screen has hidden. The others report hide, show, hide and show, in that order.
    statusBarRequests::setStatusBarHidden(true);
    statusBarRequests::setStatusBarHiddenForFullscreen(false, {});
    statusBarRequests::setStatusBarHidden(false);
    statusBarRequests::setStatusBarHiddenForFullscreen(true, {});
    statusBarRequests::setStatusBarHiddenForFullscreen(false, {});
    EXPECT_EQ(listener->heard, QStringList({"hide", "show", "hide", "show"}));
}

TEST_F(Widgets, RememberedHeightsTellWidthsFontsAndLineLimitsApart)
{
    const auto label = make<ui::Label>();
    label->setText("Harbour wall holds as the highest tide of the year comes in");
    label->setNumberOfLines(0);
    const qreal wide = HeightThatFits(*label, 300);
    EXPECT_GT(HeightThatFits(*label, 100), wide);
    // Asking twice with nothing changed must give the same height. The label's text stays the same
    // throughout, so a height remembered by text alone would make the comparisons around this one
    // fail.
    EXPECT_EQ(HeightThatFits(*label, 300), wide);
    label->setNumberOfLines(1);
    EXPECT_LT(HeightThatFits(*label, 300), wide);
    // The line limit is lifted again before the font changes, so the font is all that differs from
    // the first measurement.
    label->setNumberOfLines(0);
    label->setFont(fonts::eveningEdition());
    EXPECT_GT(HeightThatFits(*label, 300), wide);
}

TEST_F(Widgets, TheSelectorKeepsItsSelectionAndReportsEveryTap)
{
    const auto selector = window.show(make<KPSectionView>(QRectF(0, 100, 300, 40)));
    selector->setDelegate(listener);
    for (const char* title : {"One", "Two", "Three", "Four"})
        selector->addSectionWithTitle(title);
    window.advance(0s);
    // Adding sections selects none of them.
    EXPECT_EQ(selector->selectedIndex(), KPSectionView::kNotFound);

    // The second tap lands on the section that is already selected, and is reported all the same.
    for (int tap = 0; tap < 2; ++tap) {
        window.tap(*selector->sectionWithTitle("Three"));
        window.advance(1s);
    }
    EXPECT_EQ(listener->heard, QStringList({"2", "2"}));
    // Four sections share 300 points with 2 at either end and 4 between neighbours, which leaves
    // 71 for each. The third starts at 2 + 2 * 75 = 152.
    EXPECT_EQ(selector->indicatorView()->frame(), QRectF(152, 2, 71, 36));
    window.saveScreenshot("selector");

    // The selection belongs to "Three" and not to a position: inserting before it moves the index
    // from 2 to 3, and removing "One" moves it back to 2.
    selector->insertSectionAtIndex(0, "Zero");
    EXPECT_EQ(selector->selectedIndex(), 3);
    selector->removeSectionAtIndex(1);
    EXPECT_EQ(selector->selectedIndex(), 2);
    // Removing the selected section hands the selection to the first one. With three sections
    // left, each is 96 wide.
    selector->removeSectionWithTitle("Three");
    window.advance(0s);
    EXPECT_TRUE(selector->sectionWithTitle("Zero")->isSelected());
    EXPECT_EQ(selector->indicatorView()->frame(), QRectF(2, 2, 96, 36));
}

TEST_F(Widgets, AnOnAndOffSelectorIsOneToggleThatReturnAndSpaceTurnAudibly)
{
    test::HeardByReaders readers;
    const auto selector = window.show(make<KPSectionView>(QRectF(0, 100, 300, 40)));
    selector->setDelegate(listener);
    for (const char* title : {"On", "Off"}) {
        selector->addSectionWithTitle(title);
        selector->sectionButtons().back()->setAccessibilityLabel(QString("Autoplay Videos ") + title);
    }
    // Section 0 is "On", so the toggle starts out checked. The delegate is already set but does
    // not hear of this change, as the list checked at the end shows.
    selector->setSection(0, false);
    selector->setReadAsToggle("Autoplay Videos");
    window.advance(1s);
    EXPECT_EQ(window.texts(), QStringList({"Autoplay Videos"}));
    EXPECT_EQ(ui::desktopRoleName(*selector), "check box");
    EXPECT_EQ(selector->accessibilityChecked(), true);
    readers.frame();

    const auto press = [&](int key) {
        ui::input::key(key);
        window.advance(1s);
        // The reader's message tells that the checked state changed but not what it became, so the
        // state itself is read after each press.
        return readers.frame().filter("checked");
    };
    press(Qt::Key_Tab);
    ASSERT_EQ(ui::keyboard::focusedView(), selector);
    EXPECT_EQ(press(Qt::Key_Return), QStringList({"checked: Autoplay Videos"}));
    EXPECT_EQ(selector->accessibilityChecked(), false);
    EXPECT_EQ(press(Qt::Key_Space), QStringList({"checked: Autoplay Videos"}));
    EXPECT_EQ(selector->accessibilityChecked(), true);
    EXPECT_EQ(listener->heard, QStringList({"1", "0"})) << "as taps on Off and On";
}

TEST_F(Widgets, EdgesFadeWhileThereIsMoreToScroll)
{
    const auto container = window.show(make<VZTGradientEdgesScrollViewContainer>(QRectF(0, 100, 300, 40)));
    const auto left = container->transparentLeftOverlayLayer();
    const auto right = container->transparentRightOverlayLayer();
    // Content 400 wide in a container of 300 can scroll by 100. One point is too little for a left
    // fade, 50 shows both fades, and 100 is the far end, where the right one goes.
    container->scrollView()->setContentSize({400, 40});
    container->enableGradientEdges(true);

    container->scrollView()->setContentOffset({1, 0});
    EXPECT_TRUE(left->isHidden());
    container->scrollView()->setContentOffset({10, 0});
    container->scrollView()->setContentOffset({50, 0});
    EXPECT_FALSE(left->isHidden() || right->isHidden());
    EXPECT_FLOAT_EQ(left->endPoint().x(), 0.1f);
    container->scrollView()->setContentOffset({100, 0});
    EXPECT_TRUE(right->isHidden());

    // Content that fits has no fade at all, whatever it had before.
    container->scrollView()->setContentOffset({50, 0});
    container->scrollView()->setContentSize({280, 40});
    // Called by hand so that the fades are worked out again for the new content size.
    container->scrollViewDidScroll(*container->scrollView());
    EXPECT_TRUE(left->isHidden() && right->isHidden());
}

TEST_F(Widgets, SmallViewsTakeTheirPlaces)
{
    window->setBackgroundColor(colors::grey());
    const auto done = window.show(make<VZTDoneButton>(QRectF(100, 100, 40, 20)));
    // The button grows from 40 by 20 to 44 by 44 around the same centre, (120, 110). Its inner
    // view is moved by (2, 12) to make up for that, and so stays where the button was asked to be.
    EXPECT_EQ(done->frame(), QRectF(98, 88, 44, 44));
    EXPECT_EQ(done->doneView()->frame(), QRectF(2, 12, 40, 20));

    const auto dots = make<VZTPageIndicatorView>(2, 5);
    dots->sizeToFit();
    dots->setOrigin({200, 100});
    window.show(dots);
    // The last dot has to end exactly at the view's edge after sizeToFit. The point sampled next
    // is the centre, where the third of five dots lies.
    EXPECT_EQ(dots->viewWithTag(1004)->maxX(), dots->width());
    EXPECT_EQ(window.colorAt(dots->center()), QColor(colors::alertCenterBeanCounter()));

    const auto label = window.show(make<VZTVerticallyAlignedLabel>(QRectF(20, 200, 100, 80)));
    label->setAttributedText(timeAgoForDate(clock::now().addSecs(-720)));
    label->setBackgroundColor(Qt::white);
    const QImage middle = label->snapshot();
    label->setVerticalAlignment(VZTVerticallyAlignedLabel::VerticalAlignment::Bottom);
    EXPECT_EQ(label->textRectForBounds(label->bounds()).bottom(), 80);
    EXPECT_NE(label->snapshot(), middle);

    window.show(make<VZTBeanCounterOrb>(QRectF(200, 200, 40, 40)));
    window.saveScreenshot("small-views");
}

TEST_F(Widgets, RichTextShowsTheLatestHtmlAndPassesOnLinks)
{
    const auto source = make<VZTRichTextViewDataSource>(listener);
    source->setRichTextDelegate(listener);
    const QString html = "<p><a href='http://news.test/tide'>Tide</a> tables for <b>every</b> harbour on the coast</p>";
    // The long text is overtaken before it is shown. Its result may neither replace the later one
    // nor be reported, so "formatted" is heard just once in the end.
    source->setupTextWithHTML(QString("<p>Overtaken</p>").repeated(500), 16);
    source->setupTextWithHTML(html, 16);
    // The same HTML at another size changes nothing: position 17 lies in the bold word "every",
    // and its font is still of size 16.
    source->setupTextWithHTML(html, 20);
    test::settle();
    EXPECT_EQ(source->text(), "Tide tables for every harbour on the coast");
    const auto view = source->getTextView();
    EXPECT_EQ(view->attributedText().attributesAt(17).font, fonts::proximaNovaBoldFontOfSize(16));

    const qreal oneLine = source->sizeOfTextToFitRect({0, 0, 900, qInf()}, {}).height();
    // The insets take 100 of the 300 points, so the sentence has to wrap and the view grows taller
    // than one line.
    source->fitTextToRect({8, 100, 300, qInf()}, {.top = 8, .left = 50, .bottom = 8, .right = 50});
    EXPECT_GT(view->height(), oneLine);
    EXPECT_EQ(view->height(), view->sizeThatFits({300, 0}).height());

    window.show(view);
    // The first four characters are the link "Tide". Their rectangle is converted to window
    // coordinates because that is where the tap is made.
    window.tap(view->convertPointToView(view->rectsForRange({0, 4}).front().center(), nullptr));
    window.advance(1s);
    EXPECT_EQ(listener->heard, QStringList({"formatted", "http://news.test/tide"}));

    // A reused cell is cleared, and may be given the same caption again.
    source->clearText();
    source->setupTextWithHTML(html, 16);
    test::settle();
    EXPECT_FALSE(source->text().isEmpty());
}
