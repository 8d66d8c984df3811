/*
 * Drives labels, buttons, image views, sliders, page controls and text views and fields in a test
 * window, and checks what shows and what they report. GoogleTest builds the fixture anew for each
 * test, so window and delegate start fresh. Taps, drags and keys reach a control, whose actions or
 * delegate calls append to a list; comparing that list whole makes a missing, extra or misplaced
 * event fail. The memory warning tests instead follow a picture from its release to the restorer
 * that sets it again. The clipboard outlives a test, so each one that reads it puts its own text
 * there first.
 */
#include "platform/foundation/LifeCycle.h"
#include "platform/ui/controls/ActivityIndicatorView.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/PageControl.h"
#include "platform/ui/controls/Slider.h"
#include "platform/ui/controls/TextField.h"
#include "platform/ui/controls/TextView.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Stage.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/text/Html.h"
#include "tests/support/ui/TestWindow.h"

#include <QClipboard>
#include <QGuiApplication>

#include <thread>

namespace vzt::ui {
namespace {

using testing::ElementsAre;

// Serves as delegate of both kinds of text control and writes to one list, so the order of events
// can be checked. The text view test lets its window gesture write here too.
struct Listener : TextFieldDelegate, TextViewDelegate {
    void textFieldDidBeginEditing(TextField&) override { events << "begin"; }
    void textFieldDidEndEditing(TextField&) override { events << "end"; }
    bool textFieldShouldReturn(TextField& field) override
    {
        events << "return " + field.text();
        return true;
    }
    void textViewDidTapLink(TextView& view, const QString& link, TextRange range) override
    {
        // Logs the words that the range covers, so a wrong range shows up as wrong text beside the
        // right link.
        events << link + " " + view.text().mid(range.location, range.length);
    }

    QStringList events;
};

struct Controls : testing::Test {
    test::TestWindow screen;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

TEST_F(Controls, LabelFitsItsLinesAndShrinksNoFurtherThanAllowed)
{
    const auto label = make<Label>();
    label->setFont(Font::system(10));
    label->setText("Several words that need more than two short lines");
    // The text is far wider than 60, yet the label asks for one line of 12, and the offered height
    // of 5 does not cut that down. Two allowed lines then give 24.
    const QSizeF oneLine = label->sizeThatFits({60, 5});
    EXPECT_EQ(oneLine.height(), 12);
    label->setNumberOfLines(2);
    EXPECT_EQ(label->sizeThatFits({60, 5}).height(), 24);

    label->setNumberOfLines(1);
    // The label gets 80% of the width that its line needs. Shrinking to 0.9 still leaves the text
    // too wide, so it is truncated; a limit of 0.7 lets it shrink to about 0.8 and fit.
    label->setSize({oneLine.width() * 0.8, 12});
    label->setAdjustsFontSizeToFitWidth(true);
    label->setMinimumScaleFactor(0.9);
    EXPECT_TRUE(label->isTruncated());
    label->setMinimumScaleFactor(0.7);
    EXPECT_FALSE(label->isTruncated());

    label->setAttributedText(AttributedString("styled", {.font = Font::boldSystem(20), .color = QColor(Qt::red)}));
    // A colour set after the attributed text replaces the run's red but leaves its font: the
    // height below is one line at 20 points, twice the 12 of the 10 point font.
    label->setTextColor(Qt::blue);
    EXPECT_EQ(label->attributedText().attributesAt(0).color, QColor(Qt::blue));
    EXPECT_EQ(label->sizeThatFits({}).height(), 24);
}

TEST_F(Controls, ButtonFollowsTheFingerAndBeatsAnAncestorsTap)
{
    QStringList events;
    // Must stay silent throughout: "window" in the final list would mean that a tap on the button,
    // enabled or disabled, also reached its ancestor's recognizer.
    screen->addGesture<TapGestureRecognizer>([&] { events << "window"; });
    const auto button = screen.show(make<Button>(QRectF(100, 100, 80, 40)));
    button->setTitle("Up");
    button->setTitle("Down", ControlState::Highlighted);
    button->onTap([&] { events << "inside"; });
    button->addAction(ControlEvent::TouchUpOutside, [&] { events << "outside"; });

    screen.press({120, 120});
    EXPECT_THAT(screen.texts(), ElementsAre("Down"));
    // The button ends at y 140, so the finger is now well outside while still down. The normal
    // title returns before the release, which then counts as outside.
    screen.moveTo({120, 400});
    EXPECT_THAT(screen.texts(), ElementsAre("Up"));
    screen.release();
    screen.tap(*button);
    button->setEnabled(false);
    screen.tap(*button);
    EXPECT_EQ(button->currentTitle(), "Up");
    EXPECT_THAT(events, ElementsAre("outside", "inside"));
}

TEST_F(Controls, APressByKeysIsAWholeTapAndADisabledButtonSwallowsIt)
{
    QStringList events;
    const auto button = screen.show(make<Button>(QRectF(100, 100, 80, 40)));
    button->addAction(ControlEvent::TouchDown, [&] { events << "down"; });
    button->onTap([&] { events << "up"; });
    EXPECT_TRUE(button->accessibilityActivate());
    button->setEnabled(false);
    // Still answers true although no action runs, so the caller takes the press as handled. The
    // list keeps the one "down" and "up" of the first press.
    EXPECT_TRUE(button->accessibilityActivate());
    EXPECT_THAT(events, ElementsAre("down", "up"));
}

TEST_F(Controls, ButtonSurvivesAnActionThatRemovesIt)
{
    // Keeps a raw pointer on purpose, so that the test itself does not hold the button alive. The
    // first action takes it out of the window and the second still uses it, so the button has to
    // last until both have run.
    Button* button = screen->add<Button>(QRectF(0, 100, 80, 40)).get();
    button->onTap([&] { button->removeFromSuperview(); });
    button->onTap([&] { button->removeActions(); });
    screen.tap(QPointF(10, 110));
    EXPECT_TRUE(screen->subviews().empty());
}

TEST_F(Controls, ButtonPlacesImageAndTitleByInsets)
{
    const auto button = make<Button>(QRectF(0, 0, 200, 44));
    button->setImage(Image::filled(Qt::red, {20, 20}));
    button->setTitle("Title");
    button->layoutIfNeeded();
    // Image and title are centred as one group: the space left of the image equals the space right
    // of the title.
    EXPECT_NEAR(button->imageView()->x(), 200 - button->titleLabel()->maxX(), 0.5);

    button->setContentHorizontalAlignment(HorizontalAlignment::Left);
    button->setContentEdgeInsets({8, 14, 0, 0});
    button->setImageEdgeInsets({.left = 4});
    button->setTitleEdgeInsets({.left = 24});
    button->layoutIfNeeded();
    // Left: 14 of content inset plus 4 of image inset is 18. Top: the content inset of 8 leaves 36
    // of the 44 points, and centring 20 in them adds 8, which gives 16. The title starts at 14 +
    // 20 for the image + 24 of its own inset = 58.
    EXPECT_EQ(button->imageView()->frame(), QRectF(18, 16, 20, 20));
    EXPECT_EQ(button->titleLabel()->x(), 58);
}

TEST_F(Controls, ImageSeriesAndSpinnerRunAndThenLeaveTheScreenAtRest)
{
    const auto view = screen.show(make<ImageView>(Image::filled(Qt::black, {100, 100})));
    view->setOrigin({200, 200});
    view->setAnimationImages({Image::filled(Qt::red), Image::filled(Qt::blue)});
    view->setAnimationDuration(2s);
    view->setAnimationRepeatCount(1);
    view->startAnimating();
    const auto spinner = screen.show(make<ActivityIndicatorView>());
    spinner->startAnimating();
    // Two images over 2s last 1s each, and steps of 1001ms land just past each change: red at 0,
    // blue at 1.001s, and at 2.002s the single round is over and the view's own black picture is
    // back.
    for (const QColor color : {Qt::red, Qt::blue, Qt::black}) {
        EXPECT_EQ(screen.colorAt({250, 250}), color);
        screen.advance(1001ms);
    }
    EXPECT_FALSE(view->isAnimatingImages());

    spinner->stopAnimating();
    EXPECT_TRUE(spinner->isHidden());
    screen.advance(1s);
    // Counted after a second of rest, so that the last changes are already drawn. An animation
    // left running would raise the count during the next second.
    const int updates = desktop::statistics().updates;
    screen.advance(1s);
    EXPECT_EQ(desktop::statistics().updates, updates);
}

TEST_F(Controls, AtAMemoryWarningPicturesThatDoNotShowAreLetGoOfUntilTheyShow)
{
    const Image picture = Image::filled(Qt::red, {50, 50});
    const auto page = screen.show(make<View>());
    std::map<QString, int> restored;
    const auto pictureView = [&](View& parent, const QString& name, const QRectF& frame) {
        const auto view = parent.add<ImageView>(frame);
        view->setImage(picture);
        // The restorer is handed its view instead of capturing it, so it holds no reference to the
        // view that owns it. The name and picture are captured by value because they must outlast
        // this call.
        view->setImageRestorer([&restored, name, picture](ImageView& shown) {
            ++restored[name];
            shown.setImage(picture);
        });
        return view;
    };
    const auto shown = pictureView(*page, "shown", {0, 0, 50, 50});
    const auto below = pictureView(*page, "below", {0, 700, 50, 50});
    const auto hiding = page->add<View>(QRectF(0, 100, 50, 50));
    hiding->setHidden(true);
    const auto hidden = pictureView(*hiding, "hidden", hiding->bounds());
    // Like a carousel's next page.
    const auto strip = page->add<View>(QRectF(0, 200, 50, 50));
    strip->setClipsToBounds(true);
    const auto nextPage = pictureView(*strip, "next page", {50, 0, 50, 50});
    const auto covered = make<View>(page->bounds());
    const auto onCoveredScreen = pictureView(*covered, "covered", {0, 0, 50, 50});
    page->addSubview(covered);
    // Added and removed without a frame between. This alone makes its picture go, as the check
    // before the memory warning shows.
    covered->removeFromSuperview();
    // Lies out of sight like the others but has no restorer, so nothing could bring its picture
    // back; it has to keep it through the warning.
    const auto givenByHand = page->add<ImageView>(QRectF(0, 800, 50, 50));
    givenByHand->setImage(picture);
    screen.advance(0s);
    ASSERT_FALSE(onCoveredScreen->image());

    lifecycle::postMemoryWarning();
    EXPECT_EQ(shown->image(), picture);
    EXPECT_EQ(givenByHand->image(), picture);
    for (const auto& view : {below, hidden, nextPage})
        EXPECT_FALSE(view->image());

    // Each comes back at the layout before the frame that shows it, and only then.
    stage::layOutWindows();
    EXPECT_TRUE(restored.empty());
    hiding->setHidden(false);
    // Moves the strip's visible part to x 50 to 100, which is where the next page lies.
    strip->setBoundsOrigin({50, 0});
    stage::layOutWindows();
    EXPECT_EQ(hidden->image(), picture);
    EXPECT_EQ(nextPage->image(), picture);
    EXPECT_FALSE(below->image());
    below->setY(600);
    stage::layOutWindows();
    EXPECT_EQ(below->image(), picture);
    page->addSubview(covered);
    // Checked without a layout in between: a screen put back has its pictures as soon as it is
    // added.
    EXPECT_EQ(onCoveredScreen->image(), picture);
    // A count of 2 would mean a needless second restore. "shown" is absent because its picture was
    // not let go of.
    EXPECT_EQ(restored, (std::map<QString, int>{{"below", 1}, {"covered", 1}, {"hidden", 1}, {"next page", 1}}));
}

TEST_F(Controls, APictureThatSizesItsViewComesBackAfterAMemoryWarning)
{
    const Image picture = Image::filled(Qt::red, {50, 50});
    const auto page = screen.show(make<View>());
    const auto view = page->add<ImageView>(QRectF(0, 700, 0, 0));
    view->setImage(picture);
    view->sizeToFit();
    view->setImageRestorer([picture](ImageView& shown) { shown.setImage(picture); });
    screen.advance(0s);

    lifecycle::postMemoryWarning();
    ASSERT_FALSE(view->image());
    // As a layout that fits the view to its picture does.
    view->sizeToFit();
    // The fit above ran with no picture to measure by. The view must still come to count as
    // showing here, or its restorer would not run.
    view->setY(100);
    screen.advance(0s);
    EXPECT_EQ(view->image(), picture);
}

TEST_F(Controls, AnImageViewWhoseLastReferenceEndsOnAWorkerLeavesTheMemoryWarningSound)
{
    const Image picture = Image::filled(Qt::red, {50, 50});
    std::vector<std::shared_ptr<ImageView>> views;
    for (int index = 0; index < 200; ++index) {
        views.push_back(make<ImageView>(QRectF(0, 0, 50, 50)));
        views.back()->setImage(picture);
        views.back()->setImageRestorer([picture](ImageView& shown) { shown.setImage(picture); });
    }
    // The vector is moved, not copied, so the worker holds the last references and the views are
    // destroyed there, while this thread posts warnings and makes and drops views of its own.
    std::thread worker([doomed = std::move(views)]() mutable {
        while (!doomed.empty())
            doomed.pop_back();
    });
    for (int warning = 0; warning < 20; ++warning) {
        const auto kept = make<ImageView>(QRectF(0, 0, 50, 50));
        lifecycle::postMemoryWarning();
    }
    // Joins before the thread object goes, since destroying a joinable std::thread ends the
    // process. Nothing is asserted: the test passes by getting here without a crash.
    worker.join();
}

TEST_F(Controls, AViewMadeWithinACoveredScreenLetsGoOfItsPictureButOneOfAScreenBeingBuiltKeepsIt)
{
    const Image picture = Image::filled(Qt::red, {50, 50});
    const auto covered = screen.show(make<View>());
    covered->removeFromSuperview();
    const auto building = make<View>();
    // Both parents are outside the window and get the same view. They differ in that the first has
    // been on screen and the second has not yet.
    for (const auto& parent : {covered, building}) {
        const auto view = parent->add<ImageView>();
        view->setImage(picture);
        view->setImageRestorer([picture](ImageView& shown) { shown.setImage(picture); });
    }
    screen.advance(0s);
    const auto pictureOf = [](View& parent) { return dynamic_cast<ImageView&>(*parent.subviews().front()).image(); };
    EXPECT_FALSE(pictureOf(*covered));
    EXPECT_EQ(pictureOf(*building), picture);
    screen.show(covered);
    EXPECT_EQ(pictureOf(*covered), picture);
}

TEST_F(Controls, SliderTracksOnlyItsThumbAndKeepsTheDragFromAncestors)
{
    int pans = 0;
    screen->addGesture<PanGestureRecognizer>([&] { ++pans; });
    const auto slider = screen.show(make<Slider>(QRectF(0, 100, 228, 30)));
    slider->setMaximumValue(100);
    screen.tap(QPointF(200, 115));
    EXPECT_EQ(slider->value(), 0);
    // 100 points of drag make half the range, so the thumb travels 200 of the slider's 228 points.
    // It rests around x 114 afterwards, where the next drag takes hold of it.
    screen.drag({10, 115}, {110, 115});
    EXPECT_NEAR(slider->value(), 50, 0.5);
    screen.drag({114, 115}, {370, 300});
    EXPECT_EQ(slider->value(), 100);
    EXPECT_EQ(pans, 0);
    // A maximum that is not a number must not spread into the value, which falls back to 0.
    slider->setMaximumValue(NAN);
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(Controls, PageControlTurnsOnePageWithinItsRange)
{
    const auto dots = screen.show(make<PageControl>(QRectF(0, 100, 100, 30)));
    dots->setNumberOfPages(2);
    std::vector<int> pages;
    dots->addAction(ControlEvent::ValueChanged, [&] { pages.push_back(dots->currentPage()); });
    // The first tap asks for a page before 0 and the third for one after the last of two. Neither
    // changes the page, so neither is reported.
    for (const qreal x : {10, 90, 90, 10})
        screen.tap(QPointF(x, 115));
    EXPECT_THAT(pages, ElementsAre(1, 0));
}

TEST_F(Controls, TextFieldTakesRealKeys)
{
    const auto field = screen.show(make<TextField>(QRectF(0, 100, 200, 40)));
    field->setDelegate(listener);
    field->setClearButtonMode(TextField::ViewMode::Always);
    const test::NotificationLog shown(kKeyboardDidShowNotification);
    // Typed before any field is being edited, so it must not turn up in the text returned later.
    input::type("lost");
    screen.tap(*field);
    EXPECT_EQ(shown.count(), 1);

    input::type("café news");
    // This one character takes two UTF-16 units in a QString, and the single Backspace has to
    // remove both.
    input::key(Qt::Key_unknown, {}, "😀");
    input::key(Qt::Key_Backspace);
    // Selects "news", which is cut and pasted at the start: "café news" becomes "newscafé " with
    // the space now last.
    input::key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    input::key(Qt::Key_X, Qt::ControlModifier);
    input::key(Qt::Key_Home);
    input::key(Qt::Key_V, Qt::ControlModifier);
    input::key(Qt::Key_Return);

    screen.advance(1s);
    // Hits the clear button at the right end of the 200 point field; the next Return therefore
    // reports the pasted text alone.
    screen.tap(QPointF(190, 120));
    // The field holds a single line, so the pasted line break, though two characters, becomes one
    // space.
    QGuiApplication::clipboard()->setText("two\r\nlines");
    input::key(Qt::Key_V, Qt::ControlModifier);
    input::key(Qt::Key_Return);
    screen->endEditing();
    EXPECT_THAT(listener->events, ElementsAre("begin", "return newscafé ", "return two lines", "end"));
}

TEST_F(Controls, TextViewReportsLinksAndCopiesASelection)
{
    screen->addGesture<TapGestureRecognizer>([&] { listener->events << "window"; });
    const auto view = screen.show(make<TextView>(QRectF(0, 100, 300, 100)));
    view->setDelegate(listener);
    view->setAttributedText(
        attributedStringFromHtml("Read all of <a href='x:1'>the <b>story</b></a>", {.fontSize = 18}));
    // Gives the middle of one character's box in the window's coordinates, so that taps follow the
    // real layout and not fixed points.
    const auto at = [&](int index) { return view->rectsForRange({index, 1}).at(0).center() + view->origin(); };

    screen.tap(at(18));
    // Index 20 is the last letter, so 40 points to its right is past the link's end. The link
    // stays quiet and the tap goes on to the window.
    screen.tap(at(20) + QPointF(40, 0));
    EXPECT_THAT(listener->events, ElementsAre("x:1 the story", "window"));

    // Holding on "all" starts a selection, and dragging to the "h" of "the" extends it by whole
    // words, hence "all of the".
    screen.press(at(6));
    screen.advance(1s);
    screen.moveTo(at(13));
    screen.release();
    screen.tap(*screen->findView([](View& candidate) { return candidate.accessibilityLabel() == "Copy"; }));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "all of the");
    EXPECT_FALSE(screen.texts().contains("Copy"));
}

} // namespace
} // namespace vzt::ui
