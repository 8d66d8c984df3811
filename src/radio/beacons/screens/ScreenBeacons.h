#pragma once

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/images/Image.h"
#include "radio/catalogue/core/Fields.h"

namespace vzt::radio {

/// A screen of the radio that names itself for the page beacons. A controller without it goes by its title.
class RQKBeaconedScreen {
public:
    virtual ~RQKBeaconedScreen() = default;

    virtual OptionalText viewControllerScreenName() const = 0;
    /// The tab of the screen that is showing, if it has tabs.
    virtual OptionalText viewControllerTabName() const { return std::nullopt; }
    /// What the screen shows, such as a station's id.
    virtual OptionalText viewControllerScreenNameSecondary() const { return std::nullopt; }
};

/// Page beacons and background pictures for the radio's screens.
namespace ScreenBeacons {

/// The controller's view as it looks now.
ui::Image imageOfSelf(ui::ViewController& controller);
/// The screen under a presented controller, or the controller itself when nothing presented it.
ui::Image backgroundImageWithNoEffect(ui::ViewController& controller);
/// The same, blurred and darkened.
ui::Image backgroundImageWithDarkEffect(ui::ViewController& controller);
/// Shows the darkened screen under it behind the controller's content; false takes it away.
void setBackgroundToDarkBlur(ui::ViewController& controller, bool dark);

/// The controller whose page is reported: a navigation controller's top one, else itself.
std::shared_ptr<ui::ViewController> findScreenToBeacon(const std::shared_ptr<ui::ViewController>& controller);
/// Reports the page of the screen that has come to the front.
void viewDidBecomeFrontAndCenter(const std::shared_ptr<ui::ViewController>& controller);
/// Logs and reports the page of the screen to beacon.
void logAndBeaconPageView(const std::shared_ptr<ui::ViewController>& controller);

OptionalText viewControllerScreenName(const ui::ViewController& controller);
OptionalText viewControllerTabName(const ui::ViewController& controller);
OptionalText viewControllerScreenNameSecondary(const ui::ViewController& controller);
/// The screen's name, followed by two blanks and the tab's when there is one.
OptionalText viewControllerBeaconName(const ui::ViewController& controller);
void beaconPageForViewController(const ui::ViewController& controller);

} // namespace ScreenBeacons
} // namespace vzt::radio
