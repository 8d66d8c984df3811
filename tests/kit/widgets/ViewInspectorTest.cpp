/*
 * Opens the view inspector by a long press and steers it as a person would, with taps, a drag and
 * waits for its texts. A small screen holds views placed so that the inspector has something to
 * say about each.
 */
#include "kit/widgets/inspector/KPViewInspector.h"

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/scrolling/ScrollView.h"
#include "tests/support/ui/TestWindow.h"
#include "tools/drive/Driver.h"

namespace vzt {
namespace {

struct HarbourScreen : ui::ViewController { };

TEST(ViewInspector, WalksPicksAndDescribesViews)
{
    test::TestWindow window;
    const auto screen = make<HarbourScreen>();
    window->setRootViewController(screen);
    const auto list = screen->view()->add<ui::ScrollView>(QRectF(0, 450, 375, 200));
    list->setContentSize({375, 1000});
    list->setContentOffset({0, 600});
    // In the window this button starts at y 500, which is 450 + 650 - 600, so the drag ending at
    // 520 lands on it. It reaches x 400 on a screen 375 wide and is therefore partially off it.
    // The next button starts at y -150, fully out of sight.
    const auto button = list->add<ui::Button>(QRectF(300, 650, 100, 40));
    list->add<ui::Button>(QRectF(0, 0, 50, 40));

    KPViewInspector::enableInspectorLaunchWithLongPress();
    window.hold({20, 200}, 3.5s);
    drive::Driver driver;
    ASSERT_EQ(driver.run("wait 'Application Root View'\nwait HarbourScreen\ntap Pick\nwait 'Drag to Pick a View'\n"
                         "drag 320 600 320 520\nwait 'partially off screen'\nwait ' 300.0 650.0 100.0 40.0'"),
        drive::kDone);
    EXPECT_EQ(KPViewInspector::inspector()->selectedView(), button);
    window.saveScreenshot("inspector");

    EXPECT_EQ(
        driver.run("tap Next\nwait 'Control untappable'\nwait 'is off screen'\ntap Superview\nwait ' ScrollView'\n"
                   "tap Shoo\ngone KPViewInspector"),
        drive::kDone);
}

} // namespace
} // namespace vzt
