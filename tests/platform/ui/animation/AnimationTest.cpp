/*
 * Checks that animate() changes a view's values at once while its picture follows the clock, and
 * that completions report whether the animation ran to its end. The fixture shows one box in a
 * test window and gathers outcomes in a list through record(). Tests step time with advance() and
 * compare the picture with values worked out by hand.
 */
#include "platform/ui/animation/Animation.h"

#include "platform/ui/core/Desktop.h"
#include "tests/support/ui/TestWindow.h"

namespace vzt::ui {
namespace {

using testing::ElementsAre;

// Linear, so that half the time is half the way and expected values can be worked out directly.
constexpr AnimationOptions kSteady{.duration = 1s, .curve = Curve::Linear};

class Animation : public testing::Test {
protected:
    AnimationCompletion record()
    {
        return [this](bool finished) { completions.push_back(finished); };
    }

    /// Outlives the window, which ends what the test left running.
    std::vector<bool> completions;
    test::TestWindow window;
    // Built from the window, so it has to be declared after it.
    std::shared_ptr<View> box = window.show(make<View>(QRectF(0, 100, 100, 100)));
};

TEST_F(Animation, ValuesJumpAndOnlyThePictureMoves)
{
    box->setBackgroundColor(Qt::red);
    const auto child = box->add(box->bounds());
    child->setAutoresizingMask(FlexibleSize);
    animate(
        {.duration = 1s, .delay = 1s, .curve = Curve::Linear},
        [&] {
            box->setFrame({200, 100, 50, 100});
        },
        record());
    EXPECT_EQ(box->x(), 200);
    window.advance(900ms);
    EXPECT_EQ(box->presentationFrame().x(), 0);
    window.advance(600ms);
    // 1.5s less the 1s delay is half way: x from 0 to 200 stands at 100, the width from 100 to 50
    // at 75.
    EXPECT_EQ(box->presentationFrame().toRect(), QRect(100, 100, 75, 100));
    EXPECT_EQ(child->presentationFrame().toRect(), QRect(0, 0, 75, 100));
    // x 150 lies within the picture, 100 to 175, but outside the final frame, which begins at 200.
    EXPECT_EQ(window.colorAt({150, 150}), Qt::red);
    EXPECT_TRUE(completions.empty());
    window.advance(501ms);
    EXPECT_THAT(completions, ElementsAre(true));
    EXPECT_FALSE(desktop::isAnimating());
}

TEST_F(Animation, CompletionsAlwaysRunAndAlwaysLater)
{
    animate(
        {.duration = 0s}, [&] { box->setX(10); }, record());
    EXPECT_TRUE(completions.empty());
    window.advance(0s);
    EXPECT_THAT(completions, ElementsAre(true));

    animate(
        kSteady, [&] { box->setAlpha(0); }, record());
    box->removeAllAnimations();
    animate(
        {.repeat = true}, [&] { box->setX(20); }, record());
    // With its view gone, an animation ends at once, cut short, rather than running on into what comes next.
    animate(
        kSteady, [&] { box->setAlpha(0.5); }, record());
    // The exchange gives up the fixture's own reference, which would otherwise keep the view alive
    // after its removal.
    std::exchange(box, nullptr)->removeFromSuperview();
    EXPECT_EQ(completions.size(), 1u);
    window.advance(0s);
    EXPECT_THAT(completions, ElementsAre(true, false, false, false));
    EXPECT_FALSE(desktop::isAnimating());
}

TEST_F(Animation, AnInterruptionMayBeginFromTheCurrentState)
{
    animate(
        kSteady, [&] { box->setX(100); }, record());
    window.advance(500ms);
    animate(
        {.duration = 1s, .curve = Curve::Linear, .beginFromCurrentState = true}, [&] { box->setX(0); }, record());
    window.advance(500ms);
    // The first animation had reached 50 when it was cut short; half way from there to 0 is 25.
    EXPECT_NEAR(box->presentationFrame().x(), 25, 0.01);
    EXPECT_THAT(completions, ElementsAre(false));
}

TEST_F(Animation, RepeatsBackAndForth)
{
    animate({.duration = 1s, .curve = Curve::Linear, .repeat = true, .autoreverse = true}, [&] { box->setAlpha(0); });
    window.advance(101.75s);
    // A round trip takes 2s, so 101.75s is 1.75s into one: three quarters of the way back from 0
    // to 1.
    EXPECT_NEAR(box->presentationAlpha(), 0.75, 0.001);
    EXPECT_FALSE(desktop::isAnimating());
}

TEST_F(Animation, MovingViewsTakeTouchesOnlyWhenAllowed)
{
    animate(kSteady, [&] { box->setX(10); });
    // The box covers x 50 wherever it stands between 0 and 20, so only the option decides who
    // takes the touch.
    EXPECT_EQ(viewTakingTouchAt({50, 150}), &window.window());
    animate({.allowUserInteraction = true}, [&] { box->setX(20); });
    EXPECT_EQ(viewTakingTouchAt({50, 150}), box.get());
}

TEST_F(Animation, CrossDissolveFadesFromTheOldPicture)
{
    box->setBackgroundColor(Qt::black);
    crossDissolve(window.window(), 1s, [&] { box->removeFromSuperview(); });
    window.advance(500ms);
    // Black at half strength over white: midway between 0 and 255.
    EXPECT_NEAR(window.colorAt({50, 150}).lightness(), 128, 3);
    window.advance(501ms);
    EXPECT_TRUE(window->subviews().empty());
}

} // namespace
} // namespace vzt::ui
