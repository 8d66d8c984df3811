#pragma once

#include "platform/ui/controls/Control.h"
#include "platform/ui/controls/ImageView.h"

namespace vzt::ui {

/// A thumb on a track, from 0 to 1 at first. Only a touch near the thumb is tracked, and dragging sends `ValueChanged`.
class Slider : public Control {
public:
    using Control::Control;

    /// Kept within the range. Values that are not finite count as 0.
    double value() const { return m_value; }
    void setValue(double value);
    double minimumValue() const { return m_minimum; }
    void setMinimumValue(double value);
    double maximumValue() const { return m_maximum; }
    void setMaximumValue(double value);

    /// A null image brings the standard look back.
    void setThumbImage(const Image& image);
    void setMinimumTrackImage(const Image& image);
    void setMaximumTrackImage(const Image& image);

    virtual QRectF trackRectForBounds(const QRectF& bounds) const;
    virtual QRectF thumbRectForBounds(const QRectF& bounds, const QRectF& trackRect, double value) const;

    QSizeF sizeThatFits(const QSizeF& limit) const override;
    /// Dragging the thumb does not pan what lies around the slider.
    bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
    AccessibilityRole accessibilityRole() const override { return AccessibilityRole::Slider; }
    /// The thumb's place along the track, as a percentage.
    QString accessibilityValue() const override;
    std::optional<double> accessibilityFraction() const override;
    /// A reader's step moves the thumb by `accessibilityStep` and sends `ValueChanged`. At an end it stays.
    bool accessibilityIncrement() override;
    bool accessibilityDecrement() override;
    /// A tenth of the range.
    virtual double accessibilityStep() const;

protected:
    void setUp() override;
    void layoutSubviews() override;
    bool beginTracking(const Touch& touch) override;
    bool continueTracking(const Touch& touch) override;

    /// Moves by a number of steps, as a reader's arrows do.
    virtual void stepBy(int steps);

private:
    QRectF thumbRectAt(double value) const;

    double m_value = 0;
    double m_minimum = 0;
    double m_maximum = 1;
    /// From the thumb's centre to the finger.
    qreal m_gripOffset = 0;
    std::shared_ptr<ImageView> m_maximumTrack;
    std::shared_ptr<View> m_minimumTrackClip;
    std::shared_ptr<ImageView> m_minimumTrack;
    std::shared_ptr<ImageView> m_thumb;
};

} // namespace vzt::ui
