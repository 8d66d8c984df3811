/*
 * Declares the overlay and the delegate through which its owner hears of taps and scrubs. The
 * overlay is itself the delegate of its controls bar and turns the bar's events into calls on its
 * own delegate, so an owner has a single interface to implement. The setters go straight to the
 * bar, which exists only once setUp has run.
 */
#pragma once

#include "features/video/controls/VZTVideoControlsBar.h"

namespace vzt {

class VZTVideoControlsOverlayViewDelegate {
public:
    virtual ~VZTVideoControlsOverlayViewDelegate() = default;

    // Has an empty default, so an owner without captions can leave it out. The bar flips its
    // caption button whether or not this does anything.
    virtual void toggleCaption() { }
    virtual void pauseVideo() = 0;
    virtual void playVideo() = 0;
    virtual void minimizeVideo() = 0;
    virtual void maximizeVideo() = 0;
    // Comes between startSeekingVideo and endSeekingVideo, and once more with the final position
    // just before the end.
    virtual void changePlaybackTimeTo(Seconds time) = 0;
    virtual void startSeekingVideo() = 0;
    // Follows a cancelled scrub as well as a finished one, so whatever startSeekingVideo began can
    // be undone here.
    virtual void endSeekingVideo() = 0;
    virtual void shareVideo() = 0;
    virtual void followVideo() = 0;
    // Asked in each layout, including the one after followVideo, so it should be quick and already
    // give the new state by then.
    virtual bool isFollowingVideo() = 0;
    virtual void rewindThirtySecondsOfVideo() = 0;
    virtual void closeVideo() = 0;
};

/// What a tap lays over a video: share and star, the controls bar, and in full screen a close button.
class VZTVideoControlsOverlayView : public ui::View, public VZTVideoControlsBarDelegate {
public:
    // The overlay doesn't keep its delegate alive; once the delegate is gone, taps have no effect
    // outside the controls.
    void setDelegate(std::weak_ptr<VZTVideoControlsOverlayViewDelegate> delegate) { m_delegate = std::move(delegate); }
    const std::shared_ptr<VZTVideoControlsBar>& videoControlsBar() const { return m_bar; }

    void setVideoPlaying(bool playing) { m_bar->setVideoPlaying(playing); }
    void setVideoMaximized(bool maximized) { m_bar->setVideoMaximized(maximized); }
    void setPlaybackCurrentTime(Seconds time) { m_bar->setPlaybackCurrentTime(time); }
    void setTotalVideoTime(Seconds time) { m_bar->setTotalVideoTime(time); }
    void resetControls() { m_bar->resetControls(); }
    // Shows or hides the caption button; it doesn't turn captions on or off.
    void enableClosedCaption(bool enable) { m_bar->enableClosedCaptionButton(enable); }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    using Delegate = VZTVideoControlsOverlayViewDelegate;

    std::shared_ptr<ui::Button> addButton(
        const QString& image, const QString& pressedImage, const QString& label, std::function<void()> action);
    void showFollowed(bool followed);
    void tell(void (Delegate::*event)());

    void captionButtonTapped() override { tell(&Delegate::toggleCaption); }
    void pauseButtonTapped() override { tell(&Delegate::pauseVideo); }
    void playButtonTapped() override { tell(&Delegate::playVideo); }
    void minimizeVideoTapped() override { tell(&Delegate::minimizeVideo); }
    void maximizeVideoTapped() override { tell(&Delegate::maximizeVideo); }
    void playbackTimeChangedTo(Seconds time) override;
    void scrubbingHasStarted() override { tell(&Delegate::startSeekingVideo); }
    void scrubbingHasEnded() override { tell(&Delegate::endSeekingVideo); }
    void thirtySecondRewindButtonTapped() override { tell(&Delegate::rewindThirtySecondsOfVideo); }

    std::weak_ptr<Delegate> m_delegate;
    std::shared_ptr<VZTVideoControlsBar> m_bar;
    std::shared_ptr<ui::Button> m_shareButton;
    std::shared_ptr<ui::Button> m_followButton;
    std::shared_ptr<ui::Button> m_closeButton;
    Subscription m_favouriteStateChange;
};

} // namespace vzt
