#pragma once

/// How the screens of the open sequence tell the drawer that their turn is over.
namespace vzt {

class VZTSplashViewController;

class VZTSplashViewControllerDelegate {
public:
    virtual ~VZTSplashViewControllerDelegate() = default;
    virtual void splashViewControlerWillDismiss(VZTSplashViewController& splash) { }
    virtual void splashViewControlerDidDismiss(VZTSplashViewController& splash) { }
};

class VZTPrimaryNavViewControllerDidDismissCircleMenuDelegate {
public:
    virtual ~VZTPrimaryNavViewControllerDidDismissCircleMenuDelegate() = default;
    virtual void primaryNavDidDismissAfterSplashAnimation() = 0;
};

} // namespace vzt
