/*
 * Builds and runs a strip of video buttons, two time labels and a scrubber. A tap on play or full
 * screen first flips the state kept here, with its picture, and then passes the matching event to
 * a weakly held delegate. Scrubber events go the same way, with the time read from the slider. New
 * time texts ask for a layout, because the label widths decide how much room the scrubber gets.
 * The setters use the views without a check, so setUp has to run before them.
 */
#include "features/video/controls/VZTVideoControlsBar.h"

#include "kit/theme/Colors.h"
#include "kit/theme/Fonts.h"
#include "platform/foundation/DateFormat.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/core/Accessibility.h"

#include <cmath>

namespace vzt {

namespace {

constexpr qreal kPlayPauseWidth = 34;
constexpr qreal kMinimumTimeWidth = 35;
/// Both the gap beside the scrubber and the overlap of the controls to its right.
constexpr qreal kSpacing = 4;
constexpr qreal kBackgroundCap = 8;

// Relies on the naming of the pictures: the pressed form of "btn_playVideo" is
// "btn_playVideoSelected".
void setImages(ui::Button& button, const QString& name, const QString& label)
{
    button.setImage(ui::Image::named(name));
    button.setImage(ui::Image::named(name + "Selected"), ui::ControlState::Highlighted);
    button.setAccessibilityLabel(label);
}

// The minimum keeps the scrubber's ends still while short times change: a text 28 wide gets 35,
// one 41 wide gets 41.
qreal widthOf(const ui::Label& timeLabel)
{
    return std::max(timeLabel.sizeThatFits({}).width(), kMinimumTimeWidth);
}

} // namespace

QString VZTVideoControlsBar::formatedTime(Seconds time)
{
    // NaN, infinite and negative times show as 0. The finite test comes first because llround has
    // no defined result for the others. The scrubber's spoken time follows the same rule, so both
    // agree; 59.6 s counts as 60.
    const qint64 seconds = std::isfinite(time.count()) && time > 0s ? std::llround(time.count()) : 0;
    return minutesAndSeconds(seconds);
}

void VZTVideoControlsBar::setUp()
{
    m_backgroundImageView
        = add<ui::ImageView>(ui::Image::named("videoControlBackground")
                                 .resizable({kBackgroundCap, kBackgroundCap, kBackgroundCap, kBackgroundCap}));
    m_currentSeekTimeLabel = addTimeLabel(ui::TextAlignment::Right);
    m_videoTotalTimeLabel = addTimeLabel(ui::TextAlignment::Left);
    m_playPause = addButton("btn_playVideo", "Play", [this] { playPause(); });
    m_closedCaptionButton = addButton("btn_closed_caption_unselected", "Captions", [this] { closedCaptionToggle(); });
    // It stays on or off, and readers hear which, as its picture shows.
    m_closedCaptionButton->setAccessibilityRole(ui::AccessibilityRole::Toggle);
    m_closedCaptionButton->setAccessibilityChecked(m_isCaptionEnabled);
    m_thirtySecRewind = addButton("btn_30secRewindVideo", "Rewind 30 seconds", [this] {
        tell(&VZTVideoControlsBarDelegate::thirtySecondRewindButtonTapped);
        // The reader hears where the video went back to, and stays on the button to go further.
        ui::tellWhatHappened(*m_thirtySecRewind, m_scrubber->accessibilityValue());
    });
    m_scrubber = add<VZTVideoScrubber>();
    m_scrubber->setDelegate(shared(this));
    m_minMaxVideo = addButton("btn_maximizeVideo", "Full screen", [this] { minMaxVideo(); });
}

std::shared_ptr<ui::Button> VZTVideoControlsBar::addButton(
    const QString& imageName, const QString& label, std::function<void()> action)
{
    auto button = add<ui::Button>();
    setImages(*button, imageName, label);
    button->onTap(guarded(this, std::move(action)));
    return button;
}

std::shared_ptr<ui::Label> VZTVideoControlsBar::addTimeLabel(ui::TextAlignment alignment)
{
    auto label = add<ui::Label>();
    label->setFont(fonts::videoTitle());
    label->setTextColor(colors::videoTitle());
    label->setTextAlignment(alignment);
    return label;
}

void VZTVideoControlsBar::layoutSubviews()
{
    const qreal height = bounds().height();
    m_backgroundImageView->setFrame(bounds());
    m_playPause->setFrame({0, 0, kPlayPauseWidth, height});
    m_currentSeekTimeLabel->setFrame({kPlayPauseWidth, 0, widthOf(*m_currentSeekTimeLabel), height});

    qreal edge = bounds().width();
    // Works inwards from the right edge. In a bar 320 wide with pictures 40 wide, full screen
    // starts at 280, rewind at 244, captions at 208 and a total time 35 wide at 177. With an
    // elapsed time 35 wide, the scrubber then runs from 73 to 173.
    const auto placeFromRight = [&](ui::View& view, qreal width) {
        view.setFrame({edge - width, 0, width, height});
        edge = edge - width + kSpacing;
    };
    // A hidden button takes no width, so the total time and the scrubber move into its room.
    for (const auto& button : {m_minMaxVideo, m_thirtySecRewind, m_closedCaptionButton})
        placeFromRight(*button, button->isHidden() ? 0 : button->image().width());
    placeFromRight(*m_videoTotalTimeLabel, widthOf(*m_videoTotalTimeLabel));

    const qreal left = m_currentSeekTimeLabel->maxX() + kSpacing;
    m_scrubber->setFrame({left, 0, m_videoTotalTimeLabel->x() - kSpacing - left, height});
}

void VZTVideoControlsBar::setVideoPlaying(bool playing)
{
    m_videoPlaying = playing;
    // The button offers what a tap will do, so a playing video shows "Pause". The delegate isn't
    // told here; only a tap does that.
    setImages(*m_playPause, playing ? "btn_pauseVideo" : "btn_playVideo", playing ? "Pause" : "Play");
}

void VZTVideoControlsBar::setVideoMaximized(bool maximized)
{
    m_videoMaximized = maximized;
    setImages(*m_minMaxVideo, maximized ? "btn_minimizeVideo" : "btn_maximizeVideo",
        maximized ? "Leave full screen" : "Full screen");
}

void VZTVideoControlsBar::setPlaybackCurrentTime(Seconds time)
{
    showElapsedTime(time);
    m_scrubber->setValue(time.count());
}

void VZTVideoControlsBar::showElapsedTime(Seconds time)
{
    m_currentSeekTimeLabel->setText(formatedTime(time));
    setNeedsLayout();
}

void VZTVideoControlsBar::setTotalVideoTime(Seconds time)
{
    m_videoTotalTimeLabel->setText(formatedTime(time));
    // The slider counts in seconds, which is why didScrub can hand its value on as a time.
    m_scrubber->setMaximumValue(time.count());
    setNeedsLayout();
}

void VZTVideoControlsBar::resetControls()
{
    setPlaybackCurrentTime(0s);
    setTotalVideoTime(0s);
}

void VZTVideoControlsBar::enableClosedCaptionButton(bool enable)
{
    m_closedCaptionButton->setHidden(!enable);
    setNeedsLayout();
}

void VZTVideoControlsBar::setIsCaptionEnabled(bool enabled)
{
    m_isCaptionEnabled = enabled;
    // The spoken label stays "Captions" in both states; the checked flag carries the difference.
    m_closedCaptionButton->setImage(ui::Image::named(enabled ? "btn_closed_caption" : "btn_closed_caption_unselected"));
    m_closedCaptionButton->setAccessibilityChecked(enabled);
}

void VZTVideoControlsBar::tell(void (VZTVideoControlsBarDelegate::*event)())
{
    // The lock keeps the delegate alive for the length of the call. Without a delegate the event
    // is dropped.
    if (const auto delegate = m_delegate.lock())
        std::invoke(event, delegate);
}

void VZTVideoControlsBar::playPause()
{
    setVideoPlaying(!m_videoPlaying);
    // Reads the state after the flip: a tap on a paused video has just made it true, so
    // playButtonTapped goes out.
    tell(m_videoPlaying ? &VZTVideoControlsBarDelegate::playButtonTapped
                        : &VZTVideoControlsBarDelegate::pauseButtonTapped);
}

void VZTVideoControlsBar::minMaxVideo()
{
    setVideoMaximized(!m_videoMaximized);
    tell(m_videoMaximized ? &VZTVideoControlsBarDelegate::maximizeVideoTapped
                          : &VZTVideoControlsBarDelegate::minimizeVideoTapped);
}

void VZTVideoControlsBar::closedCaptionToggle()
{
    // Unlike play and full screen, the switch stays as it is when there is no delegate. The flip
    // reads the state after the call, so a delegate that set the new state itself in
    // captionButtonTapped would see it turned back.
    if (const auto delegate = m_delegate.lock()) {
        delegate->captionButtonTapped();
        setIsCaptionEnabled(!m_isCaptionEnabled);
    }
}

void VZTVideoControlsBar::startedScrubbing()
{
    tell(&VZTVideoControlsBarDelegate::scrubbingHasStarted);
}

void VZTVideoControlsBar::didScrub()
{
    if (const auto delegate = m_delegate.lock())
        delegate->playbackTimeChangedTo(Seconds(m_scrubber->value()));
}

void VZTVideoControlsBar::endScrubbing()
{
    // The last position goes out before the end is announced. A step by a screen reader sends only
    // a start and an end, so without this its new position would never reach the delegate. A
    // cancelled scrub takes this path too.
    didScrub();
    tell(&VZTVideoControlsBarDelegate::scrubbingHasEnded);
}

} // namespace vzt
