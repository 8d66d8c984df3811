#pragma once

#include "platform/ui/bars/NavigationBar.h"
#include "platform/ui/controllers/ContainerController.h"

namespace vzt::ui {

inline constexpr Seconds kNavigationBarHideShowDuration = 200ms;

/// A stack of screens under one bar. The stack changes at once, and only the picture takes time.
class NavigationController : public ContainerController {
public:
    /// Null stands for a plain bar.
    explicit NavigationController(std::shared_ptr<NavigationBar> bar = nullptr);

    const std::shared_ptr<NavigationBar>& navigationBar() const { return m_bar; }
    bool isNavigationBarHidden() const { return m_isBarHidden; }
    void setNavigationBarHidden(bool hidden, bool animated = false);

    std::vector<std::shared_ptr<ViewController>> viewControllers() const { return m_stack; }
    /// Does not load the navigation controller's view.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> topViewController() const;
    /// What it presents, or else the top of the stack.
    std::shared_ptr<ViewController> visibleViewController() const;

    /// Ignores null, and a controller that is on the stack already.
    void pushViewController(std::shared_ptr<ViewController> controller, bool animated);
    /// Answers the popped controller. The first is never popped.
    std::shared_ptr<ViewController> popViewController(bool animated);
    void popToRootViewController(bool animated);

    /// Goes back a screen; on the first, does what any controller does.
    bool accessibilityPerformEscape() override;

    StatusBarStyle preferredStatusBarStyle() const override;
    bool prefersStatusBarHidden() const override;
    bool shouldAutorotate() const override;
    InterfaceOrientationMask supportedInterfaceOrientations() const override;

protected:
    void setUp() override;
    void loadView() override;
    void layoutChildren() override;

private:
    std::vector<std::shared_ptr<ViewController>> showingChildren() const override;
    void didFinishLoading() override;

    void showTop();
    void updateBar(bool animated);
    /// While the bar is hidden, the keyboard brings it back over the content as long as the focus is on it.
    void revealBar(bool revealed);
    bool isBarAway() const { return m_isBarHidden && !m_isBarRevealed; }
    void slide(const std::shared_ptr<View>& lower, const std::shared_ptr<View>& upper, bool pushing, Completion finish);

    std::shared_ptr<NavigationBar> m_bar;
    std::shared_ptr<View> m_content;
    std::vector<std::shared_ptr<ViewController>> m_stack;
    bool m_isBarHidden = false;
    bool m_isBarRevealed = false;
};

} // namespace vzt::ui
