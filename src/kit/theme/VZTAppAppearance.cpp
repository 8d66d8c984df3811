/*
 * Sets the shared appearance objects for navigation bars and their buttons. `setup` fills in
 * everything and ends up with the back arrow for light bars; the white and dark variants later
 * exchange only the back button's two images and leave titles and backgrounds alone.
 */
#include "kit/theme/VZTAppAppearance.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/core/StatusBar.h"

namespace vzt {

namespace {

constexpr ui::EdgeInsets kBarCaps{8, 8, 8, 8};
constexpr qreal kBarButtonFontSize = 14;

ui::Image backArrow(const QString& name)
{
    const auto image = ui::Image::named(name);
    // The left cap is as wide as the image, so the whole arrow lies in the cap and none of it in
    // the part that is resized.
    return image.resizable({.left = image.width()});
}

} // namespace

void VZTAppAppearance::setup()
{
    ui::statusBar::setStyle(ui::StatusBarStyle::LightContent);

    // Must stay a reference: changes to a copy would be lost.
    auto& bars = ui::NavigationBar::appearance();
    bars.showsShadow = false;
    bars.backgroundImage = navigationBackgroundForBarMetrics(BarMetrics::Default);
    bars.titleTextAttributes = {.font = fonts::featureTitle(), .color = colors::black()};
    setupWhiteNavigation();

    auto& items = ui::BarButtonItem::appearance();
    const auto font = fonts::proximaNovaLightFontOfSize(kBarButtonFontSize);
    items.backgroundImage = ui::Image::named("labelBackground");
    items.titleTextAttributes = {.font = font, .color = colors::mainDarkBlue()};
    items.disabledTitleTextAttributes = {.font = font, .color = colors::navLightGrey()};
}

ui::Image VZTAppAppearance::navigationBackgroundForBarMetrics(BarMetrics metrics)
{
    return ui::Image::named(metrics == BarMetrics::Landscape ? "navbarLandscape" : "navbar").resizable(kBarCaps);
}

void VZTAppAppearance::setupBackButtonWithNormalImage(const QString& normalName, const QString& selectedName)
{
    auto& items = ui::BarButtonItem::appearance();
    items.backButtonImage = backArrow(normalName);
    items.highlightedBackButtonImage = backArrow(selectedName);
    items.backButtonTitleOffset = {};
}

void VZTAppAppearance::setupWhiteNavigation()
{
    setupBackButtonWithNormalImage("ic_nav_backArrow", "ic_nav_backArrowSelected");
}

void VZTAppAppearance::setupDarkNavigation()
{
    // The same two images as for light bars with their roles exchanged.
    setupBackButtonWithNormalImage("ic_nav_backArrowSelected", "ic_nav_backArrow");
}

} // namespace vzt
