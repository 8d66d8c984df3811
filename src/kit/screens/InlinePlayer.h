/*
 * Couples a video player to the screen that shows it, in both directions: the screen drives
 * playback, size and full screen through `InlinePlayer`, and the player reports and asks back
 * through `VZTVideoControllerDelegate`. The delegate's methods have defaults, so an owner
 * overrides just those it cares about, while the player's operations are pure virtual and must be
 * implemented.
 */
#pragma once

#include <QSizeF>
#include <memory>
#include <vector>

namespace vzt {

namespace ui {
class View;
}

class InlinePlayer;
class VZTVideo;

using VZTVideoList = std::vector<std::shared_ptr<VZTVideo>>;

/// The owner of a video player.
class VZTVideoControllerDelegate {
public:
    virtual ~VZTVideoControllerDelegate() = default;

    // The argument lets an owner of several players tell which one is changing.
    virtual void videoHeaderWillExpand(InlinePlayer& player) { }
    virtual void videoHeaderWillCollapse(InlinePlayer& player) { }
    virtual void videoHeaderDidExpand(InlinePlayer& player) { }
    virtual void videoHeaderDidCollapse(InlinePlayer& player) { }

    virtual void shareVideo(const std::shared_ptr<VZTVideo>& video) { }
    virtual void followVideo(const std::shared_ptr<VZTVideo>& video) { }
    virtual bool videoIsFollowed(const std::shared_ptr<VZTVideo>& video) { return false; }

    // By default an annotation has neither height nor view; an owner that wants one overrides both
    // this and `viewForAnnotationOfVideo`.
    virtual qreal heightForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video) { return 0; }
    virtual std::shared_ptr<ui::View> viewForAnnotationOfVideo(const std::shared_ptr<VZTVideo>& video)
    {
        return nullptr;
    }
    virtual qreal heightForTopSpaceAboveVideo() { return 0; }

    virtual void startedPlayingVideo(const std::shared_ptr<VZTVideo>& video) { }
    virtual void willStartPlayingVideo(const std::shared_ptr<VZTVideo>& video) { }
};

/// What a base screen needs of the video player above its content. `VZTVideoController` implements it.
class InlinePlayer {
public:
    virtual ~InlinePlayer() = default;

    // The pointer is weak so that an owner can hold its player without the two keeping each other
    // alive.
    virtual void setDelegate(std::weak_ptr<VZTVideoControllerDelegate> delegate) = 0;
    virtual void setAutoPlay(bool autoPlay) = 0;
    virtual void setCurrentlyUsedForLiveContent(bool isLive) = 0;
    virtual void setVideos(const VZTVideoList& videos) = 0;
    virtual std::shared_ptr<VZTVideo> currentVideo() const = 0;

    virtual std::shared_ptr<ui::View> playerView() = 0;
    virtual QSizeF playingSize() = 0;
    virtual QSizeF drawerHeaderSize() = 0;
    virtual bool hidesMoreDrawer() const = 0;
    /// Whether the view sits in a cell.
    virtual bool isInlinedVideo() = 0;
    virtual void expand(bool inlined) = 0;

    virtual void startPlayingVideoAtIndex(int index) = 0;
    /// A playing ad counts.
    virtual bool isCurrentlyPlayingVideo() = 0;
    virtual void stopPlaying() = 0;
    virtual void closeVideo() = 0;

    virtual bool isCurrentlyFullScreen() = 0;
    virtual void goFullScreenVideo(bool fullScreen) = 0;
    /// Whether the reader has followed a link of its ad.
    virtual bool isAdBrowserOpen() const = 0;
};

} // namespace vzt
