#pragma once

#include "kit/screens/Router.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/images/Image.h"

namespace vzt {

namespace ui {
class ImageView;
}

class VZTNavigationBar;

/// The tag of the floating button in a navigation controller's view.
inline constexpr qint64 kPrimaryNavButtonTag = 0x4d656e75; // "Menu"

/// The application's stack of screens. It shows the ticker while there is breaking news, and floats the button that
/// opens the primary navigation.
class VZTNavigationController : public ui::NavigationController {
public:
    using Items = std::vector<std::shared_ptr<VZTItemModel>>;

    VZTNavigationController();

    /// Shows or hides the floating button of the stack that `screen` is in, if there is one.
    static void setPrimaryNavButtonHidden(const ui::ViewController& screen, bool hidden);

    std::shared_ptr<VZTNavigationBar> navigationBar() const;

    /// Counts only before the view loads.
    bool shouldHidePrimaryNavButton() const { return m_hidesPrimaryNavButton; }
    void setShouldHidePrimaryNavButton(bool hides) { m_hidesPrimaryNavButton = hides; }
    const std::shared_ptr<ui::ImageView>& primaryNavigationButton();
    /// Answers what the top screen now presents; null without a router.
    std::shared_ptr<ui::ViewController> presentPrimaryNavigationAnimated(bool animated);

    /// The bar then also keeps its changes of height to itself.
    bool shouldAlwaysHideAlertsTicker() const { return m_alwaysHidesTicker; }
    void setShouldAlwaysHideAlertsTicker(bool hides) { m_alwaysHidesTicker = hides; }
    /// The ticker shows when there is either, and the live tray is closed.
    void setTickerVisibleForVideos(const Items& videos, const Items& alerts);
    void setTickerVisibleBasedOnBreakingNewsAgent();

    /// The window without the status bar's strip and the floating button.
    ui::Image renderScreenshot();

    ui::StatusBarStyle preferredStatusBarStyle() const override { return ui::StatusBarStyle::LightContent; }
    /// Only a controller with a parent follows alerts and replays its button's animation.
    void willMoveToParentViewController(ui::ViewController* parent) override;

protected:
    void setUp() override;
    void didReceiveMemoryWarning() override;
    void viewDidLoad() override;

private:
    void animatePrimaryNavigationButton();
    PrimaryNavSection shownSection() const;

    std::shared_ptr<ui::ImageView> m_primaryNavigationButton;
    Timer m_firstAnimationTimer;
    Timer m_primaryNavAnimationTimer;
    Subscription m_trayChanged;
    Subscription m_alertReceived;
    bool m_hidesPrimaryNavButton = false;
    bool m_alwaysHidesTicker = false;
};

} // namespace vzt
