/*
 * Checks the view tree: coordinates and hits, autoresizing, sibling order, window and layout
 * calls, key delivery and what accessibility offers. The geometry and ordering tests work on loose
 * views, while the rest need a test window, whose `advance` runs the layout that changes have
 * queued. `RecordingView` writes down the calls it receives, so those tests compare whole logs and
 * catch a call too many as well as one missing.
 */
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Desktop.h"
#include "platform/ui/core/Input.h"
#include "tests/support/ui/TestWindow.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QWindow>

namespace vzt::ui {
namespace {

using testing::ElementsAre;

class RecordingView : public View {
public:
    using View::View;

    bool canBecomeFirstResponder() const override { return true; }
    bool keyPressed(const QKeyEvent& event) override
    {
        typed += event.text();
        return true;
    }

    QStringList log;
    QString typed;

protected:
    void layoutSubviews() override { log << "layout"; }
    void willMoveToWindow(Window* target) override { log << (target ? "will enter" : "will leave"); }
    // Tells arriving from leaving by `window()`, so the view's window must already have changed
    // when this is called.
    void didMoveToWindow() override { log << (window() ? "entered" : "left"); }
};

TEST(View, ConvertsAndHitsThroughScrollingAndTransforms)
{
    const auto root = make<View>(QRectF(0, 0, 300, 300));
    const auto bar = root->add(QRectF(50, 125, 200, 50));
    const auto knob = bar->add(QRectF(30, 0, 20, 50));
    // The shifted origin puts the knob, at x = 30, on the bar's left edge. The quarter turn about
    // the bar's centre (150, 150) then carries that edge to the top, so the knob covers y 50 to
    // 70.
    bar->setBoundsOrigin({30, 0});
    bar->setRotation(M_PI / 2);
    EXPECT_EQ(bar->frame(), QRectF(125, 50, 50, 200));
    EXPECT_EQ(knob->convertRectToView(knob->bounds(), root.get()), QRectF(125, 50, 50, 20));
    EXPECT_EQ(root->hitTest({150, 60}), knob.get());
    // This point lies where the bar was before it turned, so a hit test that ignored the rotation
    // would find the bar.
    EXPECT_EQ(root->hitTest({60, 150}), root.get());

    // A scale of zero cannot be inverted, so neither the move nor the hit test may work back
    // through it. The bounds must keep their 200 by 50.
    bar->setScale(0);
    bar->setX(10);
    EXPECT_EQ(bar->bounds().size(), QSizeF(200, 50));
    EXPECT_EQ(root->hitTest({10, 150}), root.get());
    bar->setScale(1);
    // At full scale the bar covers (10, 150) again, so its transparency is what now lets the hit
    // through to the root.
    bar->setAlpha(0);
    EXPECT_EQ(root->hitTest({10, 150}), root.get());
}

TEST(View, AutoresizesAndSurvivesAShrinkToNothing)
{
    // The parent ends 100 larger each way. A flexible size takes it all, 60 + 100 = 160, and
    // flexible left and top margins move the child to 110 and 120. With every margin flexible they
    // share it in proportion: 10 and 30 at the sides give the left one 25, hence 35.
    const std::pair<AutoresizingMask, QRectF> cases[] = {
        {FlexibleNone, {10, 20, 60, 40}},
        {FlexibleSize, {10, 20, 160, 140}},
        {FlexibleLeftMargin | FlexibleTopMargin, {110, 120, 60, 40}},
        {FlexibleMargins, {35, 20 + 100 / 3.0, 60, 40}},
    };
    for (const auto& [mask, expected] : cases) {
        const auto root = make<View>(QRectF(0, 0, 100, 100));
        const auto child = root->add(QRectF(10, 20, 60, 40));
        child->setAutoresizingMask(mask);
        // On the way through zero the flexible width would be 60 - 100 = -40. Clamping that to 0
        // would bring it back as 200 instead of 160.
        if (mask != FlexibleMargins)
            root->setSize({0, 0});
        root->setSize({200, 200});
        EXPECT_EQ(child->frame(), expected) << mask;
    }
}

TEST(View, KeepsSiblingOrderAndRefusesCycles)
{
    const auto root = make<View>();
    const auto a = root->add(), b = root->add(), c = root->add();
    // Adding a view that is already a child moves it to the end and does not list it twice.
    root->addSubview(a);
    EXPECT_THAT(root->subviews(), ElementsAre(b, c, a));
    root->insertSubviewAbove(b, c.get());
    EXPECT_THAT(root->subviews(), ElementsAre(c, b, a));
    root->insertSubviewBelow(a, b.get());
    EXPECT_THAT(root->subviews(), ElementsAre(c, a, b));
    // The root is already an ancestor of `a`, so this would close a loop; it must change nothing.
    a->addSubview(root);
    EXPECT_EQ(root->superview(), nullptr);
}

TEST(View, HearsOfItsWindowOnceAndLaysOutOncePerTurn)
{
    test::TestWindow window;
    const auto holder = make<View>();
    const auto view = holder->add<RecordingView>();
    window->addSubview(holder);
    view->setWidth(10);
    view->setWidth(20);
    // Both width changes and the arrival in the window come to a single "layout" in this turn.
    window.advance(0s);
    // The new parent is in the same window, so the log must gain neither a leaving nor an
    // entering. The change of x below resizes nothing and so asks for no layout.
    window->add()->addSubview(holder);
    view->setX(5);
    window.advance(0s);
    holder->removeFromSuperview();
    EXPECT_THAT(view->log, ElementsAre("will enter", "entered", "layout", "will leave", "left"));
}

TEST(View, KeysGoToTheFirstResponderUntilItLeavesTheWindow)
{
    test::TestWindow window;
    const auto first = window->add<RecordingView>(), second = window->add<RecordingView>();
    first->becomeFirstResponder();
    input::type("Né");
    second->becomeFirstResponder();
    input::type("w");
    second->removeFromSuperview();
    // With the responder gone this key has nowhere to go, and must not fall back to the view that
    // had the keys before.
    input::type("s");
    EXPECT_EQ(first->typed, "Né");
    EXPECT_EQ(second->typed, "w");
    EXPECT_EQ(Responder::firstResponder(), nullptr);
}

TEST(Accessibility, OffersOnlyWhatCanBeSeen)
{
    test::TestWindow window;
    const auto named = [](View& parent, const QString& name, const QRectF& frame) {
        const auto view = parent.add(frame);
        view->setAccessibilityLabel(name);
        return view;
    };
    named(window.window(), "covered", {0, 100, 100, 40});
    const auto button = named(window.window(), "Share", {0, 180, 100, 40});
    button->setAccessibilityRole(AccessibilityRole::Button);
    // Has the button's own label and place, so that a button and the text within it are shown to
    // count once.
    named(*button, "Share", button->bounds());
    named(window.window(), "off the screen", {400, 0, 100, 40});
    named(window.window(), "hidden", {0, 300, 100, 40})->setHidden(true);
    const auto cover = window->add(QRectF(0, 0, 375, 200));
    cover->setBackgroundColor(Qt::white);
    cover->setClipsToBounds(true);
    named(*cover, "clipped", {0, 400, 100, 40});

    EXPECT_THAT(window.texts(), ElementsAre("Share"));
    // The button spans y 180 to 220 and the cover reaches down to 200, which leaves the lower 20.
    EXPECT_EQ(visibleRect(*button), QRectF(0, 200, 100, 20));
    // The same answer is wanted from the tree that Qt hands to readers, not just from the views'
    // own list.
    const QAccessibleInterface* root = desktop::window().accessibleRoot();
    ASSERT_TRUE(root);
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(root->child(0)->text(QAccessible::Name), "Share");
    EXPECT_EQ(root->child(0)->role(), QAccessible::Button);
}

} // namespace
} // namespace vzt::ui
