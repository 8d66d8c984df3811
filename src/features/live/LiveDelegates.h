#pragma once

#include <memory>

namespace vzt {

namespace ui {
class CollectionViewCell;
class View;
} // namespace ui
class VZTItemModel;

/// What the tray's collection asks of the tray around it.
class VZTPersistentLiveCollectionViewContollerDelegate {
public:
    virtual ~VZTPersistentLiveCollectionViewContollerDelegate() = default;

    virtual void setupAudioModeForRadio() = 0;
    virtual void setupAudioModeForCurrentVideo(const std::shared_ptr<VZTItemModel>& item) = 0;
    virtual void switchToAudioMode() = 0;
    virtual bool isPersistentLiveVideoInVideoState() const = 0;
    virtual bool isTrayOpen() const = 0;
    virtual void closeTray(bool animated) = 0;
    /// The first live list has arrived.
    virtual void loadedLiveContent() = 0;
};

/// What the live player asks of the collection that shows it.
class VZTPersistentLiveVideoControllerDelegate {
public:
    virtual ~VZTPersistentLiveVideoControllerDelegate() = default;

    /// Where the picture goes back to after full screen; null when the playing entry is off screen.
    virtual std::shared_ptr<ui::View> currentVideoContainer() = 0;
    virtual void videoWantsToResumeFromAppBackground() = 0;
    /// Whether the radio is the entry that plays, so that a late ad answer must start nothing.
    virtual bool isRadioTheActiveEntry() const = 0;
};

/// The buttons of a live cell, and what the tray's entries ask of the collection.
class VZTPersistentLiveVideoCellDelegate {
public:
    virtual ~VZTPersistentLiveVideoCellDelegate() = default;

    virtual void handleAudioButtonTap() = 0;
    virtual void handleFullscreenMode() = 0;
    /// A reader who cannot swipe chooses an entry by keys: it comes to rest in front and plays, as after a swipe that
    /// ends on it. False when it plays already, so that the press does what a tap does.
    virtual bool chooseEntryOfCell(const ui::CollectionViewCell& cell) = 0;
};

/// The buttons over a full-screen live picture.
class VZTPersistentLiveFullScreenVideoControlsProtocol {
public:
    virtual ~VZTPersistentLiveFullScreenVideoControlsProtocol() = default;

    virtual void userTappedToDismiss() = 0;
    virtual void minimizeVideoSelected() = 0;
};

} // namespace vzt
