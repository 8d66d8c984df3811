#pragma once

#include "app/shell/opening/OpeningDelegates.h"
#include "kit/screens/ScreenInterfaces.h"
#include "kit/screens/VZTViewController.h"

namespace vzt {

namespace ui {
class Button;
class ImageView;
class Label;
} // namespace ui

class PrimaryNavDisc;

/// The disc that grows out of the corner button and offers the home screens and the inbox. It is presented without
/// animation, and brings its own. In the open sequence it waits behind the splash, and then closes by itself.
class VZTPrimaryNavViewController : public VZTViewController, public VZTDismissingPresenter {
public:
    using Delegate = VZTPrimaryNavViewControllerDidDismissCircleMenuDelegate;

    void setDelegate(std::weak_ptr<Delegate> delegate) { m_delegate = std::move(delegate); }
    void setAnimateOpenState(bool animates) { m_animateOpenState = animates; }
    void setInteractive(bool interactive) { view()->setUserInteractionEnabled(interactive); }

    PrimaryNavSection selectedSection() const { return m_selectedSection; }
    /// `None` marks no button, and takes the look of the day part's home screen.
    void setSelectedSection(PrimaryNavSection section);
    void setSelectedSectionAccordingToSettings() { setSelectedSection(currentSectionAccordingToDaypartSettings()); }
    static PrimaryNavSection currentSectionAccordingToDaypartSettings();

    /// Turns as white as the splash that is about to go.
    void prepareForAnimatePostOpenState();
    /// Fades the white away, closes, and tells the delegate.
    void animatePostOpenState();

    /// Shrinks the disc back into the corner first.
    void dismissWithCompletion(ui::Completion completion = {});
    void dismissWithoutCircleAnimationWithCompletion(ui::Completion completion);
    void dismissModalWithCompletion(std::function<void()> completion) override;

    bool shouldAutorotate() const override { return false; }
    bool prefersStatusBarHidden() const override { return shouldHideStatusBar(); }
    /// Escape closes the disc as its close button does, back into the corner.
    bool accessibilityPerformEscape() override;

protected:
    void setUp() override;
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    void buildDisc();
    void buildCorner();
    QRectF cornerButtonFrame();
    QRectF cornerDiscFrame();

    void presentOpenStateAnimated(bool animated);
    void openStill();
    void growOutOfCorner();
    void revealDisc();
    void animateOutWithCompletion(ui::Completion completion);
    void didCloseAfterSplash();

    void doneButtonTapped() { dismissWithCompletion(); }
    void sectionButtonTapped(PrimaryNavSection section);
    static void postAlertCenterNeedsPresentingNotification();
    static void postTutorialNeedPresentingNotificationIfNecessary();

    std::weak_ptr<Delegate> m_delegate;
    std::shared_ptr<ui::ImageView> m_backgroundView;
    std::shared_ptr<ui::View> m_whiteoutView;
    std::shared_ptr<PrimaryNavDisc> m_circleView;
    /// A bare disc, which does the growing and the shrinking.
    std::shared_ptr<ui::ImageView> m_fakeCircleView;
    std::shared_ptr<ui::Label> m_eveningEditionLabel;
    std::shared_ptr<ui::Button> m_doneButton;
    Subscription m_unreadCountChanged;
    PrimaryNavSection m_selectedSection = PrimaryNavSection::None;
    bool m_animateOpenState = true;
};

} // namespace vzt
