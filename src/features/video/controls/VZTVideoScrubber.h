#pragma once

#include "platform/ui/controls/Slider.h"

namespace vzt {

class VZTVideoScrubberDelegate {
public:
    virtual ~VZTVideoScrubberDelegate() = default;

    virtual void startedScrubbing() = 0;
    virtual void didScrub() = 0;
    virtual void endScrubbing() = 0;
    virtual void cancelledScrubbing() = 0;
};

/// The slider that seeks in a video.
class VZTVideoScrubber : public ui::Slider {
public:
    void setDelegate(std::weak_ptr<VZTVideoScrubberDelegate> delegate) { m_delegate = std::move(delegate); }
    QRectF thumbRect() const { return thumbRectForBounds(bounds(), trackRectForBounds(bounds()), value()); }
    /// Where the video stands, as "1:04 of 3:20".
    QString accessibilityValue() const override;
    /// It runs with the video; readers hear it as they move it.
    bool accessibilityValueMovesByItself() const override { return true; }
    double accessibilityStep() const override;

protected:
    void setUp() override;
    bool beginTracking(const ui::Touch& touch) override;
    bool continueTracking(const ui::Touch& touch) override;
    void endTracking(const ui::Touch& touch) override;
    void cancelTracking() override;
    /// A reader's step seeks as a short scrub does.
    void stepBy(int steps) override;

private:
    std::weak_ptr<VZTVideoScrubberDelegate> m_delegate;
    /// Whether the finger came down on the thumb, and not just near it.
    bool m_holdsThumb = false;
};

} // namespace vzt
