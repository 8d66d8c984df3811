/*
 * Checks a scroll view by touch, wheel, pinch and code, looking at the offset it reaches and at
 * the order of delegate calls. Listener writes those calls down and can steer the view in turn,
 * through a target offset or a view to zoom. Time passes when a test advances the screen, so a
 * test can look in the middle of a coast or spring as well as after it. With content 5000 high in
 * a window of 667, the furthest offset is 4333.
 */
#include "platform/ui/scrolling/ScrollView.h"

#include "platform/ui/core/Input.h"
#include "platform/ui/gestures/Gestures.h"
#include "platform/ui/scrolling/RefreshControl.h"
#include "tests/support/ui/TestWindow.h"

namespace vzt::ui {
namespace {

struct Listener : ScrollViewDelegate {
    // Repeats in a row are kept once, so a drag that reports many scrolls logs a single "scroll".
    // The same word appears again after another event has come between.
    void log(const QString& event)
    {
        if (events.isEmpty() || events.last() != event)
            events << event;
    }
    void scrollViewDidScroll(ScrollView&) override { log("scroll"); }
    void scrollViewWillBeginDragging(ScrollView&) override { log("drag"); }
    // The offset is passed in as the proposed resting place and may be changed; without a target
    // it is handed back as it was.
    void scrollViewWillEndDragging(ScrollView&, QPointF, QPointF& offset) override { offset = target.value_or(offset); }
    void scrollViewDidEndDragging(ScrollView&, bool decelerates) override { log(decelerates ? "fling" : "drop"); }
    void scrollViewWillBeginDecelerating(ScrollView&) override { log("coast"); }
    void scrollViewDidEndDecelerating(ScrollView&) override { log("rest"); }
    void scrollViewDidEndScrollingAnimation(ScrollView&) override { log("arrive"); }
    // Null unless a test sets a photo. The listener keeps the ownership, and the view gets a plain
    // pointer.
    View* viewForZoomingInScrollView(ScrollView&) override { return photo.get(); }
    void scrollViewWillBeginZooming(ScrollView&, View&) override { zooms << "begin"; }
    void scrollViewDidEndZooming(ScrollView&, View&, qreal scale) override { zooms << QString::number(scale, 'f', 1); }

    QStringList events;
    QStringList zooms;
    std::optional<QPointF> target;
    std::shared_ptr<View> photo;
};

class ScrollViewTest : public testing::Test {
protected:
    ScrollViewTest()
    {
        view->setContentSize({375, 5000});
        view->setDelegate(listener);
    }

    // Holds the finger still for 300 ms before lifting it, so that no speed is left and the
    // release counts as a drop, not a fling.
    void dragAndRest(const QPointF& from, const QPointF& to)
    {
        screen.press(from);
        screen.moveTo(to);
        screen.advance(300ms);
        screen.release();
    }
    qreal y() const { return view->contentOffset().y(); }

    test::TestWindow screen;
    std::shared_ptr<Listener> listener = std::make_shared<Listener>();
    std::shared_ptr<ScrollView> view = screen.show(make<ScrollView>());
};

// A full fling as the log shows it. "scroll" stands twice because "fling" and "coast" part the
// finger's scrolling from the coasting.
const QStringList kFling{"drag", "scroll", "fling", "coast", "scroll", "rest"};

TEST_F(ScrollViewTest, RestsBelowItsInsetAndReportsChangesFromCode)
{
    view->setContentInset({.top = 64, .bottom = 20});
    EXPECT_EQ(y(), -64);
    view->scrollRectToVisible({0, 2000, 10, 100}, true);
    screen.advance(1s);
    // The rectangle ends at 2100, which is brought just above the bottom inset of 20, so the
    // offset is 1453.
    EXPECT_EQ(y(), 2100 - 667 + 20);
    EXPECT_EQ(listener->events, QStringList({"scroll", "arrive"}));

    view->setContentInset({.top = 100});
    // 1453 still lies within the new range from -100 to 4333, so the offset is kept. Content of
    // 100 points, as set next, leaves -100 as the sole resting place.
    EXPECT_EQ(y(), 1453);
    view->setContentSize({375, 100});
    EXPECT_EQ(y(), -100);
}

TEST_F(ScrollViewTest, FollowsTheFingerAndCoastsOnlyWhenFlung)
{
    dragAndRest({100, 500}, {100, 300});
    // The finger's first points, up to the slop, decide that this is a drag and do not move the
    // content.
    EXPECT_NEAR(y(), 200 - kTouchSlop, 0.5);
    EXPECT_EQ(std::exchange(listener->events, {}), QStringList({"drag", "scroll", "drop"}));

    screen.drag({100, 500}, {100, 300});
    screen.advance(5s);
    // About 380 points from two drags of 200, each less its slop, then some 500 of coasting, with
    // 60 to spare either way.
    EXPECT_NEAR(y(), 380 + 500, 60);
    EXPECT_EQ(listener->events, kFling);
    EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, StretchesBeyondItsEndsAndSpringsBack)
{
    screen.press({100, 100});
    screen.moveTo({100, 400});
    // The finger moves 300 points, but beyond the end the content follows by a part of that.
    EXPECT_THAT(y(), testing::AllOf(testing::Lt(-80), testing::Gt(-160)));
    screen.release();
    screen.advance(2s);
    EXPECT_EQ(y(), 0);

    view->setContentOffset({0, 4000});
    screen.drag({100, 500}, {100, 300}, 100ms);
    // Short enough to catch the content beyond its end of 4333, before it springs back.
    screen.advance(150ms);
    EXPECT_GT(y(), 4333);
    screen.advance(2s);
    EXPECT_EQ(y(), 4333);

    view->setBounces(false);
    screen.drag({100, 500}, {100, 300});
    // Checked without letting time pass: with bouncing off, the content must not leave its end
    // even under the finger.
    EXPECT_EQ(y(), 4333);
}

TEST_F(ScrollViewTest, ATouchStopsCoastingContentWithoutTappingIt)
{
    int taps = 0;
    // One recognizer lies on the content and one on the scroll view itself, so a tap let through
    // to either would count.
    view->add(QRectF(0, 0, 375, 5000))->addGesture<TapGestureRecognizer>([&] { ++taps; });
    view->addGesture<TapGestureRecognizer>([&] { ++taps; });
    screen.drag({100, 500}, {100, 300});
    screen.advance(100ms);
    screen.press({100, 300});
    const qreal caught = y();
    screen.advance(50ms);
    screen.release();
    screen.advance(2s);
    EXPECT_EQ(y(), caught);
    EXPECT_EQ(taps, 0);
    // A coast cut short by a touch still reports its end, so the log is that of a whole fling.
    EXPECT_EQ(listener->events, kFling);

    screen.tap({100, 300});
    // Both recognizers lie under this tap, yet one of them alone may take it.
    EXPECT_EQ(taps, 1);
}

TEST_F(ScrollViewTest, PagesByDistanceOrSpeedAndAlwaysEndsByDecelerating)
{
    view->setContentSize({375 * 4, 667});
    view->setPagingEnabled(true);
    // Each drag starts from the page the last one reached. Held still, 100 points fall short of
    // half a page (187.5) and go back, while 250 go on. Flung, 60 points are enough, and the last
    // drag stays on page 0, having none before it.
    const struct {
        qreal distance;
        bool flings;
        int page;
    } drags[] = {{100, false, 0}, {250, false, 1}, {60, true, 2}, {-300, true, 1}, {-300, true, 0}, {-300, true, 0}};
    for (const auto& drag : drags) {
        // Starts near the side the finger moves away from, so that 300 points fit on a screen 375
        // wide.
        const QPointF from(drag.distance > 0 ? 340 : 30, 300);
        const QPointF to = from - QPointF(drag.distance, 0);
        drag.flings ? screen.drag(from, to, 60ms) : dragAndRest(from, to);
        screen.advance(1s);
        EXPECT_EQ(view->contentOffset(), QPointF(375 * drag.page, 0)) << drag.distance;
        // Even the drags that end at rest are followed by a deceleration, which takes the content
        // to its page.
        EXPECT_EQ(std::exchange(listener->events, {}), kFling) << drag.distance;
    }
}

TEST_F(ScrollViewTest, SnapsToTheDelegatesTarget)
{
    // The finger is held still before release, so without a target this would be a plain drop; the
    // target makes the view coast to it.
    listener->target = {0, 123.25};
    dragAndRest({100, 500}, {100, 450});
    screen.advance(1s);
    EXPECT_EQ(y(), 123.25);
    EXPECT_EQ(listener->events, kFling);
}

TEST_F(ScrollViewTest, TheWheelScrollsAndTheStatusBarReturnsToTheTop)
{
    input::wheel({100, 300}, {0, -1});
    screen.advance(1s);
    const qreal notch = y();
    EXPECT_GT(notch, 20);
    EXPECT_EQ(listener->events, QStringList({"drag", "scroll", "drop"}));
    input::wheel({100, 300}, {0, -1});
    // Follows at once, before the notch ahead of it has played out; neither may be lost, so three
    // notches add up exactly.
    input::wheel({100, 300}, {0, -1});
    screen.advance(1s);
    EXPECT_EQ(y(), 3 * notch);

    const auto cover = screen.show(make<View>());
    // With another view over the scroll view, a tap on the status bar must leave it alone.
    screen.tap({100, 10});
    screen.advance(1s);
    EXPECT_EQ(y(), 3 * notch);
    cover->removeFromSuperview();
    screen.tap({100, 10});
    screen.advance(1s);
    EXPECT_EQ(y(), 0);
}

TEST_F(ScrollViewTest, NestedPansGoToTheInnermostViewThatCanUseThem)
{
    int drawerPans = 0;
    int cellPans = 0;
    screen->addGesture<PanGestureRecognizer>([&] { ++drawerPans; });
    const auto pager = view;
    pager->setContentSize({750, 667});
    pager->setPagingEnabled(true);
    const auto list = pager->add<ScrollView>(QRectF(0, 0, 375, 667));
    list->setContentSize({375, 2000});
    const auto carousel = list->add<ScrollView>(QRectF(0, 0, 375, 300));
    carousel->setContentSize({750, 300});
    carousel->setPagingEnabled(true);
    const auto cell = list->add(QRectF(0, 400, 375, 100));
    cell->addGesture<PanGestureRecognizer>([&] { ++cellPans; })->setAxis(PanGestureRecognizer::Axis::Horizontal);
    // Gives the offsets of carousel, list and pager. The list's is rounded to tens: a drag of 50
    // points less its slop counts as 40.
    const auto offsetsAfter = [&](const QPointF& from, const QPointF& to) {
        dragAndRest(from, to);
        screen.advance(2s);
        return QList{
            carousel->contentOffset().x(), std::round(list->contentOffset().y() / 10) * 10, pager->contentOffset().x()};
    };

    EXPECT_EQ(offsetsAfter({340, 450}, {40, 450}), QList<qreal>({0, 0, 0}));
    EXPECT_GT(std::exchange(cellPans, 0), 0);
    EXPECT_EQ(offsetsAfter({340, 200}, {40, 220}), QList<qreal>({375, 0, 0}));
    // Mostly vertical, so it passes the carousel by and goes to the list around it.
    EXPECT_EQ(offsetsAfter({100, 200}, {105, 150}), QList<qreal>({375, 40, 0}));
    // The cell takes horizontal pans alone, so this one is left to the list.
    EXPECT_EQ(offsetsAfter({100, 420}, {100, 370}), QList<qreal>({375, 80, 0}));
    // The carousel already shows its last page and cannot go further left, so the pager turns
    // instead.
    EXPECT_EQ(offsetsAfter({340, 100}, {40, 100}), QList<qreal>({375, 80, 375}));
    EXPECT_EQ(drawerPans + cellPans, 0);

    pager->setScrollEnabled(false);
    // The pager could go back a page but may not scroll, so the pan reaches the window's own
    // recognizer.
    EXPECT_EQ(offsetsAfter({40, 100}, {340, 100}), QList<qreal>({375, 80, 375}));
    EXPECT_GT(drawerPans, 0);
}

TEST_F(ScrollViewTest, ZoomsByPinchAndFromCode)
{
    listener->photo = view->add(view->bounds());
    view->setContentSize(view->size());
    view->setMaximumZoomScale(3);

    const QPointF finger(150, 300);
    screen.pinch(finger, 5);
    EXPECT_EQ(view->zoomScale(), 3);
    // At scale 1 the photo's coordinates were those of the window, so the point under the finger
    // must still read about the same after zooming.
    EXPECT_LT((listener->photo->convertPointFromView(finger, nullptr) - finger).manhattanLength(), 2);

    // The rectangle is half as wide and high as the view, so the scale becomes 2 and its corner
    // (100, 200) lands at offset (200, 400).
    view->zoomToRect({100, 200, 187.5, 333.5}, true);
    screen.advance(1s);
    EXPECT_EQ(listener->photo->frame(), QRectF(0, 0, 750, 1334));
    EXPECT_EQ(view->contentSize(), QSizeF(750, 1334));
    EXPECT_EQ(view->contentOffset(), QPointF(200, 400));

    view->setZoomScale(0.2);
    view->setZoomScale(1, true);
    screen.advance(1s);
    EXPECT_EQ(view->contentOffset(), QPointF());
    // The pinch and the zoom to a rectangle each log a beginning and an end; the two calls of
    // setZoomScale add nothing.
    EXPECT_EQ(listener->zooms, QStringList({"begin", "3.0", "begin", "2.0"}));
}

TEST_F(ScrollViewTest, PullingRefreshesOnceAndHoldsTheSpinnerUntilItEnds)
{
    view->setContentSize({375, 100});
    view->setContentInset({.top = 64});
    const auto control = view->add<RefreshControl>();
    int refreshes = 0;
    control->addAction([&] { ++refreshes; });

    // A pull of 80 points is too short to refresh; the one of 300 below is enough.
    dragAndRest({100, 200}, {100, 280});
    screen.advance(2s);
    EXPECT_EQ(refreshes, 0);

    dragAndRest({100, 200}, {100, 500});
    screen.advance(2s);
    screen.saveScreenshot("refreshing");
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(control->convertRectToView(control->bounds(), nullptr), QRectF(0, 64, 375, 60));
    // The room held open for the spinner does not show in the inset that callers read.
    EXPECT_EQ(view->contentInset().top, 64);
    control->endRefreshing();
    screen.advance(1s);
    EXPECT_EQ(y(), -64);

    // Ends the refresh from within its own action, which must still bring the content back to
    // rest.
    control->addAction([&] { control->endRefreshing(); });
    dragAndRest({100, 200}, {100, 500});
    screen.advance(2s);
    EXPECT_EQ(refreshes, 2);
    EXPECT_EQ(y(), -64);
}

} // namespace
} // namespace vzt::ui
