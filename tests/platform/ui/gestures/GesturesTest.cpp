/*
 * Plays taps, drags, holds and pinches on a view whose child fills it, and checks which
 * recognisers answer. Recognisers added through `watch` note their name in `ended` when they end,
 * and `take` hands over that list and clears it, so a test can examine one motion at a time.
 * `TouchedView` logs the plain touches beside this, which shows when a gesture took a touch away
 * from the view. `Arbiter` stands in for a delegate whose answers a test can change between
 * motions.
 */
#include "platform/ui/gestures/Gestures.h"

#include "platform/ui/core/Input.h"
#include "platform/ui/core/StatusBar.h"
#include "tests/support/ui/TestWindow.h"

namespace vzt::ui {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr QPointF kMiddle(180, 300);

class TouchedView : public View {
public:
    void touchesBegan(const Touch&) override { log << "began"; }
    void touchesEnded(const Touch&) override { log << "ended"; }
    void touchesCancelled(const Touch&) override { log << "cancelled"; }
    bool claimsTaps() const override { return isControl; }

    QStringList log;
    bool isControl = false;
};

// By default it lets a gesture begin and refuses to share, so that a test has to ask for either
// exception.
struct Arbiter : GestureRecognizerDelegate {
    bool gestureRecognizerShouldBegin(GestureRecognizer&) override { return begins; }
    bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer&, GestureRecognizer&) override
    {
        return shares;
    }

    bool begins = true;
    bool shares = false;
};

class Gestures : public testing::Test {
protected:
    Gestures()
    {
        // The child covers its parent entirely, so touches land on `inner` and recognisers on
        // `outer` hear them as an ancestor's.
        inner->setFrame(outer->bounds());
        outer->addSubview(inner);
    }

    /// Notes the name whenever such a gesture ends.
    template <class T>
    std::shared_ptr<T> watch(View& view, const QString& name)
    {
        return view.addGesture<T>([this, name](T& recognizer) {
            // A gesture that fails or is cancelled leaves no trace, and one that goes through many
            // changes is noted once.
            if (recognizer.state() == GestureState::Ended)
                ended << name;
        });
    }

    QStringList take() { return std::exchange(ended, {}); }

    test::TestWindow window;
    // Needs `window` to be built already, so it has to stay declared after it.
    std::shared_ptr<View> outer = window.show(make<View>());
    std::shared_ptr<TouchedView> inner = make<TouchedView>();
    QStringList ended;
};

TEST_F(Gestures, EachMotionIsExactlyOneGesture)
{
    const auto single = watch<TapGestureRecognizer>(*outer, "tap");
    const auto twice = watch<TapGestureRecognizer>(*outer, "double tap");
    twice->setNumberOfTapsRequired(2);
    // Without this wait the first tap of a double tap would be noted as a "tap" of its own.
    single->requireGestureRecognizerToFail(twice);
    watch<LongPressGestureRecognizer>(*outer, "hold");
    watch<PinchGestureRecognizer>(*outer, "pinch");
    const auto swipe = watch<SwipeGestureRecognizer>(*outer, "swipe");
    swipe->setDirection(SwipeUp | SwipeDown);
    // A quick drag up is both a swipe and a pan. The pan gets its turn once the swipe has failed,
    // by going sideways or, as with 70 points in 2 s, too slowly.
    watch<PanGestureRecognizer>(*outer, "pan")->requireGestureRecognizerToFail(swipe);

    const std::pair<QString, std::function<void()>> motions[] = {
        {"tap", [&] { window.tap(kMiddle); }},
        {"double tap", [&] { window.doubleTap(kMiddle); }},
        {"hold", [&] { window.hold(kMiddle); }},
        {"swipe",
            [&] {
                window.drag(kMiddle, {180, 100});
            }},
        {"pan",
            [&] {
                window.drag(kMiddle, {20, 300});
            }},
        {"pan",
            [&] {
                window.drag(kMiddle, {180, 230}, 2s);
            }},
        {"pinch", [&] { window.pinch(kMiddle, 2); }},
        {"pinch",
            [&] {
                input::wheel(kMiddle, {0, 3}, Qt::ControlModifier);
            }},
        {"tap", [&] { window.tap(kMiddle); }},
    };
    for (const auto& [name, perform] : motions) {
        perform();
        // Gives the single tap time to learn that no second one follows, and keeps a motion from
        // joining up with the next.
        window.advance(1s);
        EXPECT_THAT(take(), ElementsAre(name));
    }
}

TEST_F(Gestures, AControlBeatsAnAncestorsTapButNotItsPan)
{
    watch<TapGestureRecognizer>(*outer, "tap");
    watch<PanGestureRecognizer>(*outer, "pan");
    window.tap(kMiddle);
    inner->isControl = true;
    window.tap(kMiddle);
    window.drag(kMiddle, {180, 100});
    EXPECT_THAT(take(), ElementsAre("tap", "pan"));
    // The pairs are the three motions in order. The ancestor's tap takes the first touch away, the
    // control keeps the second to its end, and the pan takes the third although the view is still
    // a control.
    EXPECT_THAT(inner->log, ElementsAre("began", "cancelled", "began", "ended", "began", "cancelled"));
}

TEST_F(Gestures, NestedPansSortThemselvesOut)
{
    const auto arbiter = std::make_shared<Arbiter>();
    const auto sideways = watch<PanGestureRecognizer>(*inner, "inner");
    // An upward drag does not suit this axis, which leaves it to the outer pan.
    sideways->setAxis(PanGestureRecognizer::Axis::Horizontal);
    sideways->setDelegate(arbiter);
    watch<PanGestureRecognizer>(*outer, "outer");

    window.drag(kMiddle, {180, 100});
    EXPECT_THAT(take(), ElementsAre("outer"));
    window.drag(kMiddle, {20, 300});
    EXPECT_THAT(take(), ElementsAre("inner"));
    arbiter->shares = true;
    window.drag(kMiddle, {20, 300});
    EXPECT_THAT(take(), ElementsAre("inner", "outer"));
    // Sharing is still on, but a recogniser that may not begin has nothing to share, so the outer
    // pan runs alone.
    arbiter->begins = false;
    window.drag(kMiddle, {20, 300});
    EXPECT_THAT(take(), ElementsAre("outer"));
}

TEST_F(Gestures, PanAndPinchMeasureTheMotion)
{
    QPointF translation, velocity;
    inner->addGesture<PanGestureRecognizer>([&](PanGestureRecognizer& pan) {
        translation += pan.translationInView(inner.get());
        // Setting the translation back to zero makes the next report a step from here. Without it
        // the sum would add up running totals and overshoot -100.
        pan.setTranslation({}, inner.get());
        velocity = pan.velocityInView(inner.get());
    });
    qreal scale = 0;
    inner->addGesture<PinchGestureRecognizer>([&](PinchGestureRecognizer& pinch) { scale = pinch.scale(); });

    window.drag(kMiddle, {80, 300}, 200ms);
    EXPECT_EQ(translation, QPointF(-100, 0));
    // 100 points to the left in 200 ms make -500 points a second.
    EXPECT_NEAR(velocity.x(), -500, 1);
    window.press(kMiddle);
    window.moveTo({80, 300});
    // The finger rests before it lifts, so the speed of the earlier move must have died away by
    // the end.
    window.advance(300ms);
    window.release();
    EXPECT_EQ(velocity, QPointF());
    window.pinch(kMiddle, 0.5);
    EXPECT_NEAR(scale, 0.5, 0.02);
}

TEST_F(Gestures, AnActionMayDisableItsRecogniserAndDropItsView)
{
    std::vector<GestureState> states;
    inner->addGesture<PanGestureRecognizer>([&](PanGestureRecognizer& pan) {
        states.push_back(pan.state());
        // Disabling a pan in progress cancels it, which calls this action a second time with
        // `Cancelled`.
        pan.setEnabled(false);
        // The exchange empties `inner`, so the view is removed once however often the action runs,
        // and the last owner here lets go of it.
        if (const auto view = std::exchange(inner, nullptr))
            view->removeFromSuperview();
    });
    watch<TapGestureRecognizer>(*outer, "tap");
    // Watches the view without keeping it alive, to show that nothing still holds it after the
    // drag.
    const std::weak_ptr<View> dropped = inner;
    window.drag(kMiddle, {20, 300});
    EXPECT_THAT(states, ElementsAre(GestureState::Began, GestureState::Cancelled));
    EXPECT_TRUE(dropped.expired());
    // The parent must still hear touches at the place where the dropped view was.
    window.tap(kMiddle);
    EXPECT_THAT(take(), ElementsAre("tap"));
}

TEST_F(Gestures, TheApplicationHearsTouchesUnlessItIgnoresThem)
{
    QPointF last;
    const auto hook = observeTouches([&](const Touch& touch) { last = touch.location; });
    const test::NotificationLog statusBarTaps(kStatusBarTappedNotification);
    auto pause = ignoreInteraction();
    window.tap(kMiddle);
    EXPECT_THAT(inner->log, IsEmpty());
    // From here on touches count again; the tap before this must not have reached the view at all.
    pause.cancel();
    // At y = 10 the tap falls on the status bar, so it reaches the observer and posts the
    // notification as well.
    window.tap({100, 10});
    EXPECT_EQ(last, QPointF(100, 10));
    EXPECT_EQ(statusBarTaps.count(), 1);
}

} // namespace
} // namespace vzt::ui
