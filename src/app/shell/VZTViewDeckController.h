#pragma once

#include "app/shell/opening/OpeningDelegates.h"
#include "content/model/VZTDeepLinkRequest.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/controllers/DrawerController.h"

namespace vzt {

namespace ui {
class ProgressOverlay;
}

class RatePrompt;
class VZTMenuViewController;
class VZTPrimaryNavViewController;
class VZTSocialAgent;

/// The root drawer: the menu on the left, and the screen being read in the centre. It runs the open sequence, and
/// presents every request for an item, a page, a live stream or a share. Sections and shows are the menu's.
class VZTViewDeckController : public ui::DrawerController,
                              public VZTSplashViewControllerDelegate,
                              public VZTPrimaryNavViewControllerDidDismissCircleMenuDelegate {
public:
    using Action = VZTDeepLinkRequest::Action;

    /// The centre stays empty until the open sequence.
    explicit VZTViewDeckController(std::shared_ptr<VZTMenuViewController> menu);

    const std::shared_ptr<VZTMenuViewController>& menu() const { return m_menu; }

    // The open sequence: the logo, the intro, then the disc shrinking away from the home screen.

    /// Puts the logo up; the drawer must be in the key window. After launch it acts only on an index page, and only
    /// when the reader has been away for long enough to find another edition.
    void presentAppOpenSequenceFromLaunch(bool isFromLaunch);
    /// Lets the sequence go on, once there is a configuration. Without a splash it reports the sequence's end at once.
    void beginSplashAnimationIfSplashIsPresent();
    bool isPresentingSplash() const { return m_presentedSplashViewController != nullptr; }
    /// From the start of the splash's animation until the disc has shrunk away from the home screen.
    bool isRunningOpenSequence() const { return m_isSplashScreenCurrentlyPresented; }
    static bool hasSplashEverBeenDismissed();
    /// Whether the reader is choosing what to read, rather than reading.
    bool indexPageIsPresented() const;
    /// Closes the primary navigation, the settings and the menu.
    void prepareForAppOpenSequence();

    static QString homeScreenViewControllerSectionTitle();
    static void displayCorrectHomeScreenViewControllerInCenterView();
    static void presentSectionWithTitle(const QString& title);

    void splashViewControlerWillDismiss(VZTSplashViewController&) override;
    void splashViewControlerDidDismiss(VZTSplashViewController&) override;
    void primaryNavDidDismissAfterSplashAnimation() override;

    // Requests

    /// Opens an item, or a gallery's channel, over whatever is on top.
    void presentDetailForItem(const std::shared_ptr<Object>& item, Action action, bool isFromHandoff);
    /// Only http and https addresses open.
    void presentDetailForURL(const QString& address, Action action);
    static void presentDetailForLiveVideo(const std::shared_ptr<Object>& item);
    /// Has the inbox share a message, or a map with a title and a link.
    static void presentShareViewForObject(const QVariant& object);
    void dismissModalViewController() { dismissViewController(true); }
    const std::shared_ptr<ui::ProgressOverlay>& progressHUD();

protected:
    void setUp() override;
    QPainterPath generateCenterViewCornerRadiusPath() const override;

private:
    void didReceiveDeepLinkRequestNeedsPresentingNotification(const Notification& notification);
    std::shared_ptr<VZTSocialAgent> makeSocialAgent();

    bool shouldReplayOpenSequence() const;
    bool presentsPrimaryNavOrSettings() const;
    void presentFakeSplashScreen();
    void removeFakeSplashScreen();
    void displayPlaceholderInCenterView();

    std::shared_ptr<VZTMenuViewController> m_menu;
    std::shared_ptr<VZTPrimaryNavViewController> m_presentedPrimaryNavViewController;
    std::shared_ptr<VZTSplashViewController> m_presentedSplashViewController;
    /// White with the logo. It hides the window until the splash is up.
    std::shared_ptr<ui::View> m_fakeSplashScreen;
    std::shared_ptr<ui::ProgressOverlay> m_progressHUD;
    std::shared_ptr<RatePrompt> m_ratePrompt;
    Subscription m_requestPosted;
    /// From the start of the intro until the disc has gone.
    bool m_isSplashScreenCurrentlyPresented = false;
};

} // namespace vzt
