/*
 * Reports which screen the user sees and makes background pictures from screens. For a report,
 * `logAndBeaconPageView` finds the innermost screen, works out its name, writes a log line and
 * passes the name on to the beacon manager. Names come from `RQKBeaconedScreen` where a controller
 * implements it. The pictures are snapshots of a view, which `setBackgroundToDarkBlur` blurs,
 * tints and sets as another view's contents.
 */
#include "radio/beacons/screens/ScreenBeacons.h"

#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/core/View.h"
#include "radio/base/log/RQLogger.h"
#include "radio/beacons/BeaconManager.h"

namespace vzt::radio::ScreenBeacons {

namespace {

constexpr qreal kDarkBlurRadius = 12;
const QColor kDarkTint(0, 0, 0, 150);

// Null for a controller that doesn't implement the interface, so callers need a fallback.
const RQKBeaconedScreen* beaconedScreen(const ui::ViewController& controller)
{
    return dynamic_cast<const RQKBeaconedScreen*>(&controller);
}

} // namespace

ui::Image imageOfSelf(ui::ViewController& controller)
{
    return ui::Image(controller.view()->snapshot());
}

ui::Image backgroundImageWithNoEffect(ui::ViewController& controller)
{
    const auto presenting = controller.presentingViewController();
    return imageOfSelf(presenting ? *presenting : controller);
}

ui::Image backgroundImageWithDarkEffect(ui::ViewController& controller)
{
    return backgroundImageWithNoEffect(controller).blurred(kDarkBlurRadius, kDarkTint);
}

void setBackgroundToDarkBlur(ui::ViewController& controller, bool dark)
{
    const auto& view = controller.view();
    // Only the contents are cleared; the content mode stays as it was last set.
    if (!dark)
        return view->setContents({});
    view->setContentMode(ui::ContentMode::ScaleAspectFill);
    // The picture is taken once, during this call. Later changes on the screen beneath don't show
    // until the function is called again.
    view->setContents(backgroundImageWithDarkEffect(controller).pixels());
}

std::shared_ptr<ui::ViewController> findScreenToBeacon(const std::shared_ptr<ui::ViewController>& controller)
{
    // Navigation controllers may be nested, so the search goes on from the top one until it meets
    // another kind. An empty one gives null, and then nothing is reported.
    if (const auto navigation = std::dynamic_pointer_cast<ui::NavigationController>(controller)) {
        const auto top = navigation->topViewController();
        return top ? findScreenToBeacon(top) : nullptr;
    }
    return controller;
}

void viewDidBecomeFrontAndCenter(const std::shared_ptr<ui::ViewController>& controller)
{
    logAndBeaconPageView(controller);
}

void logAndBeaconPageView(const std::shared_ptr<ui::ViewController>& controller)
{
    const auto screen = controller ? findScreenToBeacon(controller) : nullptr;
    if (!screen)
        return;
    // A screen without a name is neither logged nor reported.
    const OptionalText name = viewControllerBeaconName(*screen);
    if (!name)
        return;
    if (const OptionalText secondary = viewControllerScreenNameSecondary(*screen))
        RQ_USER(ScreenBeacons, "User sees the screen: %@ (%@)", *name, *secondary);
    else
        RQ_USER(ScreenBeacons, "User sees the screen: %@", *name);
    // Passes the screen that was found, as this function doesn't look inside navigation
    // controllers itself.
    beaconPageForViewController(*screen);
}

OptionalText viewControllerScreenName(const ui::ViewController& controller)
{
    // The screen's own answer is final. If it gives no name, the title is not tried, so a screen
    // can keep itself out of the reports.
    if (const auto* screen = beaconedScreen(controller))
        return screen->viewControllerScreenName();
    return controller.title().isEmpty() ? std::nullopt : OptionalText(controller.title());
}

OptionalText viewControllerTabName(const ui::ViewController& controller)
{
    const auto* screen = beaconedScreen(controller);
    return screen ? screen->viewControllerTabName() : std::nullopt;
}

OptionalText viewControllerScreenNameSecondary(const ui::ViewController& controller)
{
    const auto* screen = beaconedScreen(controller);
    return screen ? screen->viewControllerScreenNameSecondary() : std::nullopt;
}

OptionalText viewControllerBeaconName(const ui::ViewController& controller)
{
    const OptionalText screen = viewControllerScreenName(controller);
    const OptionalText tab = viewControllerTabName(controller);
    // A tab only adds to a screen name: "Station" with tab "Lyrics" gives "Station  Lyrics", but a
    // tab without a screen name gives nothing.
    if (screen && hasText(tab))
        return *screen + "  " + *tab;
    return screen;
}

void beaconPageForViewController(const ui::ViewController& controller)
{
    if (const OptionalText name = viewControllerBeaconName(controller))
        BeaconManager::defaultManager().beaconPageSecondaryId(*name, viewControllerScreenNameSecondary(controller));
}

} // namespace vzt::radio::ScreenBeacons
