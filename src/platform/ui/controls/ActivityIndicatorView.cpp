/*
 * Draws a wheel of fading spokes once as an image and turns it in steps from a repeating timer.
 * Style and colour changes repaint the image, while starting, stopping, showing and hiding all end
 * in `updateTimer`, which decides from the current state whether the timer runs.
 */
#include "platform/ui/controls/ActivityIndicatorView.h"

#include "platform/ui/images/Image.h"

#include <QPainter>

#include <numbers>

namespace vzt::ui {

namespace {

constexpr int kSpokes = 12;
constexpr Seconds kStepDuration{1.0 / kSpokes};
constexpr qreal kLargeSide = 37;
constexpr qreal kSmallSide = 20;
constexpr qreal kFaintestSpoke = 0.25;

QColor colorOf(ActivityIndicatorView::Style style)
{
    return style == ActivityIndicatorView::Style::Gray ? QColor(100, 100, 100) : QColor(Qt::white);
}

} // namespace

ActivityIndicatorView::ActivityIndicatorView(Style style)
    : m_style(style)
    , m_color(colorOf(style))
{
}

void ActivityIndicatorView::setUp()
{
    View::setUp();
    setUserInteractionEnabled(false);
    setAccessibilityRole(AccessibilityRole::Indicator);
    // The wheel must exist before `paintWheel` fills it.
    m_wheel = add<View>();
    sizeToFit();
    paintWheel();
    setHidden(true);
}

void ActivityIndicatorView::setStyle(Style style)
{
    m_style = style;
    // Comes after the style is stored, since the repainting takes its size from it. A colour set
    // earlier is replaced.
    setColor(colorOf(style));
}

void ActivityIndicatorView::setColor(const QColor& color)
{
    m_color = color;
    paintWheel();
}

void ActivityIndicatorView::startAnimating()
{
    // Stored before `setHidden`, which reads it through `updateTimer`.
    m_isSpinning = true;
    if (m_hidesWhenStopped)
        setHidden(false);
    updateTimer();
}

void ActivityIndicatorView::stopAnimating()
{
    m_isSpinning = false;
    if (m_hidesWhenStopped)
        setHidden(true);
    updateTimer();
}

void ActivityIndicatorView::setHidesWhenStopped(bool hides)
{
    m_hidesWhenStopped = hides;
    // Turning this off shows a stopped wheel at once.
    setHidden(hides && !m_isSpinning);
}

void ActivityIndicatorView::setHidden(bool hidden)
{
    View::setHidden(hidden);
    updateTimer();
}

QSizeF ActivityIndicatorView::intrinsicContentSize() const
{
    const qreal side = m_style == Style::WhiteLarge ? kLargeSide : kSmallSide;
    return {side, side};
}

void ActivityIndicatorView::layoutSubviews()
{
    m_wheel->setCenter(bounds().center());
}

void ActivityIndicatorView::paintWheel()
{
    const qreal side = intrinsicContentSize().width();
    const Image wheel = Image::painted({side, side}, [&](QPainter& painter) {
        painter.translate(side / 2, side / 2);
        painter.setPen(QPen(m_color, side * 0.09, Qt::SolidLine, Qt::RoundCap));
        for (int spoke = 1; spoke <= kSpokes; ++spoke) {
            // Opacity grows with the square of the share, clockwise up to the top: spoke 1 has
            // about 0.26, spoke 6 has 0.44 and spoke 12 has 1. The brightest spoke so leads the
            // turn.
            const qreal share = qreal(spoke) / kSpokes;
            painter.rotate(360.0 / kSpokes);
            painter.setOpacity(kFaintestSpoke + (1 - kFaintestSpoke) * share * share);
            // With half the pen's width for the round cap, a spoke reaches 0.495 of the side from
            // the centre, just inside the image.
            painter.drawLine(QPointF(0, -side * 0.27), QPointF(0, -side * 0.45));
        }
    });
    m_wheel->setBounds({{}, wheel.size()});
    m_wheel->setContents(wheel.pixels());
    setNeedsLayout();
}

void ActivityIndicatorView::updateTimer()
{
    if (!m_isSpinning || isHidden() || !window())
        return m_timer.stop();
    // Starting again would cut the current step short.
    if (m_timer.isActive())
        return;
    m_timer.startRepeating(kStepDuration, [this] {
        // A wheel inside a hidden or transparent view would only make frames that show nothing.
        for (const View* view = this; view; view = view->superview()) {
            if (view->isHidden() || view->alpha() <= 0)
                return;
        }
        // Twelve steps of 30 degrees make one turn a second. The timer goes on under a hidden
        // superview, so the wheel moves again by itself once that shows.
        m_step = (m_step + 1) % kSpokes;
        m_wheel->setRotation(2 * std::numbers::pi * m_step / kSpokes);
    });
}

} // namespace vzt::ui
