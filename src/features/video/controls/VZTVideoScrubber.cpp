#include "features/video/controls/VZTVideoScrubber.h"

#include "platform/foundation/DateFormat.h"

#include <algorithm>
#include <cmath>

namespace vzt {

namespace {

/// How far from the thumb a touch still starts a scrub.
constexpr qreal kReach = 30;
constexpr qreal kTrackCap = 5;
/// How far a reader's arrow seeks: a tenth of the video in whole seconds, within these.
constexpr double kShortestStep = 1;
constexpr double kLongestStep = 10;

QString timeText(double seconds)
{
    return minutesAndSeconds(std::isfinite(seconds) && seconds > 0 ? std::llround(seconds) : 0);
}

} // namespace

void VZTVideoScrubber::setUp()
{
    Slider::setUp();
    const ui::EdgeInsets caps{.left = kTrackCap, .right = kTrackCap};
    setMinimumTrackImage(ui::Image::named("slider_minimum.png").resizable(caps));
    setMaximumTrackImage(ui::Image::named("slider_maximum.png").resizable(caps));
    setThumbImage(ui::Image::named("btn_scrubber"));
    setAccessibilityLabel("Position");
}

QString VZTVideoScrubber::accessibilityValue() const
{
    return timeText(value()) + " of " + timeText(maximumValue());
}

double VZTVideoScrubber::accessibilityStep() const
{
    return std::clamp(std::round(Slider::accessibilityStep()), kShortestStep, kLongestStep);
}

void VZTVideoScrubber::stepBy(int steps)
{
    const auto delegate = m_delegate.lock();
    if (delegate)
        delegate->startedScrubbing();
    Slider::stepBy(steps);
    if (delegate)
        delegate->endScrubbing();
}

bool VZTVideoScrubber::beginTracking(const ui::Touch& touch)
{
    if (!ui::inset(thumbRect(), -kReach, -kReach).contains(touch.locationInView(this)))
        return false;
    if (const auto delegate = m_delegate.lock())
        delegate->startedScrubbing();

    // A touch that misses the thumb is followed too: a scrub that never ended would leave the video paused.
    m_holdsThumb = Slider::beginTracking(touch);
    return true;
}

bool VZTVideoScrubber::continueTracking(const ui::Touch& touch)
{
    if (!m_holdsThumb)
        return true;
    if (const auto delegate = m_delegate.lock())
        delegate->didScrub();
    return Slider::continueTracking(touch);
}

void VZTVideoScrubber::endTracking(const ui::Touch&)
{
    if (const auto delegate = m_delegate.lock())
        delegate->endScrubbing();
}

void VZTVideoScrubber::cancelTracking()
{
    if (const auto delegate = m_delegate.lock())
        delegate->cancelledScrubbing();
}

} // namespace vzt
