#pragma once

#include <QString>
#include <memory>
#include <optional>

namespace vzt {

namespace ui {
class View;
}

/// The tray has settled in a new state, and so at a new height.
inline const QString kPersistentLiveVideoHeightChangedNotification = "kPersistentLiveVideoHeightChangedNotification";
/// The tray has opened. On-demand players close.
inline const QString kPersistentLiveVideoTrayDidOpen = "kPersistentLiveVideoTrayDidOpen";
/// The status bar above the open tray has come or gone.
inline const QString kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged
    = "kPersistentLiveVideoPositionShouldChangeSinceStatusBarChanged";
/// A screen has made room for the tray or the status bar.
inline const QString kPersistentLiveVideoHeightChangedContainerSizeNotification
    = "kPersistentLiveVideoHeightChangedContainerSizeNotification";

/// What the screens know of the tray at the top of the window, which plays live video and the radio. This base class
/// is a tray that never opens.
class LiveTray {
public:
    enum class State { Closed = 0, Audio = 1, Video = 2 };

    virtual ~LiveTray() = default;

    /// Makes `tray` the one that `liveTray` answers. Null stands for none.
    static void install(std::shared_ptr<LiveTray> tray);

    virtual State trayState() const { return State::Closed; }
    bool isTrayOpen() const { return trayState() != State::Closed; }
    bool isInAudioMode() const { return trayState() == State::Audio; }
    virtual qreal visibleHeightOfPersistentLiveVideo() const { return heightForState(trayState()); }
    static constexpr qreal heightForState(State state)
    {
        return state == State::Video ? 110 : state == State::Audio ? 33 : 0;
    }

    virtual void changePersistentVideoToFinalState(State state, bool animated) { }
    /// Does nothing to a closed tray.
    virtual void closeTray(bool animated) { }
    /// Opens the tray on that stream, or on its default one.
    virtual void playVideoWithGuid(std::optional<qint64> guid) { }
    virtual void openRadioInAudioMode() { }
    virtual void openPlayingRadioInExpandedVideoMode() { }
    /// Whether the stream about to open was handed over from another device.
    virtual void setIsFromHandoff(bool isFromHandoff) { }

    // These keep the tray in its place in the window.
    virtual void setupFramesAndRecognizersForPersistentVideoExperience() { }
    virtual void handleVZTViewControllerViewDidAppear() { }
    virtual void handleWindowRearrangement() { }
    /// A view has left the main window. `leaving` is null when it is gone by now.
    virtual void handleWindowSubviewRemoval(const ui::View* leaving) { }
    virtual void statusBarHeightDidChange(qreal height) { }
    /// Neither changes the state.
    virtual void hidePersistentVideoWhenShowingPrimaryNav() { }
    virtual void restorePersistentVideoWhenDismissingPrimaryNav() { }
};

LiveTray& liveTray();

} // namespace vzt
