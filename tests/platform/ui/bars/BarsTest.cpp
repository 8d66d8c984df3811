/*
 * Checks how navigation bars and toolbars lay out their items, follow changes to them and keep
 * keyboard focus while item views are replaced. Each test puts a bar in a test window, changes
 * items through BarButtonItem, the navigation item or setItems(), then reads frames, pixels, texts
 * or the focused view. Where a change takes effect with the next frame, advance(0s) has to come
 * before the check.
 */
#include "platform/ui/bars/Toolbar.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/Accessibility.h"
#include "platform/ui/core/Input.h"
#include "platform/ui/core/Keyboard.h"
#include "tests/support/ui/TestWindow.h"

using namespace vzt;
using namespace vzt::ui;
using testing::Contains;
using testing::Not;

namespace {

// Asks for 76 points of height, so that the test can tell items at the foot of the bar from items
// centred in it.
class TallBar : public NavigationBar {
public:
    QSizeF sizeThatFits(const QSizeF&) const override { return {width(), 76}; }
};

class InsetView : public View {
public:
    using View::View;
    // Declares the rightmost 12 points as not part of what should line up with the margin.
    EdgeInsets alignmentRectInsets() const override { return {.right = 12}; }
};

// Without a target view the rectangle comes out in window coordinates, whatever containers lie
// between.
QRectF onScreen(const std::shared_ptr<View>& view)
{
    return view->convertRectToView(view->bounds(), nullptr);
}

TEST(Bars, ItemsStandAtTheFootOfATallBarAndSqueezeTheTitleView)
{
    test::TestWindow window;
    const auto screen = make<ViewController>();
    const auto left = make<View>(QRectF(0, 0, 40, 30));
    const auto right = make<InsetView>(QRectF(0, 0, 44, 44));
    const auto title = make<View>(QRectF(0, 0, 375, 44));
    screen->navigationItem()->setTitleView(title);
    screen->navigationItem()->setLeftBarButtonItem(make<BarButtonItem>(left));
    const auto navigation = make<NavigationController>(make<TallBar>());
    navigation->setViewControllers({screen});
    window->setRootViewController(navigation);
    window.advance(0s);

    // Set only after the first layout, so the bar has to make room in a layout that already
    // stands.
    screen->navigationItem()->setRightBarButtonItem(make<BarButtonItem>(right));
    // The foot of the bar is at 20 + 76 = 96. Items are centred in the last 44 points, 52 to 96,
    // so a height of 30 begins at 52 + 7 = 59.
    EXPECT_EQ(onScreen(left), QRectF(16, 59, 40, 30));
    // The view ends at 371, past the margin of 16, so that its aligned edge, 12 further in, stands
    // at 359 = 375 - 16.
    EXPECT_EQ(onScreen(right), QRectF(327, 52, 44, 44));
    // Wanting 375, the title gets what is left with a gap of 6 on both sides: from 56 + 6 = 62 to
    // 327 - 6 = 321.
    EXPECT_EQ(onScreen(title), QRectF(62, 52, 259, 44));

    screen->navigationItem()->setRightBarButtonItem(nullptr);
    EXPECT_EQ(right->superview(), nullptr);
    // With the right side free the title reaches the margin: 359 - 62 = 297.
    EXPECT_EQ(title->width(), 297);
}

TEST(Bars, ItemsFollowTheirChangesAndTheDefaultsOfTheMoment)
{
    test::TestWindow window;
    int taps = 0;
    const auto first = make<ViewController>();
    const auto second = make<ViewController>();
    const auto edit = make<BarButtonItem>("Edit", [&] { ++taps; });
    first->setTitle("Stories");
    second->setTitle("Inbox");
    second->navigationItem()->setRightBarButtonItem(edit);
    const auto navigation = make<NavigationController>();
    navigation->setViewControllers({first, second});
    // Loads the view before the defaults below are set, so the bar must take them up when it is
    // shown, not when it is made.
    navigation->view();

    NavigationBar::appearance().backgroundImage = Image::filled(Qt::yellow);
    BarButtonItem::appearance().backButtonImage = Image::filled(Qt::red, {12, 20});
    window->setRootViewController(navigation);
    EXPECT_EQ(window.colorAt({120, 25}), QColor(Qt::yellow));
    // The second screen has one beneath it, so the bar shows a back button, here with the default
    // image.
    EXPECT_EQ(window.colorAt({14, 42}), QColor(Qt::red));

    window.tap({345, 42});
    edit->setEnabled(false);
    window.tap({345, 42});
    // The tap on the disabled item is not counted.
    EXPECT_EQ(taps, 1);

    edit->setTitle("Cancel");
    EXPECT_THAT(window.texts(), testing::IsSupersetOf({"Back", "Inbox", "Cancel"}));
    second->navigationItem()->setHidesBackButton(true);
    EXPECT_THAT(window.texts(), Not(Contains("Back")));
}

TEST(Bars, AnItemPressedByKeysKeepsTheKeyboardAsItsViewIsMadeAgain)
{
    test::TestWindow window;
    const auto screen = make<ViewController>();
    std::shared_ptr<BarButtonItem> edit;
    // The closure captures the variable by reference: a copy would still be null here, as the item
    // is assigned only afterwards. The reference also keeps the item from owning itself.
    edit = make<BarButtonItem>("Edit", [&] { edit->setTitle(edit->title() == "Edit" ? "Cancel" : "Edit"); });
    screen->navigationItem()->setRightBarButtonItem(edit);
    const auto navigation = make<NavigationController>();
    navigation->setViewControllers({screen});
    window->setRootViewController(navigation);
    window.advance(0s);
    // Answers "nothing" when focus is lost, so that a failure reads clearly instead of
    // dereferencing null.
    const auto focused = [] {
        const auto view = keyboard::focusedView();
        return view ? accessibilityName(*view) : QString("nothing");
    };

    input::key(Qt::Key_Tab);
    ASSERT_EQ(focused(), "Edit");
    const auto before = keyboard::focusedView();
    input::key(Qt::Key_Return);
    window.advance(0s);
    EXPECT_EQ(focused(), "Cancel");
    // The new title came with a new view, so focus must have been handed over rather than simply
    // kept.
    EXPECT_NE(keyboard::focusedView(), before) << "a view of its own";
    input::key(Qt::Key_Space);
    window.advance(0s);
    EXPECT_EQ(focused(), "Edit");
}

TEST(Bars, AToolbarItemReplacedInItsPlaceHandsTheKeyboardToTheOneThatComes)
{
    test::TestWindow window;
    const auto toolbar = window.show(make<Toolbar>(QRectF(0, 600, 375, 44)));
    const auto back = make<BarButtonItem>("Back", [] {});
    const auto stop = make<BarButtonItem>(BarButtonItem::SystemItem::Stop, [] {});
    std::shared_ptr<BarButtonItem> reload;
    // As a page's Reload, which gives way to Stop while the page loads again.
    reload = make<BarButtonItem>(BarButtonItem::SystemItem::Refresh, [&] { toolbar->setItems({back, stop}); });
    // The press below replaces the very item whose action is running.
    toolbar->setItems({back, reload});
    window.advance(0s);
    input::key(Qt::Key_Tab);
    input::key(Qt::Key_Tab);
    ASSERT_TRUE(keyboard::focusedView());
    ASSERT_EQ(accessibilityName(*keyboard::focusedView()), "Reload");
    input::key(Qt::Key_Return);
    window.advance(0s);
    ASSERT_TRUE(keyboard::focusedView());
    EXPECT_EQ(accessibilityName(*keyboard::focusedView()), "Stop");
    // Elsewhere the keyboard stays where it is.
    input::key(Qt::Key_Tab);
    // Tab went on from Stop, the last item, and came round to the first.
    ASSERT_EQ(accessibilityName(*keyboard::focusedView()), "Back");
    toolbar->setItems({back, reload});
    EXPECT_EQ(accessibilityName(*keyboard::focusedView()), "Back");
}

TEST(Bars, AToolbarSharesItsSpareRoomBetweenFlexibleSpaces)
{
    test::TestWindow window;
    const auto box = [] { return make<View>(QRectF(0, 0, 44, 44)); };
    const auto first = box();
    const auto middle = box();
    const auto last = box();
    const auto toolbar = window.show(make<Toolbar>(QRectF(0, 100, 376, 44)));
    toolbar->setItems({BarButtonItem::fixedSpace(-16), make<BarButtonItem>(first), BarButtonItem::flexibleSpace(),
        make<BarButtonItem>(middle), BarButtonItem::flexibleSpace(), make<BarButtonItem>(last),
        BarButtonItem::fixedSpace(-16)});
    EXPECT_EQ(first->x(), 0);
    // Three views of 44 leave 376 - 132 = 244, or 122 for each flexible space. The middle view
    // begins at 44 + 122 = 166, its centre 22 further. The fixed spaces of -16 cancel the margins
    // at both ends.
    EXPECT_EQ(middle->center().x(), 188);
    EXPECT_EQ(last->maxX(), 376);

    using Kind = BarButtonItem::SystemItem;
    toolbar->setItems({make<BarButtonItem>(Kind::Done), BarButtonItem::flexibleSpace(), make<BarButtonItem>(Kind::Stop),
        make<BarButtonItem>(Kind::Refresh)});
    EXPECT_THAT(window.texts(), testing::IsSupersetOf({"Done", "Stop", "Reload"}));
    window.saveScreenshot("toolbar");
}

} // namespace
