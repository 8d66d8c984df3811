#pragma once

#include "kit/screens/LayoutConstraint.h"
#include "kit/screens/VZTViewController.h"
#include "kit/widgets/StatusBarRequests.h"

namespace vzt {

/// The window's root, and the frame of every modal screen: it holds one controller below the status bar and the live
/// tray. Its view is black.
class VZTMainPlaceHolderViewController : public VZTViewController, public VZTStatusBarDelegate {
public:
    /// A new placeholder that holds `controller`.
    static std::shared_ptr<VZTMainPlaceHolderViewController> around(
        const std::shared_ptr<ui::ViewController>& controller);

    /// Loads both views.
    void setMainContainerVC(const std::shared_ptr<ui::ViewController>& controller);
    const std::shared_ptr<ui::View>& mainContainerView() const { return m_mainContainerView; }

    /// Both follow the status bar, which has changed already.
    void hideStatusBarSpacing() { resetSpacing(true); }
    void showStatusBarSpacing() { resetSpacing(true); }

    void setStatusBarHidden(bool hidden, ui::StatusBarAnimation animation) override;
    bool prefersStatusBarHidden() const override { return shouldHideStatusBar(); }
    bool shouldAutorotate() const override;

    void viewWillLayoutSubviews() override;
    /// Readers start where the controller that it holds does.
    std::shared_ptr<ui::View> accessibilityScreenStart() const override;

protected:
    void viewDidLoad() override;
    void persistentLiveVideoHeightDidChange() override { resetSpacing(true); }
    void persistentLiveVideoPositionDidChange() override;

private:
    void resetSpacing(bool animated);

    std::shared_ptr<ui::View> m_mainContainerView;
    LayoutConstraint m_topVerticalSpaceConstraint;
};

} // namespace vzt
