#pragma once

#include "features/video/controls/VZTVideoScrubber.h"
#include "platform/ui/text/AttributedString.h"

namespace vzt {

namespace ui {
class Button;
class Label;
} // namespace ui

class VZTVideoControlsBarDelegate {
public:
    virtual ~VZTVideoControlsBarDelegate() = default;

    virtual void captionButtonTapped() = 0;
    virtual void pauseButtonTapped() = 0;
    virtual void playButtonTapped() = 0;
    virtual void minimizeVideoTapped() = 0;
    virtual void maximizeVideoTapped() = 0;
    virtual void playbackTimeChangedTo(Seconds time) = 0;
    virtual void scrubbingHasEnded() = 0;
    virtual void scrubbingHasStarted() = 0;
    virtual void thirtySecondRewindButtonTapped() = 0;
};

/// The strip of controls at the foot of a video. It shows what it is told, and never touches the player.
class VZTVideoControlsBar : public ui::View, public VZTVideoScrubberDelegate {
public:
    static constexpr qreal kHeight = 44;

    /// Such as "62:05"; hours are never shown.
    static QString formatedTime(Seconds time);

    void setDelegate(std::weak_ptr<VZTVideoControlsBarDelegate> delegate) { m_delegate = std::move(delegate); }
    bool videoPlaying() const { return m_videoPlaying; }
    void setVideoPlaying(bool playing);
    void setVideoMaximized(bool maximized);
    void setPlaybackCurrentTime(Seconds time);
    /// The text alone, for while a finger holds the scrubber.
    void showElapsedTime(Seconds time);
    void setTotalVideoTime(Seconds time);
    void resetControls();
    /// Whether there is a caption button at all.
    void enableClosedCaptionButton(bool enable);
    bool isCaptionEnabled() const { return m_isCaptionEnabled; }
    void setIsCaptionEnabled(bool enabled);
    const std::shared_ptr<VZTVideoScrubber>& scrubber() const { return m_scrubber; }
    /// "Full screen", or "Leave full screen".
    const std::shared_ptr<ui::Button>& fullScreenButton() const { return m_minMaxVideo; }

protected:
    void setUp() override;
    void layoutSubviews() override;

private:
    std::shared_ptr<ui::Button> addButton(const QString& imageName, const QString& label, std::function<void()> action);
    std::shared_ptr<ui::Label> addTimeLabel(ui::TextAlignment alignment);
    void tell(void (VZTVideoControlsBarDelegate::*event)());
    void playPause();
    void minMaxVideo();
    void closedCaptionToggle();

    void startedScrubbing() override;
    void didScrub() override;
    void endScrubbing() override;
    void cancelledScrubbing() override { endScrubbing(); }

    std::weak_ptr<VZTVideoControlsBarDelegate> m_delegate;
    std::shared_ptr<ui::ImageView> m_backgroundImageView;
    std::shared_ptr<ui::Button> m_playPause;
    std::shared_ptr<ui::Label> m_currentSeekTimeLabel;
    std::shared_ptr<ui::Label> m_videoTotalTimeLabel;
    std::shared_ptr<VZTVideoScrubber> m_scrubber;
    std::shared_ptr<ui::Button> m_closedCaptionButton;
    std::shared_ptr<ui::Button> m_thirtySecRewind;
    std::shared_ptr<ui::Button> m_minMaxVideo;
    bool m_videoPlaying = false;
    bool m_videoMaximized = false;
    bool m_isCaptionEnabled = false;
};

} // namespace vzt
