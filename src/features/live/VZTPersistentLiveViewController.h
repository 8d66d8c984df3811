#pragma once

#include "features/live/LiveDelegates.h"
#include "kit/widgets/LiveTray.h"
#include "platform/foundation/Object.h"
#include "platform/ui/gestures/GestureRecognizer.h"

namespace vzt {

namespace ui {
class ActivityIndicatorView;
class Label;
class PanGestureRecognizer;
class View;
class Window;
} // namespace ui
class VZTPersistentLiveAudioView;
class VZTPersistentLiveCollectionViewController;

/// The strip that hangs from the top of the window above every screen and plays live streams and the radio while the
/// reader goes on reading. Closed it is out of sight; in audio it shows a 33-point strip below the status bar; in
/// video the 110-point row of live entries. A drag near its lower edge pulls it open or pushes it shut.
class VZTPersistentLiveViewController : public Object,
                                        public LiveTray,
                                        public VZTPersistentLiveCollectionViewContollerDelegate,
                                        public ui::GestureRecognizerDelegate {
public:
    /// How far above and below the tray's lower edge a drag may begin.
    static constexpr qreal kTouchBandAbove = 20;
    static constexpr qreal kTouchBandBelow = 74;
    static constexpr qreal kFlickSpeed = 200;
    static constexpr Seconds kMoveDuration = 400ms;

    static const std::shared_ptr<VZTPersistentLiveViewController>& sharedInstance();

    State trayState() const override { return m_persistentVideoState; }
    bool isTrayOpen() const override { return m_persistentVideoState != State::Closed; }
    bool isPersistentLiveVideoInVideoState() const override { return m_persistentVideoState == State::Video; }
    qreal currentStatusBarHeight() const { return m_currentStatusBarHeight; }

    void changePersistentVideoToFinalState(State state, bool animated) override;
    void closeTray(bool animated) override;
    void switchToAudioMode() override;
    void tapGestureRecognized();
    void playVideoWithGuid(std::optional<qint64> guid) override;
    void openRadioInAudioMode() override;
    void openPlayingRadioInExpandedVideoMode() override;
    void setIsFromHandoff(bool isFromHandoff) override { m_isFromHandoff = isFromHandoff; }

    void setupFramesAndRecognizersForPersistentVideoExperience() override;
    void handleVZTViewControllerViewDidAppear() override;
    void handleVZTViewControllerViewDidAppearForFullscreenViews();
    void handleWindowRearrangement() override;
    void handleWindowSubviewRemoval(const ui::View* leaving) override;
    void statusBarHeightDidChange(qreal height) override;
    void hidePersistentVideoWhenShowingPrimaryNav() override;
    void restorePersistentVideoWhenDismissingPrimaryNav() override;

    // VZTPersistentLiveCollectionViewContollerDelegate
    void setupAudioModeForRadio() override;
    void setupAudioModeForCurrentVideo(const std::shared_ptr<VZTItemModel>& item) override;
    void loadedLiveContent() override;

    // ui::GestureRecognizerDelegate
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer& recognizer, const ui::Touch& touch) override;
    bool gestureRecognizerShouldRecognizeSimultaneously(ui::GestureRecognizer&, ui::GestureRecognizer&) override
    {
        return true;
    }

    /// Null until the tray is set up.
    const std::shared_ptr<ui::View>& container() const { return m_container; }
    const std::shared_ptr<VZTPersistentLiveCollectionViewController>& persistentLiveCollectionViewController() const
    {
        return m_persistentLiveCollectionViewController;
    }
    const std::shared_ptr<VZTPersistentLiveAudioView>& audioContainer() const { return m_audioContainer; }
    const std::shared_ptr<ui::View>& gripperView() const { return m_gripperView; }
    const std::shared_ptr<ui::View>& redLine() const { return m_redLine; }
    const std::shared_ptr<ui::Label>& videoLoadingLabel() const { return m_videoLoadingLabel; }
    const std::shared_ptr<ui::ActivityIndicatorView>& videoActivityIndicator() const
    {
        return m_videoActivityIndicator;
    }

    /// The state a released drag settles in, from the tray's lower edge and the finger's speed.
    static State finalStateForRelease(qreal lowerEdge, QPointF velocity, qreal statusBarHeight);
    static qreal containerYForState(State state);

private:
    bool hasAlreadySetupFrames() const { return !m_keyWindow.expired(); }
    void createContainers();
    void applyLayoutForState(State state);
    void handlePlayerForCurrentState();
    /// The keyboard's element, unless it is within the tray.
    std::shared_ptr<ui::View> keysOutsideTray() const;
    /// After a move that the reader made by keys, the keyboard goes on to what shows now, or back where the reader was
    /// as the tray opened.
    void takeKeysAlong();
    void windowPanGestureRecognizerPanned(ui::PanGestureRecognizer& pan);
    qreal containerHeight() const { return m_currentStatusBarHeight + heightForState(State::Video); }

    bool m_isFromHandoff = false;
    std::shared_ptr<VZTPersistentLiveCollectionViewController> m_persistentLiveCollectionViewController;
    std::shared_ptr<VZTPersistentLiveAudioView> m_audioContainer;
    State m_persistentVideoState = State::Closed;
    std::shared_ptr<ui::View> m_gripperView;
    std::weak_ptr<ui::View> m_keyWindow;
    qreal m_currentStatusBarHeight = 20;
    std::shared_ptr<ui::View> m_container;
    std::shared_ptr<ui::View> m_redLine;
    std::shared_ptr<ui::ActivityIndicatorView> m_videoActivityIndicator;
    std::shared_ptr<ui::Label> m_videoLoadingLabel;
    std::shared_ptr<ui::PanGestureRecognizer> m_windowPan;
    std::weak_ptr<ui::View> m_keysBeforeOpening;
};

} // namespace vzt
